// Feeds arbitrary bytes to the scene-document loader: parse, build a scene (the engine's
// component types and one with a field of every kind), run two frames of it, copy its first
// root and instantiate the document as a template, then tear the world down. Besides crashes
// and memory errors it checks that nothing outlives the world.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/assets/ResourceStore.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/JsonText.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"

namespace {

using namespace engine;

// One field of every kind the field visitor reads, with references of each sort.
class FuzzSample : public Component {
    SORVANE_COMPONENT(FuzzSample)
public:
    enum class Mode { A, B, C };
    struct Part {
        int n = 0;
        std::string s;
        Ref<GameObject> at;
        std::vector<Part> more;
        void Fields(FieldVisitor& v) {
            v.Field("n", n);
            v.Field("s", s);
            v.Field("at", at);
            v.Field("more", more);
        }
    };

    void Fields(FieldVisitor& v) override {
        v.Field("i", i, {.alias = "oldI"});
        v.Field("u", u);
        v.Field("f", f);
        v.Field("d", d);
        v.Field("b", b);
        v.Field("s", s);
        v.Field("v2", v2);
        v.Field("v3", v3);
        v.Field("c", c);
        v.Field("q", q);
        v.Field("mode", mode);
        v.Field("part", part);
        v.Field("parts", parts);
        v.Field("flags", flags);
        v.Field("maybe", maybe);
        v.Field("map", map);
        v.Field("object", object);
        v.Field("peer", peer);
        v.Field("objects", objects);
        v.Field("sprite", sprite);
        v.Field("template", templ);
        v.Field("state", state, {.runtime = true});
    }

    int i = 0;
    uint8_t u = 0;
    float f = 0;
    double d = 0;
    bool b = false;
    std::string s;
    Vec2 v2;
    Vec3 v3;
    Color c;
    Quat q;
    Mode mode = Mode::A;
    Part part;
    std::vector<Part> parts;
    std::vector<bool> flags;
    std::optional<Vec2> maybe;
    std::map<std::string, std::vector<int>> map;
    Ref<GameObject> object;
    Ref<FuzzSample> peer;
    std::vector<Ref<Component>> objects;
    std::shared_ptr<Sprite> sprite;
    std::shared_ptr<Template> templ;
    int state = 0;
};

ResourceStore& Store() {
    static ResourceStore store("/nonexistent-fuzz-assets");
    return store;
}

void SetUpOnce() {
    Log::SetConsoleEnabled(false);
    RegisterEngineTypes();
    ComponentRegistry::Register<FuzzSample>();
    RegisterTemplateLoader(Store());
    Store().Add("Sprite", "Sprites/dot", std::make_shared<Sprite>());
    Store().Add("Template", "Templates/box",
                std::make_shared<Template>(Json::parse(R"({"name": "Box", "components": [{"type": "FuzzSample"}]})")));
    // Overrides take the patched-copy path of the loader.
    SceneDocument::SetFieldOverrides({{"FuzzSample", "u", 7}, {"Text", "fontSize", 12}});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = (SetUpOnce(), true);
    (void)ready;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    int objectsBefore = Object::LiveCount();
    {
        World world;
        auto json = ParseJsonText(text, "fuzz.json");
        if (!json) return 0;
        world.ActivateScene(SceneDocument::BuildScene(*json, "Fuzz", "fuzz.json", &Store()));
        world.Tick(1.0 / 60.0);
        if (!world.ActiveScene().Roots().empty()) world.Instantiate(*world.ActiveScene().Roots().front());
        // The same text as a template: one object tree.
        world.Instantiate(Template(*json));
        world.Tick(1.0 / 60.0);
    }
    if (Object::LiveCount() != objectsBefore) std::abort();
    return 0;
}
