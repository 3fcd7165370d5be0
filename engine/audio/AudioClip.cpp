#include "engine/audio/AudioClip.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/assets/ResourceStore.h"
#include "engine/core/FileText.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

void WarnUndecodable(const std::string& name, std::string_view reason) {
    Log::Warning("Audio clip \"" + name + "\" could not be decoded: " + std::string(reason));
}

// A file's bytes in memory, read by libsndfile through its virtual I/O.
struct MemoryFile {
    std::string_view bytes;
    sf_count_t position = 0;

    static MemoryFile& Of(void* data) { return *static_cast<MemoryFile*>(data); }
    static SF_VIRTUAL_IO Io() {
        SF_VIRTUAL_IO io{};
        io.get_filelen = [](void* data) { return static_cast<sf_count_t>(Of(data).bytes.size()); };
        io.seek = [](sf_count_t offset, int whence, void* data) {
            MemoryFile& f = Of(data);
            sf_count_t base = whence == SEEK_CUR ? f.position : whence == SEEK_END ? f.Size() : 0;
            f.position = std::clamp<sf_count_t>(base + offset, 0, f.Size());
            return f.position;
        };
        io.read = [](void* out, sf_count_t count, void* data) {
            MemoryFile& f = Of(data);
            sf_count_t n = std::clamp<sf_count_t>(count, 0, f.Size() - f.position);
            std::memcpy(out, f.bytes.data() + f.position, static_cast<size_t>(n));
            f.position += n;
            return n;
        };
        io.write = [](const void*, sf_count_t, void*) { return sf_count_t{0}; };
        io.tell = [](void* data) { return Of(data).position; };
        return io;
    }
    sf_count_t Size() const { return static_cast<sf_count_t>(bytes.size()); }
};

// What is wrong with a file's declared format and length, if anything.
std::optional<std::string> ImplausibleLength(const SF_INFO& info, std::uintmax_t fileBytes) {
    if (info.samplerate <= 0 || info.channels <= 0 || info.frames < 0) return "its format is not one to play";
    double seconds = static_cast<double>(info.frames) / info.samplerate;
    if (seconds > AudioClip::MAX_SECONDS)
        return "it declares " + std::to_string(static_cast<long long>(seconds)) + " s, longer than the " +
               std::to_string(static_cast<int>(AudioClip::MAX_SECONDS)) + " s a clip may last";
    double samples = static_cast<double>(info.frames) * info.channels;
    if (samples > static_cast<double>(fileBytes) * AudioClip::MAX_SAMPLES_PER_BYTE)
        return "it declares " + std::to_string(info.frames) + " frames, more than its " + std::to_string(fileBytes) +
               " bytes can hold";
    return std::nullopt;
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

// A file's bytes, and the name its warnings give, until its samples are decoded from them.
struct AudioClip::Encoded {
    std::string bytes;
    std::string name;
};

AudioClip::AudioClip(int sampleRate, int channels, const std::vector<float>& samples)
    : sampleRate(sampleRate), channels(channels) {
    if (sampleRate <= 0 || channels <= 0 || samples.size() % static_cast<size_t>(channels) != 0) {
        throw std::invalid_argument("AudioClip: invalid sample format");
    }
    frameCount = static_cast<int>(samples.size() / static_cast<size_t>(channels));
    this->samples = std::make_unique_for_overwrite<std::int16_t[]>(samples.size());
    std::transform(samples.begin(), samples.end(), this->samples.get(), ToPcm);
}

std::int16_t AudioClip::ToPcm(float sample) {
    // NaN is silence; the clamp comes before the conversion, which would overflow otherwise.
    if (!(sample == sample)) return 0;
    return static_cast<std::int16_t>(std::lrint(std::clamp(sample * 32768.0f, -32768.0f, 32767.0f)));
}

AudioClip::AudioClip(int sampleRate, int channels, int frameCount, std::unique_ptr<Encoded> encoded)
    : sampleRate(sampleRate), channels(channels), frameCount(frameCount), encoded(std::move(encoded)) {}

AudioClip::~AudioClip() = default;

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
    std::error_code ec;
    if (std::filesystem::file_size(file, ec) > MAX_FILE_BYTES && !ec) {
        WarnUndecodable(file.string(),
                        "the file is larger than the " + std::to_string(MAX_FILE_BYTES >> 20) + " MiB a clip may have");
        return nullptr;
    }
    auto bytes = ReadWholeFile(file);
    if (!bytes) {
        WarnUndecodable(file.string(), bytes.Error());
        return nullptr;
    }
    auto clip = Open(std::move(*bytes), file.string());
    if (clip) clip->SetIdentity(file.stem().string(), file.stem().string());
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Decode(std::string_view bytes, const std::string& name) {
    auto clip = Open(std::string(bytes), name);
    if (clip) clip->DecodeOnce();
    return clip;
}

// Reads the header only: the format and the declared length, checked, and the sustain loop.
std::shared_ptr<AudioClip> AudioClip::Open(std::string bytes, const std::string& name) {
    MemoryFile memory{bytes};
    SF_VIRTUAL_IO io = MemoryFile::Io();
    SF_INFO info{};
    SNDFILE* sound = sf_open_virtual(&io, SFM_READ, &info, &memory);
    if (sound == nullptr) {
        WarnUndecodable(name, sf_strerror(nullptr));
        return nullptr;
    }
    std::optional<SustainLoop> loop = ForwardLoop(sound);
    sf_close(sound);
    if (auto problem = ImplausibleLength(info, bytes.size())) {
        WarnUndecodable(name, *problem);
        return nullptr;
    }
    auto encoded = std::make_unique<Encoded>(Encoded{std::move(bytes), name});
    std::shared_ptr<AudioClip> clip(
        new AudioClip(info.samplerate, info.channels, static_cast<int>(info.frames), std::move(encoded)));
    if (loop && !clip->SetSustain(*loop))
        Log::Warning("Audio clip \"" + name + "\" has a loop outside its frames; it is played without one");
    return clip;
}

namespace {

// Reads up to `frames` frames into `out`; the count read. Files of 16 bits or fewer are read
// as they are; others through a small float buffer, rounded and clamped to 16 bits.
sf_count_t ReadPcm16(SNDFILE* sound, const SF_INFO& info, std::int16_t* out, sf_count_t frames) {
    const int encoding = info.format & SF_FORMAT_SUBMASK;
    if (encoding == SF_FORMAT_PCM_16 || encoding == SF_FORMAT_PCM_S8 || encoding == SF_FORMAT_PCM_U8)
        return sf_readf_short(sound, out, frames);
    constexpr sf_count_t BUFFER_FRAMES = 4096;
    std::vector<float> buffer(static_cast<size_t>(BUFFER_FRAMES) * static_cast<size_t>(info.channels));
    sf_count_t read = 0;
    while (read < frames) {
        sf_count_t got = sf_readf_float(sound, buffer.data(), std::min(BUFFER_FRAMES, frames - read));
        if (got <= 0) break;
        std::transform(buffer.begin(), buffer.begin() + got * info.channels, out + read * info.channels,
                       AudioClip::ToPcm);
        read += got;
    }
    return read;
}

}  // namespace

// The buffer is not zeroed first: only the frames that a damaged file does not hold are.
void AudioClip::DecodeOnce() const {
    std::call_once(decoding, [this] {
        if (!encoded) return;
        const size_t total = static_cast<size_t>(frameCount) * static_cast<size_t>(channels);
        samples = std::make_unique_for_overwrite<std::int16_t[]>(total);
        MemoryFile memory{encoded->bytes};
        SF_VIRTUAL_IO io = MemoryFile::Io();
        SF_INFO info{};
        SNDFILE* sound = sf_open_virtual(&io, SFM_READ, &info, &memory);
        sf_count_t read = sound ? ReadPcm16(sound, info, samples.get(), frameCount) : 0;
        if (sound) sf_close(sound);
        std::fill(samples.get() + read * channels, samples.get() + total, std::int16_t{0});
        if (read != frameCount)
            decodeWarning = "Audio clip \"" + encoded->name + "\" ends after " + std::to_string(read) + " of its " +
                            std::to_string(frameCount) + " frames; the rest is silent";
        encoded.reset();
    });
}

std::span<const std::int16_t> AudioClip::Pcm() const {
    DecodeOnce();
    return {samples.get(), static_cast<size_t>(frameCount) * static_cast<size_t>(channels)};
}

std::vector<float> AudioClip::FloatSamples() const {
    std::span<const std::int16_t> pcm = Pcm();
    std::vector<float> out(pcm.size());
    std::transform(pcm.begin(), pcm.end(), out.begin(), ToFloat);
    return out;
}

std::string AudioClip::TakeDecodeWarning() const {
    DecodeOnce();
    return std::exchange(decodeWarning, std::string());
}

std::future<void> AudioClip::DecodeInBackground(std::vector<std::shared_ptr<const AudioClip>> clips) {
    return std::async(std::launch::async, [clips = std::move(clips)] {
        for (const auto& clip : clips) clip->DecodeOnce();
    });
}

void RegisterAudioClipLoader(ResourceStore& store) {
    store.RegisterLoader(
        std::string(AudioClip::ResourceKind), {".wav", ".flac", ".ogg", ".aif", ".aiff"},
        [](const std::filesystem::path& file) -> std::shared_ptr<Resource> { return AudioClip::Load(file); });
}

}  // namespace engine
