// The X connection lost (the server gone, the connection cut as when a remote
// session drops): Xlib calls its I/O error handler, which may not return, and
// ends the program. What a closed window saves is saved first; then SDL's
// handler and Xlib's own end it as before.
#include "platform/desktop_window.h"
#include "platform/platform_build.h"

#include <X11/Xlib.h>
#include <cstring>

static XIOErrorHandler ends_the_program;

static int connection_lost(Display *display)
{
    static bool saved;
    if (!saved) {
        saved = true; // once, should saving itself meet the dead connection
        plat_run_quit_hook();
    }
    return ends_the_program ? ends_the_program(display) : 0;
}

void window_watch_x_connection()
{
    char driver[16];
    if (!SDL_VideoDriverName(driver, sizeof driver) || std::strcmp(driver, "x11") != 0)
        return;
    XIOErrorHandler previous = XSetIOErrorHandler(connection_lost);
    if (previous != connection_lost)
        ends_the_program = previous;
}
