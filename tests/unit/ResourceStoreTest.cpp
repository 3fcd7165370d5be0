// The store of packaged assets: paths without extensions, one shared copy per resource,
// loaders per kind, and no way out of the assets folder.
#include "engine/assets/ResourceStore.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// A resource kind for the tests: the text of a ".note" file.
class Note : public Resource {
public:
    static constexpr std::string_view ResourceKind = "Note";
    explicit Note(std::string t) : text(std::move(t)) {}
    std::string text;
};

void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ResourceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(::testing::TempDir()) / "resources-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        root = dir / "assets";
        WriteFile(dir / "secret.json", "outside");
        WriteFile(root / "Json/both.json", "json");
        WriteFile(root / "Json/both.txt", "txt");
        WriteFile(root / "Json/plain.txt", "plain");
        WriteFile(root / "Json/exact.name", "exact");
        WriteFile(root / "Notes/b.note", "bee");
        WriteFile(root / "Notes/a.note", "ay");
        WriteFile(root / "Notes/bad.note", "throw");
        WriteFile(root / "Notes/other.txt", "not a note");
        WriteFile(root / "Notes/Deeper/c.note", "deep");
        Log::SetConsoleEnabled(false);
    }
    void TearDown() override {
        Log::SetConsoleEnabled(true);
        fs::remove_all(dir);
    }

    // A store that reads notes and counts the files its loader opened.
    void RegisterNotes(ResourceStore& store) {
        store.RegisterLoader("Note", {".note"}, [this](const fs::path& file) -> std::shared_ptr<Resource> {
            ++loads;
            std::string text = ReadFile(file);
            if (text == "throw") throw std::runtime_error("unreadable note");
            return std::make_shared<Note>(text);
        });
    }

    fs::path dir, root;
    int loads = 0;
    LogCapture log;
};

TEST_F(ResourceStoreTest, OnlyRelativePathsInsideTheAssetsFolderAreSafe) {
    struct Case {
        const char* path;
        bool safe;
    };
    const Case cases[] = {
        {"Json/flutes_settings", true},
        {"a", true},
        {"a/b.c", true},
        {"..a/b", true},
        {"a/..b", true},
        {"a/b/", true},
        {"", false},
        {"/etc/passwd", false},
        {"..", false},
        {"../x", false},
        {"a/../b", false},
        {"a/..", false},
        {"a//b", false},
        {"a\\b", false},
        {"..\\x", false},
    };
    for (const Case& c : cases) EXPECT_EQ(ResourceStore::IsSafePath(c.path), c.safe) << c.path;
}

TEST_F(ResourceStoreTest, TextDocumentsAreFoundWithoutTheirExtension) {
    ResourceStore store(root);
    struct Case {
        const char* path;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {"Json/both", "json"},  // .json before .txt
        {"Json/plain", "plain"},        {"Json/exact.name", "exact"},
        {"Json/missing", std::nullopt}, {"Json", std::nullopt},  // a folder is not a document
    };
    for (const Case& c : cases) EXPECT_EQ(store.LoadText(c.path), c.text) << c.path;
}

TEST_F(ResourceStoreTest, APathLeavingTheAssetsFolderIsRejectedWithAnErrorLine) {
    ResourceStore store(root);
    RegisterNotes(store);
    ASSERT_TRUE(fs::exists(root / "../secret.json"));
    for (const char* path : {"../secret", "Json/../../secret", "/secret"}) {
        log.Clear();
        EXPECT_EQ(store.LoadText(path), std::nullopt) << path;
        EXPECT_EQ(store.Load("Note", path), nullptr) << path;
        EXPECT_EQ(log.Count(LogLevel::Error), 2) << path;
        EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, path)) << path;
    }
    EXPECT_TRUE(store.LoadAll("Note", "../assets/Notes").empty());
    EXPECT_EQ(loads, 0);
}

TEST_F(ResourceStoreTest, AResourceIsLoadedOnceAndSharedWithItsIdentity) {
    ResourceStore store(root);
    RegisterNotes(store);
    auto a = store.Load<Note>("Notes/a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text, "ay");
    EXPECT_EQ(a->Path(), "Notes/a");
    EXPECT_EQ(a->Name(), "a");
    EXPECT_EQ(store.Load<Note>("Notes/a"), a);
    EXPECT_EQ(loads, 1);

    struct Case {
        const char* kind;
        const char* path;
        const char* warning;
    };
    const Case failures[] = {
        {"Note", "Notes/missing", "Notes/missing"},
        {"Note", "Notes/other", "Notes/other"},  // a file, but not of this kind
        {"Note", "Notes/bad", "unreadable note"},
        {"Picture", "Notes/a", "Picture"},
    };
    for (const Case& c : failures) {
        log.Clear();
        EXPECT_EQ(store.Load(c.kind, c.path), nullptr) << c.path;
        EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, c.warning)) << c.path;
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << c.path;
    }
}

TEST_F(ResourceStoreTest, LoadAllTakesEveryResourceOfAKindDirectlyInAFolderInNameOrder) {
    ResourceStore store(root);
    RegisterNotes(store);
    auto shared = store.Load<Note>("Notes/b");
    for (const char* folder : {"Notes", "Notes/"}) {
        log.Clear();
        auto all = store.LoadAll("Note", folder);
        std::vector<std::string> paths;
        for (auto& r : all) paths.push_back(r->Path());
        EXPECT_EQ(paths, (std::vector<std::string>{"Notes/a", "Notes/b"})) << folder;
        EXPECT_EQ(all[1], shared);
        EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "bad.note")) << folder;
    }
    EXPECT_TRUE(store.LoadAll("Note", "Nowhere").empty());
    EXPECT_TRUE(store.LoadAll("Picture", "Notes").empty());
}

TEST_F(ResourceStoreTest, AddedResourcesAreReachableByPathAndTheNewestStoreIsCurrent) {
    ResourceStore outer(root);
    EXPECT_EQ(ResourceStore::Current(), &outer);
    {
        ResourceStore inner(root);
        EXPECT_EQ(ResourceStore::Current(), &inner);
        auto made = std::make_shared<Note>("made at run time");
        inner.Add("Note", "Generated/tone", made);
        EXPECT_EQ(inner.Load<Note>("Generated/tone"), made);
        EXPECT_EQ(made->Name(), "tone");
        EXPECT_EQ(made->Path(), "Generated/tone");
    }
    EXPECT_EQ(ResourceStore::Current(), &outer);
}

}  // namespace
