// The font's own parts, open to the drawing's tests.
#pragma once

// The bonus text of text_index 1..5, null for any other index.
const char *bonus_text_of(int text_index);
