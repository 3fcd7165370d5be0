#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

std::string_view LogLevelName(LogLevel level);  // "info", "warning", "error"

struct LogEntry {
    LogLevel level;
    std::string text;
};

// The platform log: three levels, any number of sinks. By default one sink writes to
// standard error; tests and the state dump add a capture sink.
namespace Log {
using Sink = std::function<void(const LogEntry&)>;

void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);

// Returns an id for RemoveSink.
int AddSink(Sink sink);
void RemoveSink(int id);
// Turns the standard-error sink on or off (on at start).
void SetConsoleEnabled(bool enabled);
// Suppresses console lines below this level (warnings and errors by default in tests).
void SetConsoleLevel(LogLevel minimum);
}  // namespace Log

// Keeps the entries written while it lives, the latest MAX_ENTRIES of them, so that a session of
// any length holds a bounded log; used by tests and the state dump.
class LogCapture {
public:
    static constexpr size_t MAX_ENTRIES = 5000;

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::deque<LogEntry>& Entries() const { return entries; }
    // How many of the oldest entries were let go to keep the bound.
    size_t Dropped() const { return dropped; }
    bool Contains(LogLevel level, std::string_view text) const;  // exact text
    bool ContainsSubstring(LogLevel level, std::string_view part) const;
    int Count(LogLevel level) const;
    void Clear() { entries.clear(); }

private:
    std::deque<LogEntry> entries;
    size_t dropped = 0;
    int sinkId;
};

}  // namespace engine
