#include "hall_of_fame.h"

#include <cstring>

#include "file_io.h"
#include "rules/game_state.h"

const char HOF_FILE_NAME[] = "hof.tlvr";

static HofTable hof[HOF_TABLES];

HofTable *hof_tables() { return hof; }

static void fill_defaults()
{
    for (HofTable &table : hof)
        for (int i = 0; i < HOF_ROWS; i++) {
            HofEntry &e = table.entries[i];
            memset(e.name, ' ', HOF_NAME_SIZE - 1);
            memcpy(e.name, "QUILBO", 6);
            e.name[HOF_NAME_SIZE - 1] = 0;
            e.score = 7000 - 1000 * i;
        }
}

int hof_load()
{
    fill_defaults();
    const char *path = persist_path(HOF_FILE_NAME);
    if (file_size(path) != HOF_FILE_SIZE)
        return 0;
    FILE *f = fopen(path, "rb");
    if (!f)
        return 0;
    for (HofTable &table : hof)
        for (HofEntry &e : table.entries) {
            for (char &ch : e.name)
                ch = char(get_u8(f));
            get_u16(f);
            e.score = int32_t(get_u32(f));
        }
    fclose(f);
    return 1;
}

static int put_tables(FILE *f, const void *)
{
    int ok = 1;
    for (const HofTable &table : hof)
        for (const HofEntry &e : table.entries) {
            for (char ch : e.name)
                ok &= put_u8(uint8_t(ch), f);
            ok &= put_u16(0, f);
            ok &= put_u32(uint32_t(e.score), f);
        }
    return ok;
}

int hof_save() { return file_replace(persist_path(HOF_FILE_NAME), put_tables, nullptr); }

// A name read from the file may fill all 30 bytes without a zero.
static void copy_name(char *to, const char *from)
{
    for (int i = 0; i < HOF_NAME_SIZE; i++) {
        to[i] = from[i];
        if (from[i] == 0)
            return;
    }
}

HofEntry *hof_insert(uint16_t mode, int32_t score)
{
    if (mode != MODE_ARCADE && mode != MODE_TACTIC)
        return nullptr;
    HofEntry *entries = hof[mode - MODE_ARCADE].entries;
    int p = 0;
    while (p < HOF_ROWS && entries[p].score >= score)
        p++;
    if (p == HOF_ROWS)
        return nullptr;
    for (int k = HOF_ROWS - 1; k > p; k--) {
        copy_name(entries[k].name, entries[k - 1].name);
        entries[k].score = entries[k - 1].score;
    }
    memset(entries[p].name, ' ', HOF_NAME_SIZE - 1);
    entries[p].name[HOF_NAME_SIZE - 1] = 0;
    entries[p].score = score;
    return &entries[p];
}
