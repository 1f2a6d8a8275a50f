/*
 * Gives each test a working folder and reads and writes small files in it by relative name; SetUp
 * has to succeed first, since the names resolve against the folder entered there.
 */
#include "temp_folder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

void TempFolder::SetUp()
{
    ASSERT_TRUE(work_folder_enter(work, "talvor-persist"));
    folder = work.folder;
}

void TempFolder::TearDown() { ASSERT_TRUE(work_folder_leave(work)); }

void write_bytes(const char *name, const Bytes &bytes)
{
    FILE *f = fopen(name, "wb");
    ASSERT_NE(f, nullptr) << name;
    // an empty vector's data() may be null, which fwrite must not be given
    if (!bytes.empty()) {
        ASSERT_EQ(fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
    }
    ASSERT_EQ(fclose(f), 0);
}

void write_text(const char *name, const std::string &text)
{
    write_bytes(name, Bytes(text.begin(), text.end()));
}

Bytes read_bytes(const char *name)
{
    Bytes bytes;
    FILE *f = fopen(name, "rb");
    if (!f)
        return bytes;
    // An int holds every byte value apart from EOF, so a 0xFF byte does not end the loop.
    for (int c; (c = fgetc(f)) != EOF;)
        bytes.push_back(uint8_t(c));
    fclose(f);
    return bytes;
}

bool file_exists(const char *name) { return access(name, F_OK) == 0; }
