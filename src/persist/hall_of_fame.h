// The two hall-of-fame tables (arcade, tactic) of seven results, best first,
// and their file "hof.tlvr": 14 records of 36 bytes.
#pragma once
#include <cstdint>

constexpr int HOF_NAME_SIZE = 30; // 29 characters and a zero, or 30 characters without one
constexpr int HOF_ROWS = 7;
constexpr int HOF_TABLES = 2;
constexpr int HOF_RECORD_SIZE = 36;
constexpr long HOF_FILE_SIZE = HOF_TABLES * HOF_ROWS * HOF_RECORD_SIZE; // 504
extern const char HOF_FILE_NAME[];

struct HofEntry {
    char name[HOF_NAME_SIZE];
    int32_t score;
};

struct HofTable {
    HofEntry entries[HOF_ROWS]; // entry 0 the best
};

// The two tables: [0] arcade, [1] tactic.
HofTable *hof_tables();
// Fills both tables with the defaults, then reads the file over them; 1 when read, 0 when the defaults stay.
int hof_load();
// Writes both tables to the file whole, holding the folder against another copy of the game;
// when that copy wrote the file since, its tables are taken first and this copy's new
// entries placed in them again, so neither loses one. 1 when written, 0 when it failed
// and the old file stays; a file found there that this user may not read is never written over.
int hof_save();
// Places a new score of an arcade or tactic game below every entry that is not lower,
// with a blank name; the new entry, or nullptr when it does not place or the mode has no table.
HofEntry *hof_insert(uint16_t mode, int32_t score);
