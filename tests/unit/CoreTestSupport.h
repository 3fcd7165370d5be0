#pragma once
// Shared pieces of the engine-core tests: a component that writes every callback it receives
// into a journal, a component with a field of every kind, and a fixture with a fresh world
// and a log capture.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/JsonText.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace coretest {

// Every callback received, as "object.Callback", in call order.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> entries;
    return entries;
}

// The journal entries of one object, without its name: {"Awake", "OnEnable", ...}.
inline std::vector<std::string> JournalOf(std::string_view object) {
    std::vector<std::string> out;
    std::string prefix = std::string(object) + ".";
    for (const std::string& e : Journal())
        if (e.starts_with(prefix)) out.push_back(e.substr(prefix.size()));
    return out;
}

// Records each callback; a test can hook into Update and make any callback throw.
class Probe : public engine::Component {
    SORVANE_COMPONENT(Probe)
public:
    void Fields(engine::FieldVisitor& v) override { v.Field("peer", peer); }

    void Awake() override {
        peerSetInAwake = static_cast<bool>(peer);
        Note("Awake");
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        // A copy runs, so that the hook may replace or clear itself.
        if (auto hook = onUpdate) hook(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool) override { Note("OnApplicationPause"); }
    void OnApplicationQuit() override { Note("OnApplicationQuit"); }

    engine::Ref<Probe> peer;
    std::string throwIn;            // the callback that throws, if any
    bool throwNonStandard = false;  // throw an int rather than a std::exception
    bool peerSetInAwake = false;
    std::function<void(Probe&)> onUpdate;

private:
    void Note(std::string_view callback) {
        Journal().push_back(Name() + "." + std::string(callback));
        if (throwIn != callback) return;
        if (throwNonStandard) throw 42;
        throw std::runtime_error("boom in " + std::string(callback));
    }
};

// One field of every kind the field visitor supports, for the document and copy tests.
class FieldSample : public engine::Component {
    SORVANE_COMPONENT(FieldSample)
public:
    enum class Mode { Off, Slow, Fast };
    struct Limits {
        int low = 0;
        int high = 0;
        void Fields(engine::FieldVisitor& v) {
            v.Field("low", low);
            v.Field("high", high);
        }
    };

    void Fields(engine::FieldVisitor& v) override {
        v.Field("count", count);
        v.Field("speed", speed, {.alias = "velocity", .alias2 = "rate"});
        v.Field("ratio", ratio);
        v.Field("label", label);
        v.Field("visible", visible);
        v.Field("size", size);
        v.Field("offset", offset);
        v.Field("tint", tint);
        v.Field("turn", turn);
        v.Field("mode", mode);
        v.Field("limits", limits);
        v.Field("steps", steps);
        v.Field("flags", flags);
        v.Field("maybe", maybe);
        v.Field("scores", scores);
        v.Field("target", target);
        v.Field("peer", peer);
        v.Field("others", others);
        v.Field("sprite", sprite);
        v.Field("frames", frames, {.runtime = true});
    }
    void Awake() override { countInAwake = count; }

    int count = 0;
    float speed = 0;
    double ratio = 0;
    std::string label;
    bool visible = true;
    engine::Vec2 size;
    engine::Vec3 offset;
    engine::Color tint = engine::Color::White();
    engine::Quat turn;
    Mode mode = Mode::Off;
    Limits limits;
    std::vector<int> steps;
    std::vector<bool> flags;
    std::optional<float> maybe;
    std::map<std::string, int> scores;
    engine::Ref<engine::GameObject> target;
    engine::Ref<FieldSample> peer;
    std::vector<engine::Ref<engine::GameObject>> others;
    std::shared_ptr<engine::Sprite> sprite;
    int frames = 0;  // run-time state: never loaded or copied
    int countInAwake = -1;
};

// A component that needs a rectangle and allows one of itself per object.
class OneRectSample : public engine::Component {
    SORVANE_COMPONENT(OneRectSample)
public:
    Requirements Needs() const override { return {.rectTransform = true, .onePerObject = true}; }
};

// A fresh world per test, the engine types and Probe registered, and the log captured (and
// kept off the console unless a test fails on it).
class CoreTest : public ::testing::Test {
protected:
    CoreTest() {
        engine::RegisterEngineTypes();
        engine::ComponentRegistry::Register<Probe>();
        engine::ComponentRegistry::Register<FieldSample>();
        engine::ComponentRegistry::Register<OneRectSample>();
        engine::Log::SetConsoleEnabled(false);
        Journal().clear();
    }
    ~CoreTest() override { engine::Log::SetConsoleEnabled(true); }

    // Builds a scene from document text and makes it the active scene.
    void Activate(std::string_view text, const std::string& name = "test.json") {
        auto json = engine::ParseJsonText(text, name);
        ASSERT_TRUE(json) << json.Error();
        world.ActivateScene(engine::SceneDocument::BuildScene(*json, "Test", name, nullptr));
    }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Tick(1.0 / 60.0);
    }

    engine::LogCapture log;
    engine::World world;
};

}  // namespace coretest
