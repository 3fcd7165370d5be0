#pragma once
#include <functional>

// Calls that the SDKs make on a later frame of the app's thread, the way a platform SDK
// delivers its answers (an initialization that completes, an ad that loads, consent
// information that arrives). A persistent scene object, made on first use, runs them at its
// frame; a call made while they run waits for the next frame.
namespace LaterFrames {

// Runs `call` `frames` frames from now (at least one).
void Call(std::function<void()> call, int frames = 1);
// Runs `call` at the first frame once `seconds` of the app's unscaled time have passed.
void CallAfter(double seconds, std::function<void()> call);

}  // namespace LaterFrames
