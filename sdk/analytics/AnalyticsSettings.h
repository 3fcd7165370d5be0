#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

// Where the analytics client sends its events: the address of a product-analytics service that
// takes PostHog's batch capture API (PostHog itself, hosted or run by the user) and the
// project's key. Read from "analytics.json" in the data directory,
//     {"endpoint": "https://eu.i.posthog.com", "apiKey": "phc_..."}
// and from the command line, which wins. Without an endpoint nothing is ever sent.
struct AnalyticsSettings {
    static constexpr std::string_view FILE_NAME = "analytics.json";

    std::string endpoint;  // the service's address; batches go to <endpoint>/batch/
    std::string apiKey;

    // The settings file of a data directory; a missing file gives empty settings, a bad one a
    // failure that says what is wrong (never the key).
    static engine::Result<AnalyticsSettings> Load(const std::filesystem::path& dataDirectory);
    // Takes each value of `other` that is set.
    void OverrideWith(const AnalyticsSettings& other);
    // Why these settings cannot send (no endpoint, an endpoint that is no web address, no key),
    // or empty when they can.
    std::string Problem() const;
    // The address batches are posted to.
    std::string BatchUrl() const;
    // The endpoint as a log line may show it: without a user name or password in it.
    std::string EndpointForLog() const;
    // Whether events would travel unencrypted to another machine (http to a host other than
    // this one).
    bool SendsInTheClear() const;
};
