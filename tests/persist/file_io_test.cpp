#include "persist/file_io.h"

#include <sys/stat.h>

#include "temp_folder.h"

class FileIo : public TempFolder {};

TEST_F(FileIo, PathIsTheNameItself)
{
    const char *name = "hof.tlvr";
    EXPECT_EQ(persist_path(name), name);
}

TEST_F(FileIo, SizeCountsBytesAndIsZeroForMissingOrEmpty)
{
    EXPECT_EQ(file_size("missing"), 0);
    write_bytes("empty", {});
    EXPECT_EQ(file_size("empty"), 0);
    write_bytes("three", {0, 0xFF, 0x1A});
    EXPECT_EQ(file_size("three"), 3);
}

TEST_F(FileIo, WritersStoreLowBitsLeastSignificantFirst)
{
    FILE *f = fopen("le", "wb");
    ASSERT_NE(f, nullptr);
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
    ASSERT_EQ(mkdir("target", 0755), 0);
    ASSERT_EQ(mkdir("target/inside", 0755), 0);
    EXPECT_EQ(file_replace("target", put_abc, nullptr), 0);
    EXPECT_FALSE(file_exists("target.tmp"));
    EXPECT_TRUE(file_exists("target/inside"));
}
