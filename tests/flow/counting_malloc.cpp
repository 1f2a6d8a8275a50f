/*
 * Stands in front of the C library's allocator: each replaced function reports its caller to note
 * and then hands the request to the matching __libc_ function, which does the real work. note
 * files the call under the main thread or the others, and drops it while counting is off. The run
 * is framed by alloc_count_start, which fixes the main thread, and alloc_count_stop, which returns
 * the figures.
 */
#include "counting_malloc.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <new>
#include <pthread.h>

extern "C" {
void *__libc_malloc(size_t size);
void *__libc_calloc(size_t count, size_t size);
void *__libc_realloc(void *p, size_t size);
void *__libc_memalign(size_t alignment, size_t size);
void __libc_free(void *p);
}

static std::atomic<bool> counting;
static bool paused;
static pthread_t main_thread;
static AllocCount count;

static void note(void *caller)
{
    if (!counting.load(std::memory_order_relaxed))
        return;
    if (!pthread_equal(pthread_self(), main_thread)) {
        // Several threads can get here at once, so the plain long is raised atomically.
        __atomic_add_fetch(&count.other_threads, 1, __ATOMIC_RELAXED);
        return;
    }
    if (paused)
        return;
    // Once 16 addresses are kept, further calls still raise main_thread but leave no address.
    if (count.callers_kept < ALLOC_CALLERS_KEPT)
        count.callers[count.callers_kept++] = caller;
    count.main_thread++;
}

void alloc_count_start()
{
    main_thread = pthread_self();
    count = AllocCount{};
    paused = false;
    // Switched on last, after the thread and the zeroed figures are in place.
    counting = true;
}

AllocCount alloc_count_stop()
{
    counting = false;
    return count;
}

void alloc_count_pause(bool pause) { paused = pause; }

extern "C" {
void *malloc(size_t size)
{
    note(__builtin_return_address(0));
    return __libc_malloc(size);
}

void *calloc(size_t n, size_t size)
{
    note(__builtin_return_address(0));
    return __libc_calloc(n, size);
}

void *realloc(void *p, size_t size)
{
    note(__builtin_return_address(0));
    return __libc_realloc(p, size);
}

void *memalign(size_t alignment, size_t size)
{
    note(__builtin_return_address(0));
    return __libc_memalign(alignment, size);
}

void *aligned_alloc(size_t alignment, size_t size) { return memalign(alignment, size); }

int posix_memalign(void **out, size_t alignment, size_t size)
{
    note(__builtin_return_address(0));
    void *p = __libc_memalign(alignment, size);
    if (!p)
        return ENOMEM;
    *out = p;
    return 0;
}

void free(void *p) { __libc_free(p); }
}

// Calls __libc_malloc directly, because going through malloc above would count one new twice.
void *operator new(size_t size)
{
    note(__builtin_return_address(0));
    // A new of zero bytes must still give a usable, non-null pointer, so it asks for one byte.
    void *p = __libc_malloc(size ? size : 1);
    if (!p)
        std::abort(); // the game never runs out; a test that does stops here
    return p;
}

void *operator new[](size_t size) { return operator new(size); }
void operator delete(void *p) noexcept { __libc_free(p); }
void operator delete[](void *p) noexcept { __libc_free(p); }
void operator delete(void *p, size_t) noexcept { __libc_free(p); }
void operator delete[](void *p, size_t) noexcept { __libc_free(p); }
