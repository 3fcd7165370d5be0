/*
 * Drives PreferenceStore against real files in a temporary folder. Tests put a file in place, open
 * a store with InDirectory, which loads it at once, then compare the values, the folder's contents
 * and the captured log. What a save really wrote is checked by opening another store on the same
 * folder, since the first one would answer from memory. Damaged files must be moved aside with one
 * warning, unreadable ones must stay where they are, and a failed save must leave the old file
 * whole.
 */
#include "engine/platform/PreferenceStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "FileSizeLimit.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::PreferenceStore;
using Values = PreferenceStore::Values;

namespace {

// The stream is a temporary, so it is flushed and closed before the function returns and a store
// opened next sees the full content. Binary mode keeps the bytes exactly as given.
void WriteFile(const fs::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened reads as an empty string, not as a failure.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives each test a new folder and its own log capture, so that counts of files and warnings start
// from zero.
class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(::testing::TempDir()) / "preferences-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs the string's own buffer, and only
        // afterwards does the pattern hold the real folder name.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path File() const { return dir / PreferenceStore::FILE_NAME; }

    // Lists everything in the folder, so that a test comparing it with one name also proves that
    // no temporary or set-aside file is there. It sorts because directory iteration has no fixed
    // order.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (entry.path().filename().string().starts_with("preferences.json.corrupt-")) {
                found.push_back(entry.path());
            }
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    fs::path dir;
    LogCapture log;
};

// Holds both ends of the 32-bit range, a zero, a negative value, and a key with quotes and
// non-ASCII bytes, which has to survive being escaped and parsed again.
const Values SAMPLE = {
    {"CURRENT_INSTRUMENT", 2},
    {"CURRENT_NAMING_PROPERTY", 0},
    {"lowest", std::numeric_limits<std::int32_t>::min()},
    {"highest", std::numeric_limits<std::int32_t>::max()},
    {"\xc3\xa9t\xc3\xa9 \"quoted\"", -7},
};

}  // namespace

TEST_F(PreferenceStoreTest, SavedValuesAreReadBackByTheNextStore) {
    PreferenceStore store = PreferenceStore::InDirectory(dir);
    EXPECT_FALSE(store.HasKey("CURRENT_INSTRUMENT"));
    EXPECT_EQ(store.GetInt("CURRENT_INSTRUMENT", 2), 2);
    for (const auto& [key, value] : SAMPLE) store.SetInt(key, value);
    ASSERT_TRUE(store.Save());

    PreferenceStore reopened = PreferenceStore::InDirectory(dir);
    EXPECT_EQ(reopened.All(), SAMPLE);
    EXPECT_EQ(reopened.GetInt("lowest", 5), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(reopened.GetInt("missing", 5), 5);
    EXPECT_EQ(Names(), std::vector<std::string>{"preferences.json"}) << "no temporary file left";
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PreferenceStoreTest, ChangesReachTheFileOnlyAtSave) {
    PreferenceStore store = PreferenceStore::InDirectory(dir);
    store.SetInt("A", 1);
    ASSERT_TRUE(store.Save());
    store.SetInt("A", 9);
    store.SetInt("B", 2);
    store.DeleteKey("A");
    EXPECT_FALSE(store.HasKey("A"));
    // The first store now holds only B, but the file still has A as it was at the last save.
    EXPECT_EQ(PreferenceStore::InDirectory(dir).All(), (Values{{"A", 1}}));

    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore::InDirectory(dir).All(), (Values{{"B", 2}}));
    store.DeleteAll();
    ASSERT_TRUE(store.Save());
    EXPECT_TRUE(PreferenceStore::InDirectory(dir).All().empty());
}

TEST_F(PreferenceStoreTest, SaveCreatesTheMissingFolder) {
    PreferenceStore store = PreferenceStore::InDirectory(dir / "a" / "b");
    store.SetInt("A", 4);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore::InDirectory(dir / "a" / "b").GetInt("A"), 4);
}

TEST_F(PreferenceStoreTest, StoreInMemoryWritesNothing) {
    PreferenceStore store;
    store.SetInt("A", 3);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.GetInt("A"), 3);
    EXPECT_TRUE(store.File().empty());
    // The name is relative, so this looks in the working directory, where a store without a folder
    // would write by mistake.
    EXPECT_FALSE(fs::exists(PreferenceStore::FILE_NAME));
}

// A save interrupted after creating its temporary file leaves that file beside an intact one.
TEST_F(PreferenceStoreTest, StrayTemporaryFromAnInterruptedSaveIsIgnoredAndRemoved) {
    WriteFile(File(), "{\"A\": 3}");
    WriteFile(dir / "preferences.json.tmp-Qx81zA", "{\"A\": 4, \"B");
    PreferenceStore store = PreferenceStore::InDirectory(dir);
    EXPECT_EQ(store.All(), (Values{{"A", 3}}));
    // No save was made: opening the store is enough to remove the stray file.
    EXPECT_EQ(Names(), std::vector<std::string>{"preferences.json"});
    EXPECT_TRUE(log.Entries().empty());
}

struct DamagedCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits.
    const char* name;
    std::string content;
    Values expected;          // the entries that survive
    const char* warningPart;  // a part of the warning's text
};

// Names the case in test output instead of dumping the struct's bytes.
void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.name; }

class DamagedFileTest : public PreferenceStoreTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedFileTest, GivesDefaultsWarnsOnceAndKeepsTheFileAside) {
    const DamagedCase& c = GetParam();
    WriteFile(File(), c.content);

    PreferenceStore store = PreferenceStore::InDirectory(dir);
    EXPECT_EQ(store.All(), c.expected);
    // Where this key survives, its value is 5, which differs from the default of 2, so a lost
    // entry cannot pass for a kept one.
    EXPECT_EQ(store.GetInt("CURRENT_INSTRUMENT", 2), c.expected.contains("CURRENT_INSTRUMENT") ? 5 : 2);
    ASSERT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, File().string() + " is damaged"));
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, c.warningPart)) << log.Entries()[0].text;

    std::vector<fs::path> aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "kept as " + aside[0].string()));
    EXPECT_EQ(ReadFile(aside[0]), c.content);

    // The next save writes a fresh file and leaves the damaged one untouched.
    store.SetInt("NEW", 1);
    ASSERT_TRUE(store.Save());
    // The new file holds the surviving entries plus the new one. For BadEntries that is
    // CURRENT_INSTRUMENT, H and NEW.
    Values saved = c.expected;
    saved["NEW"] = 1;
    EXPECT_EQ(PreferenceStore::InDirectory(dir).All(), saved);
    EXPECT_EQ(ReadFile(aside[0]), c.content);
    // Reopening the fresh file adds no second warning.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

const std::string VALID_FILE = "{\n  \"CURRENT_INSTRUMENT\": 5,\n  \"CURRENT_NAMING_PROPERTY\": 1\n}\n";

// Text that does not parse loses every entry: Truncated stops after the first complete entry, its
// comma and one space, yet nothing is kept. A valid object loses only its bad entries. BadEntries
// has six of them, so the warning names B to F and counts G as "1 more". OutOfRange goes one past
// each end of the 32-bit range, then past 64 bits. TooLarge is valid JSON padded with spaces to 8
// bytes over the limit, so only its size can be the reason.
INSTANTIATE_TEST_SUITE_P(
    Preferences, DamagedFileTest,
    ::testing::Values(
        DamagedCase{"Empty", "", {}, "not valid JSON"},
        DamagedCase{"Truncated", VALID_FILE.substr(0, 30), {}, "not valid JSON"},
        DamagedCase{"Garbage", std::string("\x89PNG\0\xff\xfe\x01garbage", 16), {}, "not valid JSON"},
        DamagedCase{"NumberBeyondDouble", "{\"A\": 1, \"B\": 1e999}", {}, "number overflow"},
        DamagedCase{"InvalidUtf8", "{\"A\xff\": 1}", {}, "not valid JSON"},
        DamagedCase{"Array", "[1, 2]", {}, "not a JSON object"}, DamagedCase{"Number", "42", {}, "not a JSON object"},
        DamagedCase{"BadEntries",
                    "{\"CURRENT_INSTRUMENT\": 5, \"B\": \"x\", \"C\": 1.5, \"D\": true, \"E\": null,"
                    " \"F\": [1], \"G\": {\"x\": 1}, \"H\": -3}",
                    {{"CURRENT_INSTRUMENT", 5}, {"H", -3}},
                    "not 32-bit integers: \"B\", \"C\", \"D\", \"E\", \"F\" and 1 more"},
        DamagedCase{"OutOfRange",
                    "{\"A\": 2147483648, \"B\": -2147483649, \"C\": 18446744073709551616, \"D\": 7}",
                    {{"D", 7}},
                    "\"A\", \"B\", \"C\""},
        DamagedCase{"TooLarge", "{\"A\": 1}" + std::string(PreferenceStore::MAX_FILE_SIZE, ' '), {}, "larger than"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferenceStoreTest, DirectoryInPlaceOfTheFileIsMovedAside) {
    fs::create_directory(File());
    // A file inside shows that the directory is moved whole and not emptied or replaced.
    WriteFile(File() / "inside", "kept");
    PreferenceStore store = PreferenceStore::InDirectory(dir);
    EXPECT_TRUE(store.All().empty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "not a regular file"));
    std::vector<fs::path> aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0] / "inside"), "kept");

    store.SetInt("A", 1);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore::InDirectory(dir).GetInt("A"), 1);
}

// A file out of reach is not a damaged one: it holds the user's choices, so it stays where and
// as it is, and this run goes on with the defaults.
TEST_F(PreferenceStoreTest, FileThatCannotBeReadIsLeftInPlaceAndNeverSavedOver) {
    // A relative link target is resolved from the link's own folder, so a link to file.filename()
    // points at itself.
    const struct {
        const char* name;
        std::function<void(const fs::path&)> make;
    } cases[] = {
        {"no read permission",
         [](const fs::path& file) {
             WriteFile(file, VALID_FILE);
             fs::permissions(file, fs::perms::none);
         }},
        {"a link to itself", [](const fs::path& file) { fs::create_symlink(file.filename(), file); }},
        {"a link to nothing", [](const fs::path& file) { fs::create_symlink("gone.json", file); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the link itself, not its target, and does nothing on the first pass.
        fs::remove(File());
        c.make(File());
        if (engine::AtomicFile::CheckReadable(File())) continue;  // permissions do not keep the superuser out
        // The capture is shared by all passes of the loop, so the counts below need a fresh start.
        log.Clear();
        PreferenceStore store = PreferenceStore::InDirectory(dir);
        EXPECT_TRUE(store.All().empty());
        EXPECT_EQ(store.GetInt("CURRENT_INSTRUMENT", 2), 2);
        ASSERT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_TRUE(
            log.ContainsSubstring(LogLevel::Warning, File().string() + " cannot be read (it cannot be opened: "));
        EXPECT_TRUE(AsideFiles().empty());

        store.SetInt("CURRENT_INSTRUMENT", 4);
        EXPECT_FALSE(store.Save());
        // The second attempt shows that refusing to save is lasting and adds nothing to the log.
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "said once";
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        EXPECT_EQ(Names(), std::vector<std::string>{"preferences.json"});
        // The links have no content to compare. The regular file must first be made readable
        // again.
        if (fs::is_symlink(File())) continue;
        fs::permissions(File(), fs::perms::owner_all);
        EXPECT_EQ(ReadFile(File()), VALID_FILE);
    }
}

TEST_F(PreferenceStoreTest, EveryDamagedFileIsKeptEvenWithinOneSecond) {
    WriteFile(File(), "first");
    PreferenceStore first = PreferenceStore::InDirectory(dir);
    WriteFile(File(), "second");
    PreferenceStore second = PreferenceStore::InDirectory(dir);
    std::vector<fs::path> aside = AsideFiles();
    // If the second file had taken the first one's name, only one would be left.
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents = {ReadFile(aside[0]), ReadFile(aside[1])};
    // The names need not sort in the order the files were set aside, so the contents are compared
    // sorted.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first", "second"}));
}

TEST_F(PreferenceStoreTest, UnwritableFolderMakesSaveFailWithAnError) {
    // A regular file in the path stops the folder from being created even for the superuser, whom
    // permissions would not hold back.
    WriteFile(dir / "blocker", "a file where the folder should be");
    PreferenceStore store = PreferenceStore::InDirectory(dir / "blocker" / "sorvane");
    store.SetInt("A", 1);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "Preferences: cannot save " + store.File().string()));
    EXPECT_EQ(store.GetInt("A"), 1) << "the value stays in memory";
}

TEST_F(PreferenceStoreTest, SaveThatFailsHalfWayLeavesTheOldFileWhole) {
    PreferenceStore store = PreferenceStore::InDirectory(dir);
    store.SetInt("A", 1);
    ASSERT_TRUE(store.Save());
    const std::string before = ReadFile(File());

    // With A this makes 101 entries, far more than the 8 extra bytes allowed below can take.
    for (int i = 0; i < 100; ++i) store.SetInt("KEY_" + std::to_string(i), i);
    // Declared outside the block so that the limit is gone before the checks and the second save.
    bool saved;
    {
        FileSizeLimit limit(before.size() + 8);
        saved = store.Save();
    }
    EXPECT_FALSE(saved);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "cannot write the temporary file"));
    EXPECT_EQ(ReadFile(File()), before);
    EXPECT_EQ(Names(), std::vector<std::string>{"preferences.json"}) << "the partial file is removed";

    EXPECT_TRUE(store.Save()) << "a later save succeeds";
    EXPECT_EQ(PreferenceStore::InDirectory(dir).All().size(), 101u);
}
