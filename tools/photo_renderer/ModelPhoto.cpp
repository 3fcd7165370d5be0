#include "tools/photo_renderer/ModelPhoto.h"

#include "app/fingering_art/FingeringPhoto.h"
#include "app/records/Fingering.h"
#include "tools/photo_renderer/SvgRaster.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using engine::Vec2;
using engine::Vec3;

// The main view: far enough for the instrument to look nearly flat, the instrument's whole
// length and a little room filling the photo's height.
constexpr float FRONT_DISTANCE = 1.5f;
constexpr float FRONT_HEIGHT_SHOWN = 1.06f;  // of the instrument's length
// The thumb's inset: its diameter as a share of the photo's width, how much of the instrument
// it shows across, and where it sits (its centre this many diameters above the thumb hole's
// height in the main view).
constexpr float INSET_SHARE = 0.46f;
constexpr float INSET_SHOWN = 0.036f;  // metres
constexpr float INSET_DISTANCE = 0.5f;
constexpr float INSET_RAISE = 0.9f;
constexpr float INSET_FRAME = 2.0f;  // pixels
// A marker is drawn a little bigger than its hole, and at least this big (hole radius in
// pixels), to read on a small screen.
constexpr double MARKER_SCALE = 1.25;
constexpr double MIN_MARKER_RADIUS = 7.0;
// The hands and arms fade out over this share of the width at each side, rather than end at
// the photo's edge.
constexpr float SIDE_FADE = 0.1f;

// The chart's ink and paper (the markers' colours).
constexpr std::uint8_t INK[3] = {0x2B, 0x2A, 0x33};
const engine::Color PAPER{0xFF / 255.0f, 0xFC / 255.0f, 0xF6 / 255.0f, 1};

// The model file is glTF, right-handed; the model as loaded is mirrored in x.
Vec3 AsLoaded(Vec3 v) { return {-v.x, v.y, v.z}; }

float Degrees(float tangentOfHalf) { return 2 * std::atan(tangentOfHalf) * 180 / std::numbers::pi_v<float>; }

// Lays `source` (straight alpha), its alpha scaled by `cover`, over `target` (straight alpha).
void Over(std::uint8_t* target, const std::uint8_t* source, float cover) {
    float a = source[3] / 255.0f * cover;
    float b = target[3] / 255.0f * (1 - a);
    float out = a + b;
    if (out <= 0) return;
    for (int c = 0; c < 3; ++c)
        target[c] = static_cast<std::uint8_t>(std::lround((source[c] * a + target[c] * b) / out));
    target[3] = static_cast<std::uint8_t>(std::lround(out * 255));
}

}  // namespace

ModelPhoto::ModelPhoto(const engine::Model& model_, const InstrumentModel& instrument, const HoleMarkers& markers_,
                       int width_, int height_, PhotoLook look_)
    : model(model_), markers(markers_), width(width_), height(height_), look(look_) {
    const float length = static_cast<float>(instrument.Length());
    front.width = width;
    front.height = height;
    front.target = {0, length / 2, 0};
    front.eye = {0, length / 2, FRONT_DISTANCE};
    front.fieldOfView = Degrees(length * FRONT_HEIGHT_SHOWN / 2 / FRONT_DISTANCE);
    front.background = {1, 1, 1, 0};
    front.hands = look.hands;

    // A hole's marker where `view` shows the hole (moved by `offset`), as big as the main view
    // shows the hole times MARKER_SCALE, and never smaller than MIN_MARKER_RADIUS. A double
    // hole's marker has its own proportions (the small hole to the right of the large one): it
    // grows about the middle of the two holes.
    auto place = [&](const Snapshot& view, Vec2 offset, const HoleSite& hole) {
        Vec3 centre = AsLoaded(hole.isDouble ? hole.largeCentre : hole.centre);
        float radius = hole.isDouble ? hole.largeRadius : hole.radius;
        double perMetre = std::max(front.PixelsPerMetreAt(centre) * MARKER_SCALE, MIN_MARKER_RADIUS / radius);
        Vec2 at = view.PixelOf(centre);
        InstrumentPicture::Hole placed;
        placed.number = hole.number;
        placed.isDouble = hole.isDouble;
        placed.isThumb = &view == &back;
        placed.main = {at.x + offset.x, at.y + offset.y, radius * perMetre};
        if (hole.isDouble) {
            const double spacing = (HoleMarkers::DOUBLE_SMALL_X - HoleMarkers::DOUBLE_LARGE_X) /
                                   HoleMarkers::DOUBLE_LARGE_RADIUS * placed.main.r;
            const double middle = (at.x + view.PixelOf(AsLoaded(hole.smallCentre)).x) / 2 + offset.x;
            placed.main.x = middle - spacing / 2;
            placed.small = {middle + spacing / 2, placed.main.y,
                            placed.main.r * HoleMarkers::DOUBLE_SMALL_RADIUS / HoleMarkers::DOUBLE_LARGE_RADIUS};
        }
        return placed;
    };
    for (const HoleSite& hole : instrument.Holes()) {
        if (hole.normal.z >= 0) {
            places.push_back(place(front, {0, 0}, hole));
            continue;
        }
        hasInset = true;
        int side = static_cast<int>(std::lround(width * INSET_SHARE));
        Vec3 centre = AsLoaded(hole.centre);
        back.width = back.height = side;
        back.target = centre;
        back.eye = centre + AsLoaded(hole.normal) * INSET_DISTANCE;
        back.fieldOfView = Degrees(INSET_SHOWN / 2 / INSET_DISTANCE);
        back.background = PAPER;
        back.hands = look.hands;
        float thumbY = front.PixelOf(centre).y;
        insetCorner = {INSET_FRAME, std::round(thumbY - side * INSET_RAISE - side / 2.0f)};
        places.push_back(place(back, insetCorner, hole));
    }
    std::sort(places.begin(), places.end(), [](const auto& a, const auto& b) { return a.number < b.number; });
}

std::string ModelPhoto::MarkersSvg(const std::string& fingering) const {
    Fingering parsed = ParseFingering(fingering);
    FingeringPhoto::CheckHoles(places, parsed);
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
                      std::to_string(height) + "\">\n";
    for (const InstrumentPicture::Hole& hole : places)
        svg += markers.Placed(hole, parsed.StateOf(hole.number), "h" + std::to_string(hole.number));
    return svg + "</svg>\n";
}

std::vector<std::uint8_t> ModelPhoto::Render(const std::string& fingering) const {
    const std::string state = fingering.empty() ? "None" : fingering;
    std::vector<std::uint8_t> photo = front.Draw(model, state, rasterizer);
    auto pixel = [&](std::vector<std::uint8_t>& rgba, int w, int x, int y) { return &rgba[(size_t(y) * w + x) * 4]; };
    const float fade = SIDE_FADE * static_cast<float>(width);
    for (int x = 0; x < width; ++x) {
        float edge = std::min(static_cast<float>(x) + 0.5f, static_cast<float>(width - x) - 0.5f);
        if (edge >= fade) continue;
        for (int y = 0; y < height; ++y) {
            std::uint8_t& alpha = pixel(photo, width, x, y)[3];
            alpha = static_cast<std::uint8_t>(std::lround(alpha * edge / fade));
        }
    }

    if (hasInset) {
        // A disc cut from the view from behind, edged with the chart's ink.
        std::vector<std::uint8_t> inset = back.Draw(model, state, rasterizer);
        const float radius = back.width / 2.0f;
        for (int y = 0; y < back.height; ++y)
            for (int x = 0; x < back.width; ++x) {
                int px = x + static_cast<int>(insetCorner.x), py = y + static_cast<int>(insetCorner.y);
                if (px < 0 || py < 0 || px >= width || py >= height) continue;
                float dx = x + 0.5f - radius, dy = y + 0.5f - radius;
                float distance = std::sqrt(dx * dx + dy * dy);
                std::uint8_t* target = pixel(photo, width, px, py);
                std::uint8_t* source = pixel(inset, back.width, x, y);
                const std::uint8_t ink[4] = {INK[0], INK[1], INK[2], 255};
                Over(target, ink, std::clamp(radius + 0.5f - distance, 0.0f, 1.0f));
                Over(target, source, std::clamp(radius - INSET_FRAME + 0.5f - distance, 0.0f, 1.0f));
            }
    }

    if (!look.markers) return photo;
    SvgRaster marks(MarkersSvg(fingering), width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            SvgRaster::Rgba m = marks.Pixel(x, y);
            const std::uint8_t source[4] = {m.r, m.g, m.b, m.a};
            Over(pixel(photo, width, x, y), source, 1);
        }
    return photo;
}
