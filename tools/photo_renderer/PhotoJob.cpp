#include "tools/photo_renderer/PhotoJob.h"

#include "app/fingering_art/InstrumentArt.h"
#include "app/records/Flute.h"
#include "app/records/RecordDocuments.h"
#include "engine/core/FileText.h"
#include "engine/scene/JsonText.h"
#include "tools/photo_renderer/SvgRaster.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <iostream>
#include <map>
#include <set>
#include <stdexcept>

namespace {

std::string ReadText(const std::filesystem::path& file) {
    auto text = engine::ReadWholeFile(file);
    if (!text) throw std::runtime_error(text.Error());
    return std::move(*text);
}

engine::Json ReadJson(const std::filesystem::path& file) {
    auto json = engine::ParseJsonText(ReadText(file), file.string());
    if (!json) throw std::runtime_error(json.Error());
    return std::move(*json);
}

std::vector<Flute> ReadFlutes(const std::filesystem::path& file) {
    auto flutes = ReadRecordFile<Flute>(file);
    if (!flutes) throw std::runtime_error(flutes.Error());
    return std::move(*flutes);
}

}  // namespace

PhotoJob::PhotoJob(std::filesystem::path assets, std::filesystem::path out, int photoHeight)
    : _assets(std::move(assets)), _out(std::move(out)), _photoHeight(photoHeight) {}

int PhotoJob::Run() const {
    InstrumentArt art(_assets);
    std::filesystem::create_directories(_out);

    std::set<std::string> written;
    for (const Flute& flute : ReadFlutes(_assets / "Json/flutes_settings.json")) {
        const InstrumentPicture& picture = art.Picture(flute.name);
        int width = static_cast<int>(std::lround(picture.Width() * _photoHeight / picture.Height()));
        for (const Note& note : flute.notes) {
            for (const NoteVariants& variant : note.noteVariants) {
                const std::string& photoName = variant.photoName;
                const std::string& holes = variant.holesIndexes;
                try {
                    SvgRaster(art.FingeringSvg(flute.name, holes), width, _photoHeight)
                        .SavePng(_out / (photoName + ".png"));
                } catch (const std::invalid_argument& error) {
                    throw std::runtime_error(photoName + " (\"" + holes + "\"): " + error.what());
                }
                if (!written.insert(photoName + ".png").second) {
                    std::cerr << "photo_renderer: warning: photo name " << photoName << " is used twice\n";
                }
            }
        }
    }
    for (const auto& entry : std::filesystem::directory_iterator(_out)) {
        if (entry.path().extension() == ".png" && !written.contains(entry.path().filename().string())) {
            std::filesystem::remove(entry.path());
        }
    }
    return static_cast<int>(written.size());
}

int PhotoJob::CheckPictures() const {
    InstrumentArt art(_assets);
    int faults = 0;
    auto fault = [&](const std::string& fluteName, const std::string& text) {
        std::cerr << fluteName << ": " << text << "\n";
        ++faults;
    };
    for (const auto& instrument : ReadJson(_assets / "Json/instrument_holes.json")) {
        std::string fluteName = instrument.at("fluteName").get<std::string>();
        if (!art.Has(fluteName)) {
            fault(fluteName, "no instrument picture in InstrumentPictures.json");
            continue;
        }
        const std::string& pictureName = art.PictureName(fluteName);
        const InstrumentPicture& picture = art.Picture(fluteName);
        int holeCount = instrument.at("holeCount").get<int>();
        int thumbHole = instrument.at("thumbHole").get<int>();
        std::set<int> doubles = instrument.at("doubleHoles").get<std::set<int>>();
        if (static_cast<int>(picture.Holes().size()) != holeCount) {
            fault(fluteName, pictureName + " shows " + std::to_string(picture.Holes().size()) + " holes, expected " +
                                 std::to_string(holeCount));
        }
        for (std::size_t i = 0; i < picture.Holes().size(); ++i) {
            const InstrumentPicture::Hole& hole = picture.Holes()[i];
            if (hole.number != static_cast<int>(i)) {
                fault(fluteName, "hole numbers of " + pictureName + " are not 0, 1, 2 ...");
                break;
            }
            if (hole.isThumb != (hole.number == thumbHole)) {
                fault(fluteName,
                      "hole " + std::to_string(hole.number) + " of " + pictureName +
                          (hole.isThumb ? " is drawn as the thumb hole" : " is not drawn as the thumb hole"));
            }
            if (hole.isDouble != doubles.contains(hole.number)) {
                fault(fluteName, "hole " + std::to_string(hole.number) + " of " + pictureName +
                                     (hole.isDouble ? " is drawn double" : " is not drawn double"));
            }
            // The double-hole marker only fits when the two holes keep the marker's proportions.
            double scale = hole.main.r / HoleMarkers::DOUBLE_LARGE_RADIUS;
            if (hole.isDouble &&
                (std::abs(hole.small.r - HoleMarkers::DOUBLE_SMALL_RADIUS * scale) > 0.05 ||
                 std::abs(hole.small.x - hole.main.x -
                          (HoleMarkers::DOUBLE_SMALL_X - HoleMarkers::DOUBLE_LARGE_X) * scale) > 0.05 ||
                 std::abs(hole.small.y - hole.main.y) > 0.05)) {
                fault(fluteName, "double hole " + std::to_string(hole.number) + " of " + pictureName +
                                     " does not match the double-hole marker");
            }
        }
    }
    return faults;
}
