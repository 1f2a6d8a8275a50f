#include "hall_of_fame.h"

#include <cstring>

#include "file_io.h"
#include "rules/game_state.h"

const char HOF_FILE_NAME[] = "hof.tlvr";

static HofTable hof[HOF_TABLES];

// The tables as the file last held them here (read or written by this copy),
// to tell whether another copy of the game has written it since.
static HofTable known[HOF_TABLES];
static bool known_read;
static bool known_valid; // false until the file was first read or written

// The entries this copy placed since it last wrote the file, to be placed
// again in what another copy wrote meanwhile.
struct NewEntry {
    int table;
    int row;
};
static NewEntry placed[HOF_TABLES * HOF_ROWS];
static int placed_count;

HofTable *hof_tables() { return hof; }

static void fill_defaults(HofTable *tables)
{
    for (int t = 0; t < HOF_TABLES; t++)
        for (int i = 0; i < HOF_ROWS; i++) {
            HofEntry &e = tables[t].entries[i];
            memset(e.name, ' ', HOF_NAME_SIZE - 1);
            memcpy(e.name, "QUILBO", 6);
            e.name[HOF_NAME_SIZE - 1] = 0;
            e.score = 7000 - 1000 * i;
        }
}

// A file that is there but may not be read holds the player's tables all
// the same: once met, this run never writes over it.
static bool file_kept;

// The defaults, then the file over them; true when the file was read.
static bool read_tables(HofTable *tables)
{
    fill_defaults(tables);
    bool refused = false;
    FILE *f = file_open_checked(persist_path(HOF_FILE_NAME), HOF_FILE_SIZE, &refused);
    file_kept |= refused;
    if (!f)
        return false;
    for (int t = 0; t < HOF_TABLES; t++)
        for (HofEntry &e : tables[t].entries) {
            for (char &ch : e.name)
                ch = char(get_u8(f));
            get_u16(f);
            e.score = int32_t(get_u32(f));
        }
    fclose(f);
    return true;
}

int hof_load()
{
    placed_count = 0;
    file_kept = false;
    known_read = read_tables(hof);
    memcpy(known, hof, sizeof known);
    known_valid = true;
    return known_read ? 1 : 0;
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

// Another copy wrote the file since this one read it: its tables become
// ours, and each entry placed here since is placed again in them.
static void merge_into(const HofTable *on_disk)
{
    HofEntry mine[HOF_TABLES * HOF_ROWS];
    for (int k = 0; k < placed_count; k++)
        mine[k] = hof[placed[k].table].entries[placed[k].row];
    int count = placed_count;
    memcpy(hof, on_disk, sizeof hof);
    placed_count = 0;
    for (int k = 0; k < count; k++) {
        HofEntry *e = hof_insert(uint16_t(MODE_ARCADE + placed[k].table), mine[k].score);
        if (e)
            memcpy(e->name, mine[k].name, HOF_NAME_SIZE);
    }
}

static bool same_tables(const HofTable *a, const HofTable *b)
{
    for (int t = 0; t < HOF_TABLES; t++)
        for (int i = 0; i < HOF_ROWS; i++) {
            const HofEntry &x = a[t].entries[i], &y = b[t].entries[i];
            if (x.score != y.score || memcmp(x.name, y.name, HOF_NAME_SIZE) != 0)
                return false;
        }
    return true;
}

int hof_save()
{
    const char *path = persist_path(HOF_FILE_NAME);
    int locked = file_lock_folder(path);
    HofTable on_disk[HOF_TABLES];
    bool read = read_tables(on_disk);
    if (file_kept) {
        if (locked)
            file_unlock_folder();
        return 0;
    }
    if (known_valid && (read != known_read || !same_tables(on_disk, known)))
        merge_into(on_disk);
    int ok = file_replace(path, put_tables, nullptr);
    if (ok) {
        memcpy(known, hof, sizeof known);
        known_read = known_valid = true;
        placed_count = 0;
    }
    if (locked)
        file_unlock_folder();
    return ok;
}

// A name read from the file may fill all 30 bytes without a zero.
static void copy_name(char *to, const char *from)
{
    for (int i = 0; i < HOF_NAME_SIZE; i++) {
        to[i] = from[i];
        if (from[i] == 0)
            return;
    }
}

// The rows below p moved down one; an entry pushed off the table is gone.
static void note_placed(int table, int p)
{
    int kept = 0;
    for (int k = 0; k < placed_count; k++) {
        NewEntry n = placed[k];
        if (n.table == table && n.row >= p)
            n.row++;
        if (n.row < HOF_ROWS)
            placed[kept++] = n;
    }
    placed[kept++] = NewEntry{table, p};
    placed_count = kept;
}

HofEntry *hof_insert(uint16_t mode, int32_t score)
{
    if (mode != MODE_ARCADE && mode != MODE_TACTIC)
        return nullptr;
    int table = mode - MODE_ARCADE;
    HofEntry *entries = hof[table].entries;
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
    note_placed(table, p);
    return &entries[p];
}
