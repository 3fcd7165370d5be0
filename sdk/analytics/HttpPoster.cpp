#include "sdk/analytics/HttpPoster.h"

#include <curl/curl.h>

#include <mutex>

namespace {

size_t DiscardBody(char*, size_t size, size_t count, void*) { return size * count; }

// Frees the easy handle and its header list, detaching it from the multi handle first.
struct Transfer {
    CURLM* multi;
    CURL* easy = curl_easy_init();
    curl_slist* headers = nullptr;
    bool added = false;
    ~Transfer() {
        if (added) curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

}  // namespace

HttpPoster::HttpPoster() {
    static std::once_flag global;
    std::call_once(global, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi = curl_multi_init();
}

HttpPoster::~HttpPoster() { curl_multi_cleanup(static_cast<CURLM*>(multi)); }

void HttpPoster::Abort() {
    aborted = true;
    curl_multi_wakeup(static_cast<CURLM*>(multi));
}

engine::Result<long> HttpPoster::Post(const std::string& url, const std::string& json,
                                      std::chrono::milliseconds timeout) {
    if (!multi) return engine::Failure{"libcurl could not be set up"};
    Transfer t{static_cast<CURLM*>(multi)};
    if (!t.easy) return engine::Failure{"libcurl could not be set up"};
    t.headers = curl_slist_append(t.headers, "Content-Type: application/json");
    t.headers = curl_slist_append(t.headers, "Expect:");  // no wait for "100 Continue"
    curl_easy_setopt(t.easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(t.easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(t.easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(t.easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(t.easy, CURLOPT_HTTPHEADER, t.headers);
    curl_easy_setopt(t.easy, CURLOPT_POSTFIELDS, json.data());
    curl_easy_setopt(t.easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(json.size()));
    curl_easy_setopt(t.easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
    curl_easy_setopt(t.easy, CURLOPT_USERAGENT, "Sorvane");
    curl_easy_setopt(t.easy, CURLOPT_WRITEFUNCTION, DiscardBody);
    if (curl_multi_add_handle(t.multi, t.easy) != CURLM_OK) return engine::Failure{"libcurl refused the request"};
    t.added = true;

    int running = 1;
    while (running > 0) {
        if (aborted) return engine::Failure{"aborted"};
        if (curl_multi_perform(t.multi, &running) != CURLM_OK) return engine::Failure{"libcurl failed"};
        if (running > 0 && curl_multi_poll(t.multi, nullptr, 0, 1000, nullptr) != CURLM_OK)
            return engine::Failure{"libcurl failed"};
    }
    int left = 0;
    CURLcode code = CURLE_OK;
    while (CURLMsg* message = curl_multi_info_read(t.multi, &left))
        if (message->msg == CURLMSG_DONE && message->easy_handle == t.easy) code = message->data.result;
    if (code != CURLE_OK) return engine::Failure{curl_easy_strerror(code)};
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    return status;
}
