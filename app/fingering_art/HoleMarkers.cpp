#include "app/fingering_art/HoleMarkers.h"

#include "engine/core/FileText.h"

#include <regex>
#include <sstream>
#include <stdexcept>

namespace {

// The content of an SVG document without its root element.
std::string ReadBody(const std::filesystem::path& file) {
    auto text = engine::ReadWholeFile(file);
    if (!text) throw std::runtime_error(text.Error());
    const std::string& svg = *text;
    std::size_t open = svg.find('>', svg.find("<svg"));
    std::size_t close = svg.rfind("</svg>");
    if (open == std::string::npos || close == std::string::npos) {
        throw std::runtime_error("not an SVG document: " + file.string());
    }
    return svg.substr(open + 1, close - open - 1);
}

std::string Number(double value) {
    std::ostringstream out;
    out.precision(6);
    out << value;
    return out.str();
}

}  // namespace

HoleMarkers::HoleMarkers(const std::filesystem::path& folder) {
    for (const char* name : {"Marker_Open", "Marker_Half", "Marker_Closed", "Marker_DoubleOpen", "Marker_DoubleHalf",
                             "Marker_DoubleClosed", "Marker_Pinched"})
        _bodies[name] = ReadBody(folder / (std::string(name) + ".svg"));
}

std::string HoleMarkers::PictureName(const InstrumentPicture::Hole& hole, Fingering::State state) {
    if (state == Fingering::State::HalfClosed && hole.isThumb) return "Marker_Pinched";
    const char* kind = hole.isDouble ? "Double" : "";
    const char* look = state == Fingering::State::Open         ? "Open"
                       : state == Fingering::State::HalfClosed ? "Half"
                                                               : "Closed";
    return std::string("Marker_") + kind + look;
}

std::string HoleMarkers::Placed(const InstrumentPicture::Hole& hole, Fingering::State state,
                                const std::string& key) const {
    double scale, left, top;
    if (hole.isDouble) {
        scale = hole.main.r / DOUBLE_LARGE_RADIUS;
        left = hole.main.x - DOUBLE_LARGE_X * scale;
        top = hole.main.y - DOUBLE_Y * scale;
    } else {
        scale = hole.main.r / SINGLE_HOLE_RADIUS;
        left = hole.main.x - SINGLE_SIZE / 2 * scale;
        top = hole.main.y - SINGLE_SIZE / 2 * scale;
    }
    std::string body = _bodies.at(PictureName(hole, state));
    body = std::regex_replace(body, std::regex("id=\"([^\"]+)\""), "id=\"" + key + "$1\"");
    body = std::regex_replace(body, std::regex("url\\(#([^)]+)\\)"), "url(#" + key + "$1)");
    return "<g transform=\"translate(" + Number(left) + " " + Number(top) + ") scale(" + Number(scale) + ")\">" + body +
           "</g>\n";
}
