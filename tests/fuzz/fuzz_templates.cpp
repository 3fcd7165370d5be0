// Feeds arbitrary bytes to the template path: parse the text as a template (one object tree),
// instantiate it twice under a canvas with the app's component types registered (the keys and
// picker entries are templates of app components), run two frames, then tear the world down.
// Besides crashes and memory errors it checks that nothing outlives the world.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/AppTypes.h"
#include "engine/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/scene/JsonText.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready =
        (engine::Log::SetConsoleEnabled(false), engine::RegisterEngineTypes(), RegisterAppTypes(), true);
    (void)ready;
    auto json = engine::ParseJsonText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
    if (!json) return 0;
    int objectsBefore = engine::Object::LiveCount();
    {
        engine::World world;
        engine::GameObject* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        engine::Template prefab(std::move(*json));
        world.Instantiate(prefab, canvas);
        world.Instantiate(prefab, canvas);
        world.Tick(1.0 / 60.0);
        world.Tick(1.0 / 60.0);
    }
    if (engine::Object::LiveCount() != objectsBefore) std::abort();
    return 0;
}
