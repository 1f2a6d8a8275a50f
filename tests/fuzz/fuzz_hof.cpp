// The hall of fame: read as start-up reads it, drawn by both screens,
// then a new score placed and named over it.
#include "fuzz_common.h"

#include "flow/hof_screens.h"
#include "flow/hof_screens_internal.h"
#include "gfx/gfx.h"
#include "gfx/present.h"
#include "persist/hall_of_fame.h"
#include "persist/settings.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_enter_folder();
    static const uint8_t touch_on[] = "SOUND=1\nMUSIC=1\nFULLSCREEN=0\nTOUCH=1\n";
    fuzz_write_file(CFG_FILE_NAME, touch_on, sizeof touch_on - 1);
    cfg_load(); // the keyboard picture is drawn too
    fuzz_start_video();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_write_file(HOF_FILE_NAME, data, size);
    hof_load();
    HofTable *tables = hof_tables();
    hof_draw(tables, KB_NONE);
    static const int32_t scores[] = {0, 5000, INT32_MAX, INT32_MIN};
    for (int32_t score : scores) {
        HofEntry *arcade = hof_insert(MODE_ARCADE, score);
        HofEntry *tactic = hof_insert(MODE_TACTIC, score);
        for (int16_t at = 0; at <= 29; at += 7) {
            if (arcade)
                name_blink(at, arcade->name);
            if (tactic)
                name_put_char(at, int8_t(score & 0x7F), tactic->name);
        }
        hof_draw(tables, KB_LOWER);
        hof_draw(tables, KB_UPPER);
    }
    gfx_present();
    return 0;
}
