// The rating prompt: its conditions over simulated days (sessions, days since the first start,
// "later", "rate" and "never"), kept across starts; the main scene's call 10 s after its start
// opening the dialog with the five phrases; each answer; the wait while a page, the settings or
// a view is open; once a session; the forced show.
#include <gtest/gtest.h>

#include <unistd.h>

#include "ServicesRig.h"
#include "engine/core/WallClock.h"
#include "sdk/localization/Localization.h"
#include "sdk/rating/RateBox.h"

using engine::WallClock;
using services::ServicesRig;

namespace {

// Ends in a slash so that the name of a child can be appended directly.
const std::string DIALOG = "Dialogs/RateBoxDialog/Card/";
const WallClock::TimePoint FIRST_START = *WallClock::ParseIso8601("2025-03-01T09:00:00Z");

// Fractions of a day count: Day(1.9) is one day, 21 hours and 36 minutes after the first start,
// still short of two days.
WallClock::TimePoint Day(double days) {
    return FIRST_START +
           std::chrono::duration_cast<WallClock::TimePoint::duration>(std::chrono::duration<double>(days * 86400));
}

class RateBoxTest : public ::testing::Test {
protected:
    // The rig is a member initializer and is therefore built before this body sets the clock. The
    // clock is global, so the destructor hands it back to the system.
    RateBoxTest() { WallClock::StartAt(FIRST_START); }
    ~RateBoxTest() override { WallClock::UseSystemClock(); }

    // `sessions` starts, the first at FIRST_START, the last one `day` days after it.
    void Starts(int sessions, double day) {
        // Clears what an earlier run in this data folder kept, so the count begins at zero.
        // Starts(3, 2) then counts two sessions on day 0 and the third on day 2. With a single
        // session that one is also the last and falls on `day`, so the first start is at
        // FIRST_START only if `day` is 0.
        std::filesystem::remove(rig->DataDirectory() / RatingConditions::FILE_NAME);
        for (int i = 0; i < sessions; ++i) {
            WallClock::StartAt(Day(i + 1 == sessions ? day : 0));
            // A temporary object per start sends the count through the file, as separate runs of
            // the app would.
            RatingConditions(rig->DataDirectory()).CountSession();
        }
        NextStart();
    }
    // A new start at the clock's time, reading the kept conditions (its main scene comes with
    // RunMainScene).
    void NextStart() {
        // The current-object scope refers to the conditions, so it has to go before they are
        // replaced; otherwise it would point at a destroyed object. Nothing is counted here: the
        // number of sessions stays as kept in the file.
        current.reset();
        conditions = std::make_unique<RatingConditions>(rig->DataDirectory());
        current = std::make_unique<engine::ScopedCurrent<RatingConditions>>(*conditions);
    }
    // The default of 10.2 s is 612 frames at 60 a second, 12 more than the 10 s after which the
    // scene calls for the prompt.
    void RunMainScene(double seconds = 10.2) {
        rig->StartScene();
        rig->Frame(static_cast<int>(seconds * 60));
    }
    RateBox& Box() { return rig->Get<RateBox>("Main"); }

    // Members are destroyed in reverse order: first the scope, then the conditions it refers to,
    // and the rig last.
    std::unique_ptr<ServicesRig> rig = std::make_unique<ServicesRig>(ConsentRegion::Other);
    std::unique_ptr<RatingConditions> conditions;
    std::unique_ptr<engine::ScopedCurrent<RatingConditions>> current;
};

TEST(RatingConditionsTest, TheOrdinaryShowNeedsSessionsAndDaysAndRespectsLaterRateAndNever) {
    struct Case {
        const char* name;
        int sessions;
        double day;                     // of the last start
        std::optional<double> laterOn;  // the day "later" was chosen
        RatingConditions::Decision decision;
        bool allowed;
    };
    using D = RatingConditions::Decision;
    // The limits passed to Allow below are 3 sessions, 2 days since the first start and 5 days
    // since "later". They are inclusive: day 2 is enough where 1.9 is not, and "later" on day 5
    // allows day 10, while 5.1 to 9 is only 3.9 days. The last two rows meet every limit, so only
    // the decision can refuse.
    const Case cases[] = {
        {"first start", 1, 0, {}, D::None, false},
        {"two sessions, many days", 2, 30, {}, D::None, false},
        {"three sessions, one day", 3, 1.9, {}, D::None, false},
        {"three sessions, two days", 3, 2, {}, D::None, true},
        {"later, four days ago", 5, 9, 5.1, D::None, false},
        {"later, five days ago", 5, 10, 5, D::None, true},
        {"rated", 9, 60, {}, D::Rated, false},
        {"never", 9, 60, {}, D::Rejected, false},
    };
    // The process id keeps test processes that run at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("sorvane-rating-" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // Each start reads what the earlier ones kept.
        for (int i = 0; i < c.sessions; ++i) {
            WallClock::StartAt(Day(i + 1 == c.sessions ? c.day : 0));
            RatingConditions(folder).CountSession();
        }
        if (c.laterOn || c.decision != D::None) {
            // An answer is noted at the clock's time, so the clock goes back to the day of the
            // answer and then forward to the last start. Without that step "later" would count
            // from the last start, and no wait would ever be over.
            WallClock::StartAt(Day(c.laterOn.value_or(0)));
            RatingConditions kept(folder);
            if (c.laterOn) kept.NotePostponed();
            if (c.decision == D::Rated) kept.NoteRated();
            if (c.decision == D::Rejected) kept.NoteRejected();
            WallClock::StartAt(Day(c.day));
        }
        // A new object again, so that the sessions and the answer checked are those read from the
        // file, not those left in memory.
        RatingConditions now(folder);
        std::string why;
        EXPECT_EQ(now.Allow({3, 2, 5}, &why), c.allowed) << why;
        EXPECT_EQ(now.Sessions(), c.sessions);
    }
    // This test has no fixture, so it restores the clock and removes its folder itself.
    WallClock::UseSystemClock();
    std::filesystem::remove_all(folder);
}

TEST_F(RateBoxTest, TheMainSceneShowsThePromptTenSecondsAfterItsStartWithItsPhrases) {
    // Three sessions and two days are the least that allow the ordinary show, so the delay is the
    // only thing left to wait for.
    Starts(3, 2);
    RunMainScene(9.9);
    EXPECT_FALSE(rig->DialogOpen("RateBoxDialog"));
    // 9.9 s are 594 frames; 12 more make 606, just past the 600 of the ten seconds.
    rig->Frame(12);
    ASSERT_TRUE(rig->DialogOpen("RateBoxDialog"));
    EXPECT_EQ(rig->TextOf(DIALOG + "Title"), "Enjoying Sorvane?");
    EXPECT_EQ(rig->TextOf(DIALOG + "Message"), Localization::Get("RateBox message"));
    EXPECT_EQ(rig->TextOf(DIALOG + "Rate/Label"), "Rate now");
    EXPECT_EQ(rig->TextOf(DIALOG + "Later/Label"), "Later");
    EXPECT_EQ(rig->TextOf(DIALOG + "Never/Label"), "No, thanks");
    EXPECT_EQ(conditions->TimesShown(), 1);
    EXPECT_TRUE(Box().IsShown());
}

TEST_F(RateBoxTest, EachAnswerIsKeptAndDecidesTheNextStarts) {
    struct Case {
        const char* button;
        RatingConditions::Decision decision;
        bool againAfterFiveDays;
    };
    const Case cases[] = {{"Rate", RatingConditions::Decision::Rated, false},
                          {"Later", RatingConditions::Decision::None, true},
                          {"Never", RatingConditions::Decision::Rejected, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The old rig is destroyed first, so the two never exist side by side, and the list of
        // opened links starts empty for each answer.
        rig.reset();
        rig = std::make_unique<ServicesRig>(ConsentRegion::Other);
        Starts(3, 2);
        RunMainScene();
        ASSERT_TRUE(rig->DialogOpen("RateBoxDialog"));
        rig->Tap(DIALOG + c.button);
        EXPECT_FALSE(rig->DialogOpen("RateBoxDialog"));
        EXPECT_EQ(conditions->GetDecision(), c.decision);
        bool rated = c.decision == RatingConditions::Decision::Rated;
        // Only "Rate" may open a link, and just one: the store address of the box.
        EXPECT_EQ(rig->platform.OpenedUrls().size(), rated ? 1u : 0u);
        if (rated) {
            EXPECT_EQ(rig->platform.OpenedUrls()[0], Box().storeUrl);
        }

        // The answer falls on day 2, so "later" ends on day 7. Day 4 is two days after it and must
        // stay quiet; day 7.5 is five and a half days after it and must ask again. After "Rate" or
        // "Never" both days stay quiet.
        for (double day : {4.0, 7.5}) {  // within five days of the answer, then after
            WallClock::StartAt(Day(day));
            NextStart();
            RunMainScene();
            EXPECT_EQ(rig->DialogOpen("RateBoxDialog"), day > 7 && c.againAfterFiveDays) << "day " << day;
        }
    }
}

TEST_F(RateBoxTest, ThePromptWaitsWhileAPageOrAViewIsOpenAndOpensOnlyOnce) {
    const struct {
        const char* open;
        const char* shown;
        const char* close;
    } cases[] = {
        {"Canvas/TopBar/Inner/Tabs/Fingering", "Canvas/Safe/FingeringPage", "Canvas/Safe/FingeringPage/Card/Close"},
        {"Canvas/TopBar/Inner/Settings", "Canvas/Safe/SettingsPanel", "Canvas/Safe/SettingsPanel/Card/Close"},
        {"Canvas/TopBar/Inner/Chart", "Canvas/Safe/ChartView", "Canvas/Safe/ChartView/Header/Close"},
        {"Canvas/TopBar/Inner/Listen", "Canvas/Safe/ListenerView", "Canvas/Safe/ListenerView/Header/Close"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        current.reset();
        rig = std::make_unique<ServicesRig>(ConsentRegion::Other);
        Starts(3, 2);
        rig->StartScene();
        rig->Tap(c.open);
        ASSERT_TRUE(rig->Shown(c.shown));
        // Eleven seconds pass the scene's call at ten, so the prompt is already due and is held
        // back only by what is open.
        rig->Frame(11 * 60);
        EXPECT_FALSE(rig->DialogOpen("RateBoxDialog"));
        rig->Tap(c.close);
        // One frame after the close is enough for the waiting prompt to open, without another ten
        // seconds.
        rig->Frame();
        ASSERT_FALSE(rig->Shown(c.shown));
        ASSERT_TRUE(rig->DialogOpen("RateBoxDialog"));
        Box().Show(false);  // a second call of the session, as a reloaded scene would make
        Box().Show(true);
        rig->Frame(2);
        // Even the forced call adds nothing: forcing skips the conditions but not the limit of one
        // show a session. The count of children proves that no second dialog lies hidden behind
        // the first.
        EXPECT_EQ(conditions->TimesShown(), 1);
        EXPECT_EQ(rig->world.PersistentScene().FindByPath("Dialogs")->ChildCount(), 1u);
    }
}

TEST_F(RateBoxTest, AForcedShowIgnoresTheConditions) {
    // One session on day 0 fails the conditions, so the scene's own call must come to nothing and
    // log the reason.
    Starts(1, 0);
    rig->StartScene();
    rig->Frame(11 * 60);
    EXPECT_FALSE(rig->DialogOpen("RateBoxDialog"));
    EXPECT_TRUE(rig->log.Contains(engine::LogLevel::Info, "RateBox: not shown (1 of 3 sessions)"));
    // The refused call did not use up the one show of the session, so a forced one can still open
    // the dialog.
    Box().Show(true);
    rig->Frame();
    EXPECT_TRUE(rig->DialogOpen("RateBoxDialog"));
}

}  // namespace
