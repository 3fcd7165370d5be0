#include "engine/platform/script/StateDump.h"

#include <string_view>
#include <unordered_map>

#include "engine/core/Tidy.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/Component.h"
#include "engine/scene/JsonFieldWriter.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/World.h"

namespace engine {

StateDump::StateDump(World& w, const LogCapture& l, const PreferenceStore* p, const Platform* pl)
    : world(w), log(l), preferences(p), platform(pl) {}

Json StateDump::DumpObjects(const World& world) {
    WriteContext ctx;
    ctx.includeRuntime = true;
    ctx.resourceNames = true;
    Json objects = Json::array();
    world.ForEachObject([&](GameObject& o) {
        Json entry = Json::object();
        entry["path"] = o.Path();
        entry["active"] = o.ActiveSelf();
        entry["activeInHierarchy"] = o.ActiveInHierarchy();
        entry["tag"] = o.Tag();
        // The n-th component of a type (n > 1) gets the key "Type#n". Type names have no '#', so
        // the keys are unique by construction and are appended without a search (a JSON object
        // keeps its keys in order and finds one by looking through them all).
        Json components = Json::object();
        auto& keyed = static_cast<Json::object_t::Container&>(components.get_ref<Json::object_t&>());
        std::unordered_map<std::string_view, int> seen;
        for (auto& c : o.Components()) {
            Json fields = SceneDocument::WriteComponentFields(*c, ctx);
            fields["enabled"] = c->Enabled();
            std::string_view type = c->TypeName();
            int n = ++seen[type];
            keyed.emplace_back(n == 1 ? std::string(type) : std::string(type) + "#" + std::to_string(n),
                               std::move(fields));
        }
        entry["components"] = std::move(components);
        objects.push_back(std::move(entry));
    });
    return objects;
}

Json StateDump::Build() const {
    Json dump = Json::object();
    dump["frame"] = Time::FrameCount();
    dump["time"] = Tidy(Time::GameTime());
    dump["scene"] = world.ActiveScene().Name();
    dump["objects"] = DumpObjects(world);
    Json lines = Json::array();
    for (const LogEntry& e : log.Entries()) lines.push_back({{"level", LogLevelName(e.level)}, {"text", e.text}});
    dump["log"] = std::move(lines);
    auto section = [&](const std::string& name, Json fallback) {
        auto it = sections.find(name);
        return it != sections.end() ? it->second() : fallback;
    };
    dump["analytics"] = section("analytics", Json::array());
    Json prefs = Json::object();
    if (preferences)
        for (auto& [key, value] : preferences->All()) prefs[key] = value;
    dump["preferences"] = std::move(prefs);
    dump["audio"] = section("audio", Json{{"sources", Json::array()}});
    Json urls = Json::array(), shots = Json::array();
    if (platform) {
        for (auto& u : platform->OpenedUrls()) urls.push_back(u);
        for (auto& s : platform->Screenshots()) shots.push_back(s);
    }
    dump["openedUrls"] = std::move(urls);
    dump["quitRequested"] = platform ? platform->QuitRequested() : false;
    dump["screenshots"] = std::move(shots);
    // Sections of other layers that the engine has no place for come last, by name.
    for (const auto& [name, provider] : sections)
        if (!dump.contains(name)) dump[name] = provider();
    return dump;
}

}  // namespace engine
