#include "random.h"

#include <cstdlib>

int random_below(int n) { return std::rand() % n; }
