// Systems without POSIX files (Windows): the C library's allocator has no such setting.
#include "engine/platform/MemoryPolicy.h"

namespace engine {

void ReturnLargeFreedBlocks() {}

}  // namespace engine
