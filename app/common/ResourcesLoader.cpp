#include "app/common/ResourcesLoader.h"

#include <nlohmann/json.hpp>

#include "engine/assets/ResourceStore.h"
#include "engine/core/Log.h"

namespace {

template <class Record>
std::vector<Record> LoadList(const std::string& path) {
    engine::ResourceStore* store = engine::ResourceStore::Current();
    auto text = store ? store->LoadText(path) : std::nullopt;
    if (!text) {
        engine::Log::Error(path + ": the document is missing");
        return {};
    }
    try {
        auto json = nlohmann::ordered_json::parse(*text);
        if (!json.is_array()) {
            engine::Log::Error(path + ": the document must be a JSON array");
            return {};
        }
        return json.get<std::vector<Record>>();
    } catch (const nlohmann::json::parse_error& e) {
        engine::Log::Error(path + ": malformed JSON at byte " + std::to_string(e.byte) + ": " + e.what());
    } catch (const nlohmann::json::exception& e) {
        engine::Log::Error(path + ": " + e.what());
    }
    return {};
}

}  // namespace

std::vector<Flute> ResourcesLoader::LoadFlutes() { return LoadList<Flute>(fluteSettingsPath); }

std::vector<NamingConventionProperty> ResourcesLoader::LoadNamingConventions() {
    return LoadList<NamingConventionProperty>(namingConventionsPath);
}
