#pragma once
#include <string>

namespace engine {

// The user's locale as the system names it: "de_DE.UTF-8" on POSIX systems (from LC_ALL,
// LC_MESSAGES or LANG, the first that is set), the C++ library's name of the user's locale
// elsewhere ("German_Germany.1252" on Windows); empty when the system names none.
std::string SystemLocaleName();

}  // namespace engine
