#include "engine/platform/script/ScriptRunner.h"

#include <cmath>
#include <exception>
#include <fstream>
#include <iostream>

#include "engine/host/FrameDriver.h"
#include "engine/host/Host.h"
#include "engine/platform/Platform.h"
#include "engine/platform/script/DumpPath.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/JsonText.h"
#include "engine/ui/ScreenPoint.h"

namespace engine {

namespace {

constexpr uint64_t MAX_FRAMES =
    static_cast<uint64_t>(ScriptRunner::MAX_WAIT_SECONDS / FrameDriver::FIXED_FRAME_SECONDS + 0.5);

// A value as it appears in a message: its JSON text, cut short when it is long.
std::string Excerpt(const Json& value) {
    constexpr size_t LONGEST = 120;
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return text.size() <= LONGEST ? text : text.substr(0, LONGEST) + "...";
}

// The number of frames a "seconds" value asks for, or a failure naming the command.
Result<uint64_t> FramesOf(const Json& seconds, const std::string& command) {
    if (!seconds.is_number() || !(seconds.get<double>() >= 0) || seconds.get<double>() > ScriptRunner::MAX_WAIT_SECONDS)
        return Failure{command + " needs a number of seconds from 0 to " +
                       std::to_string(static_cast<long>(ScriptRunner::MAX_WAIT_SECONDS))};
    return FrameDriver::FramesFor(seconds.get<double>());
}

enum class LineRead { Line, TooLong, End };

// One line of at most `longest` bytes, without its end of line. A longer line is read to its
// end and dropped.
LineRead ReadLine(std::istream& in, std::string& line, size_t longest) {
    line.clear();
    std::istream::int_type c;
    bool tooLong = false;
    while ((c = in.get()) != std::istream::traits_type::eof()) {
        if (c == '\n') return tooLong ? LineRead::TooLong : LineRead::Line;
        if (line.size() < longest)
            line.push_back(static_cast<char>(c));
        else
            tooLong = true;
    }
    if (tooLong) return LineRead::TooLong;
    return line.empty() ? LineRead::End : LineRead::Line;
}

}  // namespace

ScriptRunner::ScriptRunner(Host& h, World& world, Dump d) : host(h), resolver(world), dump(std::move(d)) {}

bool DumpValuesEqual(const Json& expected, const Json& actual) {
    if (expected.is_number() && actual.is_number()) {
        double a = expected.get<double>(), b = actual.get<double>();
        return std::abs(a - b) <= 1e-4 * std::max(1.0, std::max(std::abs(a), std::abs(b)));
    }
    if (expected.is_array() && actual.is_array()) {
        if (expected.size() != actual.size()) return false;
        for (size_t i = 0; i < expected.size(); ++i)
            if (!DumpValuesEqual(expected[i], actual[i])) return false;
        return true;
    }
    if (expected.is_object() && actual.is_object()) {
        if (expected.size() != actual.size()) return false;
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            auto other = actual.find(it.key());
            if (other == actual.end() || !DumpValuesEqual(*it, *other)) return false;
        }
        return true;
    }
    return expected == actual;
}

int ScriptRunner::Run(std::istream& in, const std::string& scriptName) {
    std::string line;
    int number = 0;
    for (LineRead read; (read = ReadLine(in, line, MAX_LINE_BYTES)) != LineRead::End;) {
        ++number;
        Result<void> done = read == LineRead::TooLong
                                ? Failure{"the line is longer than " + std::to_string(MAX_LINE_BYTES) + " bytes"}
                                : RunText(line);
        if (!done) {
            std::cerr << scriptName << ":" << number << ": " << done.Error() << "\n";
            return 1;
        }
    }
    if (in.bad()) {
        std::cerr << scriptName << ": could not be read to its end\n";
        return 1;
    }
    return 0;
}

Result<void> ScriptRunner::RunText(const std::string& line) {
    size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line.compare(first, 2, "//") == 0) return {};
    Result<Json> command = ParseJsonText(line, "the command");
    if (!command) return Failure{command.Error()};
    if (!command->is_object()) return Failure{"not a JSON object"};
    try {
        return RunLine(*command);
    } catch (const std::exception& e) {
        return Failure{"the command " + Excerpt(*command) + " failed: " + e.what()};
    }
}

Result<void> ScriptRunner::Pointer(const Json& target, bool down) {
    Vec2 point;
    if (target.is_null()) {
        if (!lastPointer) return Failure{"no earlier pointer position"};
        point = *lastPointer;
    } else {
        Result<GameObject*> object = resolver.Resolve(target);
        if (!object) return Failure{object.Error()};
        auto p = ScreenPointOf(**object);
        if (!p) return Failure{"'" + (*object)->Path() + "' has no place on the screen"};
        point = *p;
    }
    lastPointer = point;
    if (down)
        input.PointerDown(point);
    else
        input.PointerUp(point);
    host.RunFrames(1);
    return {};
}

Result<void> ScriptRunner::WriteDump(const std::string& path) {
    std::string text = dump().dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    if (path == "-") {
        std::cout << text << std::flush;
        return {};
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) return Failure{"could not write the dump to '" + path + "'"};
    return {};
}

Result<void> ScriptRunner::Expect(const Json& command) {
    if (!command["expect"].is_string() || !command.contains("equals"))
        return Failure{"expect needs a dump path and \"equals\""};
    std::string pathText = command["expect"].get<std::string>();
    Result<DumpPath> path = DumpPath::Parse(pathText);
    if (!path) return Failure{"bad dump path '" + pathText + "': " + path.Error()};
    Json state = dump();
    Result<const Json*> actual = path->Find(state);
    const Json& expected = command["equals"];
    if (!actual) return Failure{"expect " + pathText + ": " + actual.Error() + " (expected " + Excerpt(expected) + ")"};
    if (!DumpValuesEqual(expected, **actual))
        return Failure{"expect " + pathText + ": expected " + Excerpt(expected) + ", got " + Excerpt(**actual)};
    return {};
}

Result<void> ScriptRunner::RunLine(const Json& c) {
    if (c.contains("frames")) {
        const Json& frames = c["frames"];
        if (!frames.is_number_integer() || frames.get<int64_t>() < 0 || frames.get<uint64_t>() > MAX_FRAMES)
            return Failure{"frames needs a whole number from 0 to " + std::to_string(MAX_FRAMES)};
        host.RunFrames(frames.get<uint64_t>());
        return {};
    }
    if (c.contains("wait")) {
        Result<uint64_t> frames = FramesOf(c["wait"], "wait");
        if (!frames) return Failure{frames.Error()};
        host.RunFrames(*frames);
        return {};
    }
    if (c.contains("tap")) {
        if (Result<void> down = Pointer(c["tap"], true); !down) return down;
        return Pointer(nullptr, false);
    }
    if (c.contains("down")) return Pointer(c["down"], true);
    if (c.contains("up")) return Pointer(c["up"], false);
    if (c.contains("hold")) {
        if (!c.contains("seconds")) return Failure{"hold needs \"seconds\""};
        Result<uint64_t> frames = FramesOf(c["seconds"], "hold");
        if (!frames) return Failure{frames.Error()};
        if (Result<void> down = Pointer(c["hold"], true); !down) return down;
        host.RunFrames(std::max<uint64_t>(1, *frames) - 1);
        return Pointer(nullptr, false);
    }
    if (c.contains("key")) {
        const Json action = c.contains("action") ? c["action"] : Json("tap");
        if (!c["key"].is_string() || !action.is_string() || (action != "down" && action != "up" && action != "tap"))
            return Failure{"key needs a name and an action down, up or tap"};
        std::string name = c["key"].get<std::string>();
        if (action != "up") {
            input.Key(name, true);
            host.RunFrames(1);
        }
        if (action != "down") {
            input.Key(name, false);
            host.RunFrames(1);
        }
        return {};
    }
    if (c.contains("touches")) {
        std::vector<Vec2> points;
        const Json& list = c["touches"];
        bool ok = list.is_array();
        for (size_t i = 0; ok && i < list.size(); ++i) {
            const Json& p = list[i];
            ok = p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number();
            if (ok) points.push_back({p[0].get<float>(), p[1].get<float>()});
        }
        if (!ok) return Failure{"touches needs a list of [x, y] points"};
        input.SetTouches(points);
        host.RunFrames(1);
        return {};
    }
    if (c.contains("app")) {
        // The app goes to the background or comes back, as a minimized window or a phone's
        // home button makes it; no frame runs.
        std::string what = c["app"].is_string() ? c["app"].get<std::string>() : "";
        if (what != "pause" && what != "resume") return Failure{"app needs \"pause\" or \"resume\""};
        host.Driver().SetPaused(what == "pause");
        return {};
    }
    if (c.contains("resize")) {
        const Json& size = c["resize"];
        auto dimension = [](const Json& v) {
            return v.is_number_integer() && v.get<int64_t>() >= MIN_SCREEN_SIDE && v.get<int64_t>() <= MAX_SCREEN_SIDE;
        };
        if (!size.is_array() || size.size() != 2 || !dimension(size[0]) || !dimension(size[1]))
            return Failure{"resize needs [width, height] in pixels, each " + std::to_string(MIN_SCREEN_SIDE) + " to " +
                           std::to_string(MAX_SCREEN_SIDE)};
        int width = size[0].get<int>(), height = size[1].get<int>();
        if (!host.GetPlatform().ResizeScreen(width, height))
            return Failure{"the screen could not be resized to " + std::to_string(width) + "x" +
                           std::to_string(height)};
        return {};
    }
    if (c.contains("screenshot")) {
        if (!c["screenshot"].is_string()) return Failure{"screenshot needs a file path"};
        if (!host.GetPlatform().CaptureScreenshot(c["screenshot"].get<std::string>()))
            return Failure{"the screenshot could not be taken"};
        return {};
    }
    if (c.contains("dump")) {
        if (!c["dump"].is_string()) return Failure{"dump needs a file path or \"-\""};
        return WriteDump(c["dump"].get<std::string>());
    }
    if (c.contains("expect")) return Expect(c);
    return Failure{"unknown command " + Excerpt(c)};
}

}  // namespace engine
