// The sound library and player: lookup without regard to letter case, a missing clip, the
// effect pool (growth when all are busy, single-source mode), music beside the effects, mute
// and volume, looped effects, and two clips whose names differ only in letter case.
#include "MainSceneFixture.h"

#include "app/ui/NoticeBoard.h"
#include "engine/audio/AudioSource.h"

using engine::LogLevel;

namespace {

// The audio controller alone, as the init scene creates it, over the fixture's clips:
// "Tenor_C4" .. "Tenor_B4" of 0.25 s and "Tenor_C5" of 0.5 s.
class AudioRig : public mainscene::MainSceneRig {
public:
    explicit AudioRig(int effectSources = 3) { CreateAudioController(effectSources); }
    // The sources on "SoursesParent": the music source first, then the pool in order.
    std::vector<engine::AudioSource*> Sources() {
        return Object("AudioController/SoursesParent").GetComponents<engine::AudioSource>();
    }
    // Which sources play, '1' or '0', music first.
    std::string Playing() {
        std::string s;
        for (auto* source : Sources()) s += source->IsPlaying() ? '1' : '0';
        return s;
    }
    std::string ClipOn(size_t source) {
        const auto& clip = Sources().at(source)->GetClip();
        return clip ? clip->Name() : "";
    }
};

TEST(AudioControllerTest, ClipsAreFoundWithoutRegardToLetterCase) {
    AudioRig rig;
    for (const char* name : {"Tenor_C5", "tenor_c5", "TENOR_C5"}) {
        SCOPED_TRACE(name);
        rig.Audio().Stop();
        EXPECT_FLOAT_EQ(rig.Audio().PlaySound(name), mainscene::LONG_CLIP_SECONDS);
        EXPECT_EQ(rig.Playing(), "0100");
        EXPECT_EQ(rig.ClipOn(1), "Tenor_C5");
    }
}

TEST(AudioControllerTest, AMissingClipIsLoggedAsInformationAndPlaysNothing) {
    AudioRig rig;
    rig.Audio().PlaySound("Tenor_C4");
    rig.log.Clear();
    EXPECT_EQ(rig.Audio().PlaySound("Tenor_Z9"), 0.0f);
    EXPECT_TRUE(rig.log.Contains(LogLevel::Info, "Clip with name \"Tenor_Z9\" doesn't exist!"));
    EXPECT_EQ(rig.log.Count(LogLevel::Warning) + rig.log.Count(LogLevel::Error), 0);
    EXPECT_EQ(rig.Playing(), "0100") << "the sound before goes on, no source added";
    EXPECT_EQ(rig.ClipOn(1), "Tenor_C4");
}

TEST(AudioControllerTest, TheFirstMissingClipOfARunIsSaidOnScreenOnce) {
    AudioRig rig;
    rig.Audio().PlaySound("Tenor_C4");
    EXPECT_EQ(NoticeBoard::Take(), std::nullopt) << "a clip that is there says nothing";
    rig.Audio().PlaySound("Tenor_Z9");
    rig.Audio().PlaySound("Tenor_Y8");
    EXPECT_EQ(NoticeBoard::Take(), "No sound");
    EXPECT_EQ(NoticeBoard::Take(), std::nullopt);
    EXPECT_TRUE(rig.log.ContainsSubstring(LogLevel::Info, "No sound for \"Tenor_Z9\""));
}

TEST(AudioControllerTest, AnInitializedLibraryIsNeededToPlay) {
    AudioRig rig;
    engine::GameObject* other = rig.world.CreateObject("Uninitialized");
    auto* audio = other->AddComponent<AudioController>();
    EXPECT_EQ(audio->PlaySound("Tenor_C4"), 0.0f);
    EXPECT_TRUE(rig.log.Contains(LogLevel::Info, "Clip with name \"Tenor_C4\" doesn't exist!"));
}

TEST(AudioControllerTest, ThePoolGrowsWhenEverySourceIsBusyAndReusesAFreedOne) {
    AudioRig rig;
    rig.Audio().PlaySound("Tenor_C4");  // 0.25 s
    rig.Audio().PlaySound("Tenor_C5");
    rig.Audio().PlaySound("Tenor_C5");
    EXPECT_EQ(rig.Playing(), "0111");
    rig.Audio().PlaySound("Tenor_C5");
    EXPECT_EQ(rig.Playing(), "01111") << "a fourth effect source";
    rig.Frame(18);  // 0.3 s: the first effect has ended
    EXPECT_EQ(rig.Playing(), "00111");
    rig.Audio().PlaySound("Tenor_D4");
    EXPECT_EQ(rig.Playing(), "01111");
    EXPECT_EQ(rig.ClipOn(1), "Tenor_D4");
    EXPECT_EQ(rig.Sources().size(), 5u);
}

TEST(AudioControllerTest, WithOneOrNoPooledSourceEveryEffectPlaysOnTheFirstAndCutsTheOneBefore) {
    for (int count : {1, 0}) {
        SCOPED_TRACE(count);
        AudioRig rig(count);
        EXPECT_EQ(rig.Sources().size(), size_t(1 + count));
        for (const char* clip : {"Tenor_C5", "Tenor_D4", "Tenor_E4"}) {
            rig.Audio().PlaySound(clip);
            EXPECT_EQ(rig.Playing(), "01");
            EXPECT_EQ(rig.ClipOn(1), clip);
        }
        // Busy or not, no second effect source is made.
        EXPECT_EQ(rig.Sources().size(), 2u);
    }
}

TEST(AudioControllerTest, MusicIsNeitherAskedNorStoppedWithTheEffects) {
    AudioRig rig;
    EXPECT_FLOAT_EQ(rig.Audio().PlaySound("Tenor_C5", true, true), mainscene::LONG_CLIP_SECONDS);
    EXPECT_EQ(rig.Playing(), "1000");
    EXPECT_TRUE(rig.Sources()[0]->Loop());
    EXPECT_FALSE(rig.Audio().IsPlaying());
    rig.Audio().PlaySound("Tenor_C4");
    EXPECT_TRUE(rig.Audio().IsPlaying());
    rig.Audio().Stop();
    EXPECT_EQ(rig.Playing(), "1000");
    EXPECT_FALSE(rig.Audio().IsPlaying());
}

TEST(AudioControllerTest, ALoopedEffectReturnsItsLengthAndGoesOn) {
    AudioRig rig;
    EXPECT_FLOAT_EQ(rig.Audio().PlaySound("Tenor_C4", true), mainscene::CLIP_SECONDS);
    rig.Frame(60);
    EXPECT_TRUE(rig.Audio().IsPlaying());
    // The next effect on that source plays once.
    rig.Audio().Stop();
    rig.Audio().PlaySound("Tenor_C4");
    EXPECT_FALSE(rig.Sources()[1]->Loop());
}

TEST(AudioControllerTest, MuteVolumeAndUnmuteApplyToTheSourcesOfTheMoment) {
    AudioRig rig;
    rig.Audio().MuteSources(true);
    rig.Audio().SetSfxVolume(0.3f);
    for (auto* s : rig.Sources()) EXPECT_TRUE(s->Mute());
    rig.Audio().UnMuteSources(true);
    EXPECT_TRUE(rig.Sources()[0]->Mute()) << "music without a clip stays muted";
    for (size_t i = 1; i < 4; ++i) EXPECT_FALSE(rig.Sources()[i]->Mute());
    rig.Audio().PlaySound("Tenor_C5", false, true);
    rig.Audio().UnMuteSources(false);
    EXPECT_TRUE(rig.Sources()[0]->Mute()) << "not without withMusic";
    rig.Audio().UnMuteSources(true);
    EXPECT_FALSE(rig.Sources()[0]->Mute());
    rig.Audio().SetMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(rig.Sources()[0]->Volume(), 0.5f);

    rig.Audio().MuteSources(false);
    for (int i = 0; i < 4; ++i) rig.Audio().PlaySound("Tenor_C5");
    auto sources = rig.Sources();
    ASSERT_EQ(sources.size(), 5u);
    EXPECT_FLOAT_EQ(sources[1]->Volume(), 0.3f);
    EXPECT_TRUE(sources[1]->Mute());
    EXPECT_FLOAT_EQ(sources[4]->Volume(), 1.0f) << "a source added later has its own volume";
    EXPECT_FALSE(sources[4]->Mute());
    EXPECT_FALSE(sources[0]->Mute());
}

TEST(AudioControllerTest, OfTwoClipsWhoseNamesDifferInLetterCaseTheFirstIsKept) {
    // The extra clip is written before the controller loads the library.
    mainscene::MainSceneRig rig;
    rig.WriteClip("TENOR_C4.wav", 1.0);  // sorts before "Tenor_C4.wav"
    AudioController& audio = rig.CreateAudioController();
    EXPECT_FLOAT_EQ(audio.PlaySound("tenor_c4"), 1.0f);
    EXPECT_TRUE(rig.log.ContainsSubstring(LogLevel::Warning, "\"Tenor_C4\""));
    EXPECT_TRUE(rig.log.ContainsSubstring(LogLevel::Warning, "\"TENOR_C4\""));
    EXPECT_EQ(rig.log.Count(LogLevel::Warning), 1);
}

}  // namespace
