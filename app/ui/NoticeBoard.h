#pragma once
#include <deque>
#include <optional>
#include <string>

// Short messages for the user ("Screenshot saved", "The link could not be opened"): posted
// from anywhere in the app and shown one after another by the scene's NoticeView. The board
// belongs to the current world, so a message posted before the view exists waits for it.
class NoticeBoard {
public:
    // Queues a text; an empty text, or one that is already waiting, is not queued again.
    static void Post(const std::string& text);
    // The oldest waiting text, taken off the board; none when nothing waits.
    static std::optional<std::string> Take();

    std::deque<std::string> waiting;
};
