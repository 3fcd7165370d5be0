#pragma once

#include "app/fingering_art/InstrumentPicture.h"
#include "tools/main_scene/SceneNode.h"

#include <filesystem>
#include <string>
#include <vector>

// The instrument pictures of the main scene with their hole markers, built from the
// instrument SVGs themselves (the circles "hole-<n>", "hole-<n>a/b"), so that every marker
// lies exactly on its hole.
//
// Each picture object is the rectangle that the note display turns between its display
// modes (rectFlute); it starts in the Normal mode: turned by 183 degrees about its pivot at
// its bottom centre, which hangs the picture down from its parent's top edge. The art is
// drawn mouthpiece up, so it sits on a child turned by 180 degrees: Normal shows the
// instrument as drawn (mouthpiece up, tilted by 3 degrees), Rotated upside down. The hole
// markers are children of the art, turned so that they stand at 180 degrees in the world,
// and their pictures are turned back by 180 degrees inside them, so that a half marker
// keeps its covered half towards the foot and a double marker its large hole over the
// large hole in both modes.
class InstrumentViews {
public:
    // `height`: the pictures' height in canvas units.
    InstrumentViews(const std::filesystem::path& assets, double height);

    // One object per picture; the picture of `shownFlute` is active, the others not.
    std::vector<SceneNode> Pictures(const std::string& shownFlute) const;
    // OutputController's `instruments`: an entry per instrument, the objects under `parentPath`.
    Json Entries(const std::string& parentPath) const;
    std::string PicturePath(const std::string& fluteName, const std::string& parentPath) const;
    std::vector<std::string> HolePaths(const std::string& fluteName, const std::string& parentPath) const;

private:
    struct Picture {
        std::string objectName;  // "Soprano" for Instrument_Soprano.svg
        std::string sprite;      // resource path
        InstrumentPicture svg;
    };
    struct Instrument {
        std::string fluteName;
        size_t picture;
    };

    SceneNode PictureNode(const Picture& picture, bool active) const;
    SceneNode Marker(const InstrumentPicture::Hole& hole, const InstrumentPicture& svg) const;
    const Picture& PictureOf(const std::string& fluteName) const;

    double height;
    std::vector<Picture> pictures;
    std::vector<Instrument> instruments;
};
