#include "app/AppOptions.h"

#include <cstdlib>
#include <string_view>

#include "app/chart_print/ChartPrinter.h"
#include "engine/core/Utf8.h"
#include "engine/core/WallClock.h"
#include "engine/render/Screen.h"
#include "engine/scene/JsonText.h"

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

// "LEFT,TOP,RIGHT,BOTTOM", pixels from 0 to 4096 each.
bool ParseInsets(std::string_view text, engine::Platform::Insets& out) {
    int values[4] = {0, 0, 0, 0};
    size_t at = 0;
    for (int i = 0; i < 4; ++i) {
        size_t end = i < 3 ? text.find(',', at) : text.size();
        if (end == std::string_view::npos) return false;
        std::string_view part = text.substr(at, end - at);
        if (part.empty() || part.size() > 4) return false;
        for (char c : part) {
            if (c < '0' || c > '9') return false;
            values[i] = values[i] * 10 + (c - '0');
        }
        if (values[i] > 4096) return false;
        at = end + 1;
    }
    out = {values[0], values[1], values[2], values[3]};
    return true;
}

engine::Result<engine::FieldOverride> ParseOverride(std::string_view text) {
    size_t eq = text.find('=');
    size_t dot = text.substr(0, eq).find('.');
    if (eq == std::string_view::npos || dot == std::string_view::npos || dot == 0 || dot + 1 == eq)
        return engine::Failure{"--set needs Type.field=JSON, got '" + std::string(text) + "'"};
    engine::FieldOverride out;
    out.type = std::string(text.substr(0, dot));
    out.field = std::string(text.substr(dot + 1, eq - dot - 1));
    if (!engine::IsValidUtf8(text)) return engine::Failure{"--set needs UTF-8 text"};
    // Bounded in depth before anything walks it (the overrides are copied into every component).
    engine::Result<engine::Json> value =
        engine::ParseJsonText(text.substr(eq + 1), "--set " + out.type + "." + out.field);
    if (!value) return engine::Failure{value.Error()};
    out.value = std::move(*value);
    return out;
}

}  // namespace

std::string AppOptions::Usage() {
    auto size = [](int width, int height) { return std::to_string(width) + "x" + std::to_string(height); };
    using engine::HostSettings;
    return "usage: sorvane [--headless | --offscreen] [--size WxH] [--data-dir DIR] [--assets DIR]\n"
           "               [--safe-area L,T,R,B] [--scene NAME] [--language NAME] [--set Type.field=JSON]...\n"
           "               [--script FILE] [--mic-file FILE.wav] [--analytics-endpoint URL] [--analytics-key KEY]\n"
           "               [--consent-region EEA|OTHER] [--now TIME] [--help] [--version]\n"
           "       sorvane --export-chart INSTRUMENT [--format pdf|svg|png] [--paper a4|letter] --out FILE\n"
           "               [--assets DIR] [--data-dir DIR] [--language NAME]\n"
           "\n"
           "  --headless      no window and no sound device; fixed 1/60 s frames\n"
           "  --offscreen     render without a display (SDL offscreen video, dummy audio), fixed frames\n"
           "  --size WxH      screen size in pixels (window default " +
           size(HostSettings::DEFAULT_WINDOW_WIDTH, HostSettings::DEFAULT_WINDOW_HEIGHT) + ", otherwise " +
           size(engine::Screen::DEFAULT_WIDTH, engine::Screen::DEFAULT_HEIGHT) +
           ")\n"
           "  --safe-area L,T,R,B  the screen's edges a notch or the system's bars cover, in pixels\n"
           "  --data-dir DIR  where preferences, screenshots and queues are kept\n"
           "  --assets DIR    the packaged assets (default: assets beside the executable)\n"
           "  --scene NAME    open this scene instead of the first\n"
           "  --language NAME the interface language by English name (\"German\"), instead of the system's\n"
           "  --set T.f=JSON  force a field of every component of type T as scene documents load\n"
           "  --script FILE   run a scripted session (one JSON command per line; - for standard input)\n"
           "  --mic-file FILE hear a WAV file instead of the microphone; opens the listening mode\n"
           "  --analytics-endpoint URL  the PostHog-compatible service that usage statistics go to\n"
           "                  (otherwise analytics.json in the data directory; none: nothing is sent)\n"
           "  --analytics-key KEY  its project key (other users can see a command line: prefer the file)\n"
           "  --consent-region EEA|OTHER  ask for consent as in the EEA, the UK and Switzerland, or not\n"
           "                  (otherwise the system locale's country decides)\n"
           "  --now TIME      start the clock at a UTC time such as 2025-03-01T10:00:00Z\n"
           "  --export-chart INSTRUMENT\n"
           "                  write the instrument's whole chart (\"AltoBaroque\") to --out and exit,\n"
           "                  in the naming convention and language the app uses; no window\n"
           "  --format F      pdf (default), svg or png; --paper a4 (default) or letter\n";
}

engine::Result<AppOptions> AppOptions::Parse(int argc, const char* const* argv) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // The option's value. An empty one is a slip (an unset shell variable, say), never a
        // choice: an empty --data-dir would otherwise mean the user's own folder.
        auto value = [&]() -> engine::Result<std::string_view> {
            if (i + 1 >= argc) return engine::Failure{std::string(arg) + " needs a value"};
            std::string_view v = argv[++i];
            if (v.empty()) return engine::Failure{std::string(arg) + " needs a value, not an empty one"};
            if (v.size() > MAX_VALUE_BYTES)
                return engine::Failure{std::string(arg) + ": the value is longer than " +
                                       std::to_string(MAX_VALUE_BYTES) + " bytes"};
            return v;
        };
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--headless") {
            o.host.mode = engine::HostSettings::Mode::Headless;
        } else if (arg == "--offscreen") {
            o.host.mode = engine::HostSettings::Mode::Offscreen;
        } else if (arg == "--size") {
            auto v = value();
            if (!v) return engine::Failure{v.Error()};
            if (!ParseSize(*v, o.host.width, o.host.height))
                return engine::Failure{"--size needs WxH in pixels (16 to 16384), got '" + std::string(*v) + "'"};
        } else if (arg == "--safe-area") {
            auto v = value();
            if (!v) return engine::Failure{v.Error()};
            if (!ParseInsets(*v, o.host.safeArea))
                return engine::Failure{"--safe-area needs LEFT,TOP,RIGHT,BOTTOM in pixels (0 to 4096), got '" +
                                       std::string(*v) + "'"};
        } else if (std::string* target = o.TextOption(arg)) {
            auto v = value();
            if (!v) return engine::Failure{v.Error()};
            *target = *v;
        } else if (arg == "--scene" || arg == "--language") {
            // Names, looked up in the assets and shown in logs and dumps: text, unlike paths.
            auto v = value();
            if (!v) return engine::Failure{v.Error()};
            if (!engine::IsValidUtf8(*v)) return engine::Failure{std::string(arg) + " needs UTF-8 text"};
            (arg == "--scene" ? o.scene : o.language) = *v;
        } else if (arg == "--export-chart" || arg == "--format" || arg == "--paper" || arg == "--out") {
            auto v = value();
            if (!v) return engine::Failure{v.Error()};
            if (!o.exportChart) o.exportChart = AppOptions::ChartExport{};
            std::string& target = arg == "--export-chart" ? o.exportChart->instrument
                                  : arg == "--format"     ? o.exportChart->format
                                  : arg == "--paper"      ? o.exportChart->paper
                                                          : o.exportChart->out;
            target = *v;
        } else if (arg == "--set") {
            auto v = value();
            if (!v) return engine::Failure{v.Error()};
            engine::Result<engine::FieldOverride> override = ParseOverride(*v);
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
    if (o.exportChart) {
        const AppOptions::ChartExport& e = *o.exportChart;
        if (e.instrument.empty())
            return engine::Failure{"--format, --paper and --out go with --export-chart INSTRUMENT"};
        if (e.out.empty()) return engine::Failure{"--export-chart needs --out FILE"};
        if (!ChartPrinter::FormatNamed(e.format))
            return engine::Failure{"--format must be pdf, svg or png, got '" + e.format + "'"};
        if (!ChartPrinter::PaperNamed(e.paper))
            return engine::Failure{"--paper must be a4 or letter, got '" + e.paper + "'"};
    }
    return o;
}

std::string* AppOptions::TextOption(std::string_view name) {
    const std::pair<std::string_view, std::string*> options[] = {
        {"--data-dir", &dataDir},
        {"--assets", &assetsDir},
        {"--script", &script},
        {"--mic-file", &micFile},
        {"--analytics-endpoint", &analyticsEndpoint},
        {"--analytics-key", &analyticsKey},
        {"--consent-region", &consentRegion},
        {"--now", &now},
    };
    for (auto [option, field] : options)
        if (option == name) return field;
    return nullptr;
}
