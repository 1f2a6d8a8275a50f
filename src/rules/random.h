// The game's one random source: rand() modulo n, seeded once a run.
#pragma once

// A number in 0..n-1; the order of calls is part of the game's behaviour.
int random_below(int n);
