#pragma once
#include <string_view>
#include <vector>

namespace engine {

// The pieces of `text` between the separators, in order and empty pieces included:
// Split("a  b", ' ') gives "a", "", "b"; an empty text gives one empty piece. The pieces
// point into `text`.
std::vector<std::string_view> Split(std::string_view text, char separator);

}  // namespace engine
