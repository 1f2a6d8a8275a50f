/*
 * Checks the file helpers against real things planted in a scratch folder: which names open for
 * reading, how integers turn into bytes, and how file_replace puts a finished file in place. The
 * open tests plant a file, FIFO, link or folder and then look at whether a stream comes back. The
 * replace tests hand file_replace a small body function, then look at the target and at
 * "target.tmp", the temporary name beside it.
 */
#include "persist/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "temp_folder.h"

class FileIo : public TempFolder {};

TEST_F(FileIo, PathIsTheNameItself)
{
    // Both sides are char pointers, so EXPECT_EQ compares addresses: the very pointer passed in
    // must come back, and a copy with equal text would fail.
    const char *name = "hof.tlvr";
    EXPECT_EQ(persist_path(name), name);
}

// What stands at the name of a file the game reads.
enum Planted { PLANT_NONE, PLANT_FILE, PLANT_FIFO, PLANT_ZERO_DEVICE, PLANT_FOLDER, PLANT_SPARSE, PLANT_DANGLING };

// size counts only for PLANT_FILE. A failed ASSERT in here leaves only this function, and the
// calling test goes on with its next line.
static void plant(Planted what, const char *name, long size)
{
    switch (what) {
    case PLANT_NONE: break;
    case PLANT_FILE: write_bytes(name, Bytes(size_t(size), 0x5A)); break;
    case PLANT_FIFO: ASSERT_EQ(mkfifo(name, 0644), 0); break;
    case PLANT_ZERO_DEVICE: ASSERT_EQ(symlink("/dev/zero", name), 0); break;
    case PLANT_FOLDER: ASSERT_EQ(mkdir(name, 0755), 0); break;
    case PLANT_SPARSE: {
        int fd = open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(ftruncate(fd, off_t(0x7FFFF000)), 0); // about 2 GiB (the most a 32-bit offset holds), all a hole
        close(fd);
        break;
    }
    case PLANT_DANGLING: ASSERT_EQ(symlink("nowhere/at/all", name), 0); break;
    }
}

struct CheckedOpen {
    Planted what;
    long size; // of a planted file
    bool opens;
};

// 116 is the length the test asks for, so 115 and 117 stand one byte to either side of it. Rows
// that plant no plain file pass 0, which plant ignores.
const CheckedOpen CHECKED_OPENS[] = {
    {PLANT_NONE, 0, false},  {PLANT_FILE, 0, false},     {PLANT_FILE, 115, false},
    {PLANT_FILE, 116, true}, {PLANT_FILE, 117, false},   {PLANT_FILE, 5000, false},
    {PLANT_FIFO, 0, false},  {PLANT_ZERO_DEVICE, 0, false}, {PLANT_FOLDER, 0, false},
    {PLANT_SPARSE, 0, false}, {PLANT_DANGLING, 0, false},
};

// Each comes back at once: a FIFO or /dev/zero that hung the reader would time the test out.
TEST_F(FileIo, CheckedOpenTakesOnlyARegularFileOfTheExactLength)
{
    for (size_t k = 0; k < sizeof CHECKED_OPENS / sizeof CHECKED_OPENS[0]; k++) {
        const CheckedOpen &c = CHECKED_OPENS[k];
        SCOPED_TRACE(k);
        // A new name for each row, since mkfifo, mkdir and symlink fail on a name already taken.
        std::string name = "file" + std::to_string(k);
        plant(c.what, name.c_str(), c.size);
        FILE *f = file_open_checked(name.c_str(), 116);
        EXPECT_EQ(f != nullptr, c.opens);
        if (f) {
            EXPECT_EQ(ftell(f), 0); // read from the start
            EXPECT_EQ(get_u8(f), 0x5A);
            fclose(f);
        }
    }
}

TEST_F(FileIo, RegularOpenRefusesFifosDevicesAndFolders)
{
    plant(PLANT_FIFO, "fifo", 0);
    plant(PLANT_ZERO_DEVICE, "zero", 0);
    plant(PLANT_FOLDER, "folder", 0);
    for (const char *name : {"fifo", "zero", "folder", "missing"})
        EXPECT_EQ(file_open_regular(name), nullptr) << name;
    write_text("text", "SOUND=1\n");
    FILE *f = file_open_regular("text");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(fgetc(f), 'S');
    fclose(f);
}

TEST_F(FileIo, WritersStoreLowBitsLeastSignificantFirst)
{
    FILE *f = fopen("le", "wb");
    ASSERT_NE(f, nullptr);
    // Bits above the width are dropped: 0x1FE is stored as FE, and 0xABCD1234 in two bytes as 34
    // 12.
    EXPECT_EQ(put_u8(0x1FE, f), 1);
    EXPECT_EQ(put_u16(0xABCD1234, f), 1);
    EXPECT_EQ(put_u16(uint16_t(-1), f), 1);
    EXPECT_EQ(put_u32(0x89ABCDEF, f), 1);
    fclose(f);
    EXPECT_EQ(read_bytes("le"), (Bytes{0xFE, 0x34, 0x12, 0xFF, 0xFF, 0xEF, 0xCD, 0xAB, 0x89}));
}

TEST_F(FileIo, ReadersTakeTheFirstByteAsLowBits)
{
    write_bytes("le", {0xFE, 0x34, 0x12, 0xEF, 0xCD, 0xAB, 0x89});
    FILE *f = fopen("le", "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(get_u8(f), 0xFE);
    EXPECT_EQ(get_u16(f), 0x1234);
    EXPECT_EQ(get_u32(f), 0x89ABCDEFu);
    fclose(f);
}

static int put_abc(FILE *f, const void *)
{
    // & and not && keeps all three writes running, and ok stays 1 only if each returned 1.
    int ok = put_u8('a', f);
    ok &= put_u8('b', f);
    ok &= put_u8('c', f);
    return ok;
}
static int put_and_fail(FILE *f, const void *)
{
    put_u8('x', f);
    return 0;
}

TEST_F(FileIo, ReplaceWritesTheWholeFileAndLeavesNoTemporary)
{
    // Five old bytes against three new ones: writing over the file in place would leave 4 and 5 at
    // its end.
    write_bytes("target", {1, 2, 3, 4, 5});
    EXPECT_EQ(file_replace("target", put_abc, nullptr), 1);
    EXPECT_EQ(read_bytes("target"), (Bytes{'a', 'b', 'c'}));
    EXPECT_FALSE(file_exists("target.tmp"));
}

TEST_F(FileIo, FailedBodyLeavesTheOldFileAndNoTemporary)
{
    write_bytes("target", {1, 2, 3});
    EXPECT_EQ(file_replace("target", put_and_fail, nullptr), 0);
    EXPECT_EQ(read_bytes("target"), (Bytes{1, 2, 3}));
    EXPECT_FALSE(file_exists("target.tmp"));
}

TEST_F(FileIo, FailedRenameRemovesTheTemporary)
{
    // A file can't be renamed onto a folder, so the body succeeds and the last step fails.
    ASSERT_EQ(mkdir("target", 0755), 0);
    ASSERT_EQ(mkdir("target/inside", 0755), 0);
    EXPECT_EQ(file_replace("target", put_abc, nullptr), 0);
    EXPECT_FALSE(file_exists("target.tmp"));
    EXPECT_TRUE(file_exists("target/inside"));
}

// A link planted at the temporary name must not be written through.
TEST_F(FileIo, ReplaceNeverWritesThroughALinkAtTheTemporaryName)
{
    write_bytes("victim", {9, 9, 9, 9});
    ASSERT_EQ(symlink("victim", "target.tmp"), 0);
    EXPECT_EQ(file_replace("target", put_abc, nullptr), 1);
    EXPECT_EQ(read_bytes("victim"), (Bytes{9, 9, 9, 9}));
    EXPECT_EQ(read_bytes("target"), (Bytes{'a', 'b', 'c'}));
    struct stat st;
    // lstat looks at the name itself; stat would follow a link to victim and report a regular
    // file.
    ASSERT_EQ(lstat("target", &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode)); // the file itself, not the link renamed into place
    EXPECT_FALSE(file_exists("target.tmp"));
}

TEST_F(FileIo, ReplaceCreatesNothingThroughADanglingLink)
{
    // The folder has to exist, or an open through the link would fail by itself and the test would
    // prove nothing.
    ASSERT_EQ(mkdir("elsewhere", 0755), 0);
    ASSERT_EQ(symlink("elsewhere/made", "target.tmp"), 0);
    EXPECT_EQ(file_replace("target", put_abc, nullptr), 1);
    EXPECT_FALSE(file_exists("elsewhere/made"));
    EXPECT_EQ(read_bytes("target"), (Bytes{'a', 'b', 'c'}));
}

TEST_F(FileIo, ReplaceTakesTheNameOverAStaleTemporary)
{
    // 600 old bytes against three new ones, so a temporary reused without truncation would show in
    // the target.
    write_bytes("target.tmp", Bytes(600, 7));
    EXPECT_EQ(file_replace("target", put_abc, nullptr), 1);
    EXPECT_EQ(read_bytes("target"), (Bytes{'a', 'b', 'c'}));
    EXPECT_FALSE(file_exists("target.tmp"));
}
