#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>

#include "engine/platform/OperatingSystem.h"
#include "engine/platform/UrlOpener.h"

extern char** environ;

namespace engine::UrlOpener {

namespace {

constexpr const char* OPENER = "xdg-open";

std::mutex failuresLock;
std::vector<std::string> failures;

void NoteFailure(const std::string& url) {
    std::lock_guard lock(failuresLock);
    failures.push_back(url);
}

}  // namespace

bool RunsAProgram() { return ThisOperatingSystem() == OperatingSystem::Linux; }

Result<void> Open(const std::string& url) {
    std::string program = OPENER;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (int error = posix_spawnp(&child, OPENER, nullptr, nullptr, argv, environ); error != 0)
        return Failure{std::string(OPENER) + " could not be started: " + std::strerror(error)};
    // xdg-open returns once a browser has the address, or fails when it finds none.
    std::thread([child, url] {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) NoteFailure(url);
    }).detach();
    return {};
}

std::vector<std::string> TakeFailures() {
    std::lock_guard lock(failuresLock);
    return std::exchange(failures, {});
}

}  // namespace engine::UrlOpener
