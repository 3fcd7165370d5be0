#include "sdk/rating/RatingConditions.h"

#include "engine/core/Log.h"
#include "engine/core/ScopedCurrent.h"
#include "engine/platform/AtomicFile.h"

namespace {

const char* NameOf(RatingConditions::Decision d) {
    switch (d) {
        case RatingConditions::Decision::Rated: return "rated";
        case RatingConditions::Decision::Rejected: return "never";
        case RatingConditions::Decision::None: break;
    }
    return "none";
}

}  // namespace

RatingConditions::RatingConditions() : firstStart(engine::WallClock::Now()) {}

RatingConditions::RatingConditions(const std::filesystem::path& dataDirectory)
    : file(dataDirectory / FILE_NAME), firstStart(engine::WallClock::Now()) {
    Load();
}

RatingConditions& RatingConditions::Current() {
    static RatingConditions inMemory;
    RatingConditions* installed = engine::ScopedCurrent<RatingConditions>::Get();
    return installed ? *installed : inMemory;
}

void RatingConditions::Load() {
    std::error_code error;
    if (!std::filesystem::exists(*file, error)) return Keep();
    auto text = engine::AtomicFile::ReadSmall(*file, 64 * 1024);
    engine::Json json = text ? engine::Json::parse(*text, nullptr, false) : engine::Json();
    auto first = json.is_object() && json["firstStart"].is_string()
                     ? engine::WallClock::ParseIso8601(json["firstStart"].get<std::string>())
                     : engine::Result<engine::WallClock::TimePoint>(engine::Failure{"no first start"});
    if (!first) {
        engine::Log::Warning("Rating prompt: " + file->string() + " cannot be read; counting from this start");
        return Keep();
    }
    firstStart = *first;
    sessions = json.value("sessions", 0);
    timesShown = json.value("timesShown", 0);
    if (json["postponedAt"].is_string())
        if (auto at = engine::WallClock::ParseIso8601(json["postponedAt"].get<std::string>())) postponedAt = *at;
    std::string d = json.value("decision", "none");
    decision = d == "rated" ? Decision::Rated : d == "never" ? Decision::Rejected : Decision::None;
}

void RatingConditions::Keep() const {
    if (!file) return;
    if (auto kept = engine::AtomicFile::Replace(*file, Stored().dump(2) + "\n"); !kept)
        engine::Log::Warning("Rating prompt: " + file->string() + " cannot be written (" + kept.Error() + ")");
}

void RatingConditions::CountSession() {
    ++sessions;
    Keep();
}

bool RatingConditions::Allow(const Rules& rules, std::string* why) const {
    auto refuse = [&](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    auto now = engine::WallClock::Now();
    if (decision != Decision::None) return refuse(std::string("the user chose \"") + NameOf(decision) + "\"");
    if (shownThisRun) return refuse("it was shown in this session");
    if (sessions < rules.minSessionCount)
        return refuse(std::to_string(sessions) + " of " + std::to_string(rules.minSessionCount) + " sessions");
    if (engine::WallClock::DaysBetween(firstStart, now) < rules.minDaysSinceInstall)
        return refuse("fewer than " + std::to_string(rules.minDaysSinceInstall) + " days since the first start");
    if (postponedAt && engine::WallClock::DaysBetween(*postponedAt, now) < rules.postponeDays)
        return refuse("fewer than " + std::to_string(rules.postponeDays) + " days since \"later\"");
    return true;
}

void RatingConditions::NoteShown() {
    ++timesShown;
    shownThisRun = true;
    Keep();
}

void RatingConditions::NoteRated() {
    decision = Decision::Rated;
    Keep();
}

void RatingConditions::NoteRejected() {
    decision = Decision::Rejected;
    Keep();
}

void RatingConditions::NotePostponed() {
    postponedAt = engine::WallClock::Now();
    Keep();
}

engine::Json RatingConditions::Stored() const {
    return {
        {"firstStart", engine::WallClock::Iso8601(firstStart)},
        {"sessions", sessions},
        {"timesShown", timesShown},
        {"postponedAt", postponedAt ? engine::Json(engine::WallClock::Iso8601(*postponedAt)) : engine::Json(nullptr)},
        {"decision", NameOf(decision)}};
}

engine::Json RatingConditions::Describe() const {
    engine::Json state = Stored();
    state["daysSinceFirstStart"] = engine::WallClock::DaysBetween(firstStart, engine::WallClock::Now());
    return state;
}
