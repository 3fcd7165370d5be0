#include "engine/audio/AudioClip.h"

#include <sndfile.h>

#include <stdexcept>
#include <string>

#include "engine/assets/ResourceStore.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

void WarnUndecodable(const std::filesystem::path& file, std::string_view reason) {
    Log::Warning("Audio clip \"" + file.string() + "\" could not be decoded: " + std::string(reason));
}

}  // namespace

AudioClip::AudioClip(int sampleRate, int channels, std::vector<float> samples)
    : sampleRate(sampleRate), channels(channels), samples(std::move(samples)) {
    if (sampleRate <= 0 || channels <= 0 || this->samples.size() % static_cast<size_t>(channels) != 0) {
        throw std::invalid_argument("AudioClip: invalid sample format");
    }
    frameCount = static_cast<int>(this->samples.size() / static_cast<size_t>(channels));
}

float AudioClip::Length() const { return static_cast<float>(frameCount) / static_cast<float>(sampleRate); }

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file) {
    SF_INFO info{};
    SNDFILE* sound = sf_open(file.string().c_str(), SFM_READ, &info);
    if (sound == nullptr) {
        WarnUndecodable(file, sf_strerror(nullptr));
        return nullptr;
    }
    std::vector<float> samples(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    const sf_count_t read = sf_readf_float(sound, samples.data(), info.frames);
    sf_close(sound);
    if (read != info.frames) {
        WarnUndecodable(file, "the file ends before its last frame");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(info.samplerate, info.channels, std::move(samples));
    clip->SetIdentity(file.stem().string(), file.stem().string());
    return clip;
}

void RegisterAudioClipLoader(ResourceStore& store) {
    store.RegisterLoader(
        std::string(AudioClip::ResourceKind), {".wav", ".flac", ".ogg", ".aif", ".aiff"},
        [](const std::filesystem::path& file) -> std::shared_ptr<Resource> { return AudioClip::Load(file); });
}

}  // namespace engine
