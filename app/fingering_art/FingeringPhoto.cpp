#include "app/fingering_art/FingeringPhoto.h"

#include <stdexcept>

void FingeringPhoto::CheckHoles(const std::vector<InstrumentPicture::Hole>& holes, const Fingering& fingering) {
    auto known = [&](int number) {
        for (const InstrumentPicture::Hole& hole : holes) {
            if (hole.number == number) {
                return true;
            }
        }
        return false;
    };
    for (const FingeringToken& token : fingering.tokens) {
        if (token.hole && !known(*token.hole)) {
            throw std::invalid_argument("fingering names hole " + std::to_string(*token.hole) +
                                        ", which the instrument does not have");
        }
    }
}

std::string FingeringPhoto::Svg(const InstrumentPicture& picture, const HoleMarkers& markers,
                                const Fingering& fingering) {
    CheckHoles(picture.Holes(), fingering);
    std::string overlay;
    for (const InstrumentPicture::Hole& hole : picture.Holes()) {
        overlay += markers.Placed(hole, fingering.StateOf(hole.number), "m" + std::to_string(hole.number) + "_");
    }
    std::string svg = picture.Svg();
    std::size_t end = svg.rfind("</svg>");
    return svg.substr(0, end) + overlay + svg.substr(end);
}
