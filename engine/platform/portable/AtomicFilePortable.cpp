// AtomicFile with the standard library alone, for systems without POSIX files (Windows): the
// temporary file is created exclusively ("x"), flushed by the C library and renamed over the
// file with std::filesystem::rename, which replaces an existing file.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>

#include "engine/platform/AtomicFile.h"

namespace engine::AtomicFile {

namespace {

namespace fs = std::filesystem;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::string RandomSuffix() {
    static constexpr char LETTERS[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device seed;
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof LETTERS) - 2);
    std::string suffix(6, 'x');
    for (char& c : suffix) c = LETTERS[pick(seed)];
    return suffix;
}

}  // namespace

Result<std::string> ReadSmall(const fs::path& file, std::uintmax_t maxSize) {
    std::error_code error;
    if (!fs::is_regular_file(file, error)) {
        if (error) return Failure{"it cannot be opened: " + error.message()};
        return Failure{"it is not a regular file"};
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) return Failure{std::string("it cannot be opened: ") + std::strerror(errno)};
    std::string text;
    char buffer[16 * 1024];
    while (text.size() <= maxSize && in.read(buffer, sizeof buffer).gcount() > 0)
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (in.bad()) return Failure{"it cannot be read"};
    if (text.size() > maxSize) return Failure{"it is larger than " + std::to_string(maxSize) + " bytes"};
    return text;
}

Result<void> CheckReadable(const fs::path& file) {
    std::error_code error;
    if (fs::is_directory(file, error)) return {};
    if (!std::ifstream(file, std::ios::binary))
        return Failure{std::string("it cannot be opened: ") + std::strerror(errno)};
    return {};
}

Result<void> Replace(const fs::path& file, std::string_view text) {
    fs::path temporary;
    std::unique_ptr<std::FILE, FileCloser> out;
    for (int attempt = 0; attempt < 100 && !out; ++attempt) {
        temporary = file.string() + std::string(TEMPORARY_INFIX) + RandomSuffix();
        out.reset(std::fopen(temporary.string().c_str(), "wbx"));
    }
    if (!out) return Failure{"cannot create a temporary file in " + file.parent_path().string()};
    bool ok = std::fwrite(text.data(), 1, text.size(), out.get()) == text.size() && std::fflush(out.get()) == 0;
    ok = std::fclose(out.release()) == 0 && ok;
    std::error_code error;
    if (ok) fs::rename(temporary, file, error);
    if (!ok || error) {
        fs::remove(temporary, error);
        return Failure{ok ? "cannot replace the file" : "cannot write the temporary file"};
    }
    return {};
}

Result<void> Append(const fs::path& file, std::string_view text) {
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(file.string().c_str(), "ab"));
    if (!out) return Failure{"cannot open " + file.string() + ": " + std::strerror(errno)};
    bool ok = std::fwrite(text.data(), 1, text.size(), out.get()) == text.size() && std::fflush(out.get()) == 0;
    ok = std::fclose(out.release()) == 0 && ok;
    if (!ok) return Failure{"cannot write " + file.string()};
    return {};
}

// The standard library has no way to ask for the disk; the C library's flush in Append is all.
Result<void> Sync(const fs::path&) { return {}; }

}  // namespace engine::AtomicFile
