#include "engine/platform/script/ScriptRunner.h"

#include <cmath>
#include <fstream>
#include <iostream>

#include "engine/host/FrameDriver.h"
#include "engine/host/Host.h"
#include "engine/platform/Platform.h"
#include "engine/platform/script/DumpPath.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ScreenPoint.h"

namespace engine {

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
    while (std::getline(in, line)) {
        ++number;
        size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line.compare(first, 2, "//") == 0) continue;
        if (Result<void> done = RunText(line); !done) {
            std::cerr << scriptName << ":" << number << ": " << done.Error() << "\n";
            return 1;
        }
    }
    return 0;
}

Result<void> ScriptRunner::RunText(const std::string& line) {
    Json command;
    try {
        command = Json::parse(line);
    } catch (const Json::exception& e) {
        return Failure{std::string("not a JSON object: ") + e.what()};
    }
    if (!command.is_object()) return Failure{"not a JSON object"};
    return RunLine(command);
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
    std::string text = dump().dump(2) + "\n";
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
    if (!actual) return Failure{"expect " + pathText + ": " + actual.Error() + " (expected " + expected.dump() + ")"};
    if (!DumpValuesEqual(expected, **actual))
        return Failure{"expect " + pathText + ": expected " + expected.dump() + ", got " + (*actual)->dump()};
    return {};
}

Result<void> ScriptRunner::RunLine(const Json& c) {
    if (c.contains("frames")) {
        if (!c["frames"].is_number_integer() || c["frames"].get<int64_t>() < 0)
            return Failure{"frames needs a whole number >= 0"};
        host.RunFrames(c["frames"].get<uint64_t>());
        return {};
    }
    if (c.contains("wait")) {
        if (!c["wait"].is_number()) return Failure{"wait needs a number of seconds"};
        host.RunFrames(FrameDriver::FramesFor(c["wait"].get<double>()));
        return {};
    }
    if (c.contains("tap")) {
        if (Result<void> down = Pointer(c["tap"], true); !down) return down;
        return Pointer(nullptr, false);
    }
    if (c.contains("down")) return Pointer(c["down"], true);
    if (c.contains("up")) return Pointer(c["up"], false);
    if (c.contains("hold")) {
        if (!c.contains("seconds") || !c["seconds"].is_number()) return Failure{"hold needs \"seconds\""};
        if (Result<void> down = Pointer(c["hold"], true); !down) return down;
        host.RunFrames(std::max<uint64_t>(1, FrameDriver::FramesFor(c["seconds"].get<double>())) - 1);
        return Pointer(nullptr, false);
    }
    if (c.contains("key")) {
        std::string action = c.value("action", "tap");
        if (!c["key"].is_string() || (action != "down" && action != "up" && action != "tap"))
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
    return Failure{"unknown command " + c.dump()};
}

}  // namespace engine
