#pragma once

namespace engine {

// Asks the C library to give large freed blocks (pictures, textures, decoded text) straight
// back to the system rather than keep them for later. Without it the allocator raises its
// threshold for such blocks after each one is freed and serves the next ones from its heap,
// which then only grows: a long session's memory would follow the most it ever held, not what
// it holds. Call once, at start; a system whose allocator has no such setting ignores it.
void ReturnLargeFreedBlocks();

// Gives the free memory inside the allocator's heap back to the system (the pages of its free
// blocks), as a long-running app does when it goes still after busy frames. Costs about a
// millisecond on a heap of tens of megabytes; where the allocator cannot, nothing happens.
void ReturnFreeMemory();

}  // namespace engine
