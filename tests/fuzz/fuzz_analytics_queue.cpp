// Feeds arbitrary bytes to the analytics queue's reader, as a damaged or torn queue file would
// reach it. Besides crashes and memory errors it checks that the events it accepts are written
// back and read again unchanged, and that a torn copy of that text loses at most its last event.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "sdk/analytics/EventQueueFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    EventQueueFile::Contents contents = EventQueueFile::Parse(text);
    std::string written;
    for (const QueuedEvent& e : contents.events) written += EventQueueFile::Line(e);
    EventQueueFile::Contents again = EventQueueFile::Parse(written);
    if (again.badLines != 0 || again.events != contents.events) std::abort();
    if (!written.empty()) {
        EventQueueFile::Contents torn = EventQueueFile::Parse(std::string_view(written).substr(0, written.size() - 2));
        if (torn.events.size() + 1 != contents.events.size() || torn.badLines != 1) std::abort();
    }
    return 0;
}
