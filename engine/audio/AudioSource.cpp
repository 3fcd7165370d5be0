#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

AudioSource::~AudioSource() { ReleaseVoice(); }

void AudioSource::Fields(FieldVisitor& v) {
    v.Field("clip", clip);
    v.Field("loop", loop);
    v.Field("volume", volume);
    v.Field("mute", mute);
    if (v.IsReading()) {
        volume = std::clamp(volume, 0.0f, 1.0f);
        if (Mixer* mixer = BoundMixer()) Push(*mixer);
        return;
    }
    FieldInfo state;
    state.runtime = true;
    bool isPlaying = IsPlaying();
    double time = Time();
    v.Field("isPlaying", isPlaying, state);
    v.Field("held", held, state);
    v.Field("time", time, state);
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::SetClip(std::shared_ptr<AudioClip> value) {
    clip = std::move(value);
    if (Mixer* mixer = BoundMixer()) mixer->SetClip(voice, clip);
}

void AudioSource::SetLoop(bool value) {
    loop = value;
    if (Mixer* mixer = BoundMixer()) mixer->SetLoop(voice, loop);
}

void AudioSource::SetVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
    if (Mixer* mixer = BoundMixer()) mixer->SetVolume(voice, volume);
}

void AudioSource::SetMute(bool value) {
    mute = value;
    if (Mixer* mixer = BoundMixer()) mixer->SetMute(voice, mute);
}

void AudioSource::Play() { Start(false); }
void AudioSource::PlayHeld() { Start(true); }

void AudioSource::Start(bool hold) {
    held = hold;
    // A clip still waiting for its decode is decoded here (or its decode on a worker waited
    // for), on the main thread and never on the device's; a damaged file is told of here too.
    if (clip)
        if (std::string problem = clip->TakeDecodeWarning(); !problem.empty()) Log::Warning(problem);
    if (Mixer* mixer = Bind()) mixer->Play(voice);
}

void AudioSource::Release() {
    held = false;
    if (Mixer* mixer = BoundMixer()) mixer->SetHeld(voice, false);
}

void AudioSource::Stop() {
    held = false;
    if (Mixer* mixer = BoundMixer()) {
        mixer->SetHeld(voice, false);
        mixer->Stop(voice);
    }
}

bool AudioSource::IsPlaying() const {
    const Mixer* mixer = BoundMixer();
    return mixer != nullptr && mixer->IsPlaying(voice);
}

double AudioSource::Time() const {
    const Mixer* mixer = BoundMixer();
    return mixer != nullptr ? mixer->Position(voice) : 0.0;
}

Mixer* AudioSource::BoundMixer() const {
    Mixer* mixer = Mixer::Current();
    return mixer != nullptr && !voice.IsNull() && voiceOwner == mixer ? mixer : nullptr;
}

// Fields loaded, cloned or set before the first Play all reach the voice here.
Mixer* AudioSource::Bind() {
    Mixer* mixer = BoundMixer();
    if (mixer == nullptr) {
        mixer = Mixer::Current();
        if (mixer == nullptr) return nullptr;
        voice = mixer->CreateVoice();
        voiceOwner = mixer;
    }
    Push(*mixer);
    return mixer;
}

void AudioSource::Push(Mixer& mixer) {
    mixer.SetClip(voice, clip);
    mixer.SetLoop(voice, loop);
    mixer.SetVolume(voice, volume);
    mixer.SetMute(voice, mute);
    mixer.SetHeld(voice, held);
}

void AudioSource::ReleaseVoice() {
    if (Mixer* mixer = BoundMixer()) mixer->DestroyVoice(voice);
    voice = {};
}

}  // namespace engine
