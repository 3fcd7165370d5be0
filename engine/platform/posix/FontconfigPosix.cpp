// fontconfig's answer through its command-line client, fc-match.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <sstream>

#include "engine/platform/FontLocator.h"

extern char** environ;

namespace engine {

namespace {

// Runs a program (looked up in PATH, no shell) and returns what it wrote to standard output;
// none when it could not start or exited with an error.
std::optional<std::string> ReadOutputOf(std::vector<std::string> argv) {
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0, 0);
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = 0;
    int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string out;
    if (spawned == 0) {
        std::array<char, 512> buffer;
        ssize_t n;
        while ((n = read(fds[0], buffer.data(), buffer.size())) > 0 || (n < 0 && errno == EINTR))
            if (n > 0) out.append(buffer.data(), static_cast<size_t>(n));
    }
    close(fds[0]);
    if (spawned != 0) return std::nullopt;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return out;
}

}  // namespace

std::optional<FontFace> FontLocator::AskFontconfig(const std::string& family, bool bold) {
    auto out =
        ReadOutputOf({"fc-match", "-f", "%{file}\\t%{index}\\t%{family}\\n", family + (bold ? ":bold" : ":regular")});
    if (!out) return std::nullopt;
    std::istringstream line(*out);
    std::string file, index, families;
    if (!std::getline(line, file, '\t') || !std::getline(line, index, '\t') || !std::getline(line, families))
        return std::nullopt;
    // fc-match answers with a substitute when the family is missing; only the family itself counts.
    if (families.find(family) == std::string::npos) return std::nullopt;
    FontFace face{file, 0};
    try {
        face.index = std::stoi(index);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return face;
}

}  // namespace engine
