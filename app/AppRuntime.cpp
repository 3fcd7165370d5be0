#include "app/AppRuntime.h"

#include "app/AppIdentity.h"
#include "app/AppTypes.h"
#include "app/chart_views/ListenerView.h"
#include "app/common/InterfaceLanguage.h"
#include "app/main_scene/HouseAdLinks.h"
#include "engine/EngineTypes.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/WallClock.h"
#include "engine/mesh/Model.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SystemLocale.h"
#include "engine/render/SpriteLoader.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneCatalog.h"
#include "engine/scene/Template.h"
#include "engine/ui/EventSystem.h"
#include "sdk/ads/MobileAds.h"
#include "sdk/consent/ConsentRegions.h"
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

engine::Json QueueSection(const DeliveringAnalyticsClient& client) {
    engine::Json events = engine::Json::array();
    for (const QueuedEvent& e : client.Queued()) events.push_back(e.ToJson());
    return events;
}

// The clock's start, when the session moves it (--now); before anything reads it.
const AppOptions& StartClock(const AppOptions& options) {
    if (!options.now.empty()) engine::WallClock::StartAt(*engine::WallClock::ParseIso8601(options.now));
    return options;
}

ConsentRegion RegionOf(const AppOptions& options) {
    if (auto region = ConsentRegions::Parse(options.consentRegion)) return *region;
    return ConsentRegions::OfLocale(engine::SystemLocaleName());
}

// The analytics settings file, overridden by the command line. A bad file is reported (never
// the key) and left out.
AnalyticsSettings AnalyticsSettingsOf(const AppOptions& options, const std::filesystem::path& dataDirectory) {
    auto settings = AnalyticsSettings::Load(dataDirectory);
    if (!settings) engine::Log::Warning("Analytics: the settings are not used: " + settings.Error());
    AnalyticsSettings chosen = settings ? *settings : AnalyticsSettings{};
    chosen.OverrideWith({options.analyticsEndpoint, options.analyticsKey});
    return chosen;
}

// The language of the command line, else the user's choice in the settings, else the system's.
std::string LanguageOf(const AppOptions& options, const std::filesystem::path& dataDirectory) {
    if (!options.language.empty()) return options.language;
    std::string chosen = InterfaceLanguage::Stored(dataDirectory);
    return chosen.empty() ? Localization::LanguageOfLocale(engine::SystemLocaleName()) : chosen;
}

// The listening mode's state; not listening while the main scene (and so the view) is absent.
engine::Json ListenerSection(const engine::World& world) {
    for (ListenerView* view : world.FindObjectsOfType<ListenerView>(true)) return view->State();
    return {{"listening", false}};
}

}  // namespace

AppRuntime::AppRuntime(const AppOptions& o, const std::filesystem::path& assets)
    : options(StartClock(o)),
      dataDirectory(engine::DataDirectory::Resolve(SORVANE_IDENTITY, o.dataDir)),
      resources(assets),
      preferences((engine::DataDirectory::Ensure(dataDirectory), engine::PreferenceStore::InDirectory(dataDirectory))),
      consent(dataDirectory, RegionOf(o)),
      analytics(dataDirectory, AnalyticsSettingsOf(o, dataDirectory)),
      rating(dataDirectory) {
    engine::RegisterEngineTypes();
    RegisterAppTypes();
    engine::RegisterTemplateLoader(resources);
    engine::RegisterAudioClipLoader(resources);
    engine::RegisterSpriteLoader(resources);
    // Usage statistics are queued and sent only while the user allows them.
    analytics.SetCollectionAllowed(consent.UsageStatisticsAllowed());
    consent.onChanged.AddListener([this] { analytics.SetCollectionAllowed(consent.UsageStatisticsAllowed()); });
    rating.CountSession();
    engine::RegisterModelLoader(resources);
    engine::SceneDocument::SetFieldOverrides(options.overrides);
    Localization::SetLanguage(resources, LanguageOf(options, dataDirectory));
    engine::LoadScenesFromStore(world, resources);
}

void AppRuntime::Start(engine::Platform& platform) {
    platform.SetDataDirectory(dataDirectory);
    engine::EventSystem::EnsureInstalled(world);
    MobileAds::SetLinkHandler(HouseAdLinks::Open);
    std::string first = options.scene.empty() ? "InitScene" : options.scene;
    if (auto scene = world.BuildScene(first)) world.ActivateScene(std::move(scene));
}

engine::Json AppRuntime::Dump(const engine::Platform& platform) const {
    engine::StateDump dump(const_cast<engine::World&>(world), log, &preferences, &platform);
    dump.SetSection("analytics", [this] { return AnalyticsSection(analytics); });
    dump.SetSection("audio", [this] { return AudioSection(world, mixer); });
    dump.SetSection("analyticsQueue", [this] { return QueueSection(analytics); });
    dump.SetSection("consent", [this] { return consent.Describe(); });
    dump.SetSection("ads", [] { return MobileAds::Describe(); });
    dump.SetSection("rating", [this] { return rating.Describe(); });
    dump.SetSection("listener", [this] { return ListenerSection(world); });
    return dump.Build();
}
