#include "app/common/ResourcesLoader.h"

#include "app/records/RecordDocuments.h"
#include "engine/assets/ResourceStore.h"
#include "engine/core/Log.h"
#include "engine/core/Split.h"

namespace {

template <class Record>
engine::Result<std::vector<Record>> ReadList(const std::string& path) {
    engine::ResourceStore* store = engine::ResourceStore::Current();
    auto text = store ? store->LoadText(path) : std::nullopt;
    if (!text) return engine::Failure{path + ": the document is missing"};
    return ReadRecordList<Record>(*text, path);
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
