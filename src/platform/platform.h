// The one place that knows whether the game runs on the handheld, on a
// desktop or in a browser. The rest of the game reaches the display, the
// joystick axes, the event queue and the clock only through these operations.
// On the handheld they pass straight through to its SDL build; on a desktop
// they stand in for the device (a scaled window, the keyboard as the pad,
// the mouse as the touch screen); in a browser the page does, on the
// platform's own stand-ins for SDL (the web_* files).
#pragma once
#include <SDL.h>
#include <cstdio>

// The display the game asks for, and the canvas it draws every frame on,
// 5/2 as large each way: the presenter reduces the one to the other, and a
// touch on the display is scaled back up by the same ratio.
constexpr int PLAT_DISPLAY_W = 320;
constexpr int PLAT_DISPLAY_H = 240;
constexpr int PLAT_CANVAS_W = 800;
constexpr int PLAT_CANVAS_H = 600;

// Before the video start-up: 1 when a graphical display is there (or SDL_VIDEODRIVER names
// a driver); otherwise prints one line saying so on stderr and gives 0.
int plat_check_display();
// Starts SDL's subsystems, as SDL_Init; the desktop leaves out the timer, whose
// thread wakes every millisecond and which nothing of the game uses.
int plat_init(Uint32 flags);

// Opens the display; the game always asks for 320x240x16 full-screen and gets RGB565, 640-byte rows.
SDL_Surface *plat_set_video_mode(int width, int height, int bpp, Uint32 flags);
// A picture converted to the display's format, as SDL_DisplayFormat converts it for a 16-bit screen.
SDL_Surface *plat_display_format(SDL_Surface *picture);
// Shows the display surface after the presenter has written it.
int plat_flip(SDL_Surface *display);
// Next pending event of the device, as SDL_PollEvent. Mouse buttons report display pixels.
int plat_poll_event(SDL_Event *event);
// Queues an event, as SDL_PushEvent.
int plat_push_event(SDL_Event *event);
// The event pad 0 sends when button n goes down or up.
SDL_Event plat_button_event(Uint8 button, bool down);
// Milliseconds since start, as SDL_GetTicks.
Uint32 plat_get_ticks();
// A word from the system's random source (the kernel's, the page's crypto), 0 when there is none.
Uint32 plat_entropy();
// Sleeps, as SDL_Delay.
void plat_delay(Uint32 ms);
// Sleeps until the clock reads deadline or later (the rest in one sleep; a browser sleeps on a timer, then yields).
void plat_wait_until(Uint32 deadline);
// Refreshes the joystick state, as SDL_JoystickUpdate; the axes read until the next call are this sample.
void plat_joystick_update();
// One axis of a joystick, as SDL_JoystickGetAxis (0 for a null handle).
Sint16 plat_joystick_get_axis(SDL_Joystick *joystick, int axis);

// One axis of the second player's stick, as the last plat_joystick_update sampled it.
Sint16 plat_second_stick_axis(int axis);
// After the video start-up: SIGTERM, SIGINT, SIGHUP and SIGQUIT end the game as a closed
// window does (on the handheld: a power-off, acted on at the next poll); SIGPIPE is ignored.
void plat_catch_signals();
// The flow's last word before a closed window ends the program with status 0 (or a lost X connection with 1): saves, and returns.
void plat_set_quit_hook(void (*hook)());
// What must be saved when the game may end without a word (a browser page hidden or left).
void plat_set_save_hook(void (*hook)());
// Ends the program as a closed window does if one was closed, leaving every
// other event queued: a wait that reads no input still ends on a close.
void plat_check_quit();
// On while a two-player game is on screen: the handheld's second-player
// buttons then move that player alone and raise no flag of their own.
void plat_set_two_player(bool on);
// Saves the display as the next free "talvor_shot_NNNN.bmp"; returns its number, 0 when none was saved (F12).
int plat_save_screenshot();
// Opens a data file the drawing reads (the help text), as fopen.
FILE *plat_open_file(const char *path, const char *mode);

// The test seam: each hook stands in for one operation of the device, for
// tests and benchmarks; null gives the real operation back.
// The pads' axes, stick 0 (joystick 0) and 1 (joystick 1).
typedef Sint16 (*PlatAxisSource)(int stick, int axis);
void plat_set_axis_source(PlatAxisSource source);
// The millisecond clock, in place of SDL_GetTicks.
typedef Uint32 (*PlatClock)();
void plat_set_clock(PlatClock clock);
// The system's random source, in place of the kernel's or the page's.
typedef Uint32 (*PlatEntropy)();
void plat_set_entropy(PlatEntropy entropy);
// The wait, in place of SDL_Delay.
typedef void (*PlatDelay)(Uint32 ms);
void plat_set_delay(PlatDelay delay);
// Sees each display handed to plat_flip first; the flip goes on to the screen only when it returns true.
typedef bool (*PlatFlipHook)(SDL_Surface *display);
void plat_set_flip_hook(PlatFlipHook hook);
// The open of plat_open_file (the help text), in place of fopen; the pictures,
// sounds and music are opened by SDL and SDL_mixer themselves.
typedef FILE *(*PlatFileOpen)(const char *path, const char *mode);
void plat_set_file_open(PlatFileOpen open);

// A key or button standing in for a stick deflects it fully.
constexpr Sint16 PLAT_STICK_MIN = -32768;
constexpr Sint16 PLAT_STICK_MAX = 32767;
