// The first start's hint: shown once, noted in the data folder as soon as it is in sight (so a
// second start has none), hidden by a tap on what it explains or after its time in sight; a
// damaged note shows it again; a dialog or a page over it stops its time and its note.
#include "app/ui/OneTimeHint.h"

#include <gtest/gtest.h>

#include <fstream>

#include <unistd.h>

#include "../unit/UiTestSupport.h"
#include "engine/core/FileText.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/ui/Button.h"
#include "sdk/common/DialogLayer.h"
#include "sdk/common/SdkRoot.h"

namespace {

namespace fs = std::filesystem;

class OneTimeHintTest : public ::testing::Test {
protected:
    OneTimeHintTest() {
        folder = fs::temp_directory_path() / ("sorvane-hints-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        platform.SetDataDirectory(folder);
    }
    ~OneTimeHintTest() override { fs::remove_all(folder); }

    // A start: a world with the picture's button and the hint over it; whether the hint shows.
    struct Start : uitest::UiFixture {
        void TestBody() override {}
        Start() {
            engine::GameObject* picture = MakeImage("Picture", nullptr, {0, 0}, {300, 800});
            button = picture->AddComponent<engine::Button>();
            engine::GameObject* holder = MakeRect("Hint", picture, {0, -300}, {280, 200})->GetGameObject();
            hint = holder->AddComponent<OneTimeHint>();
            hint->_hintName = "TurnInstrument";
            hint->_panel = MakeRect("Panel", holder, {0, 0}, {280, 200})->GetGameObject();
            hint->_dismissedBy = button;
            hint->_seconds = 1;
            page = MakeRect("Page", nullptr, {0, 0}, {1080, 1920})->GetGameObject();
            page->SetActive(false);
            hint->_coveredBy = {page};
        }
        // Runs the first frame, with what covers the hint open from the start.
        void Begin(bool dialogOpen = false, bool pageOpen = false) {
            if (dialogOpen)
                dialog = world.CreateObject("Dialog", &SdkRoot::Canvas("Dialogs", DialogLayer::SORTING_ORDER));
            page->SetActive(pageOpen);
            Frame();
        }
        void Uncover() {
            if (dialog) DialogLayer::Close(dialog);
            page->SetActive(false);
            Frame();
        }
        bool Shown() const { return hint->_panel->ActiveSelf(); }
        using UiFixture::Frame;
        using UiFixture::Tap;
        engine::Button* button = nullptr;
        OneTimeHint* hint = nullptr;
        engine::GameObject* page = nullptr;
        engine::GameObject* dialog = nullptr;
    };

    fs::path folder;
    engine::HeadlessPlatform platform;
};

TEST_F(OneTimeHintTest, ShownAtTheFirstStartOnlyAndHiddenByATapOnThePicture) {
    {
        Start first;
        first.Begin();
        EXPECT_TRUE(first.Shown());
        auto note = engine::ReadWholeFile(folder / OneTimeHint::FILE_NAME);
        ASSERT_TRUE(note.Ok());
        EXPECT_NE(note->find("TurnInstrument"), std::string::npos) << "noted as soon as shown";
        first.Tap({0, 200});
        EXPECT_FALSE(first.Shown());
    }
    Start second;
    second.Begin();
    EXPECT_FALSE(second.Shown());
}

TEST_F(OneTimeHintTest, ItsTimeOverItHidesAndADamagedNoteShowsItAgain) {
    std::ofstream(folder / OneTimeHint::FILE_NAME) << "{\"shown\": [";
    Start start;
    start.Begin();
    EXPECT_TRUE(start.Shown());
    for (int i = 0; i < 61; ++i) start.Frame();
    EXPECT_FALSE(start.Shown());
}

// The consent dialog of a first start, or a page opened at once: the hint waits, undrawn, for as
// long as it stays, unnoted (a start that ends there shows it again), and has its whole time
// once nothing covers it.
TEST_F(OneTimeHintTest, ItsTimeRunsOnlyInSight) {
    struct Case {
        const char* what;
        bool dialog, page;
    } cases[] = {{"the consent dialog", true, false}, {"a page", false, true}, {"both", true, true}};
    for (const Case& c : cases) {
        fs::remove(folder / OneTimeHint::FILE_NAME);
        {
            Start covered;
            covered.Begin(c.dialog, c.page);
            for (int i = 0; i < 120; ++i) covered.Frame();
            EXPECT_FALSE(covered.Shown()) << c.what << ": drawn out of sight";
            EXPECT_FALSE(fs::exists(folder / OneTimeHint::FILE_NAME)) << c.what << ": noted unseen";
        }
        Start next;
        next.Begin(c.dialog, c.page);
        for (int i = 0; i < 120; ++i) next.Frame();
        next.Uncover();
        EXPECT_TRUE(next.Shown()) << c.what << ": its time ran while covered";
        for (int i = 0; i < 30; ++i) next.Frame();
        EXPECT_TRUE(next.Shown()) << c.what;
        for (int i = 0; i < 31; ++i) next.Frame();
        EXPECT_FALSE(next.Shown()) << c.what;
        Start last;
        last.Begin();
        EXPECT_FALSE(last.Shown()) << c.what << ": shown twice";
    }
}

}  // namespace
