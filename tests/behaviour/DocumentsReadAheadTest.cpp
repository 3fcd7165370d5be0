// The chart documents read ahead on a worker during the init scene: the main scene's start gets
// the same lists, and a document's error lines are logged when the lists are taken, as a read
// at that moment would log them.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/common/ResourcesLoader.h"
#include "engine/assets/ResourceStore.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace {

namespace fs = std::filesystem;

struct Loaded {
    size_t flutes = 0;
    size_t namingConventions = 0;
    std::vector<engine::LogEntry> log;
};

// Loads both lists from an assets folder in a world of their own, read ahead or not.
Loaded Load(const fs::path& assets, bool readAhead) {
    engine::ResourceStore store(assets);
    engine::World world;
    engine::LogCapture log;
    if (readAhead) {
        ResourcesLoader::ReadAhead();
        EXPECT_TRUE(log.Entries().empty()) << "nothing is logged by the worker";
    }
    Loaded loaded;
    loaded.flutes = ResourcesLoader::LoadFlutes().size();
    loaded.namingConventions = ResourcesLoader::LoadNamingConventions().size();
    loaded.log.assign(log.Entries().begin(), log.Entries().end());
    return loaded;
}

TEST(DocumentsReadAheadTest, GivesTheListsAndTheLogLinesOfAReadAtTheMomentTheyAreTaken) {
    for (const fs::path& assets :
         {fs::path(SORVANE_ASSETS), fs::path(SORVANE_FIXTURES) / "data" / "malformed", fs::path("/no/such/folder")}) {
        SCOPED_TRACE(assets.string());
        Loaded now = Load(assets, false);
        Loaded ahead = Load(assets, true);
        EXPECT_EQ(ahead.flutes, now.flutes);
        EXPECT_EQ(ahead.namingConventions, now.namingConventions);
        ASSERT_EQ(ahead.log.size(), now.log.size());
        for (size_t i = 0; i < now.log.size(); ++i) EXPECT_EQ(ahead.log[i].text, now.log[i].text);
    }
}

// A read ahead belongs to the store it read from: a list taken from another store is read from
// that one.
TEST(DocumentsReadAheadTest, AnotherStoreIsReadItself) {
    engine::ResourceStore missing("/no/such/folder");
    engine::World world;
    ResourcesLoader::ReadAhead();
    engine::ResourceStore shipped{fs::path(SORVANE_ASSETS)};  // the current store from here on
    EXPECT_FALSE(ResourcesLoader::LoadFlutes().empty());
}

}  // namespace
