// glibc's rand() and srand(), which the browser build uses for its own.
#pragma once

// Seeds the generator as glibc's srand does (0 counts as 1).
void web_glibc_srand(unsigned seed);
// The next value, 0..2^31-1, as glibc's rand gives after the same seed.
int web_glibc_rand();
