// The settings: read as start-up reads them, then the one drawing that
// depends on them (the name entry's keyboard).
#include "fuzz_common.h"

#include "flow/hof_screens.h"
#include "flow/hof_screens_internal.h"
#include "gfx/gfx.h"
#include "persist/hall_of_fame.h"
#include "persist/settings.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_enter_folder();
    fuzz_start_video();
    hof_load();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_write_file(CFG_FILE_NAME, data, size);
    cfg_load();
    hof_draw(hof_tables(), KB_UPPER);
    hof_draw(hof_tables(), KB_LOWER);
    return 0;
}
