// The input's own steps, open to its tests.
#pragma once

// Turns the stick's position into virtual-button events, with auto-repeat.
void inp_stick_update();
// Pushes a joystick-button event for button n.
void inp_push_button(int button, bool pressed);
