/* The program start of every ARM program built here, in place of the C
 * library's crt1.o (the toolchain finds it first through -B). The handheld
 * ships a C library years older than the one built against: the toolchain's
 * own start asks for __libc_start_main of glibc 2.34, and the newer forms of
 * fstat, fcntl, getauxval and sscanf ask for 2.33, 2.28, 2.16 and 2.7. Here
 * each is asked for in the family's base version instead (GLIBC_2.4 for the
 * 32-bit ARM EABI, GLIBC_2.17 for AArch64), which every C library of the
 * family has, the newest included.
 *
 * A stand-in never asks for its own name in the base version: the program
 * defines that name itself, and the pinned reference would bind to the
 * program's own definition (endless recursion). Each reaches the base
 * through another name or through the system call. The stand-ins are hidden:
 * the program's own code and its static C++ runtime use them, the SDL
 * libraries keep the C library's. */
#include <errno.h>
#include <stdarg.h>
#include <stddef.h>
#include <sys/syscall.h>
#include <unistd.h>

#if defined(__aarch64__)
#define BASE "GLIBC_2.17"
#define STAT_VERSION 0 /* the kernel's own struct stat */
#define SYS_FCNTL SYS_fcntl
#elif defined(__arm__)
#define BASE "GLIBC_2.4"
#define STAT_VERSION 3 /* glibc's struct stat of the ARM EABI */
#define SYS_FCNTL SYS_fcntl64
#else
#error "the start of the ARM builds only"
#endif

#define BASE_VERSION_OF(local, name) __asm__(".symver " #local ", " #name "@" BASE)

struct stat;
typedef void (*InitFunction)(int argc, char **argv, char **envp);

int main(int argc, char **argv, char **envp);
extern void _init(void);
extern InitFunction __init_array_start[] __attribute__((visibility("hidden")));
extern InitFunction __init_array_end[] __attribute__((visibility("hidden")));

int base_libc_start_main(int (*main)(int, char **, char **), int argc, char **argv, InitFunction init,
                         void (*fini)(void), void (*rtld_fini)(void), void *stack_end);
int base_fxstat(int version, int fd, struct stat *st);
int base_vsscanf(const char *s, const char *format, va_list args);
BASE_VERSION_OF(base_libc_start_main, __libc_start_main);
BASE_VERSION_OF(base_fxstat, __fxstat);
#if defined(__aarch64__)
BASE_VERSION_OF(base_vsscanf, __isoc99_vsscanf);
#else
/* The 32-bit base has only the GNU form: it differs from C99's in "%a"
 * followed by s, S or [ alone, which the game never uses. */
BASE_VERSION_OF(base_vsscanf, vsscanf);
#endif

/* Marks a program that uses the libio stdio of glibc 2.1 and later. */
const int _IO_stdin_used = 0x20001;

#pragma GCC visibility push(hidden)

static unsigned long *aux_vector;

/* What the old start files' init did: the program's _init, then its
 * constructors. Newer C libraries run them from the program's dynamic
 * section when no init is given, older ones only through this. */
static void run_init(int argc, char **argv, char **envp)
{
    _init();
    size_t count = (size_t)(__init_array_end - __init_array_start);
    for (size_t i = 0; i < count; i++)
        __init_array_start[i](argc, argv, envp);
}

/* Entered from _start with the loader's exit function and the stack the
 * kernel left: argc, the arguments, the environment, the auxiliary vector. */
__attribute__((noreturn, used)) void talvor_start(void (*rtld_fini)(void), long *stack)
{
    int argc = (int)stack[0];
    char **argv = (char **)(stack + 1);
    char **p = argv + argc + 1;
    while (*p)
        p++;
    aux_vector = (unsigned long *)(p + 1);
    /* The finishers (.fini_array) are the loader's to run, in every version. */
    base_libc_start_main(main, argc, argv, run_init, NULL, rtld_fini, stack);
    __builtin_trap();
}

int fstat(int fd, struct stat *st) { return base_fxstat(STAT_VERSION, fd, st); }

/* Every command's argument is an integer or a pointer, passed alike. */
int fcntl(int fd, int command, ...)
{
    va_list args;
    va_start(args, command);
    long argument = va_arg(args, long);
    va_end(args);
    return (int)syscall(SYS_FCNTL, fd, command, argument);
}

/* From the auxiliary vector the kernel handed the start: type, value pairs. */
unsigned long getauxval(unsigned long type)
{
    for (unsigned long *entry = aux_vector; entry && entry[0] != 0; entry += 2)
        if (entry[0] == type)
            return entry[1];
    errno = ENOENT;
    return 0;
}

int __isoc99_sscanf(const char *s, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    int count = base_vsscanf(s, format, args);
    va_end(args);
    return count;
}

#pragma GCC visibility pop

/* The process entry: the outermost frame, no return address. */
#if defined(__aarch64__)
__asm__(".text\n"
        ".global _start\n"
        ".type _start, %function\n"
        "_start:\n"
        "    mov x29, #0\n"
        "    mov x30, #0\n"
        "    mov x1, sp\n"
        "    bl talvor_start\n"
        ".size _start, . - _start\n");
#else
__asm__(".text\n"
        ".arm\n"
        ".global _start\n"
        ".type _start, %function\n"
        "_start:\n"
        "    .fnstart\n"
        "    .cantunwind\n"
        "    mov fp, #0\n"
        "    mov lr, #0\n"
        "    mov r1, sp\n"
        "    bl talvor_start\n"
        "    .fnend\n"
        ".size _start, . - _start\n");
#endif
