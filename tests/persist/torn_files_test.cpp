// A game killed (SIGKILL) at any moment while it writes the saved game or the
// hall of fame leaves each file as the old one or the new one, byte for byte,
// never short or mixed. A child writes both files in a loop, generation after
// generation, telling through shared memory which one it is writing; the
// parent kills it at a random moment into one write or the other and checks
// what is left on disk.
#include <cstring>
#include <random>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include "persist/hall_of_fame.h"
#include "persist/saved_game.h"
#include "temp_folder.h"

namespace {

constexpr int KILLS = 300;
constexpr int MAX_DELAY_US = 6000;

// What the writer has begun and finished; lives in memory shared with the parent.
struct Progress {
    volatile uint32_t save_started, save_done;
    volatile uint32_t hof_started, hof_done;
};

// Generation n of the saved game: a playable game whose every field tells n.
GameState save_generation(uint32_t n)
{
    GameState g{};
    g.players[0] = {int16_t(n % 5), int16_t(n % 7), int16_t(n % 4)};
    g.players[1] = {4, 0, int16_t((n + 1) % 4)};
    static const uint16_t cells[] = {CELL_EMPTY, 0x01, 0x10, 0x23, 0x32, CELL_BLOCK};
    for (int c = 0; c < FIELD_COLS; c++)
        for (int r = 0; r < FIELD_ROWS; r++)
            g.field[c][r] = cells[(n + 7 * c + r) % 6];
    g.field[g.players[0].x][g.players[0].y] = CELL_PLAYER;
    g.mode = uint16_t(MODE_ARCADE + n % 2);
    g.score[0] = int32_t(n * 10);
    g.best[MODE_ARCADE] = int32_t(n + 1);
    g.best[MODE_TACTIC] = int32_t(n + 2);
    g.tick = int16_t(1 + n % 70);
    g.tick_reload = 70;
    g.moves_left = int16_t(n % 3);
    g.brooms = int16_t(n % 16);
    g.running = 1;
    g.sound_flags = int32_t((n % 32) << 1);
    g.pattern = -1;
    g.pattern_row = -1;
    return g;
}

// Generation n of the hall of fame: every name and score tells n.
void hof_generation(uint32_t n)
{
    HofTable *tables = hof_tables();
    for (int t = 0; t < HOF_TABLES; t++)
        for (int i = 0; i < HOF_ROWS; i++) {
            HofEntry &e = tables[t].entries[i];
            memset(e.name, 0, sizeof e.name); // nothing of an earlier name stays after the zero
            snprintf(e.name, sizeof e.name, "GEN %u TABLE %d ROW %d", n, t, i);
            e.score = int32_t(n * 100 - uint32_t(10 * i + t));
        }
}

[[noreturn]] void write_forever(Progress *p)
{
    for (uint32_t n = p->save_done + 1;; n++) {
        p->save_started = n;
        save_write(save_generation(n));
        p->save_done = n;
        p->hof_started = n;
        hof_generation(n);
        hof_save();
        p->hof_done = n;
    }
}

// The exact bytes generation n gives, written the normal way in a folder of its own.
Bytes reference_bytes(const char *name, uint32_t n)
{
    if (chdir("reference") != 0)
        return {};
    if (strcmp(name, SAVE_FILE_NAME) == 0) {
        save_write(save_generation(n));
    } else {
        hof_load(); // this folder's file, so that nothing of the other is merged in
        hof_generation(n);
        hof_save();
    }
    Bytes bytes = read_bytes(name);
    if (chdir("..") != 0)
        return {};
    return bytes;
}

// The file is exactly one of the generations the writer could have left.
::testing::AssertionResult old_or_new(const char *name, uint32_t done, uint32_t started)
{
    Bytes found = read_bytes(name);
    if (found == reference_bytes(name, done) || found == reference_bytes(name, started))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << name << " of " << found.size()
                                         << " bytes is neither generation " << done << " nor " << started;
}

class TornFiles : public TempFolder {};

TEST_F(TornFiles, KilledWriterLeavesOldOrNewFileWhole)
{
    ASSERT_EQ(mkdir("reference", 0700), 0);
    auto *p = static_cast<Progress *>(
        mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(p, MAP_FAILED);
    // generation 1 is on disk before the first kill
    ASSERT_EQ(save_write(save_generation(1)), 1);
    hof_generation(1);
    ASSERT_EQ(hof_save(), 1);
    *p = Progress{1, 1, 1, 1};

    std::mt19937 random(20261220);
    int save_mid_write = 0, hof_mid_write = 0;
    for (int kill_no = 0; kill_no < KILLS; kill_no++) {
        // every other kill waits for the hall of fame's write to begin: on a slow
        // machine the saved game's write alone may outlast the longest delay
        bool at_hof = kill_no % 2 != 0;
        volatile uint32_t &started = at_hof ? p->hof_started : p->save_started;
        uint32_t before = started;
        fflush(nullptr);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            write_forever(p);
        while (started == before)
            usleep(10); // the writer is under way
        usleep(std::uniform_int_distribution<int>(0, MAX_DELAY_US)(random));
        kill(child, SIGKILL);
        int status;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        save_mid_write += p->save_started != p->save_done;
        hof_mid_write += p->hof_started != p->hof_done;
        ASSERT_TRUE(old_or_new(SAVE_FILE_NAME, p->save_done, p->save_started)) << "kill " << kill_no;
        ASSERT_TRUE(old_or_new(HOF_FILE_NAME, p->hof_done, p->hof_started)) << "kill " << kill_no;
        GameState loaded{};
        ASSERT_EQ(save_load(loaded), 1) << "kill " << kill_no;
        ASSERT_EQ(hof_load(), 1) << "kill " << kill_no;
        // the next writer starts from what is on disk
        p->save_done = p->save_started = uint32_t(loaded.score[0] / 10);
        p->hof_done = p->hof_started = uint32_t(hof_tables()[0].entries[0].score / 100);
    }
    printf("%d kills: %d during a saved-game write, %d during a hall-of-fame write\n", KILLS,
           save_mid_write, hof_mid_write);
    // the kills must land inside the writes, or nothing was shown
    EXPECT_GT(save_mid_write, KILLS / 10);
    EXPECT_GT(hof_mid_write, KILLS / 10);
    munmap(p, sizeof(Progress));
}

} // namespace
