// The hooks a test puts between the code and SDL (plat_set_clock,
// plat_set_flip_hook, inp_set_watch, ...). Each hook counts its calls; a test
// that relies on a hook and ends with it never called fails loudly: the code
// went around the seam, and what the test checked was not the code's own use
// of the device.
#pragma once
#include <gtest/gtest.h>

struct SeamHook {
    const char *what; // the operation the hook stands in for
    long calls;
    bool relied_on; // by the running test
};

// Counts one call; the hook itself calls it.
inline void seam_hit(SeamHook &hook) { hook.calls++; }

// The running test relies on the hook from now on: its count starts over.
inline void seam_rely(SeamHook &hook)
{
    hook.calls = 0;
    hook.relied_on = true;
}

// Fails the running test when it relied on the hook and the code never called it; the test no longer relies on it.
inline void seam_expect_called(SeamHook &hook)
{
    if (hook.relied_on && hook.calls == 0)
        ADD_FAILURE() << hook.what << ": the test set this hook and the code never called it";
    hook.relied_on = false;
}
