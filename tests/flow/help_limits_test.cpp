// Help texts beyond what the fuzzer's inputs reach: more lines than the
// 16-bit line count holds. The text is cut at 32767 lines, and the view
// reads only filled slots and never a negative one.
#include <gtest/gtest.h>

#include <string>

#include "flow/help_screen.h"
#include "flow/help_screen_internal.h"
#include "gfx/pictures.h"
#include "gfx/pictures_internal.h"
#include "fuzz_common.h"
#include "gfx/gfx.h"

namespace {

void load_lines(int count)
{
    std::string text;
    for (int i = 0; i < count; i++)
        text += "L\n";
    fuzz_write_file("data/text/help.txt", reinterpret_cast<const uint8_t *>(text.data()), text.size());
    ASSERT_EQ(help_load("data/text/help.txt"), 1);
}

TEST(HelpLimits, LineCountsPastTheSixteenBitLimitDrawInBounds)
{
    fuzz_enter_folder();
    fuzz_start_video();
    for (int count : {32767, 32768, 40000, 65536 + 5}) {
        load_lines(count);
        SCOPED_TRACE(count);
        for (int start : {0, 9, int(INT16_MAX), int(INT16_MIN)}) {
            int16_t top = int16_t(start);
            help_draw(top);
            EXPECT_EQ(help_text.line_count, count < INT16_MAX ? count : INT16_MAX);
            EXPECT_GE(top, 0);
            EXPECT_TRUE(top == 0 || top + HELP_VISIBLE_LINES <= help_text.line_count)
                << "top " << top << " of " << help_text.line_count << " from " << start;
        }
    }
}

} // namespace
