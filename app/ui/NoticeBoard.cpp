#include "app/ui/NoticeBoard.h"

#include <algorithm>

#include "engine/scene/World.h"

void NoticeBoard::Post(const std::string& text) {
    auto& waiting = engine::World::Current().State<NoticeBoard>().waiting;
    if (text.empty() || std::find(waiting.begin(), waiting.end(), text) != waiting.end()) return;
    waiting.push_back(text);
}

std::optional<std::string> NoticeBoard::Take() {
    auto& waiting = engine::World::Current().State<NoticeBoard>().waiting;
    if (waiting.empty()) return std::nullopt;
    std::string text = std::move(waiting.front());
    waiting.pop_front();
    return text;
}
