#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace engine {

namespace {

struct LogState {
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
    bool consoleEnabled = true;
    LogLevel consoleLevel = LogLevel::Info;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    LogEntry entry{level, std::string(text)};
    if (state.consoleEnabled && level >= state.consoleLevel) {
        std::fprintf(stderr, "[%.*s] %s\n", static_cast<int>(LogLevelName(level).size()), LogLevelName(level).data(),
                     entry.text.c_str());
    }
    // A sink may add or remove sinks while it runs; iterate over a copy.
    auto sinks = state.sinks;
    for (auto& [id, sink] : sinks) sink(entry);
}

int Log::AddSink(Sink sink) {
    LogState& state = State();
    int id = state.nextId++;
    state.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    sinks.erase(std::remove_if(sinks.begin(), sinks.end(), [id](auto& s) { return s.first == id; }), sinks.end());
}

void Log::SetConsoleEnabled(bool enabled) { State().consoleEnabled = enabled; }
void Log::SetConsoleLevel(LogLevel minimum) { State().consoleLevel = minimum; }

LogCapture::LogCapture() {
    sinkId = Log::AddSink([this](const LogEntry& e) {
        if (entries.size() == MAX_ENTRIES) {
            entries.pop_front();
            ++dropped;
        }
        entries.push_back(e);
    });
}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId); }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const LogEntry& e) { return e.level == level && e.text == text; });
}

bool LogCapture::ContainsSubstring(LogLevel level, std::string_view part) const {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const LogEntry& e) { return e.level == level && e.text.find(part) != std::string::npos; });
}

int LogCapture::Count(LogLevel level) const {
    return static_cast<int>(
        std::count_if(entries.begin(), entries.end(), [&](const LogEntry& e) { return e.level == level; }));
}

}  // namespace engine
