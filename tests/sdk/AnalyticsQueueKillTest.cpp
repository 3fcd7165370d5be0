// The analytics queue survives kill -9 at any moment: a writer process records numbered events
// and sends them to a local server while it is killed at random times, 200 times over the same
// data folder. After every kill the queue file reads (at most its last line torn), holds each
// event once, and every event the writer reported as recorded is still queued or was delivered.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <set>

#include "SdkTestSupport.h"
#include "engine/platform/AtomicFile.h"
#include "sdk/analytics/EventQueueFile.h"

namespace {

// The writer's events up to its kill: the numbers it wrote to its standard output.
std::set<std::string> RunAndKill(const std::string& data, const std::string& endpoint, int run,
                                 std::chrono::microseconds lifetime) {
    int out[2];
    if (pipe(out) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        std::string runText = std::to_string(run);
        execl(ANALYTICS_QUEUE_WRITER, ANALYTICS_QUEUE_WRITER, data.c_str(), endpoint.c_str(), runText.c_str(), "30",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    // Killed when its lifetime is over, unless it has ended by itself.
    int status = 0;
    auto end = std::chrono::steady_clock::now() + lifetime;
    bool ended = false;
    while (!ended && std::chrono::steady_clock::now() < end) {
        ended = waitpid(pid, &status, WNOHANG) == pid;
        if (!ended) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    std::set<std::string> recorded;
    for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        recorded.insert(text.substr(start, end - start));
    return recorded;
}

TEST(AnalyticsQueueKillTest, EveryRecordedEventIsQueuedOrDeliveredAfterAKillAtAnyMoment) {
    sdktest::TempFolder data;
    LocalHttpServer server;
    std::mt19937 random(20250301);
    // Most runs are killed within 30 ms (start-up, recording, the first sends); one in eight
    // gets the time to deliver its queue and end by itself, so that the queue does not only grow.
    std::uniform_int_distribution<int> shortLife(0, 30000);  // microseconds
    std::bernoulli_distribution longLife(0.125);
    std::set<std::string> recorded;
    int torn = 0, runsThatSent = 0;
    for (int run = 0; run < 200; ++run) {
        size_t requestsBefore = server.Requests().size();
        std::set<std::string> now =
            RunAndKill(data.Path().string(), server.Url(), run,
                       std::chrono::microseconds(longLife(random) ? 2000000 : shortLife(random)));
        recorded.insert(now.begin(), now.end());
        runsThatSent += server.Requests().size() > requestsBefore;

        std::filesystem::path file = data.Path() / EventQueueFile::FILE_NAME;
        std::string text;
        if (std::filesystem::exists(file)) text = *engine::AtomicFile::ReadSmall(file, EventQueueFile::MAX_FILE_BYTES);
        EventQueueFile::Contents contents = EventQueueFile::Parse(text);
        // Only an unfinished last line may fail to read.
        bool unfinished = !text.empty() && text.back() != '\n';
        ASSERT_LE(contents.badLines, unfinished ? 1u : 0u) << "run " << run;
        torn += unfinished;

        std::set<std::string> queued, uuids;
        for (const QueuedEvent& e : contents.events) {
            queued.insert(e.properties.at("seq"));
            ASSERT_TRUE(uuids.insert(e.uuid).second) << "an event is queued twice, run " << run;
        }
        std::set<std::string> delivered;
        for (const auto& [request, event] : sdktest::ReceivedEvents(server))
            delivered.insert(event["properties"]["seq"].get<std::string>());
        for (const std::string& seq : recorded)
            ASSERT_TRUE(queued.count(seq) || delivered.count(seq)) << seq << " was lost, run " << run;
    }
    // The kills met the writer in its phases of recording and of sending.
    EXPECT_GT(recorded.size(), 1000u);  // of at most 6000
    EXPECT_GT(runsThatSent, 10);
    std::cout << "[ kill test ] " << recorded.size() << " events recorded, " << server.Requests().size()
              << " batches received, " << torn << " torn last lines\n";
}

}  // namespace
