// The first start's hint: shown once, noted at once in the data folder (so a second start has
// none), hidden by a tap on what it explains or after its time; a damaged note shows it again.
#include "app/ui/OneTimeHint.h"

#include <gtest/gtest.h>

#include <fstream>

#include <unistd.h>

#include "../unit/UiTestSupport.h"
#include "engine/core/FileText.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/ui/Button.h"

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
            Frame();
        }
        bool Shown() const { return hint->_panel->ActiveSelf(); }
        using UiFixture::Frame;
        using UiFixture::Tap;
        engine::Button* button = nullptr;
        OneTimeHint* hint = nullptr;
    };

    fs::path folder;
    engine::HeadlessPlatform platform;
};

TEST_F(OneTimeHintTest, ShownAtTheFirstStartOnlyAndHiddenByATapOnThePicture) {
    {
        Start first;
        EXPECT_TRUE(first.Shown());
        auto note = engine::ReadWholeFile(folder / OneTimeHint::FILE_NAME);
        ASSERT_TRUE(note.Ok());
        EXPECT_NE(note->find("TurnInstrument"), std::string::npos) << "noted as soon as shown";
        first.Tap({0, 200});
        EXPECT_FALSE(first.Shown());
    }
    Start second;
    EXPECT_FALSE(second.Shown());
}

TEST_F(OneTimeHintTest, ItsTimeOverItHidesAndADamagedNoteShowsItAgain) {
    std::ofstream(folder / OneTimeHint::FILE_NAME) << "{\"shown\": [";
    Start start;
    EXPECT_TRUE(start.Shown());
    for (int i = 0; i < 61; ++i) start.Frame();
    EXPECT_FALSE(start.Shown());
}

}  // namespace
