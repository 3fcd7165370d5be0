#include "engine/audio/AudioCapture.h"

namespace engine {

namespace {
AudioCapture* current = nullptr;
}

AudioCapture::AudioCapture() : previous(current) { current = this; }

AudioCapture::~AudioCapture() {
    if (current == this) current = previous;
}

AudioCapture* AudioCapture::Current() { return current; }

}  // namespace engine
