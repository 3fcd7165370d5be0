/*
 * Turns libcurl, opened at run time, into a table of function pointers that callers use in place
 * of linked symbols. Load opens a library by name and fills the table; Shared does this once for
 * the process, sets libcurl up and hands the same result to every caller.
 */
#include "sdk/analytics/CurlLibrary.h"

#include "engine/platform/SharedLibrary.h"

engine::Result<CurlLibrary> CurlLibrary::Load(const std::string& fileName) {
    engine::Result<engine::SharedLibrary> library = engine::SharedLibrary::Open(fileName);
    if (!library) return engine::Failure{library.Error()};
    CurlLibrary curl;
    // The braced list runs every lookup, in order, before the loop checks the first result. If
    // several functions are missing, the failure names the one listed first.
    for (engine::Result<void> bound : {
             library->Bind("curl_global_init", curl.globalInit),
             library->Bind("curl_multi_init", curl.multiInit),
             library->Bind("curl_multi_cleanup", curl.multiCleanup),
             library->Bind("curl_multi_wakeup", curl.multiWakeup),
             library->Bind("curl_multi_add_handle", curl.multiAddHandle),
             library->Bind("curl_multi_remove_handle", curl.multiRemoveHandle),
             library->Bind("curl_multi_perform", curl.multiPerform),
             library->Bind("curl_multi_poll", curl.multiPoll),
             library->Bind("curl_multi_info_read", curl.multiInfoRead),
             library->Bind("curl_easy_init", curl.easyInit),
             library->Bind("curl_easy_cleanup", curl.easyCleanup),
             library->Bind("curl_easy_setopt", curl.easySetopt),
             library->Bind("curl_easy_getinfo", curl.easyGetinfo),
             library->Bind("curl_easy_strerror", curl.easyStrerror),
             library->Bind("curl_slist_append", curl.slistAppend),
             library->Bind("curl_slist_free_all", curl.slistFreeAll),
         })
        if (!bound) return engine::Failure{bound.Error()};
    return curl;
}

const engine::Result<CurlLibrary>& CurlLibrary::Shared() {
    // A function-local static is initialised once even when threads race here, so curl_global_init
    // runs a single time and before a caller can use the table. A failure is kept as well: later
    // calls return it without trying to load again.
    static const engine::Result<CurlLibrary> shared = []() -> engine::Result<CurlLibrary> {
        engine::Result<CurlLibrary> loaded = Load(FILE_NAME);
        if (!loaded)
            return engine::Failure{std::string("sending analytics needs libcurl (") + FILE_NAME +
                                   "): " + loaded.Error()};
        if (loaded->globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            return engine::Failure{std::string("libcurl (") + FILE_NAME + ") could not be set up"};
        return loaded;
    }();
    return shared;
}
