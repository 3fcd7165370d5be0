// The analytics client against a local server on 127.0.0.1: the batch format, the answers that
// deliver, retry or drop a batch, a server that never answers and a closed port, the durable
// capped queue, the consent gate, the quit's grace, and that nothing is lost or delivered twice.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <set>

#include "SdkTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "sdk/analytics/CurlLibrary.h"
#include "sdk/analytics/DeliveringAnalyticsClient.h"
#include "sdk/analytics/EventQueueFile.h"
#include "sdk/analytics/InstallId.h"
#include "sdk/analytics/Uuid.h"

using namespace std::chrono_literals;
using sdktest::ReceivedEvents;

namespace {

constexpr const char* KEY = "phc_test_key_4711";

// Short waits, so that retries happen within a test's time.
DeliveryPolicy FastPolicy() {
    DeliveryPolicy p;
    p.firstRetry = 10ms;
    p.longestRetry = 40ms;
    p.requestTimeout = 2000ms;
    p.quitGrace = 2000ms;
    return p;
}

class AnalyticsDeliveryTest : public ::testing::Test {
protected:
    AnalyticsDeliveryTest() { engine::Log::SetConsoleEnabled(false); }
    ~AnalyticsDeliveryTest() override {
        engine::Log::SetConsoleEnabled(true);
        for (const auto& entry : log.Entries()) EXPECT_EQ(entry.text.find(KEY), std::string::npos) << entry.text;
    }

    std::unique_ptr<DeliveringAnalyticsClient> Client(std::string endpoint, DeliveryPolicy policy = FastPolicy()) {
        auto client =
            std::make_unique<DeliveringAnalyticsClient>(data.Path(), AnalyticsSettings{endpoint, KEY}, policy);
        client->SetCollectionAllowed(true);
        return client;
    }
    static void TrackNumbered(AnalyticsClient& client, int from, int to) {
        for (int i = from; i < to; ++i) client.Track("tap", {{"n", std::to_string(i)}});
    }
    static bool Delivered(DeliveringAnalyticsClient& client, int events) {
        return client.WaitUntil([&](const auto& c) { return c.eventsDelivered >= events; }, 5s);
    }
    // The "n" property of every event the server received in a 2xx-answered request... which
    // the tests know from their scripts: here, of the given requests.
    std::multiset<std::string> NumbersIn(const std::set<size_t>& requests) const {
        std::multiset<std::string> numbers;
        for (const auto& [request, event] : ReceivedEvents(server))
            if (requests.count(request)) numbers.insert(event["properties"]["n"].get<std::string>());
        return numbers;
    }
    static std::multiset<std::string> Numbers(int from, int to) {
        std::multiset<std::string> numbers;
        for (int i = from; i < to; ++i) numbers.insert(std::to_string(i));
        return numbers;
    }
    size_t QueueFileLines() const {
        std::ifstream in(data.Path() / EventQueueFile::FILE_NAME);
        size_t lines = 0;
        for (std::string line; std::getline(in, line);) lines += !line.empty();
        return lines;
    }

    engine::LogCapture log;
    sdktest::TempFolder data;
    LocalHttpServer server;
};

TEST_F(AnalyticsDeliveryTest, PostsBatchesInPostHogsFormatAndEmptiesTheQueueOnSuccess) {
    auto client = Client(server.Url());
    client->RegisterSuperProperty("app_name", "Sorvane_Android");
    client->Track("play_button_click", {});
    client->Track("youtube_button_click", {{"language", "German"}});
    EXPECT_EQ(client->Queued().size(), 2u);
    EXPECT_EQ(QueueFileLines(), 2u);  // on disk at once
    client->Flush();
    ASSERT_TRUE(Delivered(*client, 2));

    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/batch/");
    EXPECT_EQ(requests[0].headers["content-type"], "application/json");
    engine::Json body = engine::Json::parse(requests[0].body);
    EXPECT_EQ(body["api_key"], KEY);
    ASSERT_EQ(body["batch"].size(), 2u);
    std::set<std::string> uuids;
    for (const auto& e : body["batch"]) {
        EXPECT_EQ(e["properties"]["distinct_id"], client->InstallId());
        EXPECT_EQ(e["properties"]["$process_person_profile"], false);
        EXPECT_EQ(e["properties"]["app_name"], "Sorvane_Android");
        EXPECT_TRUE(engine::WallClock::ParseIso8601(e["timestamp"].get<std::string>())) << e["timestamp"];
        EXPECT_TRUE(Uuid::IsWellFormed(e["uuid"].get<std::string>()));
        uuids.insert(e["uuid"].get<std::string>());
        // Nothing about the device or the user besides the install's random id.
        EXPECT_EQ(e.size(), 4u);
    }
    EXPECT_EQ(uuids.size(), 2u);
    EXPECT_EQ(body["batch"][0]["event"], "play_button_click");
    EXPECT_EQ(body["batch"][1]["event"], "youtube_button_click");
    EXPECT_EQ(body["batch"][1]["properties"]["language"], "German");
    EXPECT_EQ(body["batch"][1]["properties"].size(), 4u);
    EXPECT_TRUE(client->Queued().empty());
    EXPECT_EQ(QueueFileLines(), 0u);
}

TEST_F(AnalyticsDeliveryTest, RetriesWhatMaySucceedAndDropsWhatNeverWill) {
    struct Case {
        int status;
        bool retried;
    };
    const Case cases[] = {{500, true},  {503, true},  {408, true},  {429, true},
                          {400, false}, {401, false}, {404, false}, {413, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        LocalHttpServer fresh;
        fresh.Script({{c.status}});
        sdktest::TempFolder folder;
        DeliveringAnalyticsClient client(folder.Path(), {fresh.Url(), KEY}, FastPolicy());
        client.SetCollectionAllowed(true);
        TrackNumbered(client, 0, 3);
        client.Flush();
        if (c.retried) {
            // The same batch again after the failure, delivered once.
            ASSERT_TRUE(Delivered(client, 3));
            ASSERT_EQ(fresh.Requests().size(), 2u);
            EXPECT_EQ(fresh.Requests()[0].body, fresh.Requests()[1].body);
            EXPECT_EQ(client.GetCounters().failedAttempts, 1);
        } else {
            ASSERT_TRUE(client.WaitUntil([](const auto& n) { return n.batchesRefused == 1; }, 5s));
            std::this_thread::sleep_for(60ms);  // longer than any retry wait of the policy
            EXPECT_EQ(fresh.Requests().size(), 1u);
            EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Warning, "HTTP " + std::to_string(c.status)));
            // Later events go out as usual.
            TrackNumbered(client, 3, 4);
            client.Flush();
            ASSERT_TRUE(Delivered(client, 1));
            EXPECT_EQ(fresh.Requests().size(), 2u);
        }
        EXPECT_TRUE(client.Queued().empty());
    }
}

TEST_F(AnalyticsDeliveryTest, FailuresKeepEveryEventAndDeliverEachOnce) {
    server.Script({{500}, {503}, {500}});
    DeliveryPolicy policy = FastPolicy();
    policy.sendThreshold = 1000;  // one send, asked for once every event is queued
    auto client = Client(server.Url(), policy);
    TrackNumbered(*client, 0, 250);
    client->Flush();
    ASSERT_TRUE(Delivered(*client, 250));
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 6u);  // three failures, then batches of 100, 100 and 50
    EXPECT_EQ(NumbersIn({3, 4, 5}), Numbers(0, 250));
    EXPECT_EQ(ReceivedEvents(server).size(), 3 * 100 + 250u);
    // Oldest first: the first successful batch holds events 0 to 99.
    EXPECT_EQ(NumbersIn({3}), Numbers(0, 100));
    EXPECT_EQ(client->GetCounters().failedAttempts, 3);
    EXPECT_TRUE(client->Queued().empty());
}

TEST_F(AnalyticsDeliveryTest, AServerThatNeverAnswersDelaysNothingButTheBatch) {
    server.Script({{200, true}});
    DeliveryPolicy policy = FastPolicy();
    policy.requestTimeout = 300ms;
    auto client = Client(server.Url(), policy);
    TrackNumbered(*client, 0, 5);
    client->Flush();
    ASSERT_TRUE(server.WaitForRequests(1, 5s));
    // The request hangs; the app's calls go on.
    TrackNumbered(*client, 5, 8);
    client->Flush();
    EXPECT_EQ(client->Queued().size(), 8u);
    // After the time-out the batch goes again and is answered.
    ASSERT_TRUE(Delivered(*client, 8));
    EXPECT_EQ(client->GetCounters().failedAttempts, 1);
    EXPECT_EQ(NumbersIn({1}), Numbers(0, 8));
}

TEST_F(AnalyticsDeliveryTest, AtTheEndAHangingSendIsCutAfterTheGraceAndItsEventsStayQueued) {
    server.SetDefault({200, true});
    DeliveryPolicy policy = FastPolicy();
    policy.requestTimeout = 60000ms;
    policy.quitGrace = 200ms;
    {
        auto client = Client(server.Url(), policy);
        TrackNumbered(*client, 0, 4);
        client->Flush();
        ASSERT_TRUE(server.WaitForRequests(1, 5s));
        auto start = std::chrono::steady_clock::now();
        client->Shutdown();
        EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);  // not the request's 60 s
    }
    // The next start finds them and delivers them.
    LocalHttpServer next;
    auto client =
        std::make_unique<DeliveringAnalyticsClient>(data.Path(), AnalyticsSettings{next.Url(), KEY}, FastPolicy());
    client->SetCollectionAllowed(true);
    EXPECT_EQ(client->Queued().size(), 4u);
    client->Flush();
    ASSERT_TRUE(client->WaitUntil([](const auto& c) { return c.eventsDelivered == 4; }, 5s));
}

TEST_F(AnalyticsDeliveryTest, ASendAskedForJustBeforeTheEndStillGoesOut) {
    {
        auto client = Client(server.Url());
        TrackNumbered(*client, 0, 3);
        client->Flush();  // as the pause does just before the app is closed
        client->Shutdown();
    }
    EXPECT_EQ(NumbersIn({0}), Numbers(0, 3));
    EXPECT_EQ(QueueFileLines(), 0u);
}

TEST_F(AnalyticsDeliveryTest, AClosedPortKeepsTheEventsForALaterStart) {
    {
        auto client = Client("http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()));
        TrackNumbered(*client, 0, 30);
        ASSERT_TRUE(client->WaitUntil([](const auto& c) { return c.failedAttempts >= 2; }, 5s));
        EXPECT_EQ(client->Queued().size(), 30u);
    }
    auto client = Client(server.Url());
    EXPECT_EQ(client->Queued().size(), 30u);
    // 30 waiting events are past the threshold: they go without being asked.
    ASSERT_TRUE(Delivered(*client, 30));
    EXPECT_EQ(NumbersIn({0}), Numbers(0, 30));
}

TEST_F(AnalyticsDeliveryTest, TheQueueKeepsTheNewestEventsUpToItsCapacity) {
    DeliveryPolicy policy = FastPolicy();
    policy.capacity = 10;
    policy.sendThreshold = 1000;
    {
        auto client = Client("", policy);  // nothing is sent without an endpoint
        TrackNumbered(*client, 0, 150);
        ASSERT_EQ(client->Queued().size(), 10u);
        EXPECT_EQ(client->Queued().front().properties.at("n"), "140");
        client->Flush();
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);  // one warning for all the dropped ones
    EXPECT_LE(QueueFileLines(), 10u + 100u);             // the file is compacted as it grows
    auto client = Client("", policy);
    ASSERT_EQ(client->Queued().size(), 10u);
    EXPECT_EQ(client->Queued().front().properties.at("n"), "140");
    EXPECT_EQ(client->Queued().back().properties.at("n"), "149");
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(AnalyticsDeliveryTest, WithoutConsentNothingIsQueuedOrSentAndWithdrawingDeletesTheQueue) {
    auto client = Client(server.Url());
    client->SetCollectionAllowed(false);
    TrackNumbered(*client, 0, 30);
    client->Flush();
    EXPECT_TRUE(client->Queued().empty());
    EXPECT_EQ(QueueFileLines(), 0u);
    EXPECT_EQ(client->Recorded().size(), 30u);  // the run's own record (the state dump) keeps them

    client->SetCollectionAllowed(true);
    TrackNumbered(*client, 30, 35);
    EXPECT_EQ(client->Queued().size(), 5u);
    client->SetCollectionAllowed(false);
    EXPECT_TRUE(client->Queued().empty());
    EXPECT_EQ(QueueFileLines(), 0u);
    client->Flush();
    std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(AnalyticsDeliveryTest, ATornLastLineIsSkippedAndTheRestOfTheQueueKept) {
    {
        auto client = Client("");
        TrackNumbered(*client, 0, 3);
    }
    std::filesystem::path queue = data.Path() / EventQueueFile::FILE_NAME;
    {
        std::ofstream torn(queue, std::ios::app);
        torn << R"({"event":"tap","properties":{"n":"3"},"timest)";
    }
    auto client = Client("");
    ASSERT_EQ(client->Queued().size(), 3u);
    EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Warning, "1 unreadable line"));
    TrackNumbered(*client, 4, 5);  // a line of its own, not glued to the torn one
    auto reread = EventQueueFile(queue).Load();
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->badLines, 0u);
    ASSERT_EQ(reread->events.size(), 4u);
    EXPECT_EQ(reread->events.back().properties.at("n"), "4");
}

TEST_F(AnalyticsDeliveryTest, TheInstallIdIsRandomAndKeptInTheDataFolder) {
    std::string first = InstallId::LoadOrCreate(data.Path());
    EXPECT_TRUE(Uuid::IsWellFormed(first));
    EXPECT_EQ(InstallId::LoadOrCreate(data.Path()), first);
    sdktest::TempFolder other;
    EXPECT_NE(InstallId::LoadOrCreate(other.Path()), first);
    std::ofstream(other.Path() / InstallId::FILE_NAME) << "not an id";
    EXPECT_TRUE(Uuid::IsWellFormed(InstallId::LoadOrCreate(other.Path())));
}

// libcurl is loaded at the first post: here it is installed, and a library that is not
// libcurl, or none at all, is refused with the reason instead of failing later in a call.
TEST(CurlLibraryTest, LibcurlIsLoadedOnlyWhenEveryFunctionIsThere) {
    ASSERT_TRUE(CurlLibrary::Shared()) << CurlLibrary::Shared().Error();
    const struct {
        const char* file;
        const char* named;  // in the reason
    } refused[] = {{"libm.so.6", "curl_global_init"}, {"libcurl.so.0-absent", "libcurl.so.0-absent"}};
    for (const auto& c : refused) {
        const engine::Result<CurlLibrary> loaded = CurlLibrary::Load(c.file);
        ASSERT_FALSE(loaded) << c.file;
        EXPECT_NE(loaded.Error().find(c.named), std::string::npos) << loaded.Error();
    }
}

TEST(UuidTest, IdsAreWellFormedVersion4AndUniqueAlsoInAForkedProcess) {
    std::set<std::string> ids;
    for (int i = 0; i < 1000; ++i) {
        std::string id = Uuid::NewRandom();
        ASSERT_TRUE(Uuid::IsWellFormed(id)) << id;
        EXPECT_EQ(id[14], '4') << id;                                    // the version
        EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos);  // the variant
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 1000u);
    // A child made by fork draws ids of its own, not its parent's next ones.
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    if (fork() == 0) {
        std::string id = Uuid::NewRandom();
        _exit(write(out[1], id.data(), id.size()) == 36 ? 0 : 1);
    }
    char child[36];
    ASSERT_EQ(read(out[0], child, sizeof child), 36);
    wait(nullptr);
    EXPECT_NE(std::string(child, 36), Uuid::NewRandom());
    for (const char* bad : {"", "f47ac10b-58cc-4372-a567-0e02b2c3d47", "f47ac10b_58cc-4372-a567-0e02b2c3d479",
                            "g47ac10b-58cc-4372-a567-0e02b2c3d479"})
        EXPECT_FALSE(Uuid::IsWellFormed(bad)) << bad;
}

TEST(AnalyticsSettingsTest, SaysWhySettingsCannotSendAndKeepsSecretsOutOfTheLog) {
    struct Case {
        const char* endpoint;
        const char* key;
        const char* problem;  // empty: it can send
    };
    const Case cases[] = {
        {"https://eu.i.posthog.com", "phc_1", ""},
        {"http://127.0.0.1:8000", "phc_1", ""},
        {"", "phc_1", "no endpoint is configured"},
        {"ftp://example.org", "phc_1", "the endpoint is not an http or https address"},
        {"https://exa mple.org", "phc_1", "the endpoint is not an http or https address"},
        {"https://eu.i.posthog.com", "", "no project key is configured"},
    };
    for (const Case& c : cases) EXPECT_EQ(AnalyticsSettings({c.endpoint, c.key}).Problem(), c.problem) << c.endpoint;

    AnalyticsSettings withUser{"https://user:secret@analytics.example.org/base/", "k"};
    EXPECT_EQ(withUser.EndpointForLog(), "https://analytics.example.org/base/");
    EXPECT_EQ(withUser.BatchUrl(), "https://user:secret@analytics.example.org/base/batch/");
    EXPECT_FALSE(withUser.SendsInTheClear());
    EXPECT_TRUE(AnalyticsSettings({"http://analytics.example.org", "k"}).SendsInTheClear());
    EXPECT_FALSE(AnalyticsSettings({"http://localhost:8000", "k"}).SendsInTheClear());
}

TEST(AnalyticsSettingsTest, TheCommandLineWinsOverTheSettingsFile) {
    sdktest::TempFolder data;
    std::ofstream(data.Path() / AnalyticsSettings::FILE_NAME) << R"({"endpoint": "https://a.example", "apiKey": "k1"})";
    auto settings = AnalyticsSettings::Load(data.Path());
    ASSERT_TRUE(settings) << settings.Error();
    EXPECT_EQ(settings->endpoint, "https://a.example");
    settings->OverrideWith({"https://b.example", ""});
    EXPECT_EQ(settings->endpoint, "https://b.example");
    EXPECT_EQ(settings->apiKey, "k1");

    std::ofstream(data.Path() / AnalyticsSettings::FILE_NAME) << R"({"endpoint": 5, "apiKey": "hidden"})";
    auto bad = AnalyticsSettings::Load(data.Path());
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.Error().find("hidden"), std::string::npos);
}

}  // namespace
