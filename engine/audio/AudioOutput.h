#pragma once
#include "engine/audio/Mixer.h"

namespace engine {

// Where the mixer's sound goes. A real device pulls from the mixer on its own clock; an output
// without a device mixes on the frame clock instead, so voices end on time either way.
class AudioOutput {
public:
    explicit AudioOutput(Mixer& mixer) : mixer(mixer) {}
    virtual ~AudioOutput() = default;

    // Called once per frame with the real time the frame took, in seconds.
    virtual void Advance(double seconds) = 0;
    // Whether a sound is playing (a window then keeps running frames).
    bool Playing() const { return mixer.AnyPlaying(); }

protected:
    Mixer& mixer;
};

}  // namespace engine
