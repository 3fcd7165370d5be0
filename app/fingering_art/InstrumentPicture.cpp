#include "app/fingering_art/InstrumentPicture.h"

#include <algorithm>
#include <map>
#include <regex>
#include <stdexcept>

namespace {

double Attribute(const std::string& element, const std::string& name) {
    std::smatch match;
    std::regex pattern("\\s" + name + "=\"([-0-9.]+)\"");
    if (!std::regex_search(element, match, pattern)) {
        throw std::runtime_error("instrument picture: element without " + name + ": " + element);
    }
    return std::stod(match[1].str());
}

}  // namespace

InstrumentPicture::InstrumentPicture(std::string svg) : _svg(std::move(svg)) {
    std::smatch root;
    if (std::regex_search(_svg, root, std::regex("<svg[^>]*>"))) {
        std::string tag = root.str();
        _width = Attribute(tag, "width");
        _height = Attribute(tag, "height");
    }
    struct Parts {
        bool hasMain = false, hasLarge = false, hasSmall = false, isThumb = false;
        Circle main, large, small;
    };
    std::map<int, Parts> parts;
    std::regex circle("<circle[^>]*\\sid=\"hole-([0-9]+)([ab]?)\"[^>]*>");
    for (auto it = std::sregex_iterator(_svg.begin(), _svg.end(), circle); it != std::sregex_iterator(); ++it) {
        std::string element = it->str();
        Circle c{Attribute(element, "cx"), Attribute(element, "cy"), Attribute(element, "r")};
        Parts& p = parts[std::stoi((*it)[1].str())];
        std::string part = (*it)[2].str();
        p.isThumb = p.isThumb || std::regex_search(element, std::regex("\\sclass=\"thumb\""));
        if (part.empty()) {
            p.main = c, p.hasMain = true;
        } else if (part == "a") {
            p.large = c, p.hasLarge = true;
        } else {
            p.small = c, p.hasSmall = true;
        }
    }
    for (const auto& [number, p] : parts) {
        if (p.hasLarge != p.hasSmall || (p.hasMain && p.hasLarge)) {
            throw std::runtime_error("instrument picture: hole " + std::to_string(number) +
                                     " must be one circle or a large and a small one");
        }
        _holes.push_back(p.hasMain ? Hole{number, false, p.main, {}, p.isThumb}
                                   : Hole{number, true, p.large, p.small, p.isThumb});
    }
}
