#pragma once
#include <cstdint>

namespace engine {

// A generation-checked id: the slot in the object table and the generation the slot had when
// the object took it. Once the object is gone the slot's generation moves on, so an old id
// resolves to nothing.
struct ObjectId {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0 = no object

    constexpr bool IsNull() const { return generation == 0; }
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr uint64_t Packed() const { return (uint64_t(generation) << 32) | slot; }
    static constexpr ObjectId FromPacked(uint64_t v) { return {uint32_t(v), uint32_t(v >> 32)}; }
};

// Base of everything a Ref can point at (scene objects, components, and the owners that
// handles may outlive, such as a task scheduler). Registers itself in the object table for its
// whole life; not copyable, not movable.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id; }

    // Looks up a live object; null for a null id or an object that no longer exists.
    static Object* Find(ObjectId id);
    static int LiveCount();

private:
    ObjectId id;
};

}  // namespace engine
