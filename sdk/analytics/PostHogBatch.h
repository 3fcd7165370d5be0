#pragma once
#include <deque>
#include <string>

#include "sdk/analytics/QueuedEvent.h"

// The body of a request to PostHog's batch capture API (POST <endpoint>/batch/), which PostHog
// and the services that copy its API accept:
//     {"api_key": "...", "batch": [{"event": "...", "timestamp": "...", "uuid": "...",
//       "properties": {"distinct_id": "<install id>", "$process_person_profile": false, ...}}]}
// The install id is the only identity sent, and no person profile is made from it.
namespace PostHogBatch {

std::string Body(const std::string& apiKey, const std::deque<QueuedEvent>& events);

}  // namespace PostHogBatch
