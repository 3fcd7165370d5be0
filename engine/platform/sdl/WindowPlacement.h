#pragma once
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/core/Result.h"

struct SDL_Window;

namespace engine {

// Where a desktop window stands and how large it is, in the system's window units, kept in a
// small file between runs so that the window opens where the user left it. A placement that
// no connected display shows any more (a monitor unplugged) is not used.
struct WindowPlacement {
    // A rectangle of a display's usable area (without the system's bars).
    struct Area {
        int x = 0, y = 0, width = 0, height = 0;
    };

    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool maximized = false;

    // The file's placement; a failure says why it is unusable (missing, damaged, too small).
    static Result<WindowPlacement> Read(const std::filesystem::path& file);
    Result<void> Write(const std::filesystem::path& file) const;

    // Whether enough of the window's top edge lies on one of the areas for the user to grab it.
    bool ReachableOn(const std::vector<Area>& areas) const;
    // The window's size when nothing is remembered: `preferred`, made smaller, its shape kept,
    // where it would not fit nine tenths of the display's usable area; centred on it.
    static WindowPlacement Default(int preferredWidth, int preferredHeight, const Area& usable);

    // The placement of an open window, and the usable areas of the connected displays.
    static WindowPlacement Of(SDL_Window* window);
    static std::vector<Area> UsableAreas();
};

}  // namespace engine
