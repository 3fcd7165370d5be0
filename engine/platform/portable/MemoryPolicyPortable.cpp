// Systems without POSIX files (Windows): the C library's allocator has no such settings.
#include "engine/platform/MemoryPolicy.h"

namespace engine {

void ReturnLargeFreedBlocks() {}
void ReturnFreeMemory() {}

}  // namespace engine
