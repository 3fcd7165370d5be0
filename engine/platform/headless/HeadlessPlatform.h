#pragma once
#include "engine/platform/Platform.h"
#include "engine/render/Screen.h"

namespace engine {

// The device services without SDL: a screen of fixed size, addresses recorded but no browser
// started, no screen to capture. What was asked of it stays on record for the state dump.
class HeadlessPlatform : public Platform {
public:
    HeadlessPlatform(int width = Screen::DEFAULT_WIDTH, int height = Screen::DEFAULT_HEIGHT);

    int ScreenWidth() const override { return width; }
    int ScreenHeight() const override { return height; }
    void SetScreenSize(int w, int h);
    bool ResizeScreen(int w, int h) override {
        SetScreenSize(w, h);
        return true;
    }

    // How often the app asked to be sent to the background.
    int BackgroundRequests() const { return backgroundRequests; }

protected:
    void ApplySleepTimeout(int) override {}
    bool WriteScreenshot(const std::filesystem::path& file) override;
    bool LaunchBrowser(const std::string&) override { return true; }  // recorded, not started
    void SendToBackground() override { ++backgroundRequests; }

private:
    int width;
    int height;
    int backgroundRequests = 0;
};

}  // namespace engine
