// A fresh temporary folder that a test works in, as the game works in its own.
#pragma once
#include <string>

struct WorkFolder {
    std::string previous; // the working folder before
    std::string folder;   // the temporary one
};

// Makes $TMPDIR/<prefix>-XXXXXX (/tmp by default) and moves into it; false when either fails.
bool work_folder_enter(WorkFolder &w, const char *prefix);
// Moves back and removes the folder with everything in it, read-only parts too.
bool work_folder_leave(WorkFolder &w);
