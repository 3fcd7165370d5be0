#include "engine/platform/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <span>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/TimingMarks.h"

namespace engine {

SdlAudioDevice::SdlAudioDevice(Mixer& mixer, int bufferFrames)
    : AudioOutput(mixer), silent(mixer, 0.0), bufferFrames(bufferFrames) {
    subsystemStarted = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (subsystemStarted) {
        SDL_AudioSpec wanted{};
        wanted.freq = mixer.SampleRate();
        wanted.format = AUDIO_F32SYS;
        wanted.channels = static_cast<Uint8>(mixer.Channels());
        wanted.samples = static_cast<Uint16>(bufferFrames);
        wanted.callback = &SdlAudioDevice::Pull;
        wanted.userdata = this;
        // No changes allowed: SDL converts the mixer's format to whatever the hardware wants.
        SDL_AudioSpec obtained{};
        device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    }
    if (device == 0) {
        Log::Warning(std::string("No audio device could be opened, sound is muted: ") + SDL_GetError());
        return;
    }
    // The device rests while nothing plays, so that a still app wakes no audio thread; a
    // voice that starts wakes it at once.
    paused = true;
    SDL_PauseAudioDevice(device, 1);
    mixer.SetPlayListener([this] { SetPaused(false); });
}

void SdlAudioDevice::SetPaused(bool value) {
    if (device == 0 || paused == value) return;
    paused = value;
    SDL_PauseAudioDevice(device, value ? 1 : 0);
}

SdlAudioDevice::~SdlAudioDevice() {
    mixer.SetPlayListener(nullptr);
    if (device != 0) SDL_CloseAudioDevice(device);
    if (subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Advance(double seconds) {
    if (TimingMarks::Enabled()) MarkSoundStart();
    if (device == 0)
        silent.Advance(seconds);
    else if (!Playing())
        SetPaused(true);
}

// Runs on SDL's audio thread: the mixer's lock is the only shared state.
void SdlAudioDevice::Pull(void* userdata, uint8_t* stream, int length) {
    auto* self = static_cast<SdlAudioDevice*>(userdata);
    std::span<float> buffer(reinterpret_cast<float*>(stream), static_cast<size_t>(length) / sizeof(float));
    self->mixer.Mix(buffer);
    if (TimingMarks::Enabled()) self->NoteSoundStart(buffer);
}

void SdlAudioDevice::NoteSoundStart(std::span<const float> buffer) {
    bool sounds = std::any_of(buffer.begin(), buffer.end(), [](float sample) { return sample != 0.0f; });
    if (sounds && !lastBufferSounded) soundStartedAt.store(std::chrono::steady_clock::now().time_since_epoch().count());
    lastBufferSounded = sounds;
}

void SdlAudioDevice::MarkSoundStart() {
    int64_t ticks = soundStartedAt.exchange(0);
    if (ticks != 0)
        TimingMarks::MarkAt(std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(ticks)), "sound");
}

}  // namespace engine
