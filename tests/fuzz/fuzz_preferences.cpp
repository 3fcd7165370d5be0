// Feeds arbitrary bytes to the preference file parser. Besides crashes and memory errors it
// checks that whatever entries the parser accepts are written back and read again unchanged.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/platform/PreferenceStore.h"

using engine::PreferenceStore;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    PreferenceStore::ParseResult parsed = PreferenceStore::Parse(text);
    PreferenceStore::ParseResult again = PreferenceStore::Parse(PreferenceStore::Serialize(parsed.values));
    if (!again.problem.empty() || again.values != parsed.values) std::abort();
    return 0;
}
