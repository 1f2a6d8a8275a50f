/*
 * Drives the two score tables through loading, inserting and saving, and compares the bytes in
 * hof.tlvr with an image built here without the writer. The tables outlive a single test, so the
 * fixture loads with no file present before each one and brings back the defaults. From there a
 * test plants a file or edits entries in place, calls the code and reads the same tables or the
 * file again. The last tests check that a file which could not be read stays as it was.
 */
#include "persist/hall_of_fame.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "persist/file_io.h"
#include "rules/game_state.h"
#include "temp_folder.h"

namespace {

// With the closing zero the array is 30 bytes, the full HOF_NAME_SIZE that the memcmp calls
// compare.
const char DEFAULT_NAME[] = "QUILBO                       "; // 29 characters
const char BLANK_NAME[] = "                             ";

std::string name_of(const HofEntry &e) { return std::string(e.name, strnlen(e.name, HOF_NAME_SIZE)); }

void set_name(HofEntry &e, const char *name)
{
    memset(e.name, 0, HOF_NAME_SIZE);
    strncpy(e.name, name, HOF_NAME_SIZE);
}

// A hall-of-fame file laid out record by record, independently of the writer.
Bytes hof_image(const char *(*name)(int k), int32_t (*score)(int k))
{
    // Record k is table k / 7, row k % 7, and takes 36 bytes: the name in 0 to 29, two bytes left
    // zero, the score in 32 to 35, low byte first. Record 8, the second table's second row, starts
    // at 288.
    Bytes b(HOF_FILE_SIZE, 0);
    for (int k = 0; k < HOF_TABLES * HOF_ROWS; k++) {
        const char *n = name(k);
        memcpy(&b[36 * k], n, strnlen(n, HOF_NAME_SIZE));
        uint32_t s = uint32_t(score(k));
        for (int i = 0; i < 4; i++)
            b[36 * k + 32 + i] = uint8_t(s >> (8 * i));
    }
    return b;
}

const char *sample_name(int k)
{
    static const char *names[] = {"ADA", "BO", "CY", "DEE", "ELI", "FAY", "GUS",
                                  "HAL", "IVY", "JO", "KAI", "LEO", "MAE", "NED"};
    return names[k];
}
// All 14 scores differ, so a record loaded into the wrong place shows: record 6 gives 70000,
// record 7 gives 100000 - 35000 - 20000 = 45000.
int32_t sample_score(int k) { return 100000 - 5000 * k - (k >= 7 ? 20000 : 0); }

} // namespace

class HallOfFame : public TempFolder {
protected:
    void SetUp() override
    {
        TempFolder::SetUp();
        hof_load(); // no file: the defaults
    }
    // Points into the live tables, so after an insert the same pointer shows the shifted entries.
    HofEntry *arcade() { return hof_tables()[0].entries; }
    HofEntry *tactic() { return hof_tables()[1].entries; }
};

TEST_F(HallOfFame, DefaultsWhenThereIsNoFile)
{
    EXPECT_EQ(hof_load(), 0);
    for (int t = 0; t < HOF_TABLES; t++)
        for (int i = 0; i < HOF_ROWS; i++) {
            const HofEntry &e = hof_tables()[t].entries[i];
            EXPECT_EQ(memcmp(e.name, DEFAULT_NAME, HOF_NAME_SIZE), 0) << t << "," << i;
            EXPECT_EQ(e.score, 7000 - 1000 * i);
        }
}

TEST_F(HallOfFame, WrittenFileIsTheLayoutByteForByte)
{
    for (int k = 0; k < HOF_TABLES * HOF_ROWS; k++) {
        HofEntry &e = hof_tables()[k / HOF_ROWS].entries[k % HOF_ROWS];
        set_name(e, sample_name(k));
        e.score = sample_score(k);
    }
    ASSERT_EQ(hof_save(), 1);
    EXPECT_EQ(read_bytes("hof.tlvr"), hof_image(sample_name, sample_score));
    EXPECT_FALSE(file_exists("hof.tlvr.tmp"));
}

TEST_F(HallOfFame, DefaultFileKeepsTheZeroAfterTheName)
{
    ASSERT_EQ(hof_save(), 1);
    Bytes b = read_bytes("hof.tlvr");
    ASSERT_EQ(b.size(), 504u);
    // Record 8 is the second table's row 1. Its 29 characters and their zero fill the name, and
    // the next six bytes are the two unused ones and 6000, which is 0x1770, stored as 70 17 00 00.
    EXPECT_EQ(memcmp(&b[36 * 8], DEFAULT_NAME, 30), 0);
    EXPECT_EQ(b[36 * 8 + 29], 0);
    EXPECT_EQ((Bytes{b.begin() + 36 * 8 + 30, b.begin() + 36 * 9}), (Bytes{0, 0, 0x70, 0x17, 0, 0})); // 6000
}

TEST_F(HallOfFame, FileLaidOutByRecordsLoadsInFileOrder)
{
    Bytes image = hof_image(sample_name, sample_score);
    image[30] = 0xAB; // the two skipped bytes are not looked at
    image[36 * 13 + 31] = 0xCD;
    write_bytes("hof.tlvr", image);
    ASSERT_EQ(hof_load(), 1);
    for (int k = 0; k < HOF_TABLES * HOF_ROWS; k++) {
        const HofEntry &e = hof_tables()[k / HOF_ROWS].entries[k % HOF_ROWS];
        EXPECT_EQ(name_of(e), sample_name(k));
        EXPECT_EQ(e.score, sample_score(k));
    }
}

TEST_F(HallOfFame, OnlyAFileOf504BytesLoads)
{
    // Besides an empty file these are one whole record and one byte to either side of 504. A
    // partial load would leave 100000 in the first arcade row.
    for (size_t size : {0, 36, 503, 505}) {
        SCOPED_TRACE(size);
        Bytes image = hof_image(sample_name, sample_score);
        image.resize(size, 0);
        write_bytes("hof.tlvr", image);
        EXPECT_EQ(hof_load(), 0);
        EXPECT_EQ(arcade()[0].score, 7000);
        EXPECT_EQ(name_of(tactic()[6]), DEFAULT_NAME);
    }
}

struct Placing {
    uint16_t mode;
    int32_t score;
    int row; // -1: not placed
};

// Rows follow from the defaults 7000, 6000 down to 1000. A tie goes below: 4000 equals row 3 and
// lands in row 4, while 4001 takes row 3. 1000 ties with the last row and is not placed.
// MODE_MULTI and mode 0 have no table.
const Placing PLACINGS[] = {
    {MODE_ARCADE, 8000, 0}, {MODE_ARCADE, 7000, 1}, {MODE_TACTIC, 4000, 4}, {MODE_TACTIC, 4001, 3},
    {MODE_ARCADE, 1001, 6}, {MODE_ARCADE, 1000, -1}, {MODE_TACTIC, -5, -1}, {MODE_MULTI, 99999, -1},
    {0, 99999, -1},
};

TEST_F(HallOfFame, NewScoreGoesBelowEveryScoreNotLower)
{
    for (const Placing &p : PLACINGS) {
        SCOPED_TRACE(testing::Message() << p.mode << " " << p.score);
        hof_load();
        HofTable before[HOF_TABLES];
        memcpy(before, hof_tables(), sizeof before);
        HofEntry *e = hof_insert(p.mode, p.score);
        if (p.row < 0) {
            EXPECT_EQ(e, nullptr);
            EXPECT_EQ(memcmp(before, hof_tables(), sizeof before), 0);
            continue;
        }
        HofEntry *table = hof_tables()[p.mode - MODE_ARCADE].entries;
        ASSERT_EQ(e, &table[p.row]);
        EXPECT_EQ(e->score, p.score);
        EXPECT_EQ(memcmp(e->name, BLANK_NAME, HOF_NAME_SIZE), 0);
        const HofEntry *old = before[p.mode - MODE_ARCADE].entries;
        for (int k = 0; k < HOF_ROWS; k++) {
            if (k == p.row)
                continue;
            // Rows below the new one hold what stood one higher, and the last entry drops out:
            // with a new row 4, row 5 gets the old 3000 and row 6 the old 2000.
            EXPECT_EQ(table[k].score, old[k < p.row ? k : k - 1].score) << k;
        }
        const HofTable &other = hof_tables()[p.mode == MODE_ARCADE ? 1 : 0];
        EXPECT_EQ(memcmp(&other, &before[p.mode == MODE_ARCADE ? 1 : 0], sizeof other), 0);
    }
}

TEST_F(HallOfFame, UnsortedFileStaysUnsortedAndInsertTakesTheFirstLowerEntry)
{
    // 8 is lower than 10, 500, 20 and 900, so the first lower entry is 5 at row 4. It and 300 move
    // down and 1 drops out, with no sorting.
    static const int32_t scores[HOF_ROWS] = {10, 500, 20, 900, 5, 300, 1};
    Bytes image = hof_image(sample_name, [](int k) { return k < HOF_ROWS ? scores[k] : 0; });
    write_bytes("hof.tlvr", image);
    ASSERT_EQ(hof_load(), 1);
    for (int i = 0; i < HOF_ROWS; i++)
        EXPECT_EQ(arcade()[i].score, scores[i]);
    HofEntry *e = hof_insert(MODE_ARCADE, 8);
    EXPECT_EQ(e, &arcade()[4]);
    const int32_t after[HOF_ROWS] = {10, 500, 20, 900, 8, 5, 300};
    for (int i = 0; i < HOF_ROWS; i++)
        EXPECT_EQ(arcade()[i].score, after[i]);
}

TEST_F(HallOfFame, NameWithoutZeroIsNeverReadPastItsThirtyBytes)
{
    Bytes image = hof_image(sample_name, sample_score);
    memset(&image[0], 'W', 30);      // arcade entry 0: 30 characters, no zero
    memset(&image[30], 0xEE, 2);     // what lies after it in the file
    write_bytes("hof.tlvr", image);
    ASSERT_EQ(hof_load(), 1);
    int32_t score0 = arcade()[0].score;
    // 200000 beats row 0, so the name with no zero moves to row 1 and is then saved at bytes 36 to
    // 65. The two bytes behind it must be written as zero and not as the 0xEE of the old file.
    ASSERT_NE(hof_insert(MODE_ARCADE, 200000), nullptr);
    EXPECT_EQ(std::string(arcade()[1].name, HOF_NAME_SIZE), std::string(30, 'W'));
    EXPECT_EQ(arcade()[1].score, score0);
    EXPECT_EQ(name_of(arcade()[2]), "BO");
    ASSERT_EQ(hof_save(), 1);
    Bytes file = read_bytes("hof.tlvr");
    EXPECT_EQ(std::string(&file[36], &file[66]), std::string(30, 'W'));
    EXPECT_EQ(file[66], 0);
    EXPECT_EQ(file[67], 0);
}

TEST_F(HallOfFame, CopiedNameKeepsTheBytesAfterItsZero)
{
    HofEntry *a = arcade();
    set_name(a[0], "AL");
    // The move down copies a name only up to its zero: "AL" and its zero replace BER, and THA, the
    // zero and xyz stay. A copy of all 30 bytes would leave zeros there.
    memcpy(a[1].name, "BERTHA\0xyz", 10);
    hof_insert(MODE_ARCADE, 8000);
    EXPECT_EQ(memcmp(a[1].name, "AL\0THA\0xyz", 10), 0);
}

// The open of hof.tlvr refused as for a user who may not read it (the tests may run as root).
static int refuse_tables(const char *path, int flags)
{
    // Only the table file is refused; other paths reach the real open. errno is set as a failed
    // open sets it.
    if (strcmp(path, HOF_FILE_NAME) == 0) {
        errno = EACCES;
        return -1;
    }
    return open(path, flags);
}

TEST_F(HallOfFame, AFileThatMayNotBeReadIsNeverWrittenOver)
{
    Bytes theirs = hof_image(sample_name, sample_score);
    struct Case {
        const char *when;
        bool refused_at_start, refused_at_save;
    } cases[] = {{"at start-up", true, false}, {"at the save", false, true}, {"at both", true, true}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.when);
        write_bytes(HOF_FILE_NAME, theirs);
        file_set_open(k.refused_at_start ? refuse_tables : nullptr);
        EXPECT_EQ(hof_load(), k.refused_at_start ? 0 : 1);
        file_set_open(k.refused_at_save ? refuse_tables : nullptr);
        ASSERT_NE(hof_insert(MODE_ARCADE, 200000), nullptr);
        EXPECT_EQ(hof_save(), 0);
        EXPECT_EQ(hof_tables()[0].entries[0].score, 200000) << "the game plays on with the tables it has";
        file_set_open(refuse_tables); // the rest of the run keeps away from it
        EXPECT_EQ(hof_save(), 0);
        file_set_open(nullptr);
        // Opening works again here, yet the save must still refuse: one refusal, at the load or at
        // a save, is remembered.
        EXPECT_EQ(hof_save(), 0);
        EXPECT_EQ(read_bytes(HOF_FILE_NAME), theirs);
        EXPECT_FALSE(file_exists("hof.tlvr.tmp"));
    }
}

TEST_F(HallOfFame, AFileOfMode000IsKeptForAUserWhoMayNotReadIt)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file: the refused open above stands in for this";
    Bytes theirs = hof_image(sample_name, sample_score);
    write_bytes(HOF_FILE_NAME, theirs);
    ASSERT_EQ(chmod(HOF_FILE_NAME, 0), 0);
    EXPECT_EQ(hof_load(), 0);
    ASSERT_NE(hof_insert(MODE_ARCADE, 200000), nullptr);
    EXPECT_EQ(hof_save(), 0);
    // The mode goes back first, or this test could not read the file either.
    ASSERT_EQ(chmod(HOF_FILE_NAME, 0644), 0);
    EXPECT_EQ(read_bytes(HOF_FILE_NAME), theirs);
}
