#pragma once
#include <filesystem>
#include <span>

// Writes mono 16-bit PCM WAV through libsndfile; throws std::runtime_error on failure.
void WriteMonoWav16(const std::filesystem::path& file, int sampleRate, std::span<const float> samples);

// True when the file is a 16-bit PCM WAV.
bool IsPcm16Wav(const std::filesystem::path& file);
