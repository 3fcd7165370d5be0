#pragma once
#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "sdk/analytics/QueuedEvent.h"

// The analytics queue on disk: one JSON object per line (QueuedEvent), appended as each event
// is recorded and rewritten whole (atomically) when delivered events leave it. An appended
// event outlives the process at once, even one killed at any moment, which leaves at worst a
// torn last line that reading skips; it reaches the disk itself (and outlives a power loss) at
// the next Sync or rewrite, so that recording an event costs a write and not a disk flush.
class EventQueueFile {
public:
    static constexpr std::string_view FILE_NAME = "analytics-queue.jsonl";
    // A longer line is no event of this app; such events are not queued.
    static constexpr size_t MAX_LINE_BYTES = 16 * 1024;
    // A larger file is not a queue of this app.
    static constexpr std::uintmax_t MAX_FILE_BYTES = 32 * 1024 * 1024;

    struct Contents {
        std::deque<QueuedEvent> events;  // oldest first
        size_t badLines = 0;             // torn or damaged lines that were skipped
    };

    explicit EventQueueFile(std::filesystem::path file) : file(std::move(file)) {}

    // Every readable event of the file (none when it does not exist). When lines were skipped,
    // or the last line is unfinished, the file is rewritten with the readable events, so that
    // the next append starts a line of its own; temporaries of an interrupted rewrite go.
    engine::Result<Contents> Load();
    engine::Result<void> Append(const QueuedEvent& event);
    // Flushes the appended events to the disk.
    engine::Result<void> Sync();
    engine::Result<void> Rewrite(const std::deque<QueuedEvent>& events);

    // The queue line of an event, newline included.
    static std::string Line(const QueuedEvent& event);
    // The events of a file's text; bad lines are counted, not fatal.
    static Contents Parse(std::string_view text);

    const std::filesystem::path& Path() const { return file; }

private:
    void RemoveStrayTemporaries() const;

    std::filesystem::path file;
};
