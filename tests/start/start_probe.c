/* Runs through the ARM builds' own program start and each of its stand-ins
 * for the C library's newer symbols, in strict C11 (as the game's C++17: the
 * scanf family is the C99 one). Prints one line from a constructor, one when
 * every stand-in gave what the C library itself gives, one from a finisher. */
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/auxv.h>
#include <sys/stat.h>
#include <unistd.h>

static int constructed;

__attribute__((constructor)) static void construct(void)
{
    constructed = 1;
    puts("constructed");
}

__attribute__((destructor)) static void finish(void) { puts("finished"); }

static int fail(const char *what)
{
    printf("%s\n", what);
    return 1;
}

int main(int argc, char **argv, char **envp)
{
    if (!constructed)
        return fail("no constructor ran before main");
    if (argc != 3 || strcmp(argv[1], "one") != 0 || strcmp(argv[2], "two") != 0 || argv[3] != NULL)
        return fail("the arguments came wrong");
    if (envp == NULL || envp[0] == NULL)
        return fail("no environment");

    struct stat st;
    int fd = open(argv[0], O_RDONLY | O_NONBLOCK);
    long size = fd >= 0 ? (long)lseek(fd, 0, SEEK_END) : -1;
    if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (long)st.st_size != size)
        return fail("fstat gave a wrong size or kind");
    if (fstat(-1, &st) != -1 || errno != EBADF)
        return fail("fstat of a closed descriptor did not fail with EBADF");

    if (!(fcntl(fd, F_GETFL) & O_NONBLOCK) || fcntl(fd, F_SETFL, 0) != 0 || (fcntl(fd, F_GETFL) & O_NONBLOCK))
        return fail("fcntl did not clear O_NONBLOCK");
    if (fcntl(-1, F_GETFL) != -1 || errno != EBADF)
        return fail("fcntl of a closed descriptor did not fail with EBADF");
    close(fd);

    if (getauxval(AT_PAGESZ) != (unsigned long)sysconf(_SC_PAGESIZE))
        return fail("getauxval gave a wrong page size");
    errno = 0;
    if (getauxval(0x7fff) != 0 || errno != ENOENT)
        return fail("getauxval of an unknown type did not fail with ENOENT");

    int value = -1;
    char word[8];
    if (sscanf("MUSIC=0\n", "MUSIC=%d", &value) != 1 || value != 0)
        return fail("sscanf did not read the setting");
    if (sscanf("TOUCH", "SOUND=%d", &value) != 0 || sscanf("", "%7s", word) != EOF)
        return fail("sscanf read what was not there");

    puts("stand-ins ok");
    return 0;
}
