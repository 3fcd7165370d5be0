#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/VoiceId.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {

class Mixer;

// Plays one clip at a time through a voice of the current mixer, with a loop flag, a volume
// (0 to 1) and a mute flag. Playing while a sound plays replaces it and starts the clip from
// its beginning. A note played held sounds for as long as it is held: the clip's sustain loop
// repeats until Release, then the rest of the clip rings out. The voice is taken at the first Play and given back when
// the source is destroyed; a source that is disabled, or whose object is deactivated, stops.
class AudioSource : public Component {
    SORVANE_COMPONENT(AudioSource)
public:
    ~AudioSource() override;
    void Fields(FieldVisitor& v) override;
    void OnDisable() override;

    const std::shared_ptr<AudioClip>& GetClip() const { return clip; }
    void SetClip(std::shared_ptr<AudioClip> value);
    bool Loop() const { return loop; }
    void SetLoop(bool value);
    float Volume() const { return volume; }
    void SetVolume(float value);  // clamped to 0..1
    bool Mute() const { return mute; }
    void SetMute(bool value);  // a muted source goes on playing, silently

    void Play();      // the clip once through
    void PlayHeld();  // from its beginning, holding its sustain loop
    void Release();   // a held clip goes on to its end
    void Stop();
    bool IsPlaying() const;
    bool IsHeld() const { return held; }
    double Time() const;  // seconds into the clip; 0 when stopped

private:
    Mixer* BoundMixer() const;  // the mixer holding the voice, if it is still the current one
    Mixer* Bind();              // takes a voice of the current mixer if needed
    void Push(Mixer& mixer);    // gives the voice this source's clip, loop, volume, mute and hold
    void Start(bool hold);
    void ReleaseVoice();

    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    float volume = 1.0f;
    bool mute = false;
    bool held = false;
    Ref<Mixer> voiceOwner;  // the mixer that gave the voice
    VoiceId voice;
};

}  // namespace engine
