#include "app/AppOptions.h"

#include <cstdlib>
#include <string_view>

#include "engine/core/WallClock.h"
#include "engine/render/Screen.h"

namespace {

bool ParseSize(std::string_view text, int& w, int& h) {
    size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    auto number = [](std::string_view s, int& out) {
        if (s.empty() || s.size() > 5) return false;
        int v = 0;
        for (char c : s) {
            if (c < '0' || c > '9') return false;
            v = v * 10 + (c - '0');
        }
        out = v;
        return v >= 16 && v <= 16384;
    };
    return number(text.substr(0, x), w) && number(text.substr(x + 1), h);
}

engine::Result<engine::FieldOverride> ParseOverride(std::string_view text) {
    size_t eq = text.find('=');
    size_t dot = text.substr(0, eq).find('.');
    if (eq == std::string_view::npos || dot == std::string_view::npos || dot == 0 || dot + 1 == eq)
        return engine::Failure{"--set needs Type.field=JSON, got '" + std::string(text) + "'"};
    engine::FieldOverride out;
    out.type = std::string(text.substr(0, dot));
    out.field = std::string(text.substr(dot + 1, eq - dot - 1));
    try {
        out.value = engine::Json::parse(text.substr(eq + 1));
    } catch (const engine::Json::exception& e) {
        return engine::Failure{"--set " + out.type + "." + out.field + ": the value is not JSON: " + e.what()};
    }
    return out;
}

}  // namespace

std::string AppOptions::Usage() {
    auto size = [](int width, int height) { return std::to_string(width) + "x" + std::to_string(height); };
    using engine::HostSettings;
    return "usage: sorvane [--headless | --offscreen] [--size WxH] [--data-dir DIR] [--assets DIR]\n"
           "               [--scene NAME] [--language NAME] [--set Type.field=JSON]... [--script FILE]\n"
           "               [--analytics-endpoint URL] [--analytics-key KEY] [--consent-region EEA|OTHER]\n"
           "               [--now TIME] [--help] [--version]\n"
           "\n"
           "  --headless      no window and no sound device; fixed 1/60 s frames\n"
           "  --offscreen     render without a display (SDL offscreen video, dummy audio), fixed frames\n"
           "  --size WxH      screen size in pixels (window default " +
           size(HostSettings::DEFAULT_WINDOW_WIDTH, HostSettings::DEFAULT_WINDOW_HEIGHT) + ", otherwise " +
           size(engine::Screen::DEFAULT_WIDTH, engine::Screen::DEFAULT_HEIGHT) +
           ")\n"
           "  --data-dir DIR  where preferences, screenshots and queues are kept\n"
           "  --assets DIR    the packaged assets (default: assets beside the executable)\n"
           "  --scene NAME    open this scene instead of the first\n"
           "  --language NAME the interface language by English name (\"German\"), instead of the system's\n"
           "  --set T.f=JSON  force a field of every component of type T as scene documents load\n"
           "  --script FILE   run a scripted session (one JSON command per line; - for standard input)\n"
           "  --analytics-endpoint URL  the PostHog-compatible service that usage statistics go to\n"
           "                  (otherwise analytics.json in the data directory; none: nothing is sent)\n"
           "  --analytics-key KEY  its project key (other users can see a command line: prefer the file)\n"
           "  --consent-region EEA|OTHER  ask for consent as in the EEA, the UK and Switzerland, or not\n"
           "                  (otherwise the system locale's country decides)\n"
           "  --now TIME      start the clock at a UTC time such as 2025-03-01T10:00:00Z\n";
}

engine::Result<AppOptions> AppOptions::Parse(int argc, const char* const* argv) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        auto needsValue = [&] { return engine::Failure{std::string(arg) + " needs a value"}; };
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--headless") {
            o.host.mode = engine::HostSettings::Mode::Headless;
        } else if (arg == "--offscreen") {
            o.host.mode = engine::HostSettings::Mode::Offscreen;
        } else if (arg == "--size") {
            const char* v = value();
            if (!v) return needsValue();
            if (!ParseSize(v, o.host.width, o.host.height))
                return engine::Failure{"--size needs WxH in pixels (16 to 16384), got '" + std::string(v) + "'"};
        } else if (std::string* target = o.TextOption(arg)) {
            const char* v = value();
            if (!v) return needsValue();
            *target = v;
        } else if (arg == "--set") {
            const char* v = value();
            if (!v) return needsValue();
            engine::Result<engine::FieldOverride> override = ParseOverride(v);
            if (!override) return engine::Failure{override.Error()};
            o.overrides.push_back(std::move(*override));
        } else {
            return engine::Failure{"unknown option '" + std::string(arg) + "'"};
        }
    }
    if (!o.consentRegion.empty() && o.consentRegion != "EEA" && o.consentRegion != "OTHER")
        return engine::Failure{"--consent-region needs EEA or OTHER, got '" + o.consentRegion + "'"};
    if (!o.now.empty())
        if (auto instant = engine::WallClock::ParseIso8601(o.now); !instant)
            return engine::Failure{"--now: " + instant.Error()};
    return o;
}

std::string* AppOptions::TextOption(std::string_view name) {
    const std::pair<std::string_view, std::string*> options[] = {
        {"--data-dir", &dataDir},
        {"--assets", &assetsDir},
        {"--scene", &scene},
        {"--script", &script},
        {"--language", &language},
        {"--analytics-endpoint", &analyticsEndpoint},
        {"--analytics-key", &analyticsKey},
        {"--consent-region", &consentRegion},
        {"--now", &now},
    };
    for (auto [option, field] : options)
        if (option == name) return field;
    return nullptr;
}
