// The desktop window's state, for the tests that look at it.
#pragma once
#include "platform/desktop_window.h"

// The window's scale for a w x h display: 3 when that fits the desktop, else the largest that fits (at least 1).
int window_scale_for(int desktop_w, int desktop_h, int w, int h);
// The window record as it stands.
const DesktopWindow &desktop_window();
