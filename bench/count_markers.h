// Marks where an instruction count starts and stops: an emulator's counting
// plugin counts what runs from each count_start() to the next count_stop().
#pragma once

extern "C" {
// Entered just before the measured work.
void count_start();
// Entered just after it.
void count_stop();
}
