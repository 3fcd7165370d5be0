#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/assets/ResourceStore.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/platform/headless/HeadlessAudio.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/JsonFieldReader.h"
#include "engine/scene/JsonFieldWriter.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

constexpr int RATE = 100;  // 100 frames a second keeps lengths readable

std::shared_ptr<AudioClip> Clip(const std::string& path, float value, int frames) {
    auto clip = std::make_shared<AudioClip>(RATE, 1, std::vector<float>(frames, value));
    clip->SetIdentity(path, path.substr(path.find('/') + 1));
    return clip;
}

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override { ComponentRegistry::Register<AudioSource>(); }  // cloning creates by type name
    AudioSource* NewSource(const std::string& name = "SoursesParent") {
        return world.CreateObject(name)->AddComponent<AudioSource>();
    }
    float LastSample() const { return output.Captured().back(); }

    World world;
    Mixer mixer{RATE};
    HeadlessAudio output{mixer};
    std::shared_ptr<AudioClip> low = Clip("Sounds/low", 0.25f, 50);
    std::shared_ptr<AudioClip> high = Clip("Sounds/high", 0.5f, 50);
};

TEST_F(AudioSourceTest, PlaysItsClipUntilTheEnd) {
    AudioSource* source = NewSource();
    source->SetClip(low);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    output.Advance(0.2);
    EXPECT_DOUBLE_EQ(source->Time(), 0.2);
    EXPECT_FLOAT_EQ(LastSample(), 0.25f);
    output.Advance(0.3);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.0);
}

TEST_F(AudioSourceTest, SettingsReachTheSoundBeforeAndDuringPlay) {
    AudioSource* source = NewSource();
    source->SetClip(high);
    source->SetVolume(0.5f);
    source->SetLoop(true);
    source->Play();
    output.Advance(0.6);  // past the clip's end: looping
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(LastSample(), 0.25f);
    source->SetMute(true);
    output.Advance(0.1);
    EXPECT_EQ(LastSample(), 0.0f);
    EXPECT_TRUE(source->IsPlaying()) << "muted, not stopped";
    source->SetMute(false);
    source->SetVolume(7.0f);
    EXPECT_EQ(source->Volume(), 1.0f);
    output.Advance(0.1);
    EXPECT_FLOAT_EQ(LastSample(), 0.5f);
}

TEST_F(AudioSourceTest, PlayingAgainReplacesTheSoundFromItsBeginning) {
    AudioSource* source = NewSource();
    source->SetClip(low);
    source->Play();
    output.Advance(0.3);
    source->SetClip(high);
    source->Play();
    EXPECT_EQ(source->Time(), 0.0);
    output.Advance(0.3);
    EXPECT_FLOAT_EQ(LastSample(), 0.5f);
    EXPECT_TRUE(source->IsPlaying()) << "0.3 s into a new 0.5 s clip";
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    output.Advance(0.1);
    EXPECT_EQ(LastSample(), 0.0f);
}

TEST_F(AudioSourceTest, DisablingOrDestroyingSilencesIt) {
    AudioSource* disabled = NewSource("a");
    disabled->SetClip(low);
    disabled->SetLoop(true);
    disabled->Play();
    disabled->SetEnabled(false);
    EXPECT_FALSE(disabled->IsPlaying());

    AudioSource* destroyed = NewSource("b");
    destroyed->SetClip(high);
    destroyed->SetLoop(true);
    destroyed->Play();
    world.Destroy(destroyed->GetGameObject());
    world.Tick(0.0);
    output.Advance(0.1);
    EXPECT_EQ(LastSample(), 0.0f);
}

TEST_F(AudioSourceTest, WithoutAMixerNothingPlays) {
    AudioSource* source = NewSource();
    source->SetClip(low);
    {
        Mixer other{RATE};
        source->Play();
        EXPECT_TRUE(source->IsPlaying());
    }
    EXPECT_FALSE(source->IsPlaying()) << "its voice went with the other mixer";
    source->Play();
    EXPECT_TRUE(source->IsPlaying()) << "now on the current mixer";
}

TEST_F(AudioSourceTest, FieldsLoadCloneAndDump) {
    ResourceStore store("/nonexistent");
    store.Add(AudioClip::ResourceKind, "Sounds/high", high);
    AudioSource* source = NewSource();
    ReadContext context;
    context.document = "test";
    context.resources = &store;
    const Json document = {
        {"clip", "Sounds/high"}, {"loop", true}, {"volume", 1.5}, {"mute", true}, {"isPlaying", true}};
    JsonFieldReader reader(document, context);
    source->Fields(reader);
    EXPECT_EQ(context.errors, 0);
    EXPECT_EQ(source->GetClip(), high);
    EXPECT_TRUE(source->Loop());
    EXPECT_EQ(source->Volume(), 1.0f);
    EXPECT_TRUE(source->Mute());
    EXPECT_FALSE(source->IsPlaying()) << "the playing state is not loaded";

    source->Play();
    WriteContext dump;
    dump.includeRuntime = true;
    Json state = SceneDocument::WriteComponentFields(*source, dump);
    EXPECT_EQ(state["clip"], "Sounds/high");
    EXPECT_EQ(state["volume"], 1.0);
    EXPECT_EQ(state["isPlaying"], true);
    EXPECT_EQ(state["time"], 0.0);
    EXPECT_FALSE(SceneDocument::WriteComponentFields(*source, WriteContext{}).contains("isPlaying"));

    auto* copy = world.Instantiate(*source->GetGameObject())->GetComponent<AudioSource>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetClip(), high);
    EXPECT_TRUE(copy->Loop());
    EXPECT_TRUE(copy->Mute());
    EXPECT_FALSE(copy->IsPlaying());
    copy->Play();
    copy->Stop();
    EXPECT_TRUE(source->IsPlaying()) << "the copy has a voice of its own";
}

}  // namespace
