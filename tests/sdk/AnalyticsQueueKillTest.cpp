// The analytics queue survives kill -9 at any moment: a writer process records numbered events
// through the real client and sends them to a local server while it is killed, 200 times in all,
// in four chains of 50 runs (each chain over one data folder; the chains are separate tests, so
// that they run side by side): during its start-up (reading and repairing the queue), after a
// random number of recorded events (sends start at 20), or not at all (it delivers and ends).
// After every kill the queue file reads (at most its last line torn), holds each event once, and
// every event the writer reported as recorded is still queued or was delivered. The writer is a
// fork of this process, so that a run costs no program start-up.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <set>

#include "SdkTestSupport.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "sdk/analytics/CurlLibrary.h"
#include "sdk/analytics/DeliveringAnalyticsClient.h"
#include "sdk/analytics/EventQueueFile.h"

using namespace std::chrono_literals;

namespace {

constexpr int EVENTS_PER_RUN = 30;

// The writer: records numbered events and writes each number to `out` once Track has returned
// (the event is then in the queue file); unless killed, asks for a send and ends, which gives
// the send its grace.
[[noreturn]] void Writer(const std::string& data, const std::string& endpoint, int run, int out) {
    engine::Log::SetConsoleEnabled(false);
    DeliveryPolicy policy;
    policy.firstRetry = 5ms;
    policy.longestRetry = 20ms;
    policy.capacity = 1'000'000;  // events a full queue drops are lost on purpose; not this test's subject
    {
        DeliveringAnalyticsClient client(data, AnalyticsSettings{endpoint, "phc_kill_test"}, policy);
        client.SetCollectionAllowed(true);
        for (int i = 0; i < EVENTS_PER_RUN; ++i) {
            std::string seq = std::to_string(run) + "-" + std::to_string(i);
            client.Track("tap", {{"seq", seq}});
            seq += "\n";
            if (write(out, seq.data(), seq.size()) != static_cast<ssize_t>(seq.size())) _exit(1);
        }
        client.Flush();
    }
    _exit(0);
}

// When a run is killed: `afterEvents` recorded events (0: counting from the start), then `delay`;
// none: the writer ends by itself.
struct Kill {
    int afterEvents;
    std::chrono::microseconds delay;
};

// The writer's recorded events up to its end.
std::set<std::string> RunWriter(const std::string& data, const std::string& endpoint, int run,
                                std::optional<Kill> kill) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        close(pipeEnds[0]);
        Writer(data, endpoint, run, pipeEnds[1]);
    }
    close(pipeEnds[1]);
    std::string text;
    auto lines = [&] { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); };
    auto read = [&](int timeoutMs) {
        pollfd p{pipeEnds[0], POLLIN, 0};
        char buffer[4096];
        if (poll(&p, 1, timeoutMs) <= 0) return false;
        ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (n > 0) text.append(buffer, static_cast<size_t>(n));
        return n > 0;
    };
    if (kill) {
        while (lines() < kill->afterEvents && read(5000)) {
        }
        std::this_thread::sleep_for(kill->delay);
        ::kill(pid, SIGKILL);
    }
    while (read(5000)) {
    }
    int status = 0;
    waitpid(pid, &status, 0);
    close(pipeEnds[0]);
    std::set<std::string> recorded;
    for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        recorded.insert(text.substr(start, end - start));
    return recorded;
}

constexpr int CHAINS = 4;
constexpr int RUNS_PER_CHAIN = 50;

class AnalyticsQueueKillTest : public ::testing::TestWithParam<int> {};

TEST_P(AnalyticsQueueKillTest, EveryRecordedEventIsQueuedOrDeliveredAfterAKillAtAnyMoment) {
    // In memory where the system has a folder for it: kills are this test's subject, not the
    // disk's flushes, which would only cost time.
    std::error_code error;
    sdktest::TempFolder data(std::filesystem::is_directory("/dev/shm", error) ? "/dev/shm" : "");
    LocalHttpServer server;
    ASSERT_TRUE(CurlLibrary::Shared());  // libcurl is loaded and set up once, before the forks
    std::mt19937 random(20250301 + GetParam());
    std::uniform_int_distribution<int> phase(0, 19), events(1, EVENTS_PER_RUN), startUp(0, 2000), shortly(0, 1500);
    std::set<std::string> recorded, delivered;
    size_t readRequests = 0;
    int torn = 0, runsThatSent = 0;
    for (int run = 0; run < RUNS_PER_CHAIN; ++run) {
        int p = phase(random);
        std::optional<Kill> kill;
        if (p < 3)
            kill = Kill{0, std::chrono::microseconds(startUp(random))};
        else if (p < 16)
            kill = Kill{events(random), std::chrono::microseconds(shortly(random))};
        size_t requestsBefore = server.Requests().size();
        std::set<std::string> now = RunWriter(data.Path().string(), server.Url(), run, kill);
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
        auto received = sdktest::ReceivedEvents(server, readRequests);
        readRequests = server.Requests().size();
        for (const auto& [request, event] : received) delivered.insert(event["properties"]["seq"].get<std::string>());
        for (const std::string& seq : recorded)
            ASSERT_TRUE(queued.count(seq) || delivered.count(seq)) << seq << " was lost, run " << run;
    }
    // The kills met the writer in its phases of recording and of sending.
    EXPECT_GT(recorded.size(), RUNS_PER_CHAIN * EVENTS_PER_RUN / 3u);
    EXPECT_GT(runsThatSent, RUNS_PER_CHAIN / 5);
    std::cout << "[ kill test, chain " << GetParam() << " ] " << recorded.size() << " events recorded, "
              << server.Requests().size() << " batches received in " << runsThatSent << " runs, " << torn
              << " torn last lines\n";
}

INSTANTIATE_TEST_SUITE_P(Chains, AnalyticsQueueKillTest, ::testing::Range(0, CHAINS));

}  // namespace
