#include "platform/desktop_x11.h"

#if TALVOR_HAVE_XCB
#include <SDL_syswm.h>
#include <X11/Xlib-xcb.h>
#include <xcb/xcb.h>

#include <cstdlib>

// With SDL_ASYNCBLIT, SDL hands a frame to the X server and goes on; it
// would wait for the server to have read the frame at the next lock of the
// screen, one round trip that wakes the game once more every frame. Here the
// question is sent right behind the frame instead: the server answers in
// order, and the answer has long arrived when the next frame is drawn, so
// taking it waits for nothing.
struct X11Frames {
    xcb_connection_t *connection; // the one SDL draws through; null when not watching
    xcb_get_input_focus_cookie_t question;
    bool asked;
};

static X11Frames frames;

void x11_frames_forget() { frames = X11Frames{}; }

void x11_frames_watch(SDL_Surface *screen)
{
    x11_frame_wait_read();
    frames.connection = nullptr;
    if (!screen || !(screen->flags & SDL_ASYNCBLIT))
        return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) != 1 || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.gfxdisplay)
        return;
    frames.connection = XGetXCBConnection(info.info.x11.gfxdisplay);
}

bool x11_frames_watched() { return frames.connection != nullptr; }

void x11_frame_wait_read()
{
    if (!frames.asked)
        return;
    frames.asked = false;
    std::free(xcb_get_input_focus_reply(frames.connection, frames.question, nullptr));
}

void x11_frame_handed()
{
    if (!frames.connection || frames.asked)
        return;
    frames.question = xcb_get_input_focus(frames.connection);
    frames.asked = true;
    xcb_flush(frames.connection);
}
#else
// Without XCB nothing is watched: the screen is locked as usual, and SDL
// waits there for the server to have read the last frame.
void x11_frames_forget() {}
void x11_frames_watch(SDL_Surface *) {}
bool x11_frames_watched() { return false; }
void x11_frame_wait_read() {}
void x11_frame_handed() {}
#endif
