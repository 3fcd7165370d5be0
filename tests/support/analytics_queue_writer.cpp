// Records numbered events through the real analytics client, sending to a local server, and
// writes each event's number to standard output once Track has returned (the event is then in
// the queue file): the queue's kill test kills this process at random moments and checks that
// every number written is still queued or was delivered. Unless killed, it asks for a send at
// the end and leaves when the queue is delivered.
//
//   analytics_queue_writer DATA_DIR ENDPOINT RUN COUNT
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "sdk/analytics/DeliveringAnalyticsClient.h"

int main(int argc, char** argv) {
    if (argc != 5) return 2;
    engine::Log::SetConsoleEnabled(false);
    DeliveryPolicy policy;
    policy.firstRetry = std::chrono::milliseconds(5);
    policy.longestRetry = std::chrono::milliseconds(20);
    // Events the queue drops when full are lost on purpose; this test is about kills only.
    policy.capacity = 1'000'000;
    DeliveringAnalyticsClient client(argv[1], AnalyticsSettings{argv[2], "phc_kill_test"}, policy);
    client.SetCollectionAllowed(true);
    int count = std::atoi(argv[4]);
    for (int i = 0; i < count; ++i) {
        std::string seq = std::string(argv[3]) + "-" + std::to_string(i);
        client.Track("tap", {{"seq", seq}});
        seq += "\n";
        if (write(STDOUT_FILENO, seq.data(), seq.size()) != static_cast<ssize_t>(seq.size())) return 1;
    }
    client.Flush();
    return 0;
}
