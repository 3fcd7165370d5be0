#include "tools/photo_renderer/Fingering.h"

#include <stdexcept>

namespace {

int HoleNumber(const std::string& digits, const std::string& token) {
    if (digits.empty() || digits.size() > 3 || digits.find_first_not_of("0123456789") != std::string::npos) {
        throw std::invalid_argument("bad token \"" + token + "\" in fingering");
    }
    return std::stoi(digits);
}

}  // namespace

Fingering Fingering::Parse(const std::string& holesIndexes) {
    Fingering fingering;
    if (holesIndexes.empty()) {
        return fingering;
    }
    std::size_t start = 0;
    while (true) {
        std::size_t end = holesIndexes.find(' ', start);
        std::string token = holesIndexes.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!token.empty() && token.back() == 'h') {
            fingering._halfClosed.insert(HoleNumber(token.substr(0, token.size() - 1), token));
        } else {
            fingering._closed.insert(HoleNumber(token, token));
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return fingering;
}

Fingering::State Fingering::StateOf(int hole) const {
    if (_closed.contains(hole)) {
        return State::Closed;
    }
    return _halfClosed.contains(hole) ? State::HalfClosed : State::Open;
}
