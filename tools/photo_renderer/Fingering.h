#pragma once

#include <set>
#include <string>

// The holes named by a fingering string: "0 1 2 6h" closes 0, 1 and 2 and half closes 6.
// Closed wins over half closed when a hole is named both ways; holes not named are open.
class Fingering {
public:
    // Throws std::invalid_argument naming the offending token when a token is not a hole
    // number (optionally followed by "h").
    static Fingering Parse(const std::string& holesIndexes);

    const std::set<int>& Closed() const { return _closed; }
    const std::set<int>& HalfClosed() const { return _halfClosed; }

    enum class State { Open, HalfClosed, Closed };
    State StateOf(int hole) const;

private:
    std::set<int> _closed;
    std::set<int> _halfClosed;
};
