#include "tools/main_scene/InstrumentViews.h"

#include "app/fingering_art/HoleMarkers.h"
#include "engine/core/FileText.h"

#include <stdexcept>

namespace {

// The display-mode angles of the Normal mode (the scene's starting placement).
constexpr double PICTURE_ANGLE = 183.0;
constexpr double MARKER_WORLD_ANGLE = 180.0;
constexpr double ART_ANGLE = 180.0;

std::string ReadFile(const std::filesystem::path& path) {
    auto text = engine::ReadWholeFile(path);
    if (!text) throw std::runtime_error(text.Error());
    return std::move(*text);
}

// A marker picture filling its marker, turned back so that it stands as drawn on the art.
SceneNode MarkerPicture(const std::string& name, const std::string& sprite) {
    SceneNode node(name);
    node.Rect(Placement::Fill().Turned(180)).Component(Components::Image("Sprites/Markers/" + sprite));
    return node;
}

}  // namespace

InstrumentViews::InstrumentViews(const std::filesystem::path& assets, double height) : height(height) {
    std::filesystem::path folder = assets / "Sprites/Instruments";
    Json map = Json::parse(ReadFile(folder / "InstrumentPictures.json"));
    for (const Json& entry : map) {
        std::string file = entry.at("picture").get<std::string>();
        size_t index = 0;
        while (index < pictures.size() && pictures[index].sprite != "Sprites/Instruments/" + file) ++index;
        if (index == pictures.size()) {
            std::string name = file.starts_with("Instrument_") ? file.substr(11) : file;
            pictures.push_back(
                {name, "Sprites/Instruments/" + file, InstrumentPicture(ReadFile(folder / (file + ".svg")))});
        }
        instruments.push_back({entry.at("fluteName").get<std::string>(), index});
    }
}

const InstrumentViews::Picture& InstrumentViews::PictureOf(const std::string& fluteName) const {
    for (const Instrument& i : instruments)
        if (i.fluteName == fluteName) return pictures[i.picture];
    throw std::runtime_error("no instrument picture for " + fluteName);
}

std::vector<SceneNode> InstrumentViews::Pictures(const std::string& shownFlute) const {
    const Picture& shown = PictureOf(shownFlute);
    std::vector<SceneNode> nodes;
    for (const Picture& p : pictures) nodes.push_back(PictureNode(p, &p == &shown));
    return nodes;
}

SceneNode InstrumentViews::PictureNode(const Picture& picture, bool active) const {
    const double scale = height / picture.svg.Height();
    Placement rect{{0.5, 1}, {0.5, 1}, {0.5, 0}, {0, 0}, {picture.svg.Width() * scale, height}, PICTURE_ANGLE};
    SceneNode art("Art");
    art.Rect(Placement::Fill().Turned(ART_ANGLE)).Component(Components::Image(picture.sprite));
    for (const InstrumentPicture::Hole& hole : picture.svg.Holes()) art.Child(Marker(hole, picture.svg));
    SceneNode node(picture.objectName);
    if (!active) node.Inactive();
    node.Rect(rect).Child(std::move(art));
    return node;
}

SceneNode InstrumentViews::Marker(const InstrumentPicture::Hole& hole, const InstrumentPicture& svg) const {
    const double scale = height / svg.Height();
    // Marker geometry of the art: a single marker is a square around the hole, a double
    // marker a box whose large hole lies on the large hole of the pair (docs/art.md).
    double centreX = hole.main.x, width = 0, boxHeight = 0;
    if (hole.isDouble) {
        double k = hole.main.r / HoleMarkers::DOUBLE_LARGE_RADIUS;
        width = HoleMarkers::DOUBLE_WIDTH * k;
        boxHeight = HoleMarkers::DOUBLE_HEIGHT * k;
        centreX = hole.main.x - HoleMarkers::DOUBLE_LARGE_X * k + width / 2;
    } else {
        width = boxHeight = HoleMarkers::SINGLE_SIZE / HoleMarkers::SINGLE_HOLE_RADIUS * hole.main.r;
    }
    V2 anchor{centreX / svg.Width(), 1.0 - hole.main.y / svg.Height()};
    // Turned so that the world angle is the Normal mode's, under the picture and the art.
    double angle = MARKER_WORLD_ANGLE - PICTURE_ANGLE - ART_ANGLE + 360.0;
    Placement rect{anchor, anchor, {0.5, 0.5}, {0, 0}, {width * scale, boxHeight * scale}, angle};

    auto sprite = [&](Fingering::State state) { return "Sprites/Markers/" + HoleMarkers::PictureName(hole, state); };
    SceneNode cover("Cover");
    cover.Inactive()
        .Rect(Placement::Fill().Turned(180))
        .Child(SceneNode("Half")
                   .Inactive()
                   .Rect(Placement::Fill())
                   .Component(Components::Image(sprite(Fingering::State::HalfClosed))))
        .Child(
            SceneNode("Full").Rect(Placement::Fill()).Component(Components::Image(sprite(Fingering::State::Closed))));
    SceneNode marker("Hole" + std::to_string(hole.number));
    marker.Rect(rect)
        .Child(MarkerPicture("Open", HoleMarkers::PictureName(hole, Fingering::State::Open)))
        .Child(std::move(cover));
    return marker;
}

std::string InstrumentViews::PicturePath(const std::string& fluteName, const std::string& parentPath) const {
    return parentPath + "/" + PictureOf(fluteName).objectName;
}

std::vector<std::string> InstrumentViews::HolePaths(const std::string& fluteName, const std::string& parentPath) const {
    const Picture& p = PictureOf(fluteName);
    std::vector<std::string> paths;
    for (const InstrumentPicture::Hole& hole : p.svg.Holes())
        paths.push_back(parentPath + "/" + p.objectName + "/Art/Hole" + std::to_string(hole.number));
    return paths;
}

Json InstrumentViews::Entries(const std::string& parentPath) const {
    Json list = Json::array();
    for (const Instrument& i : instruments) {
        std::string path = PicturePath(i.fluteName, parentPath);
        list.push_back({{"fluteName", i.fluteName},
                        {"picture", path},
                        {"rect", path},
                        {"holes", HolePaths(i.fluteName, parentPath)}});
    }
    return list;
}
