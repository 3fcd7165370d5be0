#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {

// The app's persistent integers by string key. A file-backed store keeps them in one small
// JSON object file ({"KEY": 2, ...}) and reads it when it is created; changes stay in memory
// until Save, which replaces the file atomically, so a crash at any moment leaves either the
// old or the new file. A damaged file never stops the app: its bad entries (or all of it) read
// as the callers' defaults, one warning says so, and the file is renamed to
// "<name>.corrupt-<UTC time>" so that the next Save does not overwrite it. A file that is there
// but cannot be read (permissions, another owner) is not damaged: it is left in place, every
// preference reads as its default for this run, one warning says so, and Save never writes
// over it.
class PreferenceStore {
public:
    using Values = std::map<std::string, std::int32_t, std::less<>>;

    static constexpr std::string_view FILE_NAME = "preferences.json";
    // A larger file is not a preference file of this app and is treated as damaged.
    static constexpr std::uintmax_t MAX_FILE_SIZE = 1024 * 1024;

    // What Parse found: the usable entries and, when the text was not a valid preference
    // file, a description of what was wrong (empty otherwise).
    struct ParseResult {
        Values values;
        std::string problem;
    };

    // A store that lives only in memory: Save writes nothing and succeeds.
    PreferenceStore() = default;
    // A store backed by `file`, read at once.
    explicit PreferenceStore(std::filesystem::path file);
    // A store backed by FILE_NAME in `directory`.
    static PreferenceStore InDirectory(const std::filesystem::path& directory);
    // The store the app's preferences go to: the one installed through a
    // ScopedCurrent<PreferenceStore> (the executable's, or a test's), or one in memory.
    static PreferenceStore& Current();

    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every value to the file at once, creating its folder when missing. On failure:
    // false and an error line; the file on disk is then the one of the last successful Save.
    // False without a word while the file read at the start is out of reach.
    bool Save();

    const Values& All() const { return values; }
    // Empty for a store in memory.
    const std::filesystem::path& File() const { return file; }

    // Reads the text of a preference file: a JSON object whose values are 32-bit integers.
    // Entries with other values are left out; text that is no JSON object gives no entries.
    static ParseResult Parse(std::string_view text);
    // The file text for `values`. Throws nlohmann::json::type_error for a key that is not
    // valid UTF-8.
    static std::string Serialize(const Values& values);

private:
    void Load();
    void SetAsideDamagedFile(const std::string& problem);
    // Renames the damaged file to a free "<name>.corrupt-<UTC time>" and gives that name.
    Result<std::filesystem::path> MoveDamagedFileAside();
    void RemoveStrayTemporaries() const;

    std::filesystem::path file;
    Values values;
    // The damaged file is still in place because moving it aside failed; Save retries first.
    bool damagedFileInPlace = false;
    // The file could not be read at the start: it holds the user's choices, so it is never
    // saved over.
    bool unreadableFileInPlace = false;
};

}  // namespace engine
