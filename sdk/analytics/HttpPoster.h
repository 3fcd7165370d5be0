#pragma once
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>

#include "engine/core/Result.h"

// Posts JSON documents over HTTP(S) with libcurl (loaded at the first post: CurlLibrary), one
// at a time, from a worker thread. Only http and https are spoken, redirects are not followed
// (a key in a body must not travel to another address) and certificates are checked. Another
// thread may abort the post in progress: it then fails at once.
class HttpPoster {
public:
    HttpPoster() = default;
    ~HttpPoster();
    HttpPoster(const HttpPoster&) = delete;
    HttpPoster& operator=(const HttpPoster&) = delete;

    // The HTTP status of the answer, or a failure that says why there was none (no libcurl, no
    // connection, the time-out, an abort). `timeout` covers the whole exchange.
    engine::Result<long> Post(const std::string& url, const std::string& json, std::chrono::milliseconds timeout);
    // Ends the post in progress (or the next one) at once; any thread.
    void Abort();
    // Lets posts run again after an abort.
    void Reset() { aborted = false; }

private:
    // The multi handle, made at the first post.
    engine::Result<void*> Multi();

    std::mutex multiMutex;  // the making of `multi` against an abort from another thread
    void* multi = nullptr;  // CURLM*
    std::atomic<bool> aborted = false;
};
