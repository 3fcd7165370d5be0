// The SDL platform's services: the drivers of an offscreen session, addresses handed to the
// browser launcher, screenshots, the screen saver, quitting.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "FileSizeLimit.h"
#include "SdlTestSupport.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlAudioDevice.h"

namespace {

namespace fs = std::filesystem;

// Puts a stand-in xdg-open first in PATH that writes its argument count and arguments, one
// per line, to a file.
class FakeBrowser {
public:
    FakeBrowser() : dir(fs::path(testing::TempDir()) / ("sorvane_fake_browser_" + std::to_string(::getpid()))) {
        fs::create_directories(dir);
        record = dir / "args.txt";
        fs::remove(record);
        std::ofstream script(dir / "xdg-open");
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << record.string() << ".tmp'\nmv '" << record.string()
               << ".tmp' '" << record.string() << "'\n";
        script.close();
        fs::permissions(dir / "xdg-open", fs::perms::owner_all);
        const char* old = std::getenv("PATH");
        oldPath = old ? old : "";
        setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
    }
    ~FakeBrowser() {
        setenv("PATH", oldPath.c_str(), 1);
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    // The launcher's arguments, once it has run (it is started in the background).
    std::vector<std::string> WaitForArguments() const {
        for (int i = 0; i < 500 && !fs::exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(record);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    bool Ran() const { return fs::exists(record); }

private:
    fs::path dir;
    fs::path record;
    std::string oldPath;
};

class SdlPlatformTest : public ::testing::Test {
protected:
    void SetUp() override { platform = sdltest::OffscreenPlatform(60, 40); }
    // An empty data folder of that name for the platform, and a screen of one colour shown.
    fs::path ShowColourWithDataIn(const std::string& folder, engine::Color colour) {
        fs::path data = fs::path(testing::TempDir()) / folder;
        fs::remove_all(data);
        fs::create_directories(data);
        platform->SetDataDirectory(data);
        engine::DrawList list;
        list.width = 60;
        list.height = 40;
        list.clearColor = colour;
        platform->Show(list);
        return data;
    }
    engine::LogCapture log;
    std::unique_ptr<engine::SdlPlatform> platform;
};

TEST_F(SdlPlatformTest, OffscreenScreenHasTheAskedSize) {
    EXPECT_TRUE(platform->IsOffscreen());
    EXPECT_EQ(platform->ScreenWidth(), 60);
    EXPECT_EQ(platform->ScreenHeight(), 40);
    EXPECT_EQ(engine::Platform::Current(), platform.get());
}

TEST_F(SdlPlatformTest, WebAddressReachesTheLauncherAsOneArgumentWithoutAShell) {
    FakeBrowser browser;
    // A shell would split this at ';' and '&' and run the command substitution.
    const std::string url = "https://example.org/a?x=1&y=2;echo$(id)";
    ASSERT_TRUE(platform->OpenURL(url));
    EXPECT_EQ(browser.WaitForArguments(), (std::vector<std::string>{"1", url}));
    EXPECT_EQ(platform->OpenedUrls(), std::vector<std::string>{url});
}

TEST_F(SdlPlatformTest, OtherSchemesAreRefusedAndNeverLaunched) {
    FakeBrowser browser;
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.org/", "mailto:a@b.c",
                            "https://", "https://a b", "-https://example.org", ""}) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(platform->OpenURL(url));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(browser.Ran());
    EXPECT_TRUE(platform->OpenedUrls().empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 8);
}

TEST_F(SdlPlatformTest, RelativeScreenshotsGoIntoTheDataDirectory) {
    fs::path data = ShowColourWithDataIn("sorvane_shots", {0, 0.5f, 1, 1});
    ASSERT_TRUE(platform->CaptureScreenshot("sub/shot.png"));
    EXPECT_EQ(platform->Screenshots(), std::vector<std::string>{(data / "sub/shot.png").string()});
    std::ifstream in(data / "sub/shot.png", std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    auto image = engine::Texture::Decode(bytes);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width(), 60);
    auto p = image->PixelAt(30, 20);
    EXPECT_EQ(p[0], 0);
    EXPECT_NEAR(p[1], 128, 1);
    EXPECT_EQ(p[2], 255);
}

// As on a full disk: the write fails half-way. The failure is reported, the earlier picture
// stays whole and no partial file is left behind (the "S" key's test.png goes the same way).
TEST_F(SdlPlatformTest, AScreenshotThatCannotBeWrittenWholeFailsAndLeavesNoPartialFile) {
    fs::path data = ShowColourWithDataIn("sorvane_full_disk", {0.2f, 0.4f, 0.6f, 1});
    const std::string earlier = "the earlier picture";
    std::ofstream(data / "test.png", std::ios::binary) << earlier;
    bool written;
    {
        FileSizeLimit fullDisk(64);
        written = platform->CaptureScreenshot("test.png");
    }
    EXPECT_FALSE(written);
    EXPECT_TRUE(platform->Screenshots().empty());
    EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "Could not write '" + (data / "test.png").string()));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(data)) names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"test.png"});
    std::ifstream in(data / "test.png", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), earlier);
}

TEST_F(SdlPlatformTest, AnUnwritableScreenshotIsAnError) {
    EXPECT_FALSE(platform->CaptureScreenshot("/proc/no/such/dir/shot.png"));
    EXPECT_TRUE(platform->Screenshots().empty());
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(SdlPlatformTest, NeverSleepTurnsTheScreenSaverOff) {
    platform->SetSleepTimeout(engine::Platform::NEVER_SLEEP);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    platform->SetSleepTimeout(0);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

// Without SDL_AUDIODRIVER in the environment an offscreen session still plays to no sound card.
TEST_F(SdlPlatformTest, AnOffscreenSessionPlaysToTheDummyAudioDriver) {
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    std::string previous = saved ? saved : "";
    unsetenv("SDL_AUDIODRIVER");
    platform.reset();
    platform = sdltest::OffscreenPlatform(60, 40);
    {
        engine::Mixer mixer;
        engine::SdlAudioDevice device(mixer);
        const char* driver = SDL_GetCurrentAudioDriver();
        EXPECT_STREQ(driver ? driver : "none", "dummy");
        EXPECT_TRUE(device.IsOpen());
    }
    if (saved) setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
}

}  // namespace

// A still app's device is closed after a silence (SDL's thread would go on writing silence)
// and opened again when a voice starts; the voice plays to its end on the reopened device.
TEST_F(SdlPlatformTest, TheAudioDeviceClosesAfterASilenceAndOpensForTheNextSound) {
    engine::Mixer mixer;
    engine::SdlAudioDevice device(mixer);
    ASSERT_TRUE(device.IsOpen());
    device.Advance(engine::SdlAudioDevice::CLOSE_AFTER_SILENCE_SECONDS / 2);
    EXPECT_TRUE(device.IsOpen()) << "a short pause keeps it";
    device.Advance(engine::SdlAudioDevice::CLOSE_AFTER_SILENCE_SECONDS / 2);
    EXPECT_FALSE(device.IsOpen());

    engine::VoiceId voice = mixer.CreateVoice();
    // A tenth of a second: the device's own thread plays it through.
    mixer.SetClip(voice, std::make_shared<const engine::AudioClip>(mixer.SampleRate(), 1,
                                                                   std::vector<float>(mixer.SampleRate() / 10, 0.5f)));
    mixer.Play(voice);
    EXPECT_TRUE(device.IsOpen());
    device.Advance(engine::SdlAudioDevice::CLOSE_AFTER_SILENCE_SECONDS);
    EXPECT_TRUE(device.IsOpen()) << "not while a voice plays";
    for (int wait = 0; wait < 200 && mixer.IsPlaying(voice); ++wait) SDL_Delay(10);
    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}
