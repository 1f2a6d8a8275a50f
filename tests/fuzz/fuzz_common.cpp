/*
 * Gives the fuzz targets a throwaway working folder, a clock that never makes them wait and a
 * video start-up. fuzz_enter_folder has to come before fuzz_start_video, as it selects the dummy
 * drivers and links the pictures. A failed step that is checked aborts.
 */
#include "fuzz_common.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "gfx/gfx.h"
#include "gfx/pictures.h"
#include "platform/platform.h"

static std::string folder;

static void remove_folder()
{
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

// Every reading jumps a frame ahead, so no frame loop sleeps.
static Uint32 fast_clock()
{
    static Uint32 now;
    return now += 61;
}

void fuzz_enter_folder()
{
    std::error_code error;
    std::string name = (std::filesystem::temp_directory_path(error) / "talvor-fuzz-XXXXXX").string();
    // mkdtemp fills in the X characters in place, so the name is final only after this call.
    if (error || !mkdtemp(name.data()))
        std::abort();
    folder = name;
    std::atexit(remove_folder);
    std::filesystem::create_directories(folder + "/data/text");
    // Only the graphics are linked; data/text is a real folder here, so inputs written there stay
    // out of the game's data.
    std::filesystem::create_directory_symlink(TALVOR_DATA "/graphics", folder + "/data/graphics");
    if (chdir(folder.c_str()) != 0)
        std::abort();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    plat_set_clock(fast_clock);
}

void fuzz_start_video()
{
    if (gfx_init() != 1)
        std::abort();
}

void fuzz_write_file(const char *name, const uint8_t *data, size_t size)
{
    FILE *f = std::fopen(name, "wb");
    // An empty input leaves an empty file. fclose is checked too, since buffered bytes may fail to
    // be written only then.
    if (!f || (size && std::fwrite(data, 1, size, f) != size) || std::fclose(f) != 0)
        std::abort();
}
