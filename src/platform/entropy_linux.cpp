// The kernel's random source, read with the oldest calls there are (open and
// read), which every C library the handheld may carry has.
#include "platform/platform_build.h"

#include <fcntl.h>
#include <unistd.h>

Uint32 plat_system_entropy()
{
    int fd = open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    Uint32 word = 0;
    ssize_t got = read(fd, &word, sizeof word);
    close(fd);
    return got == ssize_t(sizeof word) ? word : 0;
}
