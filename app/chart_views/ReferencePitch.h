#pragma once

#include <array>

// The tuning of the sounds and of the listener: A = 440 Hz (the default, the pitch the clips
// are made at), 442, or 415 (baroque pitch). The choice is kept in the preferences and applied
// to the mixer, whose resampler then plays every clip that much higher or lower.
namespace ReferencePitch {

inline constexpr const char* PREFERENCE_KEY = "REFERENCE_PITCH";
inline constexpr std::array<int, 3> CHOICES = {440, 442, 415};
inline constexpr int CLIPS_HZ = 440;

// The stored choice; 440 when none is stored or the stored one is not a choice.
int Stored();
// Stores the choice, saves the preferences and applies it; a value that is not a choice is ignored.
void Choose(int hz);
// Tunes the current mixer to A = `hz`.
void Apply(int hz);

}  // namespace ReferencePitch
