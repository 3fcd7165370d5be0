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
    available = Open();
    if (available) mixer.SetPlayListener([this] { OnPlay(); });
}

SdlAudioDevice::~SdlAudioDevice() {
    mixer.SetPlayListener(nullptr);
    Close();
    if (subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::Open() {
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
        return false;
    }
    // SDL opens a device paused; it stays so until a voice plays. The disk driver (a capture of
    // the sound) stays open: opening it again would start its file anew.
    const char* driver = SDL_GetCurrentAudioDriver();
    closesWhenSilent = !(driver && std::string_view(driver) == "disk");
    paused = true;
    silentSeconds = 0;
    return true;
}

void SdlAudioDevice::Close() {
    if (device == 0) return;
    SDL_CloseAudioDevice(device);  // waits for the audio thread to end
    device = 0;
    lastBufferSounded = false;
}

void SdlAudioDevice::SetPaused(bool value) {
    if (device == 0 || paused == value) return;
    paused = value;
    SDL_PauseAudioDevice(device, value ? 1 : 0);
}

// A voice started: the device plays it from its next buffer, opened again after a silence.
void SdlAudioDevice::OnPlay() {
    if (!available) return;
    silentSeconds = 0;
    if (device == 0) available = Open();
    SetPaused(false);
}

void SdlAudioDevice::Advance(double seconds) {
    if (TimingMarks::Enabled()) MarkSoundStart();
    if (!available) {
        silent.Advance(seconds);
        return;
    }
    if (Playing()) {
        silentSeconds = 0;
        return;
    }
    SetPaused(true);
    silentSeconds += seconds;
    if (silentSeconds >= CLOSE_AFTER_SILENCE_SECONDS && closesWhenSilent) Close();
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
