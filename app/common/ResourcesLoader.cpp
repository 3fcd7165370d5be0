#include "app/common/ResourcesLoader.h"

#include "engine/core/Log.h"
#include "engine/core/Split.h"
#include "engine/platform/ResourceStore.h"
#include "engine/scene/DataDocument.h"
#include "engine/scene/JsonText.h"

namespace {

template <class Record>
engine::Result<std::vector<Record>> ReadList(const std::string& path) {
    engine::ResourceStore* store = engine::ResourceStore::Current();
    auto text = store ? store->LoadText(path) : std::nullopt;
    if (!text) return engine::Failure{path + ": the document is missing"};
    auto json = engine::ParseJsonText(*text, path);
    if (!json) return engine::Failure{json.Error()};
    if (!json->is_array()) return engine::Failure{path + ": the document must be a JSON array"};
    return engine::ReadData<std::vector<Record>>(std::move(*json), path);
}

template <class Record>
std::vector<Record> LoadList(const std::string& path) {
    auto list = ReadList<Record>(path);
    if (list) return std::move(*list);
    for (std::string_view line : engine::Split(list.Error(), '\n')) engine::Log::Error(line);
    return {};
}

}  // namespace

std::vector<Flute> ResourcesLoader::LoadFlutes() { return LoadList<Flute>(fluteSettingsPath); }

std::vector<NamingConventionProperty> ResourcesLoader::LoadNamingConventions() {
    return LoadList<NamingConventionProperty>(namingConventionsPath);
}
