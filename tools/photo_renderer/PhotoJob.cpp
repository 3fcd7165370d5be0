#include "tools/photo_renderer/PhotoJob.h"

#include "app/fingering_art/InstrumentArt.h"
#include "app/records/Flute.h"
#include "app/records/RecordDocuments.h"
#include "engine/core/FileText.h"
#include "engine/scene/JsonText.h"
#include "tools/photo_renderer/InstrumentPhotos.h"
#include "tools/photo_renderer/SvgRaster.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <future>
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

PhotoJob::PhotoJob(std::filesystem::path assets, std::filesystem::path models, std::filesystem::path out,
                   int photoHeight)
    : _assets(std::move(assets)), _models(std::move(models)), _out(std::move(out)), _photoHeight(photoHeight) {}

int PhotoJob::Run() const {
    InstrumentArt art(_assets);
    std::filesystem::create_directories(_out);

    // The photos each instrument picture draws (photo name, fingering string), by picture name.
    struct Photos {
        const InstrumentPicture* picture = nullptr;
        std::vector<std::pair<std::string, std::string>> fingerings;
    };
    std::map<std::string, Photos> wanted;
    std::set<std::string> written;
    for (const Flute& flute : ReadFlutes(_assets / "Json/flutes_settings.json")) {
        Photos& photos = wanted[art.PictureName(flute.name)];
        photos.picture = &art.Picture(flute.name);
        for (const Note& note : flute.notes) {
            for (const NoteVariants& variant : note.noteVariants) {
                photos.fingerings.emplace_back(variant.photoName, variant.holesIndexes);
                if (!written.insert(variant.photoName + ".png").second) {
                    std::cerr << "photo_renderer: warning: photo name " << variant.photoName << " is used twice\n";
                }
            }
        }
    }
    // One task per picture, each with its own model and rasterizer: the photos are the same
    // bytes whatever runs beside them. A fingering that two instruments of a picture share (the
    // two sopranos) is drawn once.
    std::vector<std::future<void>> tasks;
    for (const auto& [pictureName, photos] : wanted) {
        tasks.push_back(std::async(std::launch::async, [&, &pictureName = pictureName, &photos = photos] {
            int width =
                static_cast<int>(std::lround(photos.picture->Width() * _photoHeight / photos.picture->Height()));
            InstrumentPhotos instrument(_assets, _models, pictureName, art.Markers(), width, _photoHeight);
            std::map<std::string, std::vector<std::uint8_t>> drawn;
            for (const auto& [photoName, holes] : photos.fingerings) {
                auto it = drawn.find(holes);
                if (it == drawn.end()) {
                    try {
                        it = drawn.emplace(holes, instrument.Photo().Render(holes)).first;
                    } catch (const std::invalid_argument& error) {
                        throw std::runtime_error(photoName + " (\"" + holes + "\"): " + error.what());
                    }
                }
                SvgRaster::SavePng(it->second, width, _photoHeight, _out / (photoName + ".png"));
            }
        }));
    }
    for (auto& task : tasks) task.get();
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
