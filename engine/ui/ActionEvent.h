#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of actions to run when something happens (a click, a value change). Listeners
// run in the order they were added; removing needs the id that AddListener returned,
// since functions cannot be compared. Invoke runs the listeners present when it starts,
// so a listener may add or remove listeners safely.
template <class... Args>
class ActionEvent {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = uint64_t;

    ListenerId AddListener(Listener listener) {
        listeners.push_back({++lastId, std::move(listener)});
        return lastId;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(listeners, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners.clear(); }
    size_t ListenerCount() const { return listeners.size(); }

    void Invoke(Args... args) const {
        std::vector<Entry> snapshot = listeners;
        for (auto& entry : snapshot) entry.action(args...);
    }

private:
    struct Entry {
        ListenerId id;
        Listener action;
    };
    std::vector<Entry> listeners;
    ListenerId lastId = 0;
};

}  // namespace engine
