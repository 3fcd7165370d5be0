#include "tools/render_sounds/WavFile.h"

#include <sndfile.h>

#include <stdexcept>

void WriteMonoWav16(const std::filesystem::path& file, int sampleRate, std::span<const float> samples,
                    std::optional<engine::SustainLoop> loop) {
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* sound = sf_open(file.string().c_str(), SFM_WRITE, &info);
    if (sound == nullptr) throw std::runtime_error("cannot write " + file.string() + ": " + sf_strerror(nullptr));
    if (loop) {
        SF_INSTRUMENT instrument{};
        instrument.velocity_hi = 127;
        instrument.key_hi = 127;
        instrument.loop_count = 1;
        instrument.loops[0].mode = SF_LOOP_FORWARD;
        instrument.loops[0].start = static_cast<unsigned>(loop->start);
        instrument.loops[0].end = static_cast<unsigned>(loop->end);  // exclusive, as libsndfile reads it back
        if (sf_command(sound, SFC_SET_INSTRUMENT, &instrument, sizeof instrument) != SF_TRUE) {
            sf_close(sound);
            throw std::runtime_error("cannot write the loop of " + file.string());
        }
    }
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
