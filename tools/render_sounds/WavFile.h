#pragma once
#include <filesystem>
#include <optional>
#include <span>

#include "engine/audio/AudioClip.h"

// Writes mono 16-bit PCM WAV through libsndfile, with the sustain loop as the forward loop of
// its "smpl" chunk; throws std::runtime_error on failure.
void WriteMonoWav16(const std::filesystem::path& file, int sampleRate, std::span<const float> samples,
                    std::optional<engine::SustainLoop> loop = std::nullopt);

// True when the file is a 16-bit PCM WAV.
bool IsPcm16Wav(const std::filesystem::path& file);
