#include "engine/platform/script/DumpPath.h"

#include <algorithm>
#include <cctype>

namespace engine {

Result<DumpPath> DumpPath::Parse(std::string_view text) {
    DumpPath path;
    size_t i = 0;
    std::string key;
    auto flushKey = [&] {
        if (!key.empty()) path.steps.push_back({Step::Kind::Key, key, 0});
        key.clear();
    };
    while (i < text.size()) {
        char c = text[i];
        if (c == '.') {
            if (key.empty() && (path.steps.empty() || i + 1 == text.size()))
                return Failure{"empty key at position " + std::to_string(i)};
            flushKey();
            ++i;
        } else if (c == '[') {
            flushKey();
            size_t close = text.find(']', i);
            if (close == std::string_view::npos) return Failure{"unclosed '[' at position " + std::to_string(i)};
            std::string inside(text.substr(i + 1, close - i - 1));
            if (inside.empty()) return Failure{"empty [] at position " + std::to_string(i)};
            bool digits = std::all_of(inside.begin(), inside.end(), [](unsigned char ch) { return std::isdigit(ch); });
            if (digits && inside.size() < 10)
                path.steps.push_back({Step::Kind::Index, inside, std::stoul(inside)});
            else
                path.steps.push_back({Step::Kind::Match, inside, 0});
            i = close + 1;
        } else {
            key += c;
            ++i;
        }
    }
    flushKey();
    if (path.steps.empty()) return Failure{"empty path"};
    return path;
}

Result<const Json*> DumpPath::Find(const Json& root) const {
    const Json* node = &root;
    std::string walked;
    for (const Step& s : steps) {
        const Json* next = nullptr;
        switch (s.kind) {
            case Step::Kind::Key:
                if (node->is_object()) {
                    auto it = node->find(s.text);
                    if (it != node->end()) next = &*it;
                }
                walked += (walked.empty() ? "" : ".") + s.text;
                break;
            case Step::Kind::Index:
                if (node->is_array() && s.index < node->size()) next = &(*node)[s.index];
                walked += "[" + s.text + "]";
                break;
            case Step::Kind::Match:
                if (node->is_array()) {
                    for (const Json& item : *node) {
                        if (!item.is_object()) continue;
                        for (const char* k : {"path", "object", "event"}) {
                            auto it = item.find(k);
                            if (it != item.end() && it->is_string() && it->get<std::string>() == s.text) {
                                next = &item;
                                break;
                            }
                        }
                        if (next) break;
                    }
                }
                walked += "[" + s.text + "]";
                break;
        }
        if (!next) return Failure{"nothing at " + walked};
        node = next;
    }
    return node;
}

}  // namespace engine
