#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The 3D models of the instruments: one per instrument picture (the two sopranos share one),
// each with its body, its hands and a state per fingering of the instruments that use it.
namespace ModelSet {

struct Entry {
    std::string picture;                  // "Soprano"
    double length;                        // metres
    std::vector<std::string> fingerings;  // distinct, non-empty, in chart order
};

// The instrument's real length in metres, by its picture ("Soprano").
double LengthOf(const std::string& picture);
// What the assets ask for: the pictures of Sprites/Instruments/InstrumentPictures.json and the
// fingerings of Json/flutes_settings.json.
std::vector<Entry> Read(const std::filesystem::path& assets);
// Writes <out>/<picture>.glb for one entry.
void Write(const std::filesystem::path& assets, const Entry& entry, const std::filesystem::path& out);

}  // namespace ModelSet
