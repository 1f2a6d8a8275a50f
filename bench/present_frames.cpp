// Runs one form of the canvas reduction for a number of frames, for
// counting its instructions under callgrind (see present_callgrind.sh).
#include "present_forms.h"

#include "count_markers.h"
#include "gfx/present.h"
#include "gfx/present_internal.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// callgrind counts only inside this function, qemu between the markers.
__attribute__((noinline)) void measured_frames(void (*frame)(), int frames)
{
    count_start();
    for (int i = 0; i < frames; i++)
        frame();
    count_stop();
}

int main(int argc, char **argv)
{
    if (argc == 2 && std::strcmp(argv[1], "list") == 0) {
        std::printf("presenter uses %s:", present_row_form());
        for (int i = 0; i < PRESENT_FORM_COUNT; i++)
            std::printf(" %s", PRESENT_FORMS[i].name);
        std::printf("\n");
        return 0;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: present_frames FORM FRAMES | list\n");
        return 2;
    }
    present_bench_open();
    for (int i = 0; i < PRESENT_FORM_COUNT; i++)
        if (std::strcmp(argv[1], PRESENT_FORMS[i].name) == 0) {
            measured_frames(PRESENT_FORMS[i].frame, std::atoi(argv[2]));
            return 0;
        }
    std::fprintf(stderr, "no form %s\n", argv[1]);
    return 2;
}
