#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace engine {

class Platform;
class PreferenceStore;
class World;

// The whole live state as one JSON object, in this key order: frame, time, scene, objects,
// log, analytics, preferences, audio, openedUrls, quitRequested, screenshots. Objects list
// every object of the loaded scenes with every declared field of every component, run-time
// state included. Sections that other layers own (analytics, audio) come from providers;
// a provider of any other name adds its section after these, in name order.
class StateDump {
public:
    using Section = std::function<Json()>;

    StateDump(World& world, const LogCapture& log, const PreferenceStore* preferences, const Platform* platform);
    void SetSection(const std::string& name, Section provider) { sections[name] = std::move(provider); }
    Json Build() const;
    static Json DumpObjects(const World& world);

private:
    World& world;
    const LogCapture& log;
    const PreferenceStore* preferences;
    const Platform* platform;
    std::map<std::string, Section> sections;
};

}  // namespace engine
