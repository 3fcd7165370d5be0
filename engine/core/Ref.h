#pragma once
#include <concepts>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// A handle to an Object (a scene object, a component, ...) that reads as null once its target
// is destroyed.
// Keep a Ref across frames; use the raw pointer only for the duration of a call.
template <class T>
class Ref {
public:
    constexpr Ref() = default;
    constexpr Ref(std::nullptr_t) {}
    Ref(T* object) : id(object ? static_cast<const Object*>(object)->Id() : ObjectId{}) {}
    // A Ref to a derived type converts to a Ref to its base.
    template <std::derived_from<T> U>
    Ref(const Ref<U>& other) : id(other.Id()) {}

    T* Get() const { return static_cast<T*>(Object::Find(id)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* p) const { return Get() == p; }

    ObjectId Id() const { return id; }
    // The stored id itself, for loaders that fill references in a second pass.
    ObjectId* RawId() { return &id; }
    // Used by loaders that resolve ids: the caller guarantees the id's object is a T.
    static Ref FromId(ObjectId objectId) {
        Ref r;
        r.id = objectId;
        return r;
    }
    void Reset() { id = {}; }

private:
    ObjectId id;
};

}  // namespace engine
