#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/Platform.h"

namespace engine {

class FrameDriver;
class Mixer;
class World;

// How the app runs: in a window, offscreen (SDL draws without a display and plays to the dummy
// audio driver) or headless (no SDL at all), on a screen of what size, under what title.
struct HostSettings {
    enum class Mode { Window, Headless, Offscreen };
    // A window opens at this size, in window units, unless a size is given or the window's
    // placement is remembered: landscape, so that the chart and the whole keyboard show side
    // by side; made smaller, its shape kept, on a display whose usable area is smaller.
    static constexpr int DEFAULT_WINDOW_WIDTH = 1600;
    static constexpr int DEFAULT_WINDOW_HEIGHT = 900;

    Mode mode = Mode::Window;
    // The screen in pixels (a window's in window units); 0 for the mode's default: the
    // window's, otherwise Screen::DEFAULT_WIDTH x Screen::DEFAULT_HEIGHT.
    int width = 0;
    int height = 0;
    std::string title;               // the window's title
    std::filesystem::path iconFile;  // the window's icon (an image file); none when empty
    // The screen's safe-area insets in pixels, for a screen whose system does not report them
    // (a phone's notch tried on the desktop); none by default.
    Platform::Insets safeArea;
    // Where a window keeps its size and position between runs; none: it opens at the default.
    std::filesystem::path windowPlacementFile;

    // The size asked for, or the mode's default.
    int Width() const;
    int Height() const;
    bool SizeGiven() const { return width > 0 && height > 0; }
};

// A backend running a world: its platform, its audio output and the frame driver.
class Host {
public:
    virtual ~Host() = default;

    virtual Platform& GetPlatform() = 0;
    virtual const FrameDriver& Driver() const = 0;
    virtual FrameDriver& Driver() = 0;
    // Fixed frames of FrameDriver::FIXED_FRAME_SECONDS; fewer when the app quits.
    virtual void RunFrames(uint64_t frames) = 0;
    // The app without a script: a window until the user or the app quits; headless, one frame.
    virtual void RunInteractive() = 0;
};

// The host for the settings' mode. The fixed-frame hosts (offscreen, headless) make the
// world's background scene loads deterministic, so that a session reaches every scene at the
// same frame on any machine.
std::unique_ptr<Host> MakeHost(const HostSettings& settings, World& world, Mixer& mixer);

}  // namespace engine
