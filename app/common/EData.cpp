#include "app/common/EData.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>
#include <system_error>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path, int error) {
    throw std::filesystem::filesystem_error("EData: " + what, path, std::error_code(error, std::generic_category()));
}

FileHandle Open(const std::filesystem::path& path, const char* mode, const std::string& what) {
    errno = 0;
    FileHandle file(std::fopen(path.string().c_str(), mode));
    if (!file) Fail(what, path, errno ? errno : EIO);
    return file;
}

}  // namespace

void EData::Save(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    FileHandle file = Open(path, "wb", "cannot create the file");
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
        Fail("cannot write the file", path, errno ? errno : EIO);
    }
    // Closing flushes the buffer; a full disk may only show here.
    if (std::fclose(file.release()) != 0) Fail("cannot write the file", path, errno ? errno : EIO);
}

std::vector<std::uint8_t> EData::Load(const std::filesystem::path& path) {
    FileHandle file = Open(path, "rb", "cannot open the file");
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[64 * 1024];
    std::size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        bytes.insert(bytes.end(), buffer, buffer + count);
    }
    // A directory opens on Linux and fails only at the first read.
    if (std::ferror(file.get())) Fail("cannot read the file", path, errno ? errno : EIO);
    return bytes;
}
