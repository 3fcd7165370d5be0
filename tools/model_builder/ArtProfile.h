#pragma once

#include <string>
#include <vector>

// The outline of an instrument picture (SVG, mouthpiece up, centred on x = 185) read as the
// profile of a turned body: the half width of each drawn part at every height, which parts are
// rings, head or metal tube, and where the labium window and its ramp are drawn. Heights are
// the picture's y (0 at the top).
class ArtProfile {
public:
    enum class Part { Wood, Ring, Head, Tube };
    struct Span {
        double top = 0, bottom = 0;
        Part part = Part::Wood;
        std::vector<std::pair<double, double>> edge;  // (y, half width), y rising
    };
    struct Box {
        double top = 0, bottom = 0, halfWidthTop = 0, halfWidthBottom = 0;
    };

    explicit ArtProfile(const std::string& svg);

    double Top() const { return top; }
    double Bottom() const { return bottom; }
    // The half width at a height (the widest part drawn there) and that part; 0 outside.
    double HalfWidth(double y, Part* part = nullptr) const;
    const Box& Window() const { return window; }
    const Box& Ramp() const { return ramp; }
    bool IsWhistle() const { return whistle; }

private:
    std::vector<Span> spans;
    Box window, ramp;
    double top = 1e9, bottom = -1e9;
    bool whistle = false;
};
