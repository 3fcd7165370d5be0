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
        std::string error;
        Json command;
        try {
            command = Json::parse(line);
        } catch (const Json::exception& e) {
            error = std::string("not a JSON object: ") + e.what();
        }
        if (error.empty() && !command.is_object()) error = "not a JSON object";
        if (error.empty()) RunLine(command, error);
        if (!error.empty()) {
            std::cerr << scriptName << ":" << number << ": " << error << "\n";
            return 1;
        }
    }
    return 0;
}

bool ScriptRunner::Pointer(const Json& target, bool down, std::string& error) {
    Vec2 point;
    if (target.is_null()) {
        if (!lastPointer) {
            error = "no earlier pointer position";
            return false;
        }
        point = *lastPointer;
    } else {
        GameObject* object = resolver.Resolve(target, error);
        if (!object) return false;
        auto p = ScreenPointOf(*object);
        if (!p) {
            error = "'" + object->Path() + "' has no place on the screen";
            return false;
        }
        point = *p;
    }
    lastPointer = point;
    if (down)
        input.PointerDown(point);
    else
        input.PointerUp(point);
    host.RunFrames(1);
    return true;
}

bool ScriptRunner::WriteDump(const std::string& path, std::string& error) {
    std::string text = dump().dump(2) + "\n";
    if (path == "-") {
        std::cout << text << std::flush;
        return true;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) error = "could not write the dump to '" + path + "'";
    return static_cast<bool>(out);
}

bool ScriptRunner::Expect(const Json& command, std::string& error) {
    if (!command["expect"].is_string() || !command.contains("equals")) {
        error = "expect needs a dump path and \"equals\"";
        return false;
    }
    std::string pathText = command["expect"].get<std::string>();
    auto path = DumpPath::Parse(pathText, &error);
    if (!path) {
        error = "bad dump path '" + pathText + "': " + error;
        return false;
    }
    Json state = dump();
    std::string missing;
    const Json* actual = path->Find(state, &missing);
    const Json& expected = command["equals"];
    if (!actual) {
        error = "expect " + pathText + ": nothing at " + missing + " (expected " + expected.dump() + ")";
        return false;
    }
    if (!DumpValuesEqual(expected, *actual)) {
        error = "expect " + pathText + ": expected " + expected.dump() + ", got " + actual->dump();
        return false;
    }
    return true;
}

bool ScriptRunner::RunLine(const Json& c, std::string& error) {
    if (c.contains("frames")) {
        if (!c["frames"].is_number_integer() || c["frames"].get<int64_t>() < 0) {
            error = "frames needs a whole number >= 0";
            return false;
        }
        host.RunFrames(c["frames"].get<uint64_t>());
        return true;
    }
    if (c.contains("wait")) {
        if (!c["wait"].is_number()) {
            error = "wait needs a number of seconds";
            return false;
        }
        host.RunFrames(FrameDriver::FramesFor(c["wait"].get<double>()));
        return true;
    }
    if (c.contains("tap")) return Pointer(c["tap"], true, error) && Pointer(nullptr, false, error);
    if (c.contains("down")) return Pointer(c["down"], true, error);
    if (c.contains("up")) return Pointer(c["up"], false, error);
    if (c.contains("hold")) {
        if (!c.contains("seconds") || !c["seconds"].is_number()) {
            error = "hold needs \"seconds\"";
            return false;
        }
        if (!Pointer(c["hold"], true, error)) return false;
        host.RunFrames(std::max<uint64_t>(1, FrameDriver::FramesFor(c["seconds"].get<double>())) - 1);
        return Pointer(nullptr, false, error);
    }
    if (c.contains("key")) {
        std::string action = c.value("action", "tap");
        if (!c["key"].is_string() || (action != "down" && action != "up" && action != "tap")) {
            error = "key needs a name and an action down, up or tap";
            return false;
        }
        std::string name = c["key"].get<std::string>();
        if (action != "up") {
            input.Key(name, true);
            host.RunFrames(1);
        }
        if (action != "down") {
            input.Key(name, false);
            host.RunFrames(1);
        }
        return true;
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
        if (!ok) {
            error = "touches needs a list of [x, y] points";
            return false;
        }
        input.SetTouches(points);
        host.RunFrames(1);
        return true;
    }
    if (c.contains("screenshot")) {
        if (!c["screenshot"].is_string()) {
            error = "screenshot needs a file path";
            return false;
        }
        if (!host.GetPlatform().CaptureScreenshot(c["screenshot"].get<std::string>())) {
            error = "the screenshot could not be taken";
            return false;
        }
        return true;
    }
    if (c.contains("dump")) {
        if (!c["dump"].is_string()) {
            error = "dump needs a file path or \"-\"";
            return false;
        }
        return WriteDump(c["dump"].get<std::string>(), error);
    }
    if (c.contains("expect")) return Expect(c, error);
    error = "unknown command " + c.dump();
    return false;
}

}  // namespace engine
