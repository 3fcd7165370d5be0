#include "tools/render_sounds/ClipRequest.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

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

nlohmann::json ReadJson(const std::filesystem::path& document) {
    std::ifstream in(document);
    if (!in) throw std::runtime_error("cannot open instrument document " + document.string());
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(document.string() + " is not valid JSON: " + e.what());
    }
}

}  // namespace

std::vector<ClipRequest> ReadClipRequests(const std::filesystem::path& document) {
    const nlohmann::json flutes = ReadJson(document);
    std::map<std::string, ClipRequest> byName;
    try {
        for (const auto& flute : flutes) {
            for (const auto& note : flute.at("notesList")) {
                const std::string name = note.at("audioClipName").get<std::string>();
                const int midi = ParseMidiNumber(name, note.at("midiNumber").get<std::string>());
                auto [it, added] = byName.try_emplace(name, ClipRequest{name, midi, ProgramForClip(name)});
                if (!added && it->second.midiNumber != midi) {
                    throw std::runtime_error("clip \"" + name + "\" is used with midiNumber " +
                                             std::to_string(it->second.midiNumber) + " and " + std::to_string(midi));
                }
            }
        }
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(document.string() + ": " + e.what());
    }
    std::vector<ClipRequest> requests;
    for (auto& [name, request] : byName) requests.push_back(request);
    return requests;
}
