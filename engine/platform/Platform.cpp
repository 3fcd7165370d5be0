#include "engine/platform/Platform.h"

#include "engine/core/Log.h"

namespace engine {

namespace {

void Remember(std::vector<std::string>& list, std::string item) {
    if (list.size() == Platform::MAX_REMEMBERED) list.erase(list.begin());
    list.push_back(std::move(item));
}

}  // namespace

void Platform::SetSleepTimeout(int timeout) {
    sleepTimeout = timeout;
    ApplySleepTimeout(timeout);
}

bool Platform::CaptureScreenshot(const std::string& fileName) {
    std::filesystem::path file(fileName);
    if (file.is_relative()) file = dataDirectory / file;
    if (!WriteScreenshot(file)) {
        Log::Error("Could not save the screenshot '" + file.string() + "'");
        return false;
    }
    Remember(screenshots, file.string());
    return true;
}

bool Platform::IsWebAddress(std::string_view url) {
    bool http = url.rfind("http://", 0) == 0;
    bool https = url.rfind("https://", 0) == 0;
    if (!http && !https) return false;
    if (url.size() <= (https ? 8u : 7u)) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f || c == '"' || c == '\'' || c == '`' || c == '\\') return false;
    return true;
}

bool Platform::OpenURL(std::string_view url) {
    if (!IsWebAddress(url)) {
        Log::Warning("Refused to open '" + std::string(url) + "': only http and https addresses are opened");
        return false;
    }
    Remember(openedUrls, std::string(url));
    return LaunchBrowser(std::string(url));
}

void Platform::Quit() { quitRequested = true; }

void Platform::MoveTaskToBack() { SendToBackground(); }

}  // namespace engine
