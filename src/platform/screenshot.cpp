#include "platform/platform.h"
#include "platform/platform_build.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>

constexpr int SHOT_LAST = 9999;
constexpr const char *SHOT_TEMP = "talvor_shot.bmp.tmp";

// The whole picture under a name of its own first: whatever stood there is
// removed, never written through ("x" opens only a new file).
static bool write_temp(SDL_Surface *display)
{
    std::remove(SHOT_TEMP);
    FILE *file = std::fopen(SHOT_TEMP, "wbx");
    if (!file)
        return false;
    SDL_RWops *out = SDL_RWFromFP(file, 1);
    if (!out) {
        std::fclose(file);
        return false;
    }
    return SDL_SaveBMP_RW(display, out, 1) == 0;
}

// The written picture given a free name. link() takes only a free one; a
// card's filesystem without hard links gets a rename onto a name seen free.
static bool take_name(const char *name)
{
    if (link(SHOT_TEMP, name) == 0)
        return true;
    if (errno == EEXIST)
        return false;
    return access(name, F_OK) != 0 && errno == ENOENT && std::rename(SHOT_TEMP, name) == 0;
}

// A shot appears under its number only once written whole, so a reader never
// sees half of one, and no earlier shot is ever overwritten.
int plat_save_screenshot()
{
    SDL_Surface *display = plat_display();
    if (!display)
        return 0;
    int saved = 0;
    if (write_temp(display)) {
        char name[32];
        for (int n = 1; n <= SHOT_LAST && !saved; n++) {
            std::snprintf(name, sizeof name, "talvor_shot_%04d.bmp", n);
            if (take_name(name))
                saved = n;
        }
    }
    std::remove(SHOT_TEMP);
    return saved;
}
