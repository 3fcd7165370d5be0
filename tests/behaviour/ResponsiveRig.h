#pragma once
// A headless world for the layout components: a main camera and a root canvas (1080 x 1920
// reference, Expand) over a screen of a chosen size, so a test picks the aspect by the size
// (1800 x 1000 is exactly 1.8), and the objects of a small scene document under the canvas.
#include <gtest/gtest.h>

#include <string>

#include "app/AppTypes.h"
#include "engine/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/JsonText.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/World.h"

namespace responsive {

class ResponsiveRig {
public:
    ResponsiveRig(int width = 1080, int height = 1920) : platform(width, height) {
        engine::RegisterEngineTypes();
        RegisterAppTypes();
        engine::Log::SetConsoleEnabled(false);
    }
    ~ResponsiveRig() { engine::Log::SetConsoleEnabled(true); }
    ResponsiveRig(const ResponsiveRig&) = delete;
    ResponsiveRig& operator=(const ResponsiveRig&) = delete;

    // Activates a scene of the camera, the canvas and `canvasChildren` (a JSON list of objects
    // under "Canvas"), without running a frame; a document with problems fails the test
    // unless `clean` is false.
    void Load(const std::string& canvasChildren, bool clean = true) {
        std::string text = R"({"objects": [
            {"name": "MainCamera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
            {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
             "children": )" +
                           canvasChildren + "}]}";
        auto json = engine::ParseJsonText(text, "responsive.json");
        ASSERT_TRUE(json) << json.Error() << "\n" << text;
        world.ActivateScene(engine::SceneDocument::BuildScene(*json, "Responsive", "responsive.json", nullptr));
        if (clean) {
            ASSERT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Entries().front().text;
        }
    }
    void Screen(int width, int height) { platform.SetScreenSize(width, height); }
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) world.Tick(1.0 / 60.0);
    }

    engine::GameObject& Object(const std::string& path) {
        engine::GameObject* o = world.ActiveScene().FindByPath(path);
        if (!o) ADD_FAILURE() << "no object " << path;
        return *o;
    }
    engine::RectTransform& Rect(const std::string& path) {
        return *dynamic_cast<engine::RectTransform*>(Object(path).GetTransform());
    }
    template <class T>
    T& Get(const std::string& path) {
        T* c = Object(path).GetComponent<T>();
        if (!c) ADD_FAILURE() << path << " has no " << T::StaticTypeName;
        return *c;
    }

    engine::LogCapture log;
    engine::HeadlessPlatform platform;
    engine::World world;
};

// A rectangle object of the document: `extra` is more components (a JSON list's elements).
inline std::string RectObject(const std::string& name, const std::string& rect, const std::string& extra = "",
                              const std::string& children = "[]") {
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform")" + (rect.empty() ? "" : ", ") +
           rect + "}" + (extra.empty() ? "" : ", " + extra) + R"(], "children": )" + children + "}";
}

}  // namespace responsive
