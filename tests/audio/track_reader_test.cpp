// The module reader hands out exactly the file's bytes wherever the player
// reads or seeks: single bytes, runs across the window's edge, seeks back
// before the window and past either end.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <vector>

#include "audio/audio_internal.h"
#include "work_folder.h"

namespace {

constexpr long FILE_BYTES = 57000; // three and a half windows

struct ReaderFile {
    WorkFolder work;
    std::vector<Uint8> bytes;
    FILE *file = nullptr;
    SDL_RWops *rw = nullptr;
    long at = 0; // where the file's own bytes say the reader stands

    bool open()
    {
        std::mt19937 random(7);
        for (long i = 0; i < FILE_BYTES; i++)
            bytes.push_back(Uint8(random()));
        FILE *out = std::fopen("module.it", "wb");
        bool written = out && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
        if (out)
            std::fclose(out);
        file = written ? std::fopen("module.it", "rb") : nullptr;
        rw = file ? mus_track_reader(file, FILE_BYTES) : nullptr;
        return rw != nullptr;
    }

    // Reads as the player does and checks both the bytes and the count.
    void read(int size, int count)
    {
        std::vector<Uint8> got(size_t(size) * count + 1, 0xA5);
        int items = SDL_RWread(rw, got.data(), size, count);
        long wanted = long(size) * count, left = FILE_BYTES - at;
        long n = wanted < left ? wanted : left;
        int expected = count == 1 ? (n == wanted ? 1 : 0) : int(n / size);
        ASSERT_EQ(items, expected) << size << " x " << count << " at " << at;
        for (long i = 0; i < n; i++)
            ASSERT_EQ(got[size_t(i)], bytes[size_t(at + i)]) << "byte " << at + i;
        ASSERT_EQ(got[size_t(n)], 0xA5) << "nothing written past what the file holds";
        at += n;
    }

    void seek(int offset, int whence)
    {
        long from = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? at : FILE_BYTES;
        long to = from + offset;
        at = to < 0 ? 0 : to > FILE_BYTES ? FILE_BYTES : to;
        ASSERT_EQ(SDL_RWseek(rw, offset, whence), at);
        ASSERT_EQ(SDL_RWtell(rw), at);
    }

    ~ReaderFile()
    {
        if (rw)
            SDL_RWclose(rw);
        if (file)
            std::fclose(file);
    }
};

class TrackReader : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(work_folder_enter(f.work, "talvor-reader"));
        ASSERT_TRUE(f.open());
    }
    void TearDown() override { work_folder_leave(f.work); }
    ReaderFile f;
};

} // namespace

TEST_F(TrackReader, SingleBytesRunThroughEveryWindowToTheEnd)
{
    for (long i = 0; i < FILE_BYTES; i++)
        ASSERT_NO_FATAL_FAILURE(f.read(1, 1));
    ASSERT_NO_FATAL_FAILURE(f.read(1, 1)); // at the end: nothing, and 0
    ASSERT_NO_FATAL_FAILURE(f.read(2, 3));
}

TEST_F(TrackReader, RunsAndSeeksAnywhere)
{
    struct Step {
        int kind; // 0 read, 1 seek
        int a, b; // size and count, or offset and whence
    };
    const Step steps[] = {
        {0, 1, 16380}, {0, 2, 4}, {0, 1, 1},          // a run over the window's edge
        {1, 10, RW_SEEK_SET}, {0, 4, 1},              // back before the window
        {1, 40000, RW_SEEK_CUR}, {0, 1, 20000},       // far on, and a run past several windows
        {1, -3, RW_SEEK_END}, {0, 2, 1}, {0, 1, 1},   // a whole item that does not fit
        {1, -100, RW_SEEK_SET}, {0, 1, 1},            // before the start: at the start
        {1, 100, RW_SEEK_END}, {0, 1, 1},             // past the end: at the end
        {1, -5, RW_SEEK_END}, {0, 2, 4},              // some items of a read that runs out
    };
    for (const Step &s : steps)
        ASSERT_NO_FATAL_FAILURE(s.kind ? f.seek(s.a, s.b) : f.read(s.a, s.b)) << s.kind << " " << s.a;
    std::mt19937 random(11);
    for (int i = 0; i < 4000; i++) {
        int pick = int(random() % 10);
        if (pick < 6)
            ASSERT_NO_FATAL_FAILURE(f.read(1, 1));
        else if (pick < 8)
            ASSERT_NO_FATAL_FAILURE(f.read(1 + int(random() % 4), 1 + int(random() % 9000)));
        else
            ASSERT_NO_FATAL_FAILURE(f.seek(int(random() % (2 * FILE_BYTES)) - FILE_BYTES / 2,
                                           int(random() % 3)));
    }
}
