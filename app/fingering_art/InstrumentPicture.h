#pragma once

#include <string>
#include <vector>

// An instrument picture (SVG) and the holes drawn on it. The picture marks each hole with a
// circle whose id is "hole-<n>", or "hole-<n>a" (large) and "hole-<n>b" (small) for the two
// holes of a double hole.
class InstrumentPicture {
public:
    struct Circle {
        double x = 0.0;
        double y = 0.0;
        double r = 0.0;
    };
    struct Hole {
        int number = 0;
        bool isDouble = false;
        Circle main;           // the hole, or the large hole of a double hole
        Circle small;          // the small hole of a double hole
        bool isThumb = false;  // the thumb hole at the back (class="thumb"): its half is a pinch
    };

    // Throws std::runtime_error when a double hole lacks one of its circles.
    explicit InstrumentPicture(std::string svg);

    const std::string& Svg() const { return _svg; }
    // Sorted by hole number.
    const std::vector<Hole>& Holes() const { return _holes; }
    double Width() const { return _width; }
    double Height() const { return _height; }

private:
    std::string _svg;
    std::vector<Hole> _holes;
    double _width = 0.0;
    double _height = 0.0;
};
