#pragma once

#include <curl/curl.h>

#include <string>

#include "engine/core/Result.h"

// The functions of libcurl that the analytics poster calls, from libcurl loaded at the first
// post rather than linked: with its TLS, Kerberos, LDAP and SSH libraries it is some two dozen
// libraries that every start would map, while most starts post nothing (no endpoint, no
// consent, nothing queued). curl's header gives the types only.
struct CurlLibrary {
    static constexpr const char* FILE_NAME = "libcurl.so.4";

    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&curl_multi_wakeup) multiWakeup = nullptr;
    decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&curl_multi_perform) multiPerform = nullptr;
    decltype(&curl_multi_poll) multiPoll = nullptr;
    decltype(&curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;

    // Loads the library by its file name and looks up every function, or says which is missing.
    static engine::Result<CurlLibrary> Load(const std::string& fileName);
    // The library of FILE_NAME, loaded and set up (curl_global_init) on the first call from any
    // thread and kept; a failure reads "sending analytics needs libcurl …" with the reason.
    static const engine::Result<CurlLibrary>& Shared();
};
