#pragma once

#include "app/fingering_art/HoleMarkers.h"
#include "app/fingering_art/InstrumentPicture.h"

#include <filesystem>
#include <map>
#include <string>

// The art of the fingering diagrams, read from an asset folder: each instrument's picture
// (Sprites/Instruments, chosen per instrument by InstrumentPictures.json) with its hole layout,
// and the hole markers (Sprites/Markers). The fingering photos, the chart views and the printed
// chart all draw a fingering from here, so that they show it alike.
class InstrumentArt {
public:
    // Throws std::runtime_error when a document or a picture is missing or malformed.
    explicit InstrumentArt(const std::filesystem::path& assets);

    bool Has(const std::string& fluteName) const { return pictureNames.contains(fluteName); }
    // The picture's name ("Instrument_Soprano"); throws std::runtime_error for an unknown instrument.
    const std::string& PictureName(const std::string& fluteName) const;
    const InstrumentPicture& Picture(const std::string& fluteName) const;
    const HoleMarkers& Markers() const { return markers; }

    // One fingering on the instrument's picture, as an SVG document. Throws
    // std::invalid_argument when the fingering string is malformed or names a hole the picture
    // does not have.
    std::string FingeringSvg(const std::string& fluteName, const std::string& holesIndexes) const;

private:
    std::map<std::string, std::string> pictureNames;    // fluteName -> picture name
    std::map<std::string, InstrumentPicture> pictures;  // by picture name
    HoleMarkers markers;
};
