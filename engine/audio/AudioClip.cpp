#include "engine/audio/AudioClip.h"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr std::array<std::string_view, 5> SOUND_EXTENSIONS = {".wav", ".flac", ".ogg", ".aif", ".aiff"};

bool IsSoundFile(const std::filesystem::directory_entry& entry) {
    if (!entry.is_regular_file()) return false;
    std::string extension = entry.path().extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::find(SOUND_EXTENSIONS.begin(), SOUND_EXTENSIONS.end(), extension) != SOUND_EXTENSIONS.end();
}

void WarnUndecodable(const std::filesystem::path& file, std::string_view reason) {
    Log::Warning("Audio clip \"" + file.string() + "\" could not be decoded: " + std::string(reason));
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name(std::move(name)), sampleRate(sampleRate), channels(channels), samples(std::move(samples)) {
    if (sampleRate <= 0 || channels <= 0 || this->samples.size() % static_cast<size_t>(channels) != 0) {
        throw std::invalid_argument("AudioClip: invalid format for \"" + this->name + "\"");
    }
    frameCount = static_cast<int>(this->samples.size() / static_cast<size_t>(channels));
}

float AudioClip::Length() const { return static_cast<float>(frameCount) / static_cast<float>(sampleRate); }

std::shared_ptr<const AudioClip> AudioClip::Load(const std::filesystem::path& file) {
    SF_INFO info{};
    SNDFILE* sound = sf_open(file.string().c_str(), SFM_READ, &info);
    if (sound == nullptr) {
        WarnUndecodable(file, sf_strerror(nullptr));
        return nullptr;
    }
    std::vector<float> samples(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    sf_count_t read = sf_readf_float(sound, samples.data(), info.frames);
    sf_close(sound);
    if (read != info.frames) {
        WarnUndecodable(file, "the file ends before its last frame");
        return nullptr;
    }
    return std::make_shared<const AudioClip>(file.stem().string(), info.samplerate, info.channels,
                                             std::move(samples));
}

std::vector<std::shared_ptr<const AudioClip>> AudioClip::LoadFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (IsSoundFile(entry)) files.push_back(entry.path());
    }
    if (error) {
        Log::Warning("Audio folder \"" + folder.string() + "\" could not be read: " + error.message());
        return {};
    }
    std::sort(files.begin(), files.end());
    std::vector<std::shared_ptr<const AudioClip>> clips;
    for (const auto& file : files) {
        if (auto clip = Load(file)) clips.push_back(std::move(clip));
    }
    return clips;
}

}  // namespace engine
