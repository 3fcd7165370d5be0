#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Json.h"
#include "engine/core/WallClock.h"

// What the rating prompt remembers across runs, in the data directory ("rating.json", replaced
// atomically): the first start, the number of sessions (starts of the app), how often the
// prompt was shown, when the user last said "later", and a final "rated" or "never". The app
// reaches the one instance through Current().
class RatingConditions {
public:
    static constexpr std::string_view FILE_NAME = "rating.json";

    enum class Decision { None, Rated, Rejected };

    // The conditions of an ordinary show.
    struct Rules {
        int minSessionCount = 3;
        int minDaysSinceInstall = 2;
        int postponeDays = 5;
    };

    // Conditions kept in memory only (tests; a run without a data directory).
    RatingConditions();
    // The conditions kept in `dataDirectory`; the first start is now when there are none.
    explicit RatingConditions(const std::filesystem::path& dataDirectory);

    // The one an engine::ScopedCurrent<RatingConditions> names, or one in memory.
    static RatingConditions& Current();

    // One more session: the app calls it once per start.
    void CountSession();
    // Whether an ordinary show may happen now; when not, `why` says which rule holds it back.
    bool Allow(const Rules& rules, std::string* why = nullptr) const;

    void NoteShown();
    void NoteRated();
    void NoteRejected();
    void NotePostponed();

    int Sessions() const { return sessions; }
    int TimesShown() const { return timesShown; }
    Decision GetDecision() const { return decision; }
    engine::Json Describe() const;

private:
    void Load();
    void Keep() const;
    engine::Json Stored() const;

    std::optional<std::filesystem::path> file;
    engine::WallClock::TimePoint firstStart;
    int sessions = 0;
    int timesShown = 0;
    std::optional<engine::WallClock::TimePoint> postponedAt;
    Decision decision = Decision::None;
    bool shownThisRun = false;  // once a session at most (a scene reloaded is the same session)
};
