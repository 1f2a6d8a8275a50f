// A failed write must leave the previous file exactly as it was. The faults
// are made in a child process: a small file-size limit stands for a full disk,
// and a folder without write permission (entered as an unprivileged user when
// the tests run as root) for a medium that cannot be written.
#include <cstring>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "persist/hall_of_fame.h"
#include "persist/saved_game.h"
#include "temp_folder.h"

namespace {

enum Fault { FAULT_NONE, FAULT_FULL_DISK, FAULT_READ_ONLY_FOLDER };

constexpr rlim_t FULL_DISK_BYTES = 64; // less than either file
constexpr uid_t NOBODY = 65534;

void enter_fault(Fault fault)
{
    if (fault == FAULT_FULL_DISK) {
        signal(SIGXFSZ, SIG_IGN); // a write past the limit then fails instead of killing
        rlimit limit{FULL_DISK_BYTES, FULL_DISK_BYTES};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(90);
    }
    if (fault == FAULT_READ_ONLY_FOLDER && geteuid() == 0)
        if (setgid(NOBODY) != 0 || setuid(NOBODY) != 0)
            _exit(91);
}

// The writer's result in a child under the fault, or 90+ when the fault could not be made.
int write_in_child(int (*write)(), Fault fault)
{
    fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        enter_fault(fault);
        _exit(write());
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

GameState game_with_score(int32_t score)
{
    GameState g;
    memset(&g, 0, sizeof g);
    g.mode = MODE_ARCADE;
    g.running = 1;
    g.pattern = g.pattern_row = -1;
    g.score[0] = score;
    return g;
}

int write_new_save() { return save_write(game_with_score(999)); }

int write_new_hof()
{
    hof_insert(MODE_TACTIC, 99999);
    return hof_save();
}

struct Writer {
    const char *file;
    int (*write_old)();
    int (*write_new)();
};

int write_old_save() { return save_write(game_with_score(1)); }
int write_old_hof()
{
    hof_load();
    return hof_save();
}

const Writer WRITERS[] = {
    {"autosave.tlvr", write_old_save, write_new_save},
    {"hof.tlvr", write_old_hof, write_new_hof},
};

} // namespace

class WriteFaults : public TempFolder {
protected:
    void expect_old_file_kept(const Writer &w, Fault fault)
    {
        ASSERT_EQ(w.write_old(), 1);
        Bytes old = read_bytes(w.file);
        if (fault == FAULT_READ_ONLY_FOLDER) {
            ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
        }
        EXPECT_EQ(write_in_child(w.write_new, fault), 0);
        EXPECT_EQ(read_bytes(w.file), old);
        std::string temp = std::string(w.file) + ".tmp";
        EXPECT_FALSE(file_exists(temp.c_str()));
    }
};

TEST_F(WriteFaults, WriteWithoutFaultReplacesTheFile)
{
    for (const Writer &w : WRITERS) {
        SCOPED_TRACE(w.file);
        ASSERT_EQ(w.write_old(), 1);
        Bytes old = read_bytes(w.file);
        EXPECT_EQ(write_in_child(w.write_new, FAULT_NONE), 1);
        Bytes now = read_bytes(w.file);
        EXPECT_EQ(now.size(), old.size());
        EXPECT_NE(now, old);
    }
}

TEST_F(WriteFaults, FullDiskKeepsTheOldFile)
{
    for (const Writer &w : WRITERS) {
        SCOPED_TRACE(w.file);
        expect_old_file_kept(w, FAULT_FULL_DISK);
    }
}

TEST_F(WriteFaults, ReadOnlyFolderKeepsTheOldFile)
{
    for (const Writer &w : WRITERS) {
        SCOPED_TRACE(w.file);
        expect_old_file_kept(w, FAULT_READ_ONLY_FOLDER);
        ASSERT_EQ(chmod(folder.c_str(), 0700), 0);
    }
}

TEST_F(WriteFaults, FullDiskWithNoOldFileLeavesNothing)
{
    for (const Writer &w : WRITERS) {
        SCOPED_TRACE(w.file);
        EXPECT_EQ(write_in_child(w.write_new, FAULT_FULL_DISK), 0);
        EXPECT_FALSE(file_exists(w.file));
    }
}
