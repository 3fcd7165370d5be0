#include "engine/platform/PreferenceStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Temporary files are "<file>.tmp-XXXXXX" beside the file, so that the final rename stays
// within one file system.
constexpr std::string_view TEMPORARY_INFIX = ".tmp-";
constexpr std::size_t LISTED_BAD_KEYS = 5;

std::string SystemError(std::string_view what, int error = errno) {
    return std::string(what) + ": " + std::strerror(error);
}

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

// Reads a regular file of at most MAX_FILE_SIZE bytes. On failure: false and `problem`.
bool ReadSmallFile(const fs::path& file, std::string& text, std::string& problem) {
    // O_NONBLOCK keeps a FIFO in place of the file from blocking the open.
    int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        problem = SystemError("it cannot be opened");
        return false;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        problem = "it is not a regular file";
    } else {
        char buffer[16 * 1024];
        ssize_t count;
        while (text.size() <= PreferenceStore::MAX_FILE_SIZE && (count = read(fd, buffer, sizeof buffer)) != 0) {
            if (count > 0) {
                text.append(buffer, static_cast<std::size_t>(count));
            } else if (errno != EINTR) {
                problem = SystemError("it cannot be read");
                break;
            }
        }
        if (problem.empty() && text.size() > PreferenceStore::MAX_FILE_SIZE) {
            problem = "it is larger than " + std::to_string(PreferenceStore::MAX_FILE_SIZE) + " bytes";
        }
    }
    close(fd);
    return problem.empty();
}

bool WriteAll(int fd, std::string_view text, std::string& error) {
    while (!text.empty()) {
        ssize_t count = write(fd, text.data(), text.size());
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) {
            error = SystemError("cannot write the temporary file");
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(count));
    }
    if (fsync(fd) != 0) {
        error = SystemError("cannot flush the temporary file");
        return false;
    }
    return true;
}

// Makes the rename itself durable. A failure here does not undo the save, so it is ignored.
void SyncFolder(const fs::path& folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// Writes `text` to a new temporary file beside `file`, flushes it to the disk and renames it
// over `file`. Readers see either the old file or the complete new one, never a part.
bool WriteAtomically(const fs::path& file, std::string_view text, std::string& error) {
    std::string temporary = file.string();
    temporary += TEMPORARY_INFIX;
    temporary += "XXXXXX";
    int fd = mkstemp(temporary.data());
    if (fd < 0) {
        error = SystemError("cannot create a temporary file in " + FolderOf(file).string());
        return false;
    }
    bool ok = WriteAll(fd, text, error);
    if (close(fd) != 0 && ok) {
        error = SystemError("cannot close the temporary file");
        ok = false;
    }
    if (ok && std::rename(temporary.c_str(), file.c_str()) != 0) {
        error = SystemError("cannot replace the file");
        ok = false;
    }
    if (!ok) {
        unlink(temporary.c_str());
        return false;
    }
    SyncFolder(FolderOf(file));
    return true;
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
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
    std::string error;
    fs::path aside;
    if (damagedFileInPlace && !MoveDamagedFileAside(aside, error)) {
        Log::Error("Preferences: not saving over the damaged file " + file.string() + ": " + error);
        return false;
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
    if (folderError) error = "cannot create its folder: " + folderError.message();
    if (folderError || !WriteAtomically(file, text, error)) {
        Log::Error("Preferences: cannot save " + file.string() + ": " + error);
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
    std::string text;
    std::string problem;
    if (ReadSmallFile(file, text, problem)) {
        ParseResult parsed = Parse(text);
        values = std::move(parsed.values);
        problem = std::move(parsed.problem);
    }
    if (!problem.empty()) SetAsideDamagedFile(problem);
}

void PreferenceStore::SetAsideDamagedFile(const std::string& problem) {
    damagedFileInPlace = true;
    const std::string report = "Preferences: " + file.string() + " is damaged (" + problem +
                               "); the affected preferences read as their defaults.";
    fs::path aside;
    std::string error;
    if (MoveDamagedFileAside(aside, error)) {
        Log::Warning(report + " The damaged file is kept as " + aside.string() + ".");
        return;
    }
    Log::Warning(report);
    Log::Error("Preferences: " + error + "; it will not be overwritten");
}

bool PreferenceStore::MoveDamagedFileAside(fs::path& aside, std::string& error) {
    aside = FreeAsidePath(file);
    std::error_code renameError;
    fs::rename(file, aside, renameError);
    if (renameError) {
        error = "cannot move the damaged file aside: " + renameError.message();
        return false;
    }
    damagedFileInPlace = false;
    return true;
}

// Left by a save that was interrupted (a crash or power loss between creating the temporary
// file and renaming it); the file itself is intact, the temporary one is of no use.
void PreferenceStore::RemoveStrayTemporaries() const {
    const std::string prefix = file.filename().string() + std::string(TEMPORARY_INFIX);
    std::error_code error;
    for (fs::directory_iterator it(FolderOf(file), error), end; !error && it != end; it.increment(error)) {
        if (it->path().filename().string().starts_with(prefix)) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

}  // namespace engine
