#pragma once
#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

// Where the window was and how large, kept in a small file of the data folder between runs
// ("window.json"), and how a window is made to fit a screen's usable area (without the task
// bar or the menu bar).
struct WindowPlacement {
    struct Area {
        int x = 0, y = 0, width = 0, height = 0;
    };
    Area area;

    // The placement in the file; none when it is missing, unreadable or not a placement.
    static std::optional<WindowPlacement> Load(const std::filesystem::path& file);
    // Written atomically; a failure is logged as a warning and otherwise ignored.
    void Save(const std::filesystem::path& file) const;

    // Whether most of the window lies on one of the usable areas (a screen that has gone, or
    // a window moved off the screens, does not count).
    bool MostlyOn(const std::vector<Area>& usable) const;
    // A window of `width` x `height` made to fit `usable`: kept as it is when it fits, scaled
    // down to FIT_SHARE of the usable height or width otherwise (its proportions kept), and
    // centred on it.
    static WindowPlacement Fitting(int width, int height, const Area& usable);

    static constexpr double FIT_SHARE = 0.9;
};

}  // namespace engine
