#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ScopedCurrent.h"

namespace engine {

struct DrawList;

// The app's services of the device it runs on, and the record of what was asked of them
// (which the state dump reports). Backends (headless, SDL) fill in the real effects.
class Platform {
public:
    static constexpr int NEVER_SLEEP = -1;

    // How far in from each edge of the screen, in pixels, a notch, rounded corners or the
    // system's bars cover it: the rest is the safe area, where controls belong.
    struct Insets {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        bool operator==(const Insets&) const = default;
    };

    Platform() = default;
    virtual ~Platform() = default;

    // The newest platform (see ScopedCurrent).
    static Platform* Current() { return ScopedCurrent<Platform>::Get(); }

    // Screen size in pixels.
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
    virtual float Dpi() const { return 160; }
    // Gives the screen a new size in pixels (a window that many window units); false when
    // this platform's screen cannot change size.
    virtual bool ResizeScreen(int width, int height) = 0;
    // The safe area's insets as the system reports them, or as the command line gives them.
    const Insets& SafeAreaInsets() const { return safeAreaInsets; }
    void SetSafeAreaInsets(Insets insets) { safeAreaInsets = insets; }

    // The screen sleep timeout: NEVER_SLEEP keeps the screen on; otherwise the system's own.
    void SetSleepTimeout(int timeout);
    int SleepTimeout() const { return sleepTimeout; }
    // Saves the screen as a PNG file; relative paths go into the data directory.
    bool CaptureScreenshot(const std::string& fileName);
    // Opens an http or https address in the system's browser; anything else is refused. False
    // when it is refused or the browser cannot be started; a launch that fails later (no
    // browser found) is told by TakeFailedUrls.
    bool OpenURL(std::string_view url);
    // The addresses whose launch has failed since the last call, after OpenURL returned.
    virtual std::vector<std::string> TakeFailedUrls() { return {}; }
    void Quit();
    bool QuitRequested() const { return quitRequested; }
    // Sends the app to the background (the back key on Android).
    void MoveTaskToBack();

    // The latest MAX_REMEMBERED addresses opened and screenshots saved, oldest first.
    static constexpr size_t MAX_REMEMBERED = 100;
    const std::vector<std::string>& OpenedUrls() const { return openedUrls; }
    const std::vector<std::string>& Screenshots() const { return screenshots; }
    void SetDataDirectory(std::filesystem::path dir) { dataDirectory = std::move(dir); }
    const std::filesystem::path& DataDirectory() const { return dataDirectory; }

    // Whether a text is an http or https address without characters that could be read as
    // options or command syntax by the browser launcher.
    static bool IsWebAddress(std::string_view url);

protected:
    virtual void ApplySleepTimeout(int timeout) = 0;
    virtual bool WriteScreenshot(const std::filesystem::path& file) = 0;
    virtual bool LaunchBrowser(const std::string& url) = 0;
    virtual void SendToBackground() = 0;

private:
    int sleepTimeout = 0;
    Insets safeAreaInsets;
    bool quitRequested = false;
    std::vector<std::string> openedUrls;
    std::vector<std::string> screenshots;
    std::filesystem::path dataDirectory = ".";
    ScopedCurrent<Platform> current{*this};  // last: current once built, until torn down
};

}  // namespace engine
