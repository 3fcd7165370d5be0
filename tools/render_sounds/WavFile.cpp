#include "tools/render_sounds/WavFile.h"

#include <sndfile.h>

#include <stdexcept>

void WriteMonoWav16(const std::filesystem::path& file, int sampleRate, std::span<const float> samples) {
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* sound = sf_open(file.string().c_str(), SFM_WRITE, &info);
    if (sound == nullptr) throw std::runtime_error("cannot write " + file.string() + ": " + sf_strerror(nullptr));
    const sf_count_t written = sf_writef_float(sound, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(sound);
    if (written != static_cast<sf_count_t>(samples.size())) throw std::runtime_error("short write to " + file.string());
}

bool IsPcm16Wav(const std::filesystem::path& file) {
    SF_INFO info{};
    SNDFILE* sound = sf_open(file.string().c_str(), SFM_READ, &info);
    if (sound == nullptr) return false;
    sf_close(sound);
    return (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_WAV && (info.format & SF_FORMAT_SUBMASK) == SF_FORMAT_PCM_16;
}
