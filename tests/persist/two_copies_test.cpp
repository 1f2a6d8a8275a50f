// Two or more copies of the game in one folder each finish a game: no entry
// one copy wrote to the hall of fame is lost when another writes it.
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

#include "persist/hall_of_fame.h"
#include "rules/game_state.h"
#include "temp_folder.h"

namespace {

void name_entry(HofEntry *e, const char *name)
{
    ASSERT_NE(e, nullptr);
    memcpy(e->name, name, strlen(name));
}

// The arcade row holding score, or -1.
int row_of(const HofTable *tables, int32_t score, const char *name)
{
    for (int i = 0; i < HOF_ROWS; i++) {
        const HofEntry &e = tables[0].entries[i];
        if (e.score == score && strncmp(e.name, name, strlen(name)) == 0)
            return i;
    }
    return -1;
}

// Another copy, started now: reads the file, places a score, names it, writes.
void other_copy_finishes(int32_t score, const char *name)
{
    fflush(nullptr);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        hof_load();
        HofEntry *e = hof_insert(MODE_ARCADE, score);
        if (e)
            memcpy(e->name, name, strlen(name));
        _exit(e && hof_save() == 1 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

} // namespace

class TwoCopies : public TempFolder {};

TEST_F(TwoCopies, SecondToFinishKeepsTheFirstOnesEntry)
{
    hof_load(); // both copies start from the defaults
    other_copy_finishes(9000, "FIRST");
    name_entry(hof_insert(MODE_ARCADE, 8000), "SECOND");
    ASSERT_EQ(hof_save(), 1);
    EXPECT_EQ(row_of(hof_tables(), 9000, "FIRST"), 0); // shown as well as written
    EXPECT_EQ(row_of(hof_tables(), 8000, "SECOND"), 1);
    ASSERT_EQ(hof_load(), 1);
    EXPECT_EQ(row_of(hof_tables(), 9000, "FIRST"), 0);
    EXPECT_EQ(row_of(hof_tables(), 8000, "SECOND"), 1);
    EXPECT_EQ(hof_tables()[0].entries[2].score, 7000);
    EXPECT_EQ(hof_tables()[1].entries[0].score, 7000);
}

TEST_F(TwoCopies, OwnEntriesArePlacedAgainAmongTheOtherCopysWithTheirNames)
{
    hof_load();
    other_copy_finishes(7500, "OTHER");
    name_entry(hof_insert(MODE_ARCADE, 7600), "MINE");
    name_entry(hof_insert(MODE_ARCADE, 2500), "LOW");
    ASSERT_EQ(hof_save(), 1);
    ASSERT_EQ(hof_load(), 1);
    EXPECT_EQ(row_of(hof_tables(), 7600, "MINE"), 0);
    EXPECT_EQ(row_of(hof_tables(), 7500, "OTHER"), 1);
    EXPECT_EQ(row_of(hof_tables(), 2500, "LOW"), -1); // pushed off by the other copy's entry
    EXPECT_EQ(hof_tables()[0].entries[6].score, 3000);
}

// Five copies that all read the file before any writes it, then finish together.
TEST_F(TwoCopies, CopiesFinishingTogetherLoseNoEntry)
{
    constexpr int COPIES = 5;
    int ready[2], go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    fflush(nullptr);
    pid_t children[COPIES];
    for (int i = 0; i < COPIES; i++) {
        children[i] = fork();
        ASSERT_GE(children[i], 0);
        if (children[i] == 0) {
            close(go[1]);
            hof_load();
            char byte = 1, name[8];
            if (write(ready[1], &byte, 1) != 1 || read(go[0], &byte, 1) != 0)
                _exit(2);
            HofEntry *e = hof_insert(MODE_ARCADE, 10000 + 10 * i);
            snprintf(name, sizeof name, "COPY%d", i);
            if (e)
                memcpy(e->name, name, strlen(name));
            _exit(e && hof_save() == 1 ? 0 : 1);
        }
    }
    close(go[0]);
    for (int i = 0; i < COPIES; i++) {
        char byte;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
    }
    close(go[1]); // every copy has read the file: let them all finish at once
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    close(ready[0]);
    close(ready[1]);
    ASSERT_EQ(hof_load(), 1);
    for (int i = 0; i < COPIES; i++) {
        char name[8];
        snprintf(name, sizeof name, "COPY%d", i);
        EXPECT_EQ(row_of(hof_tables(), 10000 + 10 * i, name), COPIES - 1 - i) << name;
    }
    EXPECT_EQ(hof_tables()[0].entries[COPIES].score, 7000);
}
