// The field advance's own parts, open to the rules' tests.
#pragma once
#include "field_advance.h"

// The first stored row of pattern p in PATTERN_ROWS.
int pattern_first_row(int p);
