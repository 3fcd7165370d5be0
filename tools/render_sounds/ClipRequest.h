#pragma once
#include <filesystem>
#include <string>
#include <vector>

// One note sound to render: the clip name used by the notes, its pitch and its General MIDI
// program (0-based).
struct ClipRequest {
    std::string name;
    int midiNumber = 0;
    int program = 0;
};

// Reads the instrument document and returns one request per distinct audioClipName, sorted by
// name. Throws std::runtime_error with a readable message on a missing or malformed document,
// an unknown timbre prefix, or one clip name used with two different pitches.
std::vector<ClipRequest> ReadClipRequests(const std::filesystem::path& document);
