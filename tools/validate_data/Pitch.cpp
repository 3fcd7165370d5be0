#include "tools/validate_data/Pitch.h"

#include <array>
#include <charconv>
#include <cstdint>

namespace validate_data {

namespace {

constexpr std::array<std::string_view, 12> kPitchClasses = {"C",  "C#", "D",  "D#", "E",  "F",
                                                            "F#", "G",  "G#", "A",  "A#", "B"};

}  // namespace

std::optional<int> ParseDecimal(std::string_view text) {
    if (text.empty() || text.size() > 10) return std::nullopt;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    if (value > INT32_MAX) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<int> MidiOfNoteName(std::string_view name) {
    // Downwards, so that "C#" is tried before "C".
    for (int pitchClass = 11; pitchClass >= 0; --pitchClass) {
        std::string_view letters = kPitchClasses[pitchClass];
        if (!name.starts_with(letters)) continue;
        std::string_view octaveText = name.substr(letters.size());
        bool negative = octaveText.starts_with('-');
        std::optional<int> octave = ParseDecimal(negative ? octaveText.substr(1) : octaveText);
        if (!octave || *octave > 9 || (octaveText.size() > 1 && octaveText[negative ? 1 : 0] == '0')) {
            return std::nullopt;
        }
        int midi = ((negative ? -*octave : *octave) + 1) * 12 + pitchClass;
        if (midi < 0 || midi > 127) return std::nullopt;
        return midi;
    }
    return std::nullopt;
}

std::string NoteNameOfMidi(int midi) { return std::string(kPitchClasses[midi % 12]) + std::to_string(midi / 12 - 1); }

}  // namespace validate_data
