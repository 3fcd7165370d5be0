#pragma once
#include <filesystem>
#include <memory>
#include <optional>

#include "app/AppOptions.h"
#include "engine/assets/ResourceStore.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/core/ScopedCurrent.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/script/StateDump.h"
#include "engine/scene/World.h"
#include "sdk/analytics/DeliveringAnalyticsClient.h"
#include "sdk/consent/ConsentInformation.h"
#include "sdk/rating/RatingConditions.h"

namespace engine {
class GameObject;
class Platform;
}  // namespace engine

// Everything the app needs besides a platform backend: the log record, the assets, the
// preferences, the services (consent, analytics, the rating prompt's conditions), the mixer and
// the world with its scene catalogue. A host (engine/host/Host.h) drives its world and draws it.
// The services outlive the world; the analytics client gives a send in flight its grace at the
// end.
class AppRuntime {
public:
    // `assets`: the folder of the packaged assets.
    AppRuntime(const AppOptions& options, const std::filesystem::path& assets);

    engine::World& World() { return world; }
    engine::Mixer& Mixer() { return mixer; }
    engine::ResourceStore& Resources() { return resources; }
    engine::PreferenceStore& Preferences() { return preferences; }
    const std::filesystem::path& DataDirectory() const { return dataDirectory; }

    // Hands the platform the data directory and opens the first scene.
    void Start(engine::Platform& platform);
    // The state dump of everything, for scripted sessions.
    engine::Json Dump(const engine::Platform& platform) const;

private:
    const AppOptions& options;
    engine::LogCapture log;
    std::filesystem::path dataDirectory;
    engine::ResourceStore resources;
    engine::PreferenceStore preferences;
    ConsentInformation consent;
    DeliveringAnalyticsClient analytics;
    RatingConditions rating;
    engine::Mixer mixer;
    engine::World world;
    // Last: installed once everything is built, until the runtime is torn down.
    engine::ScopedCurrent<engine::PreferenceStore> currentPreferences{preferences};
    engine::ScopedCurrent<AnalyticsClient> currentAnalytics{analytics};
    engine::ScopedCurrent<ConsentInformation> currentConsent{consent};
    engine::ScopedCurrent<RatingConditions> currentRating{rating};
};
