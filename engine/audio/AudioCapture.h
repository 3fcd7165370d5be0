#pragma once
#include <vector>

#include "engine/core/ScopedCurrent.h"

namespace engine {

// Sound coming in: a microphone, or a file heard in its place. Mono float samples in [-1, 1]
// at the capture's own rate, taken on the main thread. Nothing is kept beyond what has not
// been taken yet, and nothing is written anywhere.
//
// The newest capture is the current one (see ScopedCurrent), which the app listens through;
// each kind holds its ScopedCurrent<AudioCapture> as its last member.
class AudioCapture {
public:
    AudioCapture() = default;
    virtual ~AudioCapture() = default;
    AudioCapture(const AudioCapture&) = delete;
    AudioCapture& operator=(const AudioCapture&) = delete;

    static AudioCapture* Current() { return ScopedCurrent<AudioCapture>::Get(); }

    virtual int SampleRate() const = 0;
    // Starts taking sound (a microphone asks the system for the device only now); false when
    // no sound can be had, which the listener then says.
    virtual bool Start() = 0;
    // Stops and lets the device go; samples not taken yet are dropped.
    virtual void Stop() = 0;
    virtual bool Capturing() const = 0;
    // Whether the sound is meant to be heard as soon as the app can listen: a file given in
    // the microphone's place is; a microphone waits until the user asks.
    virtual bool HeardAtStart() const { return false; }
    // Appends what came in since the last call to `out`; `seconds` is the frame's time, by
    // which a capture without a device of its own (a file) moves on.
    virtual void Take(double seconds, std::vector<float>& out) = 0;
};

}  // namespace engine
