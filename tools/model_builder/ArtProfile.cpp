#include "tools/model_builder/ArtProfile.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace {

constexpr double CENTRE_X = 185;

struct Point {
    double x, y;
};

// An attribute's value in an element's text (plain search: the paths are long, and a
// backtracking regex would recurse once per character).
std::string Attribute(const std::string& element, const std::string& name) {
    std::string key = " " + name + "=\"";
    size_t at = element.find(key);
    if (at == std::string::npos) return {};
    size_t from = at + key.size(), to = element.find('"', from);
    return to == std::string::npos ? std::string() : element.substr(from, to - from);
}

// The text of every <path ...> and <rect ...> element, in document order.
std::vector<std::string> Elements(const std::string& svg) {
    std::vector<std::string> out;
    for (size_t at = svg.find('<'); at != std::string::npos; at = svg.find('<', at + 1)) {
        if (svg.compare(at, 6, "<path ") != 0 && svg.compare(at, 6, "<rect ") != 0) continue;
        size_t end = svg.find('>', at);
        if (end == std::string::npos) break;
        out.push_back(svg.substr(at, end - at + 1));
    }
    return out;
}

// The corners of a path made of M, L and Z commands.
std::vector<Point> PathPoints(const std::string& d) {
    std::vector<Point> points;
    std::istringstream in(d);
    std::string token;
    while (in >> token) {
        if (token == "M" || token == "L") {
            Point p;
            in >> p.x >> p.y;
            points.push_back(p);
        }
    }
    return points;
}

// The right edge of a polygon: its widest x at each corner's height.
ArtProfile::Span SpanOf(const std::vector<Point>& polygon, ArtProfile::Part part) {
    ArtProfile::Span span;
    span.part = part;
    span.top = 1e9;
    span.bottom = -1e9;
    for (const Point& p : polygon) {
        if (p.x < CENTRE_X) continue;
        span.edge.emplace_back(p.y, p.x - CENTRE_X);
        span.top = std::min(span.top, p.y);
        span.bottom = std::max(span.bottom, p.y);
    }
    std::sort(span.edge.begin(), span.edge.end());
    return span;
}

ArtProfile::Part PartOf(const std::string& fill) {
    if (fill == "url(#ring)") return ArtProfile::Part::Ring;
    if (fill == "url(#tube)") return ArtProfile::Part::Tube;
    if (fill == "url(#collar)") return ArtProfile::Part::Head;
    return ArtProfile::Part::Wood;
}

}  // namespace

ArtProfile::ArtProfile(const std::string& svg) {
    whistle = svg.find("url(#tube)") != std::string::npos;
    for (const std::string& e : Elements(svg)) {
        std::string fill = Attribute(e, "fill");
        bool isPath = e.rfind("<path", 0) == 0;
        std::vector<Point> corners;
        if (isPath) {
            corners = PathPoints(Attribute(e, "d"));
        } else {
            double x = std::stod(Attribute(e, "x")), y = std::stod(Attribute(e, "y"));
            double w = std::stod(Attribute(e, "width")), h = std::stod(Attribute(e, "height"));
            corners = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
        }
        if (corners.empty()) continue;
        if (fill == "url(#window)" || fill == "url(#ramp)") {
            double y0 = 1e9, y1 = -1e9, wTop = 0, wBottom = 0;
            for (const Point& p : corners) y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
            for (const Point& p : corners) {
                if (p.y == y0) wTop = std::max(wTop, p.x - CENTRE_X);
                if (p.y == y1) wBottom = std::max(wBottom, p.x - CENTRE_X);
            }
            (fill == "url(#window)" ? window : ramp) = {y0, y1, wTop, wBottom};
            continue;
        }
        if (fill != "url(#head)" && fill != "url(#body)" && fill != "url(#foot)" && fill != "url(#ring)" &&
            fill != "url(#tube)" && fill != "url(#collar)")
            continue;
        Part part = PartOf(fill);
        if (whistle && fill == "url(#head)") part = Part::Head;
        Span s = SpanOf(corners, part);
        if (s.edge.size() < 2) continue;
        top = std::min(top, s.top);
        bottom = std::max(bottom, s.bottom);
        spans.push_back(std::move(s));
    }
    if (spans.empty()) throw std::runtime_error("the picture draws no turned part");
}

double ArtProfile::HalfWidth(double y, Part* part) const {
    double best = 0;
    for (const Span& s : spans) {
        if (y < s.edge.front().first || y > s.edge.back().first) continue;
        auto after = std::lower_bound(s.edge.begin(), s.edge.end(), std::pair{y, -1e9});
        double w = after->second;
        if (after != s.edge.begin() && after->first > y) {
            auto before = after - 1;
            double t = (y - before->first) / (after->first - before->first);
            w = before->second + (after->second - before->second) * t;
        }
        // A ring drawn over a body wins where it is drawn, even if the body is as wide.
        if (w > best || (s.part == Part::Ring && w >= best - 1e-9)) {
            best = w;
            if (part) *part = s.part;
        }
    }
    return best;
}
