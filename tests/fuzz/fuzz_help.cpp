// The help text: read as start-up reads it, then drawn by the help screen
// from its top, page by page, past its end and from out-of-range lines.
#include "fuzz_common.h"

#include "flow/help_screen.h"
#include "flow/help_screen_internal.h"
#include "gfx/gfx.h"
#include "gfx/pictures.h"
#include "gfx/pictures_internal.h"
#include "gfx/present.h"

static const char HELP_PATH[] = "data/text/help.txt";

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_enter_folder();
    fuzz_start_video();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_write_file(HELP_PATH, data, size);
    help_load(HELP_PATH);
    static const int16_t tops[] = {0, 1, 18, 19, INT16_MAX, INT16_MIN, -1};
    for (int16_t start : tops) {
        int16_t top = start;
        help_draw(top);
    }
    int16_t top = 0;
    for (int page = 0; page < 6; page++) {
        top = int16_t(top + HELP_PAGE_STEP);
        help_draw(top);
    }
    gfx_present();
    return 0;
}
