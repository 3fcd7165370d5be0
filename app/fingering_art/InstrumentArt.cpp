#include "app/fingering_art/InstrumentArt.h"

#include "app/fingering_art/FingeringPhoto.h"
#include "app/records/Fingering.h"
#include "engine/core/FileText.h"
#include "engine/scene/JsonText.h"

#include <stdexcept>

namespace {

std::string ReadText(const std::filesystem::path& file) {
    auto text = engine::ReadWholeFile(file);
    if (!text) throw std::runtime_error(text.Error());
    return std::move(*text);
}

// The fingering of a diagram; a fingering with any problem is refused, naming the first.
Fingering WellFormedFingering(const std::string& holesIndexes) {
    Fingering fingering = ParseFingering(holesIndexes);
    std::vector<std::string> problems = fingering.Problems();
    if (!problems.empty()) throw std::invalid_argument("fingering " + problems.front());
    return fingering;
}

}  // namespace

InstrumentArt::InstrumentArt(const std::filesystem::path& assets) : markers(assets / "Sprites/Markers") {
    const std::filesystem::path folder = assets / "Sprites/Instruments";
    auto list = engine::ParseJsonText(ReadText(folder / "InstrumentPictures.json"), "InstrumentPictures.json");
    if (!list) throw std::runtime_error(list.Error());
    for (const auto& entry : *list) {
        std::string picture = entry.at("picture").get<std::string>();
        pictureNames[entry.at("fluteName").get<std::string>()] = picture;
        if (!pictures.contains(picture))
            pictures.emplace(picture, InstrumentPicture(ReadText(folder / (picture + ".svg"))));
    }
}

const std::string& InstrumentArt::PictureName(const std::string& fluteName) const {
    auto found = pictureNames.find(fluteName);
    if (found == pictureNames.end())
        throw std::runtime_error("no instrument picture for \"" + fluteName + "\" in InstrumentPictures.json");
    return found->second;
}

const InstrumentPicture& InstrumentArt::Picture(const std::string& fluteName) const {
    return pictures.at(PictureName(fluteName));
}

std::string InstrumentArt::FingeringSvg(const std::string& fluteName, const std::string& holesIndexes) const {
    return FingeringPhoto::Svg(Picture(fluteName), markers, WellFormedFingering(holesIndexes));
}
