#include "tools/model_builder/InstrumentModel.h"

#include "tools/model_builder/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>

namespace {

using engine::Color;
using engine::Material;
using engine::Shading;
using engine::Vec3;

constexpr double PI = std::numbers::pi;
constexpr int COLUMNS = 64;
constexpr double COLUMN_ANGLE = 2 * PI / COLUMNS;
constexpr double ROW_SPACING = 10;  // art units between rows at most
constexpr double BORE_FRACTION = 0.6;

const Material WOOD{"Wood", {1, 1, 1}, Shading::Wood};
const Material BORE{"Bore", {0.09f, 0.05f, 0.03f}, Shading::Plain};
const Material TUBE{"Tube", {0.62f, 0.45f, 0.2f}, Shading::Metal};
const Material HEAD{"Head", {0.035f, 0.035f, 0.04f}, Shading::Gloss};
const Material MARKER_FULL{"MarkerClosed", {0.05f, 0.32f, 0.42f}, Shading::Gloss};
const Material MARKER_HALF{"MarkerHalf", {0.85f, 0.36f, 0.05f}, Shading::Gloss};

const Color WOOD_COLOR{0.64f, 0.42f, 0.19f};
const Color RING_COLOR{0.40f, 0.17f, 0.06f};
const Color INSIDE_COLOR{0.07f, 0.045f, 0.03f};

Vec3 V(double x, double y, double z) { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }

// A point of the turned surface: angle from +z towards +x, height, distance from the axis.
Vec3 Lathe(double phi, double y, double r) { return V(r * std::sin(phi), y, r * std::cos(phi)); }

struct Circle {
    double phi, artY, artR;  // centre angle, height and radius (art units)
};

// A rectangle of grid cells replaced by rings that close in on a round hole.
struct Patch {
    int c0, c1;  // column lines (c1 > c0, may run past the seam)
    int r0 = 0, r1 = 0;
    double rowTop, rowBottom;  // art heights of its first and last row
    Circle hole;
};

}  // namespace

namespace {

// The picture's holes with a foot hole that lies more than one and a half spacings below the
// hole above it moved up to one spacing (the spacing of the two holes above) below it.
std::vector<InstrumentPicture::Hole> WithinReach(std::vector<InstrumentPicture::Hole> holes) {
    if (holes.size() < 4) return holes;
    auto& foot = holes.back();
    double above = holes[holes.size() - 2].main.y;
    double spacing = above - holes[holes.size() - 3].main.y;
    if (spacing <= 0 || foot.main.y - above <= 1.5 * spacing) return holes;
    double shift = above + spacing - foot.main.y;
    foot.main.y += shift;
    foot.small.y += shift;
    return holes;
}

}  // namespace

InstrumentModel::InstrumentModel(const std::string& svg, double length_)
    : length(length_), art(svg), picture(svg), holesDrawn(WithinReach(picture.Holes())) {
    scale = length / (art.Bottom() - art.Top());
    for (const InstrumentPicture::Hole& h : holesDrawn) {
        HoleSite site;
        site.number = h.number;
        site.isDouble = h.isDouble;
        auto place = [&](const InstrumentPicture::Circle& c, Vec3& centre, float& radius) {
            double y = ArtToY(c.y);
            double r = Radius(y);
            // The picture shows the thumb hole beside the instrument: it is on the back.
            bool back = !art.IsWhistle() && h.number == 0;
            double lateral = (c.x - 185) * scale;
            double phi = back ? PI : std::asin(std::clamp(lateral / r, -0.9, 0.9));
            centre = Lathe(phi, y, r);
            radius = static_cast<float>(c.r * scale);
        };
        place(h.main, site.largeCentre, site.largeRadius);
        if (h.isDouble) {
            place(h.small, site.smallCentre, site.smallRadius);
            site.centre = (site.largeCentre + site.smallCentre) * 0.5f;
            site.radius = (site.smallCentre - site.largeCentre).Length() * 0.5f + site.largeRadius;
        } else {
            site.centre = site.largeCentre;
            site.radius = site.largeRadius;
        }
        site.normal = Vec3{site.centre.x, 0, site.centre.z}.Normalized();
        holes.push_back(site);
    }
}

double InstrumentModel::ArtToY(double artY) const { return (art.Bottom() - artY) * scale; }

double InstrumentModel::Radius(double y) const { return art.HalfWidth(art.Bottom() - y / scale) * scale; }

engine::Mesh InstrumentModel::Marker(const HoleSite& hole, bool half) const {
    MeshBuilder b("Marker");
    const Material& material = half ? MARKER_HALF : MARKER_FULL;
    auto disc = [&](Vec3 centre, float radius, bool upperHalfOnly) {
        Vec3 n = Vec3{centre.x, 0, centre.z}.Normalized();
        Vec3 up{0, 1, 0};
        Vec3 side = Vec3::Cross(up, n);
        Vec3 c = centre + n * (radius * radius / (2 * static_cast<float>(Radius(centre.y))) + 0.0003f);
        std::uint32_t middle = b.Vertex(c, n);
        const int steps = 24;
        double from = upperHalfOnly ? 0 : 0, to = upperHalfOnly ? PI : 2 * PI;
        std::vector<std::uint32_t> rim;
        for (int i = 0; i <= steps; ++i) {
            double a = from + (to - from) * i / steps;
            rim.push_back(b.Vertex(
                c + side * static_cast<float>(std::cos(a) * radius) + up * static_cast<float>(std::sin(a) * radius),
                n));
        }
        for (int i = 0; i < steps; ++i) b.Triangle(middle, rim[size_t(i)], rim[size_t(i) + 1], material);
    };
    if (hole.isDouble) {
        disc(hole.largeCentre, hole.largeRadius, false);
        if (!half) disc(hole.smallCentre, hole.smallRadius, false);
    } else {
        disc(hole.centre, hole.radius, half);
    }
    return b.Build();
}

engine::Mesh InstrumentModel::Body() const {
    MeshBuilder b("Body");
    b.UseColors();
    const bool whistle = art.IsWhistle();
    const double margin = whistle ? 1.45 : 1.7;
    const double tipArt = art.Top() + (whistle ? 12 : 14);    // where the sides end under the tip's curve
    const double beakDrop = 1.5 * art.HalfWidth(tipArt + 1);  // how much lower the beak's back is (art)
    const double beakStart = tipArt + beakDrop * 1.4;
    const double boreArt = BORE_FRACTION * (whistle ? 26 : 52);

    // The holes' circles and the patches around them.
    std::vector<Patch> patches;
    for (const InstrumentPicture::Hole& h : holesDrawn) {
        std::vector<InstrumentPicture::Circle> circles{h.main};
        if (h.isDouble) circles.push_back(h.small);
        double half = margin * h.main.r;
        for (size_t k = 0; k < circles.size(); ++k) {
            const auto& c = circles[k];
            double rArt = art.HalfWidth(c.y);
            bool back = !whistle && h.number == 0;
            double phi = back ? PI : std::asin(std::clamp((c.x - 185) / rArt, -0.9, 0.9));
            double w = std::asin(std::clamp(margin * c.r / rArt, 0.0, 0.95));
            Patch p{static_cast<int>(std::floor((phi - w) / COLUMN_ANGLE)),
                    static_cast<int>(std::ceil((phi + w) / COLUMN_ANGLE)),
                    0,
                    0,
                    c.y - half,
                    c.y + half,
                    {phi, c.y, c.r}};
            if (h.isDouble) {
                // The two holes' patches meet at the column line nearest the middle between them.
                double otherPhi = std::asin(std::clamp((circles[1 - k].x - 185) / rArt, -0.9, 0.9));
                int split = static_cast<int>(std::lround((phi + otherPhi) / 2 / COLUMN_ANGLE));
                if (phi < otherPhi)
                    p.c1 = split;
                else
                    p.c0 = split;
            }
            patches.push_back(p);
        }
    }

    // Rows: the outline's shape, no further apart than ROW_SPACING, and every feature's edge.
    std::vector<double> features{tipArt, art.Bottom(), beakStart};
    if (art.Window().bottom > art.Window().top)
        features.insert(features.end(), {art.Window().top, art.Window().bottom, art.Ramp().bottom});
    for (const Patch& p : patches)
        for (int k = 0; k <= 4; ++k) features.push_back(p.rowTop + (p.rowBottom - p.rowTop) * k / 4);
    std::sort(features.begin(), features.end());
    std::vector<double> rows;
    double last = tipArt;
    rows.push_back(tipArt);
    for (double y = tipArt + 1; y <= art.Bottom(); y += 1) {
        double w0 = art.HalfWidth(last), w1 = art.HalfWidth(y), wm = art.HalfWidth((last + y) / 2);
        bool bends = std::abs(wm - (w0 + w1) / 2) > 0.15 || std::abs(w1 - w0) > 1.5;
        if (y - last >= ROW_SPACING || bends) {
            rows.push_back(y);
            last = y;
        }
    }
    rows.push_back(art.Bottom());
    rows.insert(rows.end(), features.begin(), features.end());
    std::sort(rows.begin(), rows.end());
    // Rows closer than half a unit are one, a feature's height winning.
    std::vector<double> merged;
    for (double y : rows) {
        if (y < tipArt || y > art.Bottom()) continue;
        bool feature = std::binary_search(features.begin(), features.end(), y);
        if (!merged.empty() && y - merged.back() < 0.5) {
            if (feature) merged.back() = y;
            continue;
        }
        merged.push_back(y);
    }
    rows = merged;
    auto rowOf = [&](double y) {
        return static_cast<int>(
            std::min_element(rows.begin(), rows.end(),
                             [&](double a, double c) { return std::abs(a - y) < std::abs(c - y); }) -
            rows.begin());
    };
    for (Patch& p : patches) {
        p.r0 = rowOf(p.rowTop);
        p.r1 = rowOf(p.rowBottom);
    }
    const int R = static_cast<int>(rows.size());

    // The grid of the outer surface.
    const auto& window = art.Window();
    const auto& ramp = art.Ramp();
    auto surfacePoint = [&](double phi, double artY) {
        double r = art.HalfWidth(artY);
        double y = ArtToY(artY);
        if (artY < beakStart) {
            // The beak: the top is cut on a slope, lowest at the back.
            double t = (beakStart - artY) / (beakStart - tipArt);
            double drop = beakDrop * (1 - std::cos(phi)) / 2;
            y = ArtToY(beakStart - t * (beakStart - tipArt - drop));
        }
        double depth = 0;  // how far the window and its ramp are cut in
        double lateral = std::abs(std::sin(phi)) * r;
        if (window.bottom > window.top && std::cos(phi) > 0) {
            if (artY > window.top && artY < window.bottom && lateral < window.halfWidthTop)
                depth = 1;
            else if (artY >= window.bottom && artY < ramp.bottom) {
                double t = (ramp.bottom - artY) / (ramp.bottom - window.bottom);
                double halfWidth = ramp.halfWidthBottom + (ramp.halfWidthTop - ramp.halfWidthBottom) * t;
                if (lateral < halfWidth) depth = 0.8 * t;
            }
        }
        double radius = (r - depth * (r - boreArt)) * scale;
        return std::pair{Lathe(phi, y, radius), depth};
    };
    auto woodColor = [&](double phi, double artY, double depth) {
        ArtProfile::Part part = ArtProfile::Part::Wood;
        art.HalfWidth(artY, &part);
        Color base = part == ArtProfile::Part::Ring ? RING_COLOR : WOOD_COLOR;
        if (whistle) base = {1, 1, 1};
        float grain = static_cast<float>(0.5 + 0.5 * std::sin(phi * 7 + 1.7 * std::sin(artY * 0.013 + phi * 2)));
        Color c = base * (0.9f + 0.1f * grain);
        if (depth >= 1) c = INSIDE_COLOR;
        return Color{c.r, c.g, c.b, 1};
    };
    auto materialAt = [&](double artY) -> const Material& {
        if (!whistle) return WOOD;
        ArtProfile::Part part = ArtProfile::Part::Wood;
        art.HalfWidth(artY, &part);
        return part == ArtProfile::Part::Tube ? TUBE : HEAD;
    };

    auto column = [](int c) { return ((c % COLUMNS) + COLUMNS) % COLUMNS; };
    std::vector<std::uint32_t> grid(size_t(R) * COLUMNS);
    for (int r = 0; r < R; ++r)
        for (int c = 0; c < COLUMNS; ++c) {
            double phi = c * COLUMN_ANGLE;
            auto [p, depth] = surfacePoint(phi, rows[size_t(r)]);
            grid[size_t(r) * COLUMNS + size_t(c)] = b.Vertex(p, {0, 0, 1}, woodColor(phi, rows[size_t(r)], depth));
        }
    auto at = [&](int r, int c) { return grid[size_t(r) * COLUMNS + size_t(column(c))]; };
    std::vector<int> owner(size_t(R) * COLUMNS, -1);
    for (size_t i = 0; i < patches.size(); ++i)
        for (int r = patches[i].r0; r < patches[i].r1; ++r)
            for (int c = patches[i].c0; c < patches[i].c1; ++c) owner[size_t(r) * COLUMNS + size_t(column(c))] = int(i);

    std::vector<std::array<std::uint32_t, 3>> surface;  // the outer surface's triangles, for its normals
    auto quad = [&](std::uint32_t a, std::uint32_t bb, std::uint32_t c, std::uint32_t d, const Material& m) {
        // Corners given counter-clockwise as seen from outside, in (angle, height) order.
        b.Quad(a, bb, c, d, m);
        surface.push_back({a, bb, c});
        surface.push_back({a, c, d});
    };
    // Rows run from the top down: a cell's lower edge is row r + 1.
    for (int r = 0; r + 1 < R; ++r)
        for (int c = 0; c < COLUMNS; ++c) {
            if (owner[size_t(r) * COLUMNS + size_t(c)] >= 0) continue;
            quad(at(r + 1, c), at(r + 1, c + 1), at(r, c + 1), at(r, c),
                 materialAt((rows[size_t(r)] + rows[size_t(r) + 1]) / 2));
        }

    // Each hole: rings from the patch's edge to the hole's rim, then its wall down to the bore.
    for (const Patch& p : patches) {
        std::vector<std::uint32_t> edge;
        for (int c = p.c0; c < p.c1; ++c) edge.push_back(at(p.r1, c));  // bottom, left to right
        for (int r = p.r1; r > p.r0; --r) edge.push_back(at(r, p.c1));  // right side, upwards
        for (int c = p.c1; c > p.c0; --c) edge.push_back(at(p.r0, c));  // top, right to left
        for (int r = p.r0; r < p.r1; ++r) edge.push_back(at(r, p.c0));  // left side, downwards
        double holeY = ArtToY(p.hole.artY);
        double holeR = art.HalfWidth(p.hole.artY) * scale;
        double rho = p.hole.artR * scale;
        double boreR = boreArt * scale;
        Vec3 axis = Lathe(p.hole.phi, 0, 1);
        const Material& m = materialAt(p.hole.artY);
        const int rings = 3;
        std::vector<std::vector<std::uint32_t>> loops{edge};
        std::vector<Vec3> rimPoints;
        for (int k = 1; k <= rings; ++k) {
            std::vector<std::uint32_t> loop;
            double t = static_cast<double>(k) / rings;
            for (std::uint32_t v : edge) {
                Vec3 e = b.Position(v);
                double phi = std::atan2(e.x, e.z);
                double dphi = std::remainder(phi - p.hole.phi, 2 * PI);
                double u = dphi * holeR, w = e.y - holeY;
                double a = std::atan2(w, u);
                double rimPhi = p.hole.phi + std::asin(std::clamp(rho * std::cos(a) / holeR, -1.0, 1.0));
                double rimY = holeY + rho * std::sin(a);
                double ePhi = p.hole.phi + dphi;
                double phiK = ePhi + (rimPhi - ePhi) * t, yK = e.y + (rimY - e.y) * t;
                double artY = art.Bottom() - yK / scale;
                Vec3 point = Lathe(phiK, yK, art.HalfWidth(artY) * scale);
                loop.push_back(b.Vertex(point, {0, 0, 1}, woodColor(phiK, artY, 0)));
                if (k == rings) rimPoints.push_back(point);
            }
            loops.push_back(loop);
        }
        for (size_t k = 0; k + 1 < loops.size(); ++k)
            for (size_t i = 0; i < edge.size(); ++i) {
                size_t j = (i + 1) % edge.size();
                quad(loops[k][i], loops[k][j], loops[k + 1][j], loops[k + 1][i], m);
            }
        // The wall: straight in along the hole's axis to the bore, facing the hole's middle.
        Vec3 centre = Lathe(p.hole.phi, holeY, holeR);
        std::vector<std::uint32_t> top, bottom;
        for (const Vec3& q : rimPoints) {
            Vec3 off = q - centre;
            Vec3 across = off - axis * Vec3::Dot(off, axis);
            Vec3 inward = -across.Normalized();
            double lateral = across.Length();
            double depthToBore = Vec3::Dot(q, axis) - std::sqrt(std::max(0.0, boreR * boreR - lateral * lateral));
            top.push_back(b.Vertex(q, inward, INSIDE_COLOR * 1.6f));
            bottom.push_back(b.Vertex(q - axis * static_cast<float>(depthToBore), inward, INSIDE_COLOR));
        }
        for (size_t i = 0; i < top.size(); ++i) {
            size_t j = (i + 1) % top.size();
            b.QuadAlongNormals(top[i], bottom[i], bottom[j], top[j], BORE);
        }
    }

    // Normals of the outer surface: the average of its triangles' around each vertex.
    std::map<std::uint32_t, Vec3> sums;
    for (const auto& t : surface) {
        Vec3 n = Vec3::Cross(b.Position(t[1]) - b.Position(t[0]), b.Position(t[2]) - b.Position(t[0]));
        for (std::uint32_t v : t) sums[v] += n;
    }
    for (auto& [v, n] : sums) b.Normal(v) = n.Normalized();

    // The bore: seen through the holes, the window and the ends.
    {
        const int columns = 24;
        std::vector<double> boreRows;
        for (double y = ArtToY(tipArt) - 0.004; y > 0; y -= 0.02) boreRows.push_back(y);
        boreRows.push_back(0);
        std::vector<std::vector<std::uint32_t>> ring;
        for (double y : boreRows) {
            std::vector<std::uint32_t> row;
            for (int c = 0; c < columns; ++c) {
                double phi = 2 * PI * c / columns;
                Vec3 p = Lathe(phi, y, boreArt * scale);
                row.push_back(b.Vertex(p, -Vec3{p.x, 0, p.z}.Normalized(), INSIDE_COLOR));
            }
            ring.push_back(row);
        }
        for (size_t r = 0; r + 1 < ring.size(); ++r)
            for (int c = 0; c < columns; ++c) {
                size_t d = (size_t(c) + 1) % columns;
                b.QuadAlongNormals(ring[r][size_t(c)], ring[r][d], ring[r + 1][d], ring[r + 1][size_t(c)], BORE);
            }
    }
    // The foot's end: a flat ring from the outside to the bore.
    {
        std::vector<std::uint32_t> outer, inner;
        for (int c = 0; c < COLUMNS; ++c) {
            Vec3 o = b.Position(at(R - 1, c));
            outer.push_back(b.Vertex(o, {0, -1, 0}, woodColor(c * COLUMN_ANGLE, art.Bottom(), 0)));
            inner.push_back(b.Vertex(Lathe(c * COLUMN_ANGLE, o.y, boreArt * scale), {0, -1, 0}, INSIDE_COLOR * 2));
        }
        for (int c = 0; c < COLUMNS; ++c) {
            size_t d = (size_t(c) + 1) % COLUMNS;
            b.QuadAlongNormals(outer[size_t(c)], inner[size_t(c)], inner[d], outer[d], materialAt(art.Bottom()));
        }
    }
    // The beak's top: a sloping face closing in on the windway's slot, and the slot going down.
    {
        double topR = art.HalfWidth(tipArt) * scale;
        double slotZ = 0.5 * topR, slotHalfWidth = 0.45 * topR, slotHalfHeight = 0.08 * topR;
        auto capY = [&](double z) {
            double drop = beakDrop * (1 - z / topR) / 2;
            return ArtToY(tipArt + drop);
        };
        Vec3 slopeNormal = Vec3{0, 1, static_cast<float>(-beakDrop * scale / (2 * topR))}.Normalized();
        const int rings = 4;
        std::vector<std::vector<std::uint32_t>> loops;
        std::vector<Vec3> slotPoints;
        for (int k = 0; k <= rings; ++k) {
            std::vector<std::uint32_t> loop;
            double t = static_cast<double>(k) / rings;
            for (int c = 0; c < COLUMNS; ++c) {
                Vec3 rim = b.Position(at(0, c));
                double a = std::atan2(rim.z - slotZ, rim.x);
                double reach = std::min(slotHalfWidth / std::max(1e-9, std::abs(std::cos(a))),
                                        slotHalfHeight / std::max(1e-9, std::abs(std::sin(a))));
                double x = rim.x + (reach * std::cos(a) - rim.x) * t;
                double z = rim.z + (slotZ + reach * std::sin(a) - rim.z) * t;
                Vec3 p = V(x, capY(z), z);
                loop.push_back(b.Vertex(p, slopeNormal, k == rings ? INSIDE_COLOR : woodColor(a, tipArt, 0)));
                if (k == rings) slotPoints.push_back(p);
            }
            loops.push_back(loop);
        }
        const Material& m = materialAt(tipArt + 1);
        for (int k = 0; k < rings; ++k)
            for (int c = 0; c < COLUMNS; ++c) {
                size_t d = (size_t(c) + 1) % COLUMNS;
                b.QuadAlongNormals(loops[size_t(k)][d], loops[size_t(k)][size_t(c)], loops[size_t(k) + 1][size_t(c)],
                                   loops[size_t(k) + 1][d], m);
            }
        std::vector<std::uint32_t> top, bottom;
        for (const Vec3& p : slotPoints) {
            Vec3 inward = -Vec3{p.x, 0, p.z - static_cast<float>(slotZ)}.Normalized();
            top.push_back(b.Vertex(p, inward, INSIDE_COLOR));
            bottom.push_back(b.Vertex(p - Vec3{0, 0.012f, 0}, inward, INSIDE_COLOR * 0.5f));
        }
        for (size_t i = 0; i < top.size(); ++i) {
            size_t j = (i + 1) % top.size();
            b.QuadAlongNormals(top[j], bottom[j], bottom[i], top[i], BORE);
        }
    }
    return b.Build();
}
