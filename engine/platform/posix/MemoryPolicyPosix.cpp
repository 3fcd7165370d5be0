// The allocator on POSIX systems: glibc's mallopt and malloc_trim where the C library has them.
#include "engine/platform/MemoryPolicy.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace engine {

void ReturnLargeFreedBlocks() {
#if defined(M_MMAP_THRESHOLD) && defined(M_TRIM_THRESHOLD)
    // A fixed threshold turns off glibc's sliding one: blocks from 256 KiB up are mapped on
    // their own and unmapped when freed; free memory at the heap's top goes back from 1 MiB.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
#endif
}

void ReturnFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace engine
