#include <locale>
#include <stdexcept>

#include "engine/platform/SystemLocale.h"

namespace engine {

std::string SystemLocaleName() {
    try {
        std::string name = std::locale("").name();
        return name == "C" || name == "*" ? std::string() : name;
    } catch (const std::runtime_error&) {
        return "";  // the environment names a locale the library does not know
    }
}

}  // namespace engine
