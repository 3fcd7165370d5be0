#include "engine/platform/sdl/WindowPlacement.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Json.h"
#include "engine/platform/AtomicFile.h"
#include "engine/scene/JsonText.h"

namespace engine {

namespace {

constexpr std::uintmax_t MAX_FILE_SIZE = 4096;
// Smaller windows are taken for a damaged record rather than a choice.
constexpr int MIN_SIDE = 200;
constexpr int MAX_SIDE = 16384;
// Of the window's top edge (its title bar), this much must lie on a display.
constexpr int GRAB_WIDTH = 100;
constexpr int GRAB_HEIGHT = 40;

}  // namespace

Result<WindowPlacement> WindowPlacement::Read(const std::filesystem::path& file) {
    Result<std::string> text = AtomicFile::ReadSmall(file, MAX_FILE_SIZE);
    if (!text) return Failure{text.Error()};
    Result<Json> parsed = ParseJsonText(*text, file.string());
    if (!parsed) return Failure{parsed.Error()};
    const Json& json = *parsed;
    auto number = [&](const char* key) -> std::optional<int> {
        if (!json.is_object() || !json.contains(key) || !json[key].is_number_integer()) return std::nullopt;
        auto it = json.find(key);
        int64_t v = it->get<int64_t>();
        if (v < -MAX_SIDE || v > MAX_SIDE) return std::nullopt;
        return static_cast<int>(v);
    };
    auto x = number("x"), y = number("y"), width = number("width"), height = number("height");
    if (!x || !y || !width || !height) return Failure{"it is not a window placement"};
    if (*width < MIN_SIDE || *height < MIN_SIDE) return Failure{"its window is too small"};
    WindowPlacement p{*x, *y, *width, *height, false};
    if (json.contains("maximized") && json["maximized"].is_boolean()) p.maximized = json["maximized"].get<bool>();
    return p;
}

Result<void> WindowPlacement::Write(const std::filesystem::path& file) const {
    Json json = {{"x", x}, {"y", y}, {"width", width}, {"height", height}, {"maximized", maximized}};
    return AtomicFile::Replace(file, json.dump(2) + "\n");
}

bool WindowPlacement::ReachableOn(const std::vector<Area>& areas) const {
    for (const Area& a : areas) {
        int left = std::max(x, a.x), right = std::min(x + width, a.x + a.width);
        bool topOnArea = y >= a.y && y + GRAB_HEIGHT <= a.y + a.height;
        if (topOnArea && right - left >= GRAB_WIDTH) return true;
    }
    return false;
}

WindowPlacement WindowPlacement::Default(int preferredWidth, int preferredHeight, const Area& usable) {
    double scale = 1;
    if (usable.width > 0 && usable.height > 0)
        scale = std::min({1.0, 0.9 * usable.width / preferredWidth, 0.9 * usable.height / preferredHeight});
    WindowPlacement p;
    p.width = std::max(MIN_SIDE, static_cast<int>(preferredWidth * scale));
    p.height = std::max(MIN_SIDE, static_cast<int>(preferredHeight * scale));
    p.x = usable.x + (usable.width - p.width) / 2;
    p.y = usable.y + (usable.height - p.height) / 2;
    return p;
}

WindowPlacement WindowPlacement::Of(SDL_Window* window) {
    WindowPlacement p;
    SDL_GetWindowPosition(window, &p.x, &p.y);
    SDL_GetWindowSize(window, &p.width, &p.height);
    p.maximized = (SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED) != 0;
    return p;
}

std::vector<WindowPlacement::Area> WindowPlacement::UsableAreas() {
    std::vector<Area> areas;
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(i, &r) == 0) areas.push_back({r.x, r.y, r.w, r.h});
    }
    return areas;
}

}  // namespace engine
