#pragma once

// Replaces the C library's allocation functions of the executable whose one source file includes
// this header, so that allocations of C libraries such as FFTW are seen too: each calls
// countCAllocation(), which that file defines, then glibc's own entry point (what they return is
// released by glibc's free()). The system's declarations come first, so that these definitions
// match them. The sanitizers bring allocators of their own, so under them nothing
// is replaced and OVRA_COUNTS_C_ALLOCATIONS is 0.

#include <malloc.h>
#include <mm_malloc.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define OVRA_COUNTS_C_ALLOCATIONS 0
#else
#define OVRA_COUNTS_C_ALLOCATIONS 1

void countCAllocation();

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* memory, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);

void* malloc(std::size_t size)
{
    countCAllocation();
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size)
{
    countCAllocation();
    return __libc_calloc(count, size);
}

void* realloc(void* memory, std::size_t size)
{
    countCAllocation();
    return __libc_realloc(memory, size);
}

void* memalign(std::size_t alignment, std::size_t size)
{
    countCAllocation();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size)
{
    countCAllocation();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** memory, std::size_t alignment, std::size_t size)
{
    countCAllocation();
    *memory = __libc_memalign(alignment, size);
    return *memory == nullptr ? ENOMEM : 0;
}
}
#endif
