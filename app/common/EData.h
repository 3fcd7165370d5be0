#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

// Whole-file byte storage: a file holds exactly the bytes given, with no header.
class EData {
public:
    // Creates the file at `path`, or empties it when it exists, and writes `bytes` to it.
    // Throws std::filesystem::filesystem_error when the file cannot be created or written.
    static void Save(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

    // Every byte of the existing file at `path`. Throws std::filesystem::filesystem_error
    // when the file is missing or cannot be read.
    static std::vector<std::uint8_t> Load(const std::filesystem::path& path);
};
