#pragma once

namespace engine {

// "The current T": the one world, platform, resource store, mixer, preference store or
// analytics client that code without a reference to one reaches through T::Current().
//
// The rule is the same for every T. An object is current while a ScopedCurrent<T> names it.
// When several exist, the one made last is current; when it goes, the one made before it is
// current again, and whatever order they go in, one that is gone is never current. A class
// that is current for its whole life (World, Platform, ResourceStore, Mixer) holds its
// ScopedCurrent as its last member: it becomes current once all of it is built and stops
// being current before any of it is torn down. Whoever installs a service made elsewhere
// (the app's preferences and analytics) holds the ScopedCurrent for as long as it is
// installed. Main thread only.
template <class T>
class ScopedCurrent {
public:
    explicit ScopedCurrent(T& object) : object(&object), below(top) { top = this; }
    ~ScopedCurrent() {
        ScopedCurrent** link = &top;
        while (*link != this) link = &(*link)->below;
        *link = below;
    }
    ScopedCurrent(const ScopedCurrent&) = delete;
    ScopedCurrent& operator=(const ScopedCurrent&) = delete;

    // The current T, or null when none is.
    static T* Get() { return top ? top->object : nullptr; }

private:
    static inline ScopedCurrent* top = nullptr;
    T* object;
    ScopedCurrent* below;  // the one made before this, still alive
};

}  // namespace engine
