#include "app/common/ResourcesLoader.h"

#include <future>

#include "app/records/RecordDocuments.h"
#include "engine/assets/ResourceStore.h"
#include "engine/core/Log.h"
#include "engine/core/Split.h"
#include "engine/scene/World.h"

namespace {

template <class Record>
using ListResult = engine::Result<std::vector<Record>>;

// Reads and parses without touching any engine object or the log, so that it may run on a
// worker thread; the store is only read.
template <class Record>
ListResult<Record> ReadList(const engine::ResourceStore* store, const std::string& path) {
    auto text = store ? store->LoadText(path) : std::nullopt;
    if (!text) return engine::Failure{path + ": the document is missing"};
    return ReadRecordList<Record>(*text, path);
}

// The documents as read ahead on a worker, for the world that asked (gone with it, after the
// worker has finished), from the store that was current then.
struct DocumentsReadAhead {
    const engine::ResourceStore* store = nullptr;
    std::future<ListResult<Flute>> flutes;
    std::future<ListResult<NamingConventionProperty>> namingConventions;
};

DocumentsReadAhead* ReadAheadOfThisWorld() {
    engine::World* world = engine::World::CurrentOrNull();
    return world ? &world->State<DocumentsReadAhead>() : nullptr;
}

// The list read ahead, when there is one from the current store, or read now; a failure's
// lines are logged here either way, so the log reads the same.
template <class Record>
std::vector<Record> LoadList(const std::string& path, std::future<ListResult<Record>> DocumentsReadAhead::*pending) {
    const engine::ResourceStore* store = engine::ResourceStore::Current();
    DocumentsReadAhead* ahead = ReadAheadOfThisWorld();
    bool readAhead = ahead && ahead->store == store && (ahead->*pending).valid();
    ListResult<Record> list = readAhead ? (ahead->*pending).get() : ReadList<Record>(store, path);
    if (list) return std::move(*list);
    for (std::string_view line : engine::Split(list.Error(), '\n')) engine::Log::Error(line);
    return {};
}

}  // namespace

void ResourcesLoader::ReadAhead() {
    DocumentsReadAhead* ahead = ReadAheadOfThisWorld();
    if (!ahead) return;
    ahead->store = engine::ResourceStore::Current();
    ahead->flutes = std::async(std::launch::async, ReadList<Flute>, ahead->store, fluteSettingsPath);
    ahead->namingConventions =
        std::async(std::launch::async, ReadList<NamingConventionProperty>, ahead->store, namingConventionsPath);
}

std::vector<Flute> ResourcesLoader::LoadFlutes() {
    return LoadList<Flute>(fluteSettingsPath, &DocumentsReadAhead::flutes);
}

std::vector<NamingConventionProperty> ResourcesLoader::LoadNamingConventions() {
    return LoadList<NamingConventionProperty>(namingConventionsPath, &DocumentsReadAhead::namingConventions);
}
