#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {

// Small files that must never be seen half written (preferences, queues), on every system the
// engine runs on. POSIX systems (Linux, macOS, Android, iOS) flush the data and the folder to
// the disk; elsewhere the standard library's file operations are used.
namespace AtomicFile {

// Temporary files are "<file>.tmp-XXXXXX" beside the file, so that the final rename stays
// within one file system. One left behind means a replacement was interrupted.
constexpr std::string_view TEMPORARY_INFIX = ".tmp-";

// The whole content of a regular file of at most `maxSize` bytes. A FIFO or a device in the
// file's place is refused without blocking. The failure says what is wrong with the file
// ("it cannot be opened: Permission denied", "it is not a regular file", "it is larger than
// ... bytes").
Result<std::string> ReadSmall(const std::filesystem::path& file, std::uintmax_t maxSize);

// Whether something in the file's place can be opened for reading at all, without blocking on
// a FIFO. The failure ("it cannot be opened: Permission denied") means a file out of reach
// (its permissions, another owner, a broken link), which is not the same as a damaged one.
Result<void> CheckReadable(const std::filesystem::path& file);

// Replaces `file` with `text` (any bytes): writes a new temporary file beside it, flushes it and renames
// it over the file. Readers see either the old file or the complete new one, never a part; on
// failure the old file is untouched and no temporary file is left.
Result<void> Replace(const std::filesystem::path& file, std::string_view text);

// Appends `text` to `file` (created when missing) in one write, for logs that must keep every
// entry. Once it returns the entry outlives the process, even one killed at once (the system
// holds the data); it reaches the disk, and outlives a power loss, with the next Sync. Entries
// are never interleaved with another process's, but a crash can leave the beginning of an entry
// at the end of the file: readers must expect a torn last entry.
Result<void> Append(const std::filesystem::path& file, std::string_view text);

// Flushes what was appended to `file` to the disk.
Result<void> Sync(const std::filesystem::path& file);

}  // namespace AtomicFile

}  // namespace engine
