// Feeds arbitrary bytes to the phrase-table loader as the table of a language in an assets
// folder, then asks it for phrases the app uses; the same bytes also go through the locale
// name lookup. A table that cannot be used must leave English (or nothing) in effect.
#include <unistd.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/assets/ResourceStore.h"
#include "engine/core/Log.h"
#include "sdk/localization/Localization.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
    static const fs::path folder = [] {
        fs::path made = fs::temp_directory_path() / ("sorvane-fuzz-phrases-" + std::to_string(getpid()));
        fs::create_directories(made / "Localization");
        return made;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = (engine::Log::SetConsoleEnabled(false), true);
    (void)ready;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::ofstream(Folder() / "Localization" / "Fuzz.json", std::ios::binary | std::ios::trunc) << text;
    engine::ResourceStore store(Folder());
    std::string language = Localization::SetLanguage(store, "Fuzz");
    if (language != "Fuzz" && language != Localization::DEFAULT_LANGUAGE) std::abort();
    for (const char* phrase : {"Variant", "HelpLink", "RateBox title", ""}) (void)Localization::Get(phrase);
    (void)Localization::Get(text);
    (void)Localization::LanguageOfLocale(text);
    return 0;
}
