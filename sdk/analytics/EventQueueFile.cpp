/*
 * Stores queued events as lines of JSON and reads them back, passing over lines that do not parse.
 * Line and Parse convert between events and text, and the other methods apply them to the file
 * through engine::AtomicFile. Load also repairs the file, so it belongs before the first Append.
 */
#include "sdk/analytics/EventQueueFile.h"

#include <system_error>

#include "engine/platform/AtomicFile.h"

// dump() without an indent writes no line breaks and escapes those inside strings, so an event
// stays on one line whatever its properties hold.
std::string EventQueueFile::Line(const QueuedEvent& event) { return event.ToJson().dump() + "\n"; }

EventQueueFile::Contents EventQueueFile::Parse(std::string_view text) {
    Contents contents;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
        // A last line without a newline is still read: in "A\nB" the second search finds nothing,
        // B is taken whole and start moves to the end.
        start = end == std::string_view::npos ? text.size() : end + 1;
        if (line.empty()) continue;
        // The `false` turns exceptions off; broken JSON comes back as a discarded value and is
        // counted below.
        engine::Json object = engine::Json::parse(line, nullptr, false);
        auto event = object.is_discarded() ? engine::Result<QueuedEvent>(engine::Failure{"not JSON"})
                                           : QueuedEvent::FromJson(object);
        if (event)
            contents.events.push_back(std::move(*event));
        else
            ++contents.badLines;
    }
    return contents;
}

void EventQueueFile::RemoveStrayTemporaries() const {
    std::error_code error;
    std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    std::string prefix = file.filename().string() + std::string(engine::AtomicFile::TEMPORARY_INFIX);
    for (auto it = std::filesystem::directory_iterator(folder, error); !error && it != decltype(it)();
         it.increment(error))
        if (it->path().filename().string().starts_with(prefix)) std::filesystem::remove(it->path(), error);
}

engine::Result<EventQueueFile::Contents> EventQueueFile::Load() {
    RemoveStrayTemporaries();
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return Contents{};
    engine::Result<std::string> text = engine::AtomicFile::ReadSmall(file, MAX_FILE_BYTES);
    if (!text) return engine::Failure{"the queue " + file.string() + " cannot be read: " + text.Error()};
    Contents contents = Parse(*text);
    // An unfinished last line may still hold a readable event, which badLines does not show.
    // Without the rewrite the next append would join it, and both events would be lost as one bad
    // line.
    bool unfinished = !text->empty() && text->back() != '\n';
    if (contents.badLines > 0 || unfinished) {
        if (engine::Result<void> rewritten = Rewrite(contents.events); !rewritten)
            return engine::Failure{rewritten.Error()};
    }
    return contents;
}

engine::Result<void> EventQueueFile::Append(const QueuedEvent& event) {
    return engine::AtomicFile::Append(file, Line(event));
}

engine::Result<void> EventQueueFile::Sync() {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return {};
    return engine::AtomicFile::Sync(file);
}

engine::Result<void> EventQueueFile::Rewrite(const std::deque<QueuedEvent>& events) {
    std::string text;
    for (const QueuedEvent& e : events) text += Line(e);
    return engine::AtomicFile::Replace(file, text);
}
