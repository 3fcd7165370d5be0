#include "app/init_scene/AudioController.h"

#include <algorithm>
#include <cctype>

#include "app/ui/NoticeBoard.h"
#include "engine/assets/ResourceStore.h"
#include "engine/core/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/World.h"
#include "sdk/localization/Localization.h"

namespace {
std::string LowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}
}  // namespace

void AudioController::Fields(engine::FieldVisitor& v) {
    v.Field("otherSoundsSourcesCount", otherSoundsSourcesCount);
    v.Field("sounds", sounds, {.runtime = true});
    v.Field("soundsPath", soundsPath, {.runtime = true});
    v.Field("clip", clip, {.runtime = true});
    v.Field("sourcesParent", sourcesParent, {.runtime = true});
    v.Field("musicSource", musicSource, {.runtime = true});
    v.Field("sfxSources", sfxSources, {.runtime = true});
    v.Field("multipleSfxSources", multipleSfxSources, {.runtime = true});
}

void AudioController::Init() {
    sfxSources.clear();
    sounds.clear();
    hasLibrary = true;
    sourcesParent = engine::World::Current().CreateObject("SoursesParent", GetGameObject());
    LoadSounds();
    // The clips are decoded on a worker while the app starts; one played before is decoded
    // (or waited for) when it is played.
    std::vector<std::shared_ptr<const engine::AudioClip>> clips;
    for (const auto& [name, sound] : sounds) clips.push_back(sound);
    decoding = engine::AudioClip::DecodeInBackground(std::move(clips));
    musicSource = CreateSource();
    for (int i = 0; i < otherSoundsSourcesCount; ++i) sfxSources.emplace_back(CreateSource());
    if (sfxSources.size() >= 2) multipleSfxSources = true;
}

void AudioController::LoadSounds() {
    engine::ResourceStore* store = engine::ResourceStore::Current();
    if (!store) return;
    for (auto& resource : store->LoadAll(engine::AudioClip::ResourceKind, soundsPath))
        if (auto c = std::dynamic_pointer_cast<engine::AudioClip>(resource)) StoreSound(sounds, c->Name(), c);
}

void AudioController::StoreSound(Library& dic, const std::string& name, std::shared_ptr<engine::AudioClip> sound) {
    auto [it, inserted] = dic.emplace(LowerCase(name), std::move(sound));
    // The first clip of a name is kept; a second one would make the lookup ambiguous.
    if (!inserted)
        engine::Log::Warning("Clip \"" + name + "\" has the same name as \"" + it->second->Name() +
                             "\" apart from letter case; only the first is used");
}

std::shared_ptr<engine::AudioClip> AudioController::GetSoundByName(const std::string& name) const {
    if (!hasLibrary) return nullptr;
    auto it = sounds.find(LowerCase(name));
    return it == sounds.end() ? nullptr : it->second;
}

engine::AudioSource* AudioController::CreateSource() {
    engine::GameObject* parent = sourcesParent.Get();
    return parent ? parent->AddComponent<engine::AudioSource>() : nullptr;
}

float AudioController::PlaySound(const std::string& name, bool isLooped, bool isMusic) {
    return Play(name, isLooped, isMusic, false);
}

float AudioController::HoldSound(const std::string& name) { return Play(name, false, false, true); }

void AudioController::ReleaseHeld() {
    for (auto& s : sfxSources)
        if (s && s->IsHeld()) s->Release();
}

float AudioController::Play(const std::string& name, bool isLooped, bool isMusic, bool held) {
    clip = GetSoundByName(name);
    if (!clip) {
        engine::Log::Info("Clip with name \"" + name + "\" doesn't exist!");
        ReportMissingClip(name);
        return 0;
    }
    float length = clip->Length();
    engine::AudioSource* source = isMusic ? musicSource.Get() : FreeEffectSource();
    if (source) {
        source->SetLoop(isLooped);
        source->SetClip(clip);
        if (held)
            source->PlayHeld();
        else
            source->Play();
    }
    return length;
}

engine::AudioSource* AudioController::FreeEffectSource() {
    if (multipleSfxSources) {
        for (auto& s : sfxSources)
            if (s && !s->IsPlaying()) return s.Get();
        return sfxSources.emplace_back(CreateSource()).Get();
    }
    if (sfxSources.empty()) sfxSources.emplace_back(CreateSource());
    return sfxSources.front().Get();
}

// A note without its clip is silent, which the user would take for a fault of the button:
// the first one of a run is said on screen, and in the log with what to do about it.
void AudioController::ReportMissingClip(const std::string& name) {
    if (missingClipReported) return;
    missingClipReported = true;
    engine::Log::Info("No sound for \"" + name + "\": " + std::to_string(sounds.size()) + " clips were found under \"" +
                      soundsPath + "\"; the clips are rendered by the build (the sorvane target renders them)");
    NoticeBoard::Post(Localization::Get("NoticeSoundsMissing"));
}

bool AudioController::IsPlaying() const {
    return std::any_of(sfxSources.begin(), sfxSources.end(), [](auto& s) { return s && s->IsPlaying(); });
}

void AudioController::Stop() {
    for (auto& s : sfxSources)
        if (s && s->IsPlaying()) s->Stop();
}

void AudioController::SetSfxVolume(float volume) {
    for (auto& s : sfxSources)
        if (s) s->SetVolume(volume);
}

void AudioController::SetMusicVolume(float volume) {
    if (musicSource) musicSource->SetVolume(volume);
}

void AudioController::MuteSources(bool withMusic) {
    for (auto& s : sfxSources)
        if (s) s->SetMute(true);
    if (withMusic && musicSource) musicSource->SetMute(true);
}

void AudioController::UnMuteSources(bool withMusic) {
    for (auto& s : sfxSources)
        if (s) s->SetMute(false);
    if (withMusic && musicSource && musicSource->GetClip()) musicSource->SetMute(false);
}
