// AtomicFile on POSIX systems: mkstemp, write, fsync, rename, and an fsync of the folder so that
// the rename itself survives a power loss.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/platform/AtomicFile.h"

namespace engine::AtomicFile {

namespace {

namespace fs = std::filesystem;

Failure SystemFailure(std::string_view what, int error = errno) {
    return Failure{std::string(what) + ": " + std::strerror(error)};
}

fs::path FolderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

Result<void> WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t count = write(fd, text.data(), text.size());
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return SystemFailure("cannot write the temporary file");
        text.remove_prefix(static_cast<std::size_t>(count));
    }
    if (fsync(fd) != 0) return SystemFailure("cannot flush the temporary file");
    return {};
}

// Makes the rename itself durable. A failure here does not undo the replacement, so it is
// ignored.
void SyncFolder(const fs::path& folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

Result<std::string> ReadSmall(const fs::path& file, std::uintmax_t maxSize) {
    // O_NONBLOCK keeps a FIFO in place of the file from blocking the open.
    int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return SystemFailure("it cannot be opened");
    std::string text;
    Result<void> read;
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        read = Failure{"it is not a regular file"};
    } else {
        char buffer[16 * 1024];
        ssize_t count;
        while (text.size() <= maxSize && (count = ::read(fd, buffer, sizeof buffer)) != 0) {
            if (count > 0) {
                text.append(buffer, static_cast<std::size_t>(count));
            } else if (errno != EINTR) {
                read = SystemFailure("it cannot be read");
                break;
            }
        }
        if (read && text.size() > maxSize) read = Failure{"it is larger than " + std::to_string(maxSize) + " bytes"};
    }
    close(fd);
    if (!read) return Failure{read.Error()};
    return text;
}

Result<void> CheckReadable(const fs::path& file) {
    int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return SystemFailure("it cannot be opened");
    close(fd);
    return {};
}

Result<void> Replace(const fs::path& file, std::string_view text) {
    std::string temporary = file.string();
    temporary += TEMPORARY_INFIX;
    temporary += "XXXXXX";
    int fd = mkstemp(temporary.data());
    if (fd < 0) return SystemFailure("cannot create a temporary file in " + FolderOf(file).string());
    Result<void> written = WriteAll(fd, text);
    if (close(fd) != 0 && written) written = SystemFailure("cannot close the temporary file");
    if (written && std::rename(temporary.c_str(), file.c_str()) != 0)
        written = SystemFailure("cannot replace the file");
    if (!written) {
        unlink(temporary.c_str());
        return written;
    }
    SyncFolder(FolderOf(file));
    return {};
}

Result<void> Append(const fs::path& file, std::string_view text) {
    // O_APPEND writes each call's bytes at the end as one piece.
    int fd = open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return SystemFailure("cannot open " + file.string());
    Result<void> written;
    for (std::string_view rest = text; written && !rest.empty();) {
        ssize_t count = write(fd, rest.data(), rest.size());
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0)
            written = SystemFailure("cannot write " + file.string());
        else
            rest.remove_prefix(static_cast<std::size_t>(count));
    }
    if (close(fd) != 0 && written) written = SystemFailure("cannot close " + file.string());
    return written;
}

Result<void> Sync(const fs::path& file) {
    int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return SystemFailure("cannot open " + file.string());
    bool synced = fdatasync(fd) == 0;
    int error = errno;
    close(fd);
    if (!synced) return SystemFailure("cannot flush " + file.string(), error);
    return {};
}

}  // namespace engine::AtomicFile
