#include "tools/render_sounds/ClipRequest.h"

#include <map>
#include <stdexcept>

#include "app/records/Flute.h"
#include "app/records/RecordDocuments.h"

namespace {

// General MIDI programs, 0-based. Tin whistles get "Piccolo" (72), the nearest bright fipple-like
// timbre in their register: TimGM6mb's own "Whistle" (78) sounds nine semitones flat, clicks at
// every pass of its sample loop and is silent above MIDI note 79.
constexpr int GM_RECORDER = 74;
constexpr int GM_PICCOLO = 72;

int ProgramForClip(const std::string& clipName) {
    if (clipName.starts_with("Recorder_")) return GM_RECORDER;
    if (clipName.starts_with("Whistle_")) return GM_PICCOLO;
    throw std::runtime_error("clip \"" + clipName + "\" has no known timbre (expected Recorder_ or Whistle_)");
}

int ParseMidiNumber(const std::string& clipName, const std::string& text) {
    size_t used = 0;
    int value = -1;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size() || value < 0 || value > 127) {
        throw std::runtime_error("clip \"" + clipName + "\" has midiNumber \"" + text + "\", not a MIDI note");
    }
    return value;
}

std::vector<Flute> ReadFlutes(const std::filesystem::path& document) {
    auto flutes = ReadRecordFile<Flute>(document);
    if (!flutes) throw std::runtime_error("instrument document: " + flutes.Error());
    return std::move(*flutes);
}

}  // namespace

std::vector<ClipRequest> ReadClipRequests(const std::filesystem::path& document) {
    std::map<std::string, ClipRequest> byName;
    for (const Flute& flute : ReadFlutes(document)) {
        for (const Note& note : flute.notes) {
            const std::string& name = note.audioClipName;
            const int midi = ParseMidiNumber(name, note.midiNumber);
            auto [it, added] = byName.try_emplace(name, ClipRequest{name, midi, ProgramForClip(name)});
            if (!added && it->second.midiNumber != midi) {
                throw std::runtime_error("clip \"" + name + "\" is used with midiNumber " +
                                         std::to_string(it->second.midiNumber) + " and " + std::to_string(midi));
            }
        }
    }
    std::vector<ClipRequest> requests;
    for (auto& [name, request] : byName) requests.push_back(request);
    return requests;
}
