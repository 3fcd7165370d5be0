// The listening mode in the shipped main scene, fed by a file in the microphone's place, and
// the reference pitch that tunes both the sounds and the listener.
#include "MainSceneFixture.h"
#include "app/chart_views/ListenerView.h"
#include "app/chart_views/ReferencePitch.h"
#include "app/listening/NoteListener.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/FileCapture.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

#include <cmath>

namespace {

using mainscene::MainSceneRig;
using mainscene::ShippedRig;

const std::filesystem::path SOUNDS = std::filesystem::path(SORVANE_ASSETS) / "Sounds";
constexpr const char* VIEW = "Canvas/Safe/ListenerView";

ListenerView& View(MainSceneRig& rig) { return rig.Get<ListenerView>("ChartViews"); }

void Seconds(MainSceneRig& rig, double seconds) { rig.Frame(static_cast<int>(seconds / MainSceneRig::FRAME)); }

TEST(ListenerViewTest, AFileInTheMicrophonesPlaceShowsItsNoteFingeringAndTuning) {
    engine::FileCapture capture(SOUNDS / "Recorder_A5.wav");  // 1 s of A5, then its fade
    auto rig = ShippedRig();
    ASSERT_TRUE(rig->Shown(VIEW)) << "a file to hear opens the view at start";
    Seconds(*rig, 0.6);
    engine::Json state = View(*rig).State();
    EXPECT_EQ(state["listening"], true);
    EXPECT_EQ(state["note"], "A5");
    EXPECT_EQ(state["shownNote"], "A5");
    EXPECT_EQ(state["inRange"], true);
    EXPECT_LT(std::abs(state["cents"].get<double>()), 1.0);
    EXPECT_NEAR(state["frequency"].get<double>(), 880, 0.5);
    EXPECT_EQ(rig->TextOf(std::string(VIEW) + "/Note"), "A");
    EXPECT_EQ(rig->TextOf(std::string(VIEW) + "/Cents"), "0 cents");
    EXPECT_TRUE(rig->Shown(std::string(VIEW) + "/Meter/Needle"));
    const Note* a5 = nullptr;
    for (const Flute& f : rig->Controller().Flutes())
        if (f.name == rig->Controller().CurrentFluteName())
            for (const Note& n : f.notes)
                if (n.name == "A5") a5 = &n;
    ASSERT_NE(a5, nullptr);
    const auto& photo = rig->Get<engine::Image>(std::string(VIEW) + "/Fingering").GetSprite();
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->Name(), a5->noteVariants.front().photoName);

    // Pausing the app stops listening; coming back listens again.
    rig->world.NotifyPause(true);
    EXPECT_FALSE(View(*rig).Listening());
    EXPECT_FALSE(capture.Capturing());
    rig->world.NotifyPause(false);
    EXPECT_TRUE(View(*rig).Listening());

    // Once the sound has ended, nothing is shown and the prompt is back.
    Seconds(*rig, 1.5);
    state = View(*rig).State();
    EXPECT_EQ(state["note"], nullptr);
    EXPECT_EQ(rig->TextOf(std::string(VIEW) + "/Note"), "");
    EXPECT_EQ(rig->TextOf(std::string(VIEW) + "/Status"), "Play a note\u2026");
    EXPECT_FALSE(rig->Shown(std::string(VIEW) + "/Meter/Needle"));
    EXPECT_FALSE(rig->Shown(std::string(VIEW) + "/Fingering")) << "no empty picture box";

    rig->Tap(std::string(VIEW) + "/Header/Close");
    EXPECT_FALSE(View(*rig).Listening());
    EXPECT_FALSE(capture.Capturing()) << "closing lets the microphone go";
}

TEST(ListenerViewTest, WithoutAMicrophoneTheViewSaysSo) {
    auto rig = ShippedRig();
    EXPECT_FALSE(rig->Shown(VIEW)) << "a microphone waits to be asked";
    rig->Tap("Canvas/TopBar/Inner/Listen");
    ASSERT_TRUE(rig->Shown(VIEW));
    EXPECT_FALSE(View(*rig).Listening());
    EXPECT_EQ(rig->TextOf(std::string(VIEW) + "/Status"), "No microphone to listen to.");
    EXPECT_EQ(View(*rig).State()["listening"], false);
}

TEST(ListenerViewTest, TheTuningChoiceIsKeptAndTunesTheMixer) {
    {
        auto rig = ShippedRig();
        EXPECT_EQ(rig->mixer.PitchRatio(), 1.0);
        rig->Tap("Canvas/TopBar/Inner/Listen");
        rig->Tap(std::string(VIEW) + "/Reference/A415");
        EXPECT_EQ(rig->SavedPreferences().GetInt(ReferencePitch::PREFERENCE_KEY), 415);
        EXPECT_DOUBLE_EQ(rig->mixer.PitchRatio(), 415.0 / 440);
        EXPECT_EQ(View(*rig).State()["referencePitch"], 415);
        rig->Tap(std::string(VIEW) + "/Reference/A442");
        EXPECT_DOUBLE_EQ(rig->mixer.PitchRatio(), 442.0 / 440);
    }
}

// The rendered A5 clip through the mixer's resampler at each tuning, heard by the listener.
TEST(ReferencePitchTest, EveryClipPlaysAtTheTuningAndTheListenerMeasuresAgainstIt) {
    auto clip = engine::AudioClip::Load(SOUNDS / "Recorder_A5.wav");
    ASSERT_TRUE(clip);
    for (int reference : ReferencePitch::CHOICES) {
        SCOPED_TRACE(reference);
        engine::Mixer mixer(clip->SampleRate(), 1);
        ReferencePitch::Apply(reference);
        engine::VoiceId voice = mixer.CreateVoice();
        mixer.SetClip(voice, clip);
        mixer.Play(voice);
        std::vector<float> played(static_cast<size_t>(0.9 * clip->SampleRate()));
        mixer.Mix(played);

        NoteListener at440(clip->SampleRate());
        at440.Hear(played);
        ASSERT_TRUE(at440.Current());
        EXPECT_NEAR(1200 * std::log2(at440.Current()->hz / (880.0 * reference / 440)), 0, 0.5)
            << "a clip at " << reference << " sounds " << reference << "/440 of its pitch";
        NoteListener tuned(clip->SampleRate());
        tuned.SetReferencePitch(reference);
        tuned.Hear(played);
        ASSERT_TRUE(tuned.Current());
        EXPECT_EQ(tuned.Current()->noteName, "A5");
        EXPECT_NEAR(tuned.Current()->cents, 0, 0.5) << "and is in tune at that reference";

        // The clip lasts as much longer as it sounds lower.
        std::vector<float> rest(static_cast<size_t>((clip->Length() - 0.9 + 0.02) * clip->SampleRate()));
        mixer.Mix(rest);
        EXPECT_EQ(mixer.IsPlaying(voice), reference < 440);
    }
}

}  // namespace
