#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

// One clip frame as heard on one output channel: channels match one to one, a mono clip feeds
// every output channel, anything else is averaged.
float ChannelSample(const AudioClip& clip, int frame, int outChannel, int outChannels) {
    const int clipChannels = clip.Channels();
    const std::int16_t* samples = clip.Pcm().data() + static_cast<size_t>(frame) * clipChannels;
    if (clipChannels == outChannels) return AudioClip::ToFloat(samples[outChannel]);
    if (clipChannels == 1) return AudioClip::ToFloat(samples[0]);
    float sum = 0.0f;
    for (int c = 0; c < clipChannels; ++c) sum += AudioClip::ToFloat(samples[c]);
    return sum / static_cast<float>(clipChannels);
}

}  // namespace

Mixer::Mixer(int sampleRate, int channels) : sampleRate(sampleRate), channels(channels) {
    if (sampleRate <= 0 || channels <= 0) throw std::invalid_argument("Mixer: invalid output format");
}

VoiceId Mixer::CreateVoice() {
    std::lock_guard lock(mutex);
    auto free = std::find_if(voices.begin(), voices.end(), [](const Voice& v) { return !v.alive; });
    if (free == voices.end()) free = voices.insert(voices.end(), Voice{});
    uint32_t generation = free->generation + 1;
    *free = Voice{};
    free->alive = true;
    free->generation = generation;
    return VoiceId{static_cast<uint32_t>(free - voices.begin()), generation};
}

void Mixer::DestroyVoice(VoiceId id) {
    std::lock_guard lock(mutex);
    if (Voice* voice = Find(id)) {
        voice->clip.reset();
        voice->playing = false;
        voice->alive = false;
    }
}

void Mixer::SetClip(VoiceId id, std::shared_ptr<const AudioClip> clip) {
    std::lock_guard lock(mutex);
    Voice* voice = Find(id);
    if (voice == nullptr || voice->clip == clip) return;
    voice->clip = std::move(clip);
    voice->playing = false;
    voice->position = 0.0;
}

void Mixer::SetLoop(VoiceId id, bool loop) {
    std::lock_guard lock(mutex);
    if (Voice* voice = Find(id)) voice->loop = loop;
}

void Mixer::SetVolume(VoiceId id, float volume) {
    std::lock_guard lock(mutex);
    if (Voice* voice = Find(id)) voice->volume = std::clamp(volume, 0.0f, 1.0f);
}

void Mixer::SetMute(VoiceId id, bool mute) {
    std::lock_guard lock(mutex);
    if (Voice* voice = Find(id)) voice->mute = mute;
}

void Mixer::SetHeld(VoiceId id, bool held) {
    std::lock_guard lock(mutex);
    if (Voice* voice = Find(id)) voice->held = held;
}

bool Mixer::IsHeld(VoiceId id) const {
    std::lock_guard lock(mutex);
    const Voice* voice = Find(id);
    return voice != nullptr && voice->held;
}

void Mixer::Play(VoiceId id) {
    {
        std::lock_guard lock(mutex);
        Voice* voice = Find(id);
        if (voice == nullptr || voice->clip == nullptr) return;
        voice->position = 0.0;
        voice->playing = voice->clip->FrameCount() > 0;
        if (!voice->playing) return;
    }
    if (playListener) playListener();
}

bool Mixer::AnyPlaying() const {
    std::lock_guard lock(mutex);
    return std::any_of(voices.begin(), voices.end(), [](const Voice& v) { return v.alive && v.playing; });
}

void Mixer::Stop(VoiceId id) {
    std::lock_guard lock(mutex);
    if (Voice* voice = Find(id)) {
        voice->playing = false;
        voice->position = 0.0;
    }
}

bool Mixer::IsPlaying(VoiceId id) const {
    std::lock_guard lock(mutex);
    const Voice* voice = Find(id);
    return voice != nullptr && voice->playing;
}

double Mixer::Position(VoiceId id) const {
    std::lock_guard lock(mutex);
    const Voice* voice = Find(id);
    if (voice == nullptr || voice->clip == nullptr) return 0.0;
    return voice->position / voice->clip->SampleRate();
}

void Mixer::Mix(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    std::span<float> frames = out.first(out.size() - out.size() % static_cast<size_t>(channels));
    {
        std::lock_guard lock(mutex);
        for (Voice& voice : voices) {
            if (voice.playing) MixVoice(voice, frames);
        }
    }
    float peak = 0.0f;
    for (float& sample : frames) {
        sample = std::clamp(sample, -1.0f, 1.0f);
        peak = std::max(peak, std::abs(sample));
    }
    lastPeak.store(peak, std::memory_order_relaxed);
}

void Mixer::SetPitchRatio(double ratio) {
    std::lock_guard lock(mutex);
    pitchRatio = std::clamp(ratio, 0.5, 2.0);
}

double Mixer::PitchRatio() const {
    std::lock_guard lock(mutex);
    return pitchRatio;
}

Mixer::Voice* Mixer::Find(VoiceId id) { return const_cast<Voice*>(static_cast<const Mixer*>(this)->Find(id)); }

const Mixer::Voice* Mixer::Find(VoiceId id) const {
    if (id.IsNull() || id.slot >= voices.size()) return nullptr;
    const Voice& voice = voices[id.slot];
    return voice.alive && voice.generation == id.generation ? &voice : nullptr;
}

// Adds the voice into `out` and moves its play position on; the clip is read at its own rate
// times the pitch ratio, with linear interpolation when that differs from the output rate.
void Mixer::MixVoice(Voice& voice, std::span<float> out) const {
    const int frameCount = voice.clip->FrameCount();
    const std::optional<SustainLoop>& sustain = voice.clip->Sustain();
    const double step = static_cast<double>(voice.clip->SampleRate()) / sampleRate * pitchRatio;
    const float gain = voice.mute ? 0.0f : voice.volume;
    const size_t outFrames = out.size() / static_cast<size_t>(channels);
    for (size_t frame = 0; frame < outFrames && voice.playing; ++frame) {
        if (gain > 0.0f) {
            for (int c = 0; c < channels; ++c) out[frame * channels + c] += gain * ClipSample(voice, frameCount, c);
        }
        const double before = voice.position;
        voice.position += step;
        if (voice.held && sustain && before < sustain->end && voice.position >= sustain->end) {
            voice.position -= sustain->Frames();
            continue;
        }
        if (voice.position < frameCount) continue;
        if (voice.loop) {
            voice.position = std::fmod(voice.position, static_cast<double>(frameCount));
        } else {
            voice.playing = false;
            voice.position = 0.0;
        }
    }
}

std::optional<int> Mixer::NextFrame(const Voice& voice, int frame, int frameCount) {
    const std::optional<SustainLoop>& sustain = voice.clip->Sustain();
    if (voice.held && sustain && frame + 1 == sustain->end) return sustain->start;
    if (frame + 1 < frameCount) return frame + 1;
    if (voice.loop) return 0;
    return std::nullopt;
}

float Mixer::ClipSample(const Voice& voice, int frameCount, int outChannel) const {
    const int first = static_cast<int>(voice.position);
    const float fraction = static_cast<float>(voice.position - first);
    const float a = ChannelSample(*voice.clip, first, outChannel, channels);
    if (fraction == 0.0f) return a;
    const float b =
        ChannelSample(*voice.clip, NextFrame(voice, first, frameCount).value_or(first), outChannel, channels);
    return a + (b - a) * fraction;
}

}  // namespace engine
