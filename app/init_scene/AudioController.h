#pragma once
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/common/Singleton.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

// The sound library and player: every clip under "Sounds/" by lower-cased name, one music
// source and a pool of effect sources, all on the child object "SoursesParent".
class AudioController : public Singleton<AudioController> {
    SORVANE_COMPONENT(AudioController)
public:
    void Fields(engine::FieldVisitor& v) override;

    void Init();
    bool IsInitialized() const { return hasLibrary; }
    // Plays a clip by name (letter case ignored); returns its length in seconds, or 0 when
    // the library has no such clip.
    float PlaySound(const std::string& name, bool isLooped = false, bool isMusic = false);
    // Plays a clip as an effect held: it sounds until ReleaseHeld (its sustain loop repeats),
    // then rings out. Returns the clip's length, or 0 when the library has no such clip.
    float HoldSound(const std::string& name);
    void ReleaseHeld();      // lets every held effect ring out
    bool IsPlaying() const;  // any pooled effect source playing; music is not asked
    void Stop();             // stops the playing effect sources; music goes on
    void SetSfxVolume(float volume);
    void SetMusicVolume(float volume);
    void MuteSources(bool withMusic = true);
    void UnMuteSources(bool withMusic = true);

    int otherSoundsSourcesCount = 3;

private:
    using Library = std::map<std::string, std::shared_ptr<engine::AudioClip>>;

    void LoadSounds();
    void StoreSound(Library& dic, const std::string& name, std::shared_ptr<engine::AudioClip> sound);
    std::shared_ptr<engine::AudioClip> GetSoundByName(const std::string& name) const;
    engine::AudioSource* CreateSource();
    void ReportMissingClip(const std::string& name);
    float Play(const std::string& name, bool isLooped, bool isMusic, bool held);
    engine::AudioSource* FreeEffectSource();

    Library sounds;
    bool hasLibrary = false;  // false until Init: the library is absent, not just empty
    std::string soundsPath = "Sounds/";
    std::shared_ptr<engine::AudioClip> clip;
    engine::Ref<engine::GameObject> sourcesParent;
    engine::Ref<engine::AudioSource> musicSource;
    std::vector<engine::Ref<engine::AudioSource>> sfxSources;
    bool multipleSfxSources = false;
    bool missingClipReported = false;
    std::future<void> decoding;  // the clips' decode on a worker; waited for when destroyed
};
