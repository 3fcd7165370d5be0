/*
 * Sends one JSON body with libcurl's multi interface and returns the HTTP status. Post drives the
 * transfer in a loop that checks `aborted` on each pass, and Abort sets that flag and wakes the
 * loop from another thread. The multi handle is kept between posts, while each post has its own
 * Transfer.
 */
#include "sdk/analytics/HttpPoster.h"

#include "sdk/analytics/CurlLibrary.h"

namespace {

// libcurl takes a smaller return value as a write error, so the full size is reported though
// nothing is kept.
size_t DiscardBody(char*, size_t size, size_t count, void*) { return size * count; }

// Frees the easy handle and its header list, detaching it from the multi handle first.
struct Transfer {
    // Declared before `easy`, whose initialiser calls through it.
    const CurlLibrary& curl;
    CURLM* multi;
    CURL* easy = curl.easyInit();
    curl_slist* headers = nullptr;
    bool added = false;
    ~Transfer() {
        if (added) curl.multiRemoveHandle(multi, easy);
        // The header list is freed after the easy handle, which refers to it until then.
        curl.easyCleanup(easy);
        curl.slistFreeAll(headers);
    }
};

}  // namespace

HttpPoster::~HttpPoster() {
    if (multi) CurlLibrary::Shared()->multiCleanup(static_cast<CURLM*>(multi));
}

void HttpPoster::Abort() {
    // Set before the wake-up, so that the woken loop finds it. If no multi handle exists yet, the
    // flag alone stops the next post.
    aborted = true;
    std::lock_guard<std::mutex> lock(multiMutex);
    if (multi) CurlLibrary::Shared()->multiWakeup(static_cast<CURLM*>(multi));
}

engine::Result<void*> HttpPoster::Multi() {
    const engine::Result<CurlLibrary>& curl = CurlLibrary::Shared();
    if (!curl) return engine::Failure{curl.Error()};
    std::lock_guard<std::mutex> lock(multiMutex);
    if (!multi) multi = curl->multiInit();
    if (!multi) return engine::Failure{"libcurl could not be set up"};
    return multi;
}

engine::Result<long> HttpPoster::Post(const std::string& url, const std::string& json,
                                      std::chrono::milliseconds timeout) {
    engine::Result<void*> handle = Multi();
    if (!handle) return engine::Failure{handle.Error()};
    const CurlLibrary& curl = *CurlLibrary::Shared();
    Transfer t{curl, static_cast<CURLM*>(*handle)};
    if (!t.easy) return engine::Failure{"libcurl could not be set up"};
    t.headers = curl.slistAppend(t.headers, "Content-Type: application/json");
    t.headers = curl.slistAppend(t.headers, "Expect:");  // no wait for "100 Continue"
    curl.easySetopt(t.easy, CURLOPT_URL, url.c_str());
    curl.easySetopt(t.easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easySetopt(t.easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl.easySetopt(t.easy, CURLOPT_NOSIGNAL, 1L);
    curl.easySetopt(t.easy, CURLOPT_HTTPHEADER, t.headers);
    // libcurl keeps this pointer and does not copy the body, so `json` must stay unchanged until
    // Post returns.
    curl.easySetopt(t.easy, CURLOPT_POSTFIELDS, json.data());
    curl.easySetopt(t.easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(json.size()));
    curl.easySetopt(t.easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
    curl.easySetopt(t.easy, CURLOPT_USERAGENT, "Sorvane");
    curl.easySetopt(t.easy, CURLOPT_WRITEFUNCTION, DiscardBody);
    if (curl.multiAddHandle(t.multi, t.easy) != CURLM_OK) return engine::Failure{"libcurl refused the request"};
    t.added = true;

    int running = 1;
    while (running > 0) {
        if (aborted) return engine::Failure{"aborted"};
        if (curl.multiPerform(t.multi, &running) != CURLM_OK) return engine::Failure{"libcurl failed"};
        // Sleeps for at most a second at a time; multiWakeup ends the sleep early, even when it
        // was called just before the poll began.
        if (running > 0 && curl.multiPoll(t.multi, nullptr, 0, 1000, nullptr) != CURLM_OK)
            return engine::Failure{"libcurl failed"};
    }
    int left = 0;
    CURLcode code = CURLE_OK;
    while (CURLMsg* message = curl.multiInfoRead(t.multi, &left))
        if (message->msg == CURLMSG_DONE && message->easy_handle == t.easy) code = message->data.result;
    // Only transport errors fail here. An HTTP error such as 500 is a completed transfer, and its
    // status goes to the caller.
    if (code != CURLE_OK) return engine::Failure{curl.easyStrerror(code)};
    long status = 0;
    curl.easyGetinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    return status;
}
