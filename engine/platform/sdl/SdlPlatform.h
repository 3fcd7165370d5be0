#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/host/Host.h"
#include "engine/platform/Platform.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawTarget.h"
#include "engine/render/Texture.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class SdlRenderer;

// The device services through SDL2: a resizable, high-DPI aware window with a renderer, or
// an offscreen one (SDL's offscreen video driver, software rendering, exactly the size asked
// for) for scripted sessions and tests. A window opens where the user left it last time (see
// WindowPlacement) unless a size is given, and keeps its placement when the platform closes. The draw list shown stays
// on the platform, so that an exposed window can be redrawn and a screenshot shows what is on screen.
class SdlPlatform : public Platform, public DrawTarget {
public:
    struct Settings {
        int width = HostSettings::DEFAULT_WINDOW_WIDTH;  // window size in screen units (pixels offscreen)
        int height = HostSettings::DEFAULT_WINDOW_HEIGHT;
        // The size was asked for: a window takes it as it is, wherever it was left before.
        bool sizeGiven = false;
        // Where a window's size and position are kept between runs (none: not kept).
        std::filesystem::path placementFile;
        std::string title;
        std::filesystem::path iconFile;  // the window's icon (an SVG file); none when empty
        // Use SDL's offscreen video driver and the dummy audio driver; the offscreen video
        // driver is also used when SDL_VIDEODRIVER says so.
        bool offscreen = false;
    };

    // Throws std::runtime_error when SDL's video cannot start or no window can be made.
    explicit SdlPlatform(Settings settings);
    ~SdlPlatform() override;

    int ScreenWidth() const override;
    int ScreenHeight() const override;
    float Dpi() const override;
    // Sets the window's size; the renderer's output, and so the screen, follows at once.
    bool ResizeScreen(int width, int height) override;

    bool IsOffscreen() const { return offscreen; }
    SDL_Window* Window() const { return window; }
    uint32_t WindowId() const;
    SdlRenderer& Renderer() { return *drawer; }
    // Window units to pixels (above 1 on high-DPI screens).
    float PixelsPerWindowUnit() const;

    // Draws and presents the shown list again (after the window was exposed or resized).
    void Redraw() override;
    // The screen's pixels as last shown.
    std::optional<Texture> Capture();
    std::vector<std::string> TakeFailedUrls() override;

protected:
    // In a window a new list is drawn at once; nobody sees an offscreen screen, which is drawn
    // when it is captured.
    void OnShown() override;
    void ApplySleepTimeout(int timeout) override;
    bool WriteScreenshot(const std::filesystem::path& file) override;
    bool LaunchBrowser(const std::string& url) override;
    void SendToBackground() override;

private:
    void Present();
    void SetIcon(const std::filesystem::path& file);
    // The window's place and size to open with: remembered, or the default fitted to the display.
    struct Opening {
        int x, y, width, height;
        bool maximized;
    };
    static Opening PlaceWindow(const Settings& settings);
    void RememberPlacement() const;

    bool offscreen = false;
    std::filesystem::path placementFile;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRenderer> drawer;
};

}  // namespace engine
