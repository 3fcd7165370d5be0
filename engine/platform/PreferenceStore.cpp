#include "engine/platform/PreferenceStore.h"

#include <chrono>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ScopedCurrent.h"
#include "engine/platform/AtomicFile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t LISTED_BAD_KEYS = 5;

fs::path FolderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

std::optional<std::int32_t> AsInt32(const nlohmann::json& value) {
    constexpr auto lowest = std::numeric_limits<std::int32_t>::min();
    constexpr auto highest = std::numeric_limits<std::int32_t>::max();
    if (value.is_number_unsigned()) {
        auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(highest)) return static_cast<std::int32_t>(number);
    } else if (value.is_number_integer()) {
        auto number = value.get<std::int64_t>();
        if (number >= lowest && number <= highest) return static_cast<std::int32_t>(number);
    }
    return std::nullopt;
}

std::string DescribeBadKeys(const std::vector<std::string>& keys) {
    std::string text = "entries that are not 32-bit integers: ";
    for (std::size_t i = 0; i < keys.size() && i < LISTED_BAD_KEYS; ++i) {
        if (i > 0) text += ", ";
        text += nlohmann::json(keys[i]).dump();
    }
    if (keys.size() > LISTED_BAD_KEYS) {
        text += " and " + std::to_string(keys.size() - LISTED_BAD_KEYS) + " more";
    }
    return text;
}

// "20261225T013000Z".
std::string UtcStamp() {
    using namespace std::chrono;
    const auto now = floor<seconds>(system_clock::now());
    const auto day = floor<days>(now);
    const year_month_day date{day};
    const hh_mm_ss time{now - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02u%02uT%02d%02d%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

// "<file>.corrupt-<UTC time>", with "-2", "-3"... when files of that name exist already.
fs::path FreeAsidePath(const fs::path& file) {
    const std::string base = file.string() + ".corrupt-" + UtcStamp();
    fs::path candidate = base;
    std::error_code error;
    for (int n = 2; fs::exists(fs::symlink_status(candidate, error)); ++n) {
        candidate = base + "-" + std::to_string(n);
    }
    return candidate;
}

}  // namespace

PreferenceStore::PreferenceStore(fs::path file) : file(std::move(file)) { Load(); }

PreferenceStore PreferenceStore::InDirectory(const fs::path& directory) {
    return PreferenceStore(directory / FILE_NAME);
}

PreferenceStore& PreferenceStore::Current() {
    static PreferenceStore inMemory;
    PreferenceStore* installed = ScopedCurrent<PreferenceStore>::Get();
    return installed ? *installed : inMemory;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    auto found = values.find(key);
    return found == values.end() ? defaultValue : found->second;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    auto found = values.find(key);
    if (found == values.end()) {
        values.emplace(std::string(key), value);
    } else {
        found->second = value;
    }
}

bool PreferenceStore::HasKey(std::string_view key) const { return values.find(key) != values.end(); }

void PreferenceStore::DeleteKey(std::string_view key) {
    auto found = values.find(key);
    if (found != values.end()) values.erase(found);
}

void PreferenceStore::DeleteAll() { values.clear(); }

bool PreferenceStore::Save() {
    if (file.empty()) return true;
    if (unreadableFileInPlace) return false;  // said once, when the file could not be read
    if (damagedFileInPlace) {
        if (auto moved = MoveDamagedFileAside(); !moved) {
            Log::Error("Preferences: not saving over the damaged file " + file.string() + ": " + moved.Error());
            return false;
        }
    }
    std::string text;
    try {
        text = Serialize(values);
    } catch (const nlohmann::json::exception& e) {
        Log::Error("Preferences: cannot save " + file.string() + ": " + e.what());
        return false;
    }
    std::error_code folderError;
    fs::create_directories(FolderOf(file), folderError);
    Result<void> saved =
        folderError ? Failure{"cannot create its folder: " + folderError.message()} : AtomicFile::Replace(file, text);
    if (!saved) {
        Log::Error("Preferences: cannot save " + file.string() + ": " + saved.Error());
        return false;
    }
    return true;
}

PreferenceStore::ParseResult PreferenceStore::Parse(std::string_view text) {
    ParseResult result;
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        result.problem = "it is not valid JSON (error at byte " + std::to_string(e.byte) + ")";
        return result;
    } catch (const nlohmann::json::exception& e) {
        // A number beyond the range of a double, for example.
        result.problem = std::string("it is not valid JSON (") + e.what() + ")";
        return result;
    }
    if (!document.is_object()) {
        result.problem = "it is not a JSON object";
        return result;
    }
    std::vector<std::string> badKeys;
    for (const auto& [key, value] : document.items()) {
        if (auto number = AsInt32(value)) {
            result.values.emplace(key, *number);
        } else {
            badKeys.push_back(key);
        }
    }
    if (!badKeys.empty()) result.problem = DescribeBadKeys(badKeys);
    return result;
}

std::string PreferenceStore::Serialize(const Values& values) { return nlohmann::json(values).dump(2) + "\n"; }

void PreferenceStore::Load() {
    RemoveStrayTemporaries();
    std::error_code error;
    if (!fs::exists(fs::symlink_status(file, error))) return;  // first start: all defaults
    if (Result<void> readable = AtomicFile::CheckReadable(file); !readable) {
        unreadableFileInPlace = true;
        Log::Warning("Preferences: " + file.string() + " cannot be read (" + readable.Error() +
                     "); the preferences read as their defaults for this run, and the file is left as it is");
        return;
    }
    Result<std::string> text = AtomicFile::ReadSmall(file, MAX_FILE_SIZE);
    std::string problem = text.Error();
    if (text) {
        ParseResult parsed = Parse(*text);
        values = std::move(parsed.values);
        problem = std::move(parsed.problem);
    }
    if (!problem.empty()) SetAsideDamagedFile(problem);
}

void PreferenceStore::SetAsideDamagedFile(const std::string& problem) {
    damagedFileInPlace = true;
    const std::string report = "Preferences: " + file.string() + " is damaged (" + problem +
                               "); the affected preferences read as their defaults.";
    Result<fs::path> aside = MoveDamagedFileAside();
    if (aside) {
        Log::Warning(report + " The damaged file is kept as " + aside->string() + ".");
        return;
    }
    Log::Warning(report);
    Log::Error("Preferences: " + aside.Error() + "; it will not be overwritten");
}

Result<fs::path> PreferenceStore::MoveDamagedFileAside() {
    fs::path aside = FreeAsidePath(file);
    std::error_code renameError;
    fs::rename(file, aside, renameError);
    if (renameError) return Failure{"cannot move the damaged file aside: " + renameError.message()};
    damagedFileInPlace = false;
    return aside;
}

// Left by a save that was interrupted (a crash or power loss between creating the temporary
// file and renaming it); the file itself is intact, the temporary one is of no use.
void PreferenceStore::RemoveStrayTemporaries() const {
    const std::string prefix = file.filename().string() + std::string(AtomicFile::TEMPORARY_INFIX);
    std::error_code error;
    for (fs::directory_iterator it(FolderOf(file), error), end; !error && it != end; it.increment(error)) {
        if (it->path().filename().string().starts_with(prefix)) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

}  // namespace engine
