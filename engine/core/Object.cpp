#include "engine/core/Object.h"

#include <vector>

namespace engine {

namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

// The object table. All scene code runs on the main thread, so no locking.
struct ObjectTable {
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
    int live = 0;
};

ObjectTable& Table() {
    static ObjectTable table;
    return table;
}

}  // namespace

Object::Object() {
    ObjectTable& t = Table();
    uint32_t slot;
    if (!t.freeSlots.empty()) {
        slot = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    t.slots[slot].object = this;
    id = {slot, t.slots[slot].generation};
    ++t.live;
}

Object::~Object() {
    ObjectTable& t = Table();
    Slot& s = t.slots[id.slot];
    s.object = nullptr;
    // Skip 0 on wrap-around so that a stale id can never look like a null id's generation.
    if (++s.generation == 0) s.generation = 1;
    t.freeSlots.push_back(id.slot);
    --t.live;
}

Object* Object::Find(ObjectId id) {
    if (id.IsNull()) return nullptr;
    ObjectTable& t = Table();
    if (id.slot >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[id.slot];
    return s.generation == id.generation ? s.object : nullptr;
}

int Object::LiveCount() { return Table().live; }

}  // namespace engine
