#include "engine/platform/sdl/WindowPlacement.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

namespace engine {

namespace {
constexpr std::uintmax_t MAX_FILE_SIZE = 4096;
constexpr int MIN_SIDE = 64;

long Overlap(const WindowPlacement::Area& a, const WindowPlacement::Area& b) {
    long w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    long h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}
}  // namespace

std::optional<WindowPlacement> WindowPlacement::Load(const std::filesystem::path& file) {
    auto text = AtomicFile::ReadSmall(file, MAX_FILE_SIZE);
    if (!text) return std::nullopt;
    Json document = Json::parse(*text, nullptr, false);
    WindowPlacement placement;
    for (auto [key, field] : {std::pair{"x", &placement.area.x}, std::pair{"y", &placement.area.y},
                              std::pair{"width", &placement.area.width}, std::pair{"height", &placement.area.height}}) {
        if (!document.is_object() || !document.contains(key) || !document[key].is_number_integer()) return std::nullopt;
        *field = document[key].get<int>();
    }
    if (placement.area.width < MIN_SIDE || placement.area.height < MIN_SIDE) return std::nullopt;
    return placement;
}

void WindowPlacement::Save(const std::filesystem::path& file) const {
    Json document = {{"x", area.x}, {"y", area.y}, {"width", area.width}, {"height", area.height}};
    if (auto written = AtomicFile::Replace(file, document.dump(2) + "\n"); !written)
        Log::Warning("Could not keep the window's place: " + written.Error());
}

bool WindowPlacement::MostlyOn(const std::vector<Area>& usable) const {
    const long whole = static_cast<long>(area.width) * area.height;
    return std::any_of(usable.begin(), usable.end(), [&](const Area& u) { return 2 * Overlap(area, u) > whole; });
}

WindowPlacement WindowPlacement::Fitting(int width, int height, const Area& usable) {
    double scale = 1.0;
    if (width > usable.width || height > usable.height)
        scale = std::min(FIT_SHARE * usable.width / width, FIT_SHARE * usable.height / height);
    WindowPlacement placement;
    placement.area.width = std::max(MIN_SIDE, static_cast<int>(std::lround(width * scale)));
    placement.area.height = std::max(MIN_SIDE, static_cast<int>(std::lround(height * scale)));
    placement.area.x = usable.x + (usable.width - placement.area.width) / 2;
    placement.area.y = usable.y + (usable.height - placement.area.height) / 2;
    return placement;
}

}  // namespace engine
