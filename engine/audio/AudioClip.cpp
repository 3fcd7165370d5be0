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

// The first forward loop of the file's instrument chunk; libsndfile gives its end exclusive.
std::optional<SustainLoop> ForwardLoop(SNDFILE* sound) {
    SF_INSTRUMENT instrument{};
    if (sf_command(sound, SFC_GET_INSTRUMENT, &instrument, sizeof instrument) != SF_TRUE) return std::nullopt;
    for (int i = 0; i < instrument.loop_count && i < 16; ++i)
        if (instrument.loops[i].mode == SF_LOOP_FORWARD)
            return SustainLoop{static_cast<int>(instrument.loops[i].start), static_cast<int>(instrument.loops[i].end)};
    return std::nullopt;
}

}  // namespace

AudioClip::AudioClip(int sampleRate, int channels, std::vector<float> samples)
    : sampleRate(sampleRate), channels(channels), samples(std::move(samples)) {
    if (sampleRate <= 0 || channels <= 0 || this->samples.size() % static_cast<size_t>(channels) != 0) {
        throw std::invalid_argument("AudioClip: invalid sample format");
    }
    frameCount = static_cast<int>(this->samples.size() / static_cast<size_t>(channels));
}

bool AudioClip::SetSustain(SustainLoop loop) {
    if (loop.start < 0 || loop.end <= loop.start || loop.end > frameCount) {
        sustain.reset();
        return false;
    }
    sustain = loop;
    return true;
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
    std::optional<SustainLoop> loop = ForwardLoop(sound);
    sf_close(sound);
    if (read != info.frames) {
        WarnUndecodable(file, "the file ends before its last frame");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(info.samplerate, info.channels, std::move(samples));
    clip->SetIdentity(file.stem().string(), file.stem().string());
    if (loop && !clip->SetSustain(*loop))
        Log::Warning("Audio clip \"" + file.string() + "\" has a loop outside its frames; it is played without one");
    return clip;
}

void RegisterAudioClipLoader(ResourceStore& store) {
    store.RegisterLoader(
        std::string(AudioClip::ResourceKind), {".wav", ".flac", ".ogg", ".aif", ".aiff"},
        [](const std::filesystem::path& file) -> std::shared_ptr<Resource> { return AudioClip::Load(file); });
}

}  // namespace engine
