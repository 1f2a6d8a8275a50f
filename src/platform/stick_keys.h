// Keys or buttons that stand in for a stick (the arrow keys, W A S D, the
// second player's buttons on the handheld). A direction is deflected while its
// key is held, and a press is kept until the next sample, so a tap shorter
// than a frame still deflects the stick for one sample.
#pragma once
#include <SDL.h>

enum { STICK_KEY_UP, STICK_KEY_DOWN, STICK_KEY_LEFT, STICK_KEY_RIGHT, STICK_KEY_DIRS };

// A direction key went down or up.
void stick_keys_press(int stick, int dir, bool down);
// Forgets every key (focus lost, window minimised, a new display).
void stick_keys_release_all();
// Takes the sample plat_joystick_update promises, with the key events still waiting in the queue.
void stick_keys_sample();
// The sampled deflection of one axis of a stick, 0 when its keys leave it alone.
Sint16 stick_keys_axis(int stick, int axis);
