#include "file_io.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

const char *persist_path(const char *name) { return name; }

static FileOpenCall open_call;

void file_set_open(FileOpenCall call) { open_call = call; }

// Non-blocking, so that a FIFO with no writer, or a device, cannot hold the
// open; the descriptor is looked at before anything is read.
FILE *file_open_regular(const char *path, bool *refused)
{
    const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = open_call ? open_call(path, flags) : open(path, flags);
    if (refused)
        *refused = fd < 0 && (errno == EACCES || errno == EPERM);
    if (fd < 0)
        return nullptr;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || fcntl(fd, F_SETFL, 0) != 0) {
        close(fd);
        return nullptr;
    }
    FILE *f = fdopen(fd, "rb");
    if (!f)
        close(fd);
    return f;
}

// A regular file's recorded size can be wrong (files of /proc say 0), so the
// bytes are counted, but never more than one past the size wanted: a huge or
// sparse file is refused after a few hundred bytes.
FILE *file_open_checked(const char *path, long size, bool *refused)
{
    FILE *f = file_open_regular(path, refused);
    if (!f)
        return nullptr;
    long count = 0;
    while (count <= size && fgetc(f) != EOF)
        count++;
    if (count != size || ferror(f) || fseek(f, 0, SEEK_SET) != 0) {
        fclose(f);
        return nullptr;
    }
    return f;
}

int put_u8(uint32_t value, FILE *f) { return fputc(int(value & 0xFF), f) != EOF; }

int put_u16(uint32_t value, FILE *f)
{
    int ok = put_u8(value, f);
    return put_u8(value >> 8, f) && ok;
}

int put_u32(uint32_t value, FILE *f)
{
    int ok = put_u16(value, f);
    return put_u16(value >> 16, f) && ok;
}

uint8_t get_u8(FILE *f) { return uint8_t(fgetc(f)); }

uint16_t get_u16(FILE *f)
{
    uint16_t low = get_u8(f);
    return uint16_t(low | (get_u8(f) << 8));
}

uint32_t get_u32(FILE *f)
{
    uint32_t low = get_u16(f);
    return low | (uint32_t(get_u16(f)) << 16);
}

// Room for the game's own names and a suffix; longer paths are refused.
constexpr size_t TEMP_PATH_SIZE = 256;
static const char TEMP_SUFFIX[] = ".tmp";

// The folder holding path, "." for a bare name; false when it does not fit.
static bool folder_of(const char *path, char *folder, size_t size)
{
    const char *slash = strrchr(path, '/');
    if (!slash) {
        strcpy(folder, ".");
        return true;
    }
    size_t n = slash == path ? 1 : size_t(slash - path);
    if (n + 1 > size)
        return false;
    memcpy(folder, path, n);
    folder[n] = 0;
    return true;
}

// The rename is only an entry of the folder until the folder is synced too.
static void sync_folder(const char *path)
{
    char folder[TEMP_PATH_SIZE];
    if (!folder_of(path, folder, sizeof folder))
        return;
    int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    fsync(fd);
    close(fd);
}

// A new file, never an existing one: whatever stands at the name (a stale
// temporary file, a link to another file, a dangling link) is unlinked
// first, and one planted again in between makes the open fail.
static FILE *create_new(const char *temp)
{
    unlink(temp);
    int fd = open(temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0)
        return nullptr;
    FILE *f = fdopen(fd, "wb");
    if (!f) {
        close(fd);
        unlink(temp);
    }
    return f;
}

// The bytes must be on the disk before the rename makes them the file, or a
// crash right after could leave an empty file in place of the old one.
static int write_and_sync(FILE *f, FileBodyWriter write_body, const void *data)
{
    int ok = write_body(f, data);
    ok &= fflush(f) == 0;
    ok &= !ferror(f);
    ok &= fsync(fileno(f)) == 0;
    return ok;
}

int file_replace(const char *path, FileBodyWriter write_body, const void *data)
{
    char temp[TEMP_PATH_SIZE];
    if (strlen(path) + sizeof TEMP_SUFFIX > sizeof temp)
        return 0;
    strcpy(temp, path);
    strcat(temp, TEMP_SUFFIX);

    FILE *f = create_new(temp);
    if (!f)
        return 0;
    int ok = write_and_sync(f, write_body, data);
    ok &= fclose(f) == 0;
    if (ok && rename(temp, path) == 0) {
        sync_folder(path);
        return 1;
    }
    unlink(temp);
    return 0;
}

// Another copy holds the folder only while it reads and writes a file.
constexpr int LOCK_TRIES = 200;
constexpr useconds_t LOCK_TRY_US = 10000;

static int locked_folder = -1;

int file_lock_folder(const char *path)
{
    char folder[TEMP_PATH_SIZE];
    if (locked_folder >= 0 || !folder_of(path, folder, sizeof folder))
        return 0;
    int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    for (int i = 0; i < LOCK_TRIES; i++) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
            locked_folder = fd;
            return 1;
        }
        if (errno != EWOULDBLOCK && errno != EINTR)
            break;
        usleep(LOCK_TRY_US);
    }
    close(fd);
    return 0;
}

void file_unlock_folder()
{
    if (locked_folder < 0)
        return;
    close(locked_folder); // closing lets the lock go
    locked_folder = -1;
}
