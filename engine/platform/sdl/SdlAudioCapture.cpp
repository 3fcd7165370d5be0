#include "engine/platform/sdl/SdlAudioCapture.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {

SdlAudioCapture::SdlAudioCapture() { subsystemStarted = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0; }

SdlAudioCapture::~SdlAudioCapture() {
    Stop();
    if (subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioCapture::Start() {
    if (device != 0) return true;
    if (!subsystemStarted) return false;
    SDL_AudioSpec wanted{};
    wanted.freq = SAMPLE_RATE;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    wanted.callback = nullptr;  // queued: SDL_DequeueAudio on the main thread
    SDL_AudioSpec obtained{};
    device = SDL_OpenAudioDevice(nullptr, 1, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        Log::Warning(std::string("No microphone could be opened: ") + SDL_GetError());
        return false;
    }
    sampleRate = obtained.freq;
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void SdlAudioCapture::Stop() {
    if (device == 0) return;
    SDL_CloseAudioDevice(device);
    device = 0;
}

void SdlAudioCapture::Take(double, std::vector<float>& out) {
    if (device == 0) return;
    float buffer[2048];
    while (Uint32 bytes = SDL_DequeueAudio(device, buffer, sizeof(buffer)))
        out.insert(out.end(), buffer, buffer + bytes / sizeof(float));
}

}  // namespace engine
