#pragma once
// The main scene in a headless world, for behaviour tests: a copy of the small assets folder
// tests/fixtures/mainscene (three instruments, three naming conventions, a scene, key and
// list-entry templates) in a temporary folder that a test may edit before the scene starts,
// generated note clips, preferences in a temporary data folder, a mixer advanced with every
// frame, analytics kept in memory and the pointer fed at the centre of scene objects.
//
// Fixture data, in short: "Soprano" (MIDI 71..84), "Alto" (65..77) and "Tenor" (60..72, the
// default position 2) with 13 or 14 notes named "C4", "C#4", ...; Tenor's "C5" (position 12)
// has the fingerings "1 2 5h 0", "3h 3" and "", its "C4" is "0 1 x 2 99", its "D4" is "".
// Conventions "English" (the note names), "Solfege" ("Do4", "Do#4", ...; none for "B4") and
// a second "Solfege". Tenor and Soprano have an instrument picture with 8 and 7 hole markers.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/init_scene/AudioController.h"
#include "app/main_scene/KeyboardController.h"
#include "app/main_scene/MainSceneController.h"
#include "app/main_scene/OutputController.h"
#include "engine/assets/ResourceStore.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/ScopedCurrent.h"
#include "engine/core/Vector.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/headless/HeadlessAudio.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/World.h"
#include "sdk/analytics/InMemoryAnalyticsClient.h"

namespace mainscene {

// Length of every generated clip "Tenor_<note>", except the longer one of Tenor's "C5".
constexpr float CLIP_SECONDS = 0.25f;
constexpr float LONG_CLIP_SECONDS = 0.5f;

class MainSceneRig {
public:
    static constexpr double FRAME = 1.0 / 60.0;

    MainSceneRig();
    ~MainSceneRig();
    MainSceneRig(const MainSceneRig&) = delete;
    MainSceneRig& operator=(const MainSceneRig&) = delete;

    // --- Before the scene starts ---
    const std::filesystem::path& AssetsRoot() const { return assets; }
    // Rewrites a JSON document of the assets copy ("Json/flutes_settings").
    void EditDocument(const std::string& resourcePath, const std::function<void(engine::Json&)>& edit);
    void WriteAsset(const std::string& relativeFile, const std::string& text);
    void RemoveAsset(const std::string& relativeFile);
    // A mono 16-bit WAV of a tone under "Sounds/", its sustain loop from 1/5 to 3/5 of it.
    void WriteClip(const std::string& fileName, double seconds);
    // The shipped assets over the fixture (scenes, templates, documents, sprites, phrase
    // tables, photos) and the shipped English phrases.
    void UseShippedAssets();
    const std::filesystem::path& DataDirectory() const { return dataDir; }
    engine::PreferenceStore& Preferences() { return *preferences; }
    // The preferences as a new store reads them from the data folder (what was saved).
    engine::PreferenceStore SavedPreferences() const;

    // --- Running ---
    // The long-lived audio controller of the init scene, created and initialized once.
    AudioController& CreateAudioController(int effectSources = 3);
    // Loads and activates a scene of the assets copy and runs its first frame.
    void StartScene(const std::string& name = "MainScene");
    void Frame(int count = 1);
    // The frames nearest to a span of seconds.
    static int Frames(double seconds) { return static_cast<int>(std::lround(seconds / FRAME)); }

    // --- Pointer, at the centre of an object as the screen shows it ---
    engine::Vec2 ScreenPoint(const std::string& path);
    engine::Vec2 ScreenPoint(const engine::GameObject& object);
    void Press(const std::string& path);
    void Release(const std::string& path);
    void ReleaseAt(engine::Vec2 screen);
    // Down in one frame, up in the next.
    void Tap(const std::string& path);

    // --- Looking ---
    // An object of the active scene by path, active or not; fails the test when absent.
    engine::GameObject& Object(const std::string& path);
    template <class T>
    T& Get(const std::string& path) {
        T* c = Object(path).GetComponent<T>();
        if (!c) ADD_FAILURE() << path << " has no " << T::StaticTypeName;
        return *c;
    }
    std::string TextOf(const std::string& path);
    bool Shown(const std::string& path) { return Object(path).ActiveSelf(); }
    MainSceneController& Controller();
    OutputController& Output();
    KeyboardController& Keyboard();
    AudioController& Audio();
    const Note& CurrentNote();
    // The name of the note shown and its position in the current instrument's list.
    int CurrentNoteIndex();
    std::vector<std::string> EventNames() const;
    const std::vector<AnalyticsClient::Event>& Events() const { return analytics.Recorded(); }
    // Whether the play button shows its stop picture.
    bool ShowsStopPicture();
    // The hole states of the shown instrument's markers: 'o' open, 'x' closed, 'h' half.
    std::string HoleStates();

    engine::LogCapture log;
    InMemoryAnalyticsClient analytics;
    engine::HeadlessPlatform platform;
    engine::Mixer mixer;
    engine::HeadlessAudio speaker{mixer};
    engine::World world;

private:
    std::filesystem::path scratch;
    std::filesystem::path assets;
    std::filesystem::path dataDir;
    std::unique_ptr<engine::PreferenceStore> preferences;
    std::unique_ptr<engine::ResourceStore> store;
    engine::Ref<AudioController> audio;
    // Last: installed for the rig's life, uninstalled before anything else goes.
    std::optional<engine::ScopedCurrent<engine::PreferenceStore>> currentPreferences;
    engine::ScopedCurrent<AnalyticsClient> currentAnalytics{analytics};
};

// The rig as a test fixture; tables of start-up cases make a rig per case instead.
class MainSceneFixture : public ::testing::Test, public MainSceneRig {};

// The screen, language and sounds of a rig on the shipped assets.
struct Shipped {
    int width = 1080;
    int height = 1920;
    engine::Platform::Insets safeArea = {};
    std::string language = "English";
    bool withSounds = false;    // the shipped note clips
    bool variant3d = false;     // the user's remembered choice of the 3D variant, with the built models
    bool chartMissing = false;  // the instruments' document empty: the chart cannot be loaded
};

// The rig with the shipped assets in place of its fixture's and a language's phrases, its main
// scene started on the screen and run for its first frame.
std::unique_ptr<MainSceneRig> ShippedRig(const Shipped& shipped);
std::unique_ptr<MainSceneRig> ShippedRig(int width = 1080, int height = 1920, bool withSounds = false);

}  // namespace mainscene
