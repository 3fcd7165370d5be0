#include "app/AppRuntime.h"

#include "app/AppIdentity.h"
#include "app/AppTypes.h"
#include "app/chart_views/ListenerView.h"
#include "engine/EngineTypes.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SystemLocale.h"
#include "engine/render/SpriteLoader.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneCatalog.h"
#include "engine/scene/Template.h"
#include "engine/ui/EventSystem.h"
#include "sdk/localization/Localization.h"

namespace {

// The sources, and the level of what was mixed last (0 while silent).
engine::Json AudioSection(const engine::World& world, const engine::Mixer& mixer) {
    engine::Json sources = engine::Json::array();
    for (engine::AudioSource* s : world.FindObjectsOfType<engine::AudioSource>(true)) {
        sources.push_back({{"object", s->GetGameObject()->Path()},
                           {"clip", s->GetClip() ? engine::Json(s->GetClip()->Name()) : engine::Json(nullptr)},
                           {"playing", s->IsPlaying()},
                           {"held", s->IsHeld()},
                           {"loop", s->Loop()},
                           {"volume", s->Volume()},
                           {"mute", s->Mute()}});
    }
    return {{"level", mixer.LastPeak()}, {"sources", std::move(sources)}};
}

engine::Json AnalyticsSection(const AnalyticsClient& client) {
    engine::Json events = engine::Json::array();
    for (const auto& e : client.Recorded()) {
        engine::Json properties = engine::Json::object();
        for (auto& [k, v] : e.properties) properties[k] = v;
        events.push_back({{"event", e.name}, {"properties", std::move(properties)}});
    }
    return events;
}

// The listening mode's state; not listening while the main scene (and so the view) is absent.
engine::Json ListenerSection(const engine::World& world) {
    for (ListenerView* view : world.FindObjectsOfType<ListenerView>(true)) return view->State();
    return {{"listening", false}};
}

}  // namespace

AppRuntime::AppRuntime(const AppOptions& o, const std::filesystem::path& assets)
    : options(o),
      dataDirectory(engine::DataDirectory::Resolve(SORVANE_IDENTITY, o.dataDir)),
      resources(assets),
      preferences((engine::DataDirectory::Ensure(dataDirectory), engine::PreferenceStore::InDirectory(dataDirectory))) {
    engine::RegisterEngineTypes();
    RegisterAppTypes();
    engine::RegisterTemplateLoader(resources);
    engine::RegisterAudioClipLoader(resources);
    engine::RegisterSpriteLoader(resources);
    engine::SceneDocument::SetFieldOverrides(options.overrides);
    std::string language =
        options.language.empty() ? Localization::LanguageOfLocale(engine::SystemLocaleName()) : options.language;
    Localization::SetLanguage(resources, language);
    engine::LoadScenesFromStore(world, resources);
}

void AppRuntime::Start(engine::Platform& platform) {
    platform.SetDataDirectory(dataDirectory);
    engine::EventSystem::EnsureInstalled(world);
    std::string first = options.scene.empty() ? "InitScene" : options.scene;
    if (auto scene = world.BuildScene(first)) world.ActivateScene(std::move(scene));
}

engine::Json AppRuntime::Dump(const engine::Platform& platform) const {
    engine::StateDump dump(const_cast<engine::World&>(world), log, &preferences, &platform);
    dump.SetSection("analytics", [this] { return AnalyticsSection(analytics); });
    dump.SetSection("audio", [this] { return AudioSection(world, mixer); });
    dump.SetSection("listener", [this] { return ListenerSection(world); });
    return dump.Build();
}
