#include "file_io.h"

#include <cstring>
#include <unistd.h>

const char *persist_path(const char *name) { return name; }

long file_size(const char *name)
{
    FILE *f = fopen(name, "rb");
    if (!f)
        return 0;
    long count = 0;
    while (fgetc(f) != EOF)
        count++;
    fclose(f);
    return count;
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

    FILE *f = fopen(temp, "wb");
    if (!f)
        return 0;
    int ok = write_and_sync(f, write_body, data);
    ok &= fclose(f) == 0;
    if (ok && rename(temp, path) == 0)
        return 1;
    remove(temp);
    return 0;
}
