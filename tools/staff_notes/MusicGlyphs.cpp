#include "tools/staff_notes/MusicGlyphs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace MusicGlyphs {
namespace {

constexpr double PI = 3.14159265358979323846;
// Control length of a cubic quarter ellipse.
constexpr double KAPPA = 0.5522847498;

struct Point {
    double x;
    double y;
};

// A point of the clef's pen stroke: centre of the pen and the stroke's width there.
struct BrushPoint {
    double x;
    double y;
    double width;
};

// The clef as one pen stroke, in staff spaces relative to the crossing of its stem with the
// G line. It starts at the centre of the curl, winds outwards around the G line, rises as the
// thick diagonal into the top loop and comes down as the thin stem into the tail.
constexpr std::array<BrushPoint, 20> CLEF_STROKE = {{
    {0.02, -0.05, 0.20}, {0.22, 0.62, 0.15},   {0.72, 0.86, 0.11}, {1.17, 0.28, 0.30},  {0.92, -0.62, 0.24},
    {0.08, -0.98, 0.11}, {-0.82, -0.64, 0.22}, {-1.2, 0.22, 0.34}, {-0.92, 1.12, 0.36}, {-0.2, 1.95, 0.33},
    {0.42, 2.75, 0.27},  {0.66, 3.55, 0.17},   {0.42, 4.32, 0.09}, {-0.02, 4.05, 0.12}, {-0.14, 3.3, 0.13},
    {-0.04, 1.6, 0.14},  {0.14, -0.4, 0.14},   {0.24, -1.7, 0.14}, {0.12, -2.42, 0.12}, {-0.42, -2.52, 0.1},
}};
constexpr Point CLEF_BALL_CENTRE = {-0.52, -2.16};
constexpr double CLEF_BALL_RADIUS = 0.34;
constexpr double CLEF_LEFT = -1.42;
constexpr double CLEF_RIGHT = 1.36;
constexpr int SAMPLES_PER_SEGMENT = 10;

double CatmullRom(double p0, double p1, double p2, double p3, double t) {
    return 0.5 * (2.0 * p1 + (p2 - p0) * t + (2.0 * p0 - 5.0 * p1 + 4.0 * p2 - p3) * t * t +
                  (3.0 * p1 - p0 - 3.0 * p2 + p3) * t * t * t);
}

double CatmullRomSlope(double p0, double p1, double p2, double p3, double t) {
    return 0.5 * ((p2 - p0) + 2.0 * (2.0 * p0 - 5.0 * p1 + 4.0 * p2 - p3) * t +
                  3.0 * (3.0 * p1 - p0 - 3.0 * p2 + p3) * t * t);
}

// Outlines a pen stroke through `points` (a Catmull-Rom spline for the centre and the width)
// as one closed ribbon: the left edge forwards, the right edge backwards.
template <std::size_t N>
void Ribbon(const StaffFrame& frame, Point offset, const std::array<BrushPoint, N>& points, SvgPath& out) {
    std::vector<Point> left;
    std::vector<Point> right;
    auto at = [&](int i) { return points[static_cast<std::size_t>(std::clamp(i, 0, int(N) - 1))]; };
    for (int segment = 0; segment + 1 < int(N); ++segment) {
        BrushPoint p0 = at(segment - 1), p1 = at(segment), p2 = at(segment + 1), p3 = at(segment + 2);
        int samples = segment + 2 == int(N) ? SAMPLES_PER_SEGMENT + 1 : SAMPLES_PER_SEGMENT;
        for (int s = 0; s < samples; ++s) {
            double t = double(s) / SAMPLES_PER_SEGMENT;
            double x = CatmullRom(p0.x, p1.x, p2.x, p3.x, t);
            double y = CatmullRom(p0.y, p1.y, p2.y, p3.y, t);
            double dx = CatmullRomSlope(p0.x, p1.x, p2.x, p3.x, t);
            double dy = CatmullRomSlope(p0.y, p1.y, p2.y, p3.y, t);
            double half = std::max(0.03, CatmullRom(p0.width, p1.width, p2.width, p3.width, t)) / 2.0;
            double length = std::hypot(dx, dy);
            double nx = -dy / length, ny = dx / length;
            left.push_back({x + nx * half, y + ny * half});
            right.push_back({x - nx * half, y - ny * half});
        }
    }
    out.MoveTo(frame.X(offset.x + left.front().x), frame.Y(offset.y + left.front().y));
    for (std::size_t i = 1; i < left.size(); ++i) {
        out.LineTo(frame.X(offset.x + left[i].x), frame.Y(offset.y + left[i].y));
    }
    for (auto it = right.rbegin(); it != right.rend(); ++it) {
        out.LineTo(frame.X(offset.x + it->x), frame.Y(offset.y + it->y));
    }
    out.Close();
}

// Ellipse with radii (rx, ry) turned by `angle` radians anticlockwise, as four cubic arcs.
void Ellipse(const StaffFrame& frame, Point centre, double rx, double ry, double angle, SvgPath& out) {
    double c = std::cos(angle), s = std::sin(angle);
    auto map = [&](double u, double v) {
        return Point{frame.X(centre.x + u * c - v * s), frame.Y(centre.y + u * s + v * c)};
    };
    const std::array<Point, 4> ends = {{{rx, 0}, {0, ry}, {-rx, 0}, {0, -ry}}};
    Point start = map(ends[0].x, ends[0].y);
    out.MoveTo(start.x, start.y);
    for (int i = 0; i < 4; ++i) {
        Point a = ends[static_cast<std::size_t>(i)];
        Point b = ends[static_cast<std::size_t>((i + 1) % 4)];
        // Control points: along the tangent at a (towards b) and at b (towards a).
        Point c1 = map(a.x + KAPPA * b.x, a.y + KAPPA * b.y);
        Point c2 = map(b.x + KAPPA * a.x, b.y + KAPPA * a.y);
        Point end = map(b.x, b.y);
        out.CubicTo(c1.x, c1.y, c2.x, c2.y, end.x, end.y);
    }
    out.Close();
}

// Closed polygon through staff-space points relative to `origin`.
void Polygon(const StaffFrame& frame, Point origin, std::initializer_list<Point> points, SvgPath& out) {
    bool first = true;
    for (Point p : points) {
        if (first) {
            out.MoveTo(frame.X(origin.x + p.x), frame.Y(origin.y + p.y));
        } else {
            out.LineTo(frame.X(origin.x + p.x), frame.Y(origin.y + p.y));
        }
        first = false;
    }
    out.Close();
}

// Cubic Bezier contour: a start point and triples of (control, control, end).
void Curve(const StaffFrame& frame, Point origin, Point start, std::initializer_list<Point> rest, SvgPath& out) {
    out.MoveTo(frame.X(origin.x + start.x), frame.Y(origin.y + start.y));
    std::vector<Point> p(rest);
    for (std::size_t i = 0; i + 2 < p.size(); i += 3) {
        out.CubicTo(frame.X(origin.x + p[i].x), frame.Y(origin.y + p[i].y), frame.X(origin.x + p[i + 1].x),
                    frame.Y(origin.y + p[i + 1].y), frame.X(origin.x + p[i + 2].x), frame.Y(origin.y + p[i + 2].y));
    }
    out.Close();
}

}  // namespace

double TrebleClefWidth() { return CLEF_RIGHT - CLEF_LEFT; }

void TrebleClef(const StaffFrame& frame, double x, double gLineY, SvgPath& body, SvgPath& innerEnd, SvgPath& tailBall) {
    Point origin{x - CLEF_LEFT, gLineY};
    Ribbon(frame, origin, CLEF_STROKE, body);
    const BrushPoint& first = CLEF_STROKE.front();
    Ellipse(frame, {origin.x + first.x, origin.y + first.y}, first.width / 2.0, first.width / 2.0, 0.0, innerEnd);
    Ellipse(frame, {origin.x + CLEF_BALL_CENTRE.x, origin.y + CLEF_BALL_CENTRE.y}, CLEF_BALL_RADIUS,
            CLEF_BALL_RADIUS * 0.94, 0.0, tailBall);
}

void NoteHead(const StaffFrame& frame, double x, double y, SvgPath& out) {
    Ellipse(frame, {x, y}, 0.59, 0.455, 20.0 * PI / 180.0, out);
}

void Sharp(const StaffFrame& frame, double x, double y, SvgPath& out) {
    constexpr double slope = 0.26, barThickness = 0.3, stem = 0.11;
    Point o{x, y};
    Rectangle(frame, x + 0.3 - stem / 2, y - 1.3, x + 0.3 + stem / 2, y + 1.14, out);
    Rectangle(frame, x + 0.7 - stem / 2, y - 1.14, x + 0.7 + stem / 2, y + 1.3, out);
    for (double bar : {-0.5, 0.5}) {
        double yl = bar - slope / 2, yr = bar + slope / 2;
        Polygon(frame, o,
                {{0.0, yl - barThickness / 2},
                 {SHARP_WIDTH, yr - barThickness / 2},
                 {SHARP_WIDTH, yr + barThickness / 2},
                 {0.0, yl + barThickness / 2}},
                out);
    }
}

void Flat(const StaffFrame& frame, double x, double y, SvgPath& out) {
    Point o{x, y};
    Rectangle(frame, x, y - 0.6, x + 0.12, y + 1.65, out);
    // Bowl: outer contour anticlockwise, inner contour clockwise, so the counter stays open.
    Curve(frame, o, {0.1, -0.62}, {{0.5, -0.36}, {0.86, -0.1}, {0.82, 0.24}, {0.78, 0.56}, {0.34, 0.58}, {0.1, 0.28}},
          out);
    Curve(frame, o, {0.1, 0.06}, {{0.28, 0.3}, {0.56, 0.38}, {0.6, 0.18}, {0.63, 0.0}, {0.42, -0.2}, {0.1, -0.42}},
          out);
}

void Rectangle(const StaffFrame& frame, double left, double bottom, double right, double top, SvgPath& out) {
    Polygon(frame, {0.0, 0.0}, {{left, bottom}, {right, bottom}, {right, top}, {left, top}}, out);
}

}  // namespace MusicGlyphs
