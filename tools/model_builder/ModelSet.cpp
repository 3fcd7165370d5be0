#include "tools/model_builder/ModelSet.h"

#include "app/records/Fingering.h"
#include "app/records/Flute.h"
#include "app/records/RecordDocuments.h"
#include "engine/core/FileText.h"
#include "tools/model_builder/GlbWriter.h"
#include "tools/model_builder/HandModel.h"
#include "tools/model_builder/InstrumentModel.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <stdexcept>

namespace ModelSet {
namespace {

std::string ReadText(const std::filesystem::path& file) {
    auto text = engine::ReadWholeFile(file);
    if (!text) throw std::runtime_error(text.Error());
    return *text;
}

}  // namespace

double LengthOf(const std::string& picture) {
    static const std::map<std::string, double> lengths{
        {"Soprano", 0.32}, {"Alto", 0.46}, {"Tenor", 0.62}, {"TinWhistle", 0.30}};
    auto it = lengths.find(picture);
    return it == lengths.end() ? 0.32 : it->second;
}

std::vector<Entry> Read(const std::filesystem::path& assets) {
    auto flutes = ReadRecordFile<Flute>(assets / "Json/flutes_settings.json");
    if (!flutes) throw std::runtime_error(flutes.Error());
    auto pictures = nlohmann::json::parse(ReadText(assets / "Sprites/Instruments/InstrumentPictures.json"));
    std::vector<Entry> entries;
    for (const auto& p : pictures) {
        std::string picture = p.at("picture").get<std::string>().substr(std::string("Instrument_").size());
        auto entry = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.picture == picture; });
        if (entry == entries.end()) entry = entries.insert(entries.end(), Entry{picture, LengthOf(picture), {}});
        for (const Flute& f : *flutes) {
            if (f.name != p.at("fluteName").get<std::string>()) continue;
            for (const Note& n : f.notes)
                for (const NoteVariants& v : n.noteVariants)
                    if (!v.holesIndexes.empty() && std::find(entry->fingerings.begin(), entry->fingerings.end(),
                                                             v.holesIndexes) == entry->fingerings.end())
                        entry->fingerings.push_back(v.holesIndexes);
        }
    }
    return entries;
}

void Write(const std::filesystem::path& assets, const Entry& entry, const std::filesystem::path& out) {
    InstrumentModel instrument(ReadText(assets / ("Sprites/Instruments/Instrument_" + entry.picture + ".svg")),
                               entry.length);
    HandModel hands(instrument);
    GlbWriter writer;
    writer.SetSkeleton(hands.Skeleton());
    writer.AddMesh(instrument.Body(), false);
    writer.AddMesh(hands.Mesh(), true);
    for (const HoleSite& hole : instrument.Holes())
        for (bool half : {false, true}) {
            engine::Mesh marker = instrument.Marker(hole, half);
            marker.name = "Marker" + std::to_string(hole.number) + (half ? "Half" : "Closed");
            writer.AddMesh(marker, false);
        }
    std::vector<HandModel::Cover> open(instrument.Holes().size(), HandModel::Cover::Open);
    writer.AddClip(hands.Clip("None", open));
    for (const std::string& f : entry.fingerings) {
        Fingering parsed = ParseFingering(f);
        std::vector<HandModel::Cover> covers = open;
        for (size_t h = 0; h < covers.size(); ++h) {
            auto state = parsed.StateOf(static_cast<int>(h));
            covers[h] = state == Fingering::State::Closed       ? HandModel::Cover::Closed
                        : state == Fingering::State::HalfClosed ? HandModel::Cover::Half
                                                                : HandModel::Cover::Open;
        }
        writer.AddClip(hands.Clip(f, covers));
    }
    writer.Write(out / (entry.picture + ".glb"));
}

}  // namespace ModelSet
