#include "platform/platform.h"
#include "platform/platform_build.h"

#include <cerrno>
#include <cstdio>

constexpr int SHOT_LAST = 9999;

// "x" opens only a file that does not exist yet, so no earlier shot is ever overwritten.
int plat_save_screenshot()
{
    SDL_Surface *display = plat_display();
    if (!display)
        return 0;
    char name[32];
    for (int n = 1; n <= SHOT_LAST; n++) {
        std::snprintf(name, sizeof name, "talvor_shot_%04d.bmp", n);
        FILE *file = std::fopen(name, "wbx");
        if (!file) {
            if (errno == EEXIST)
                continue;
            return 0;
        }
        SDL_RWops *out = SDL_RWFromFP(file, 1);
        if (out && SDL_SaveBMP_RW(display, out, 1) == 0)
            return n;
        if (!out)
            std::fclose(file);
        std::remove(name);
        return 0;
    }
    return 0;
}
