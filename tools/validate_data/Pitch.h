#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace validate_data {

// Note identifiers name the pitch with sharps only and MIDI 60 = "C4": "C4", "C#4", "D4" ...

// The MIDI number of a note identifier, or nothing when the text is not one.
std::optional<int> MidiOfNoteName(std::string_view name);

// The note identifier of a MIDI number (0..127).
std::string NoteNameOfMidi(int midi);

// A non-negative decimal integer written with digits only and fitting 32 bits, or nothing.
std::optional<int> ParseDecimal(std::string_view text);

}  // namespace validate_data
