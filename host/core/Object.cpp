#include "host/core/Object.h"

#include <vector>

namespace Host {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
    std::uint32_t nextFree = 0;
};

// The table's slots as they stand (moved whenever it grows), so a lookup needs no static guard.
constinit const Slot* liveSlots = nullptr;
constinit std::size_t liveSlotCount = 0;

struct ObjectTable {
    std::vector<Slot> slots;
    std::uint32_t freeHead = UINT32_MAX;
    std::size_t live = 0;
    int nextInstanceId = 1;

    ObjectId Allocate(Object* object) {
        std::uint32_t index;
        if (freeHead != UINT32_MAX) {
            index = freeHead;
            freeHead = slots[index].nextFree;
        } else {
            index = static_cast<std::uint32_t>(slots.size());
            slots.emplace_back();
            liveSlots = slots.data();
            liveSlotCount = slots.size();
        }
        slots[index].object = object;
        ++live;
        return {index, slots[index].generation};
    }

    void Free(ObjectId id) {
        Slot& slot = slots[id.index];
        slot.object = nullptr;
        // Skip 0 on wrap-around so a default ObjectId never matches a slot.
        if (++slot.generation == 0) slot.generation = 1;
        slot.nextFree = freeHead;
        freeHead = id.index;
        --live;
    }
};

// Never destroyed: objects owned by other statics may die after it would otherwise go.
ObjectTable& Table() {
    static ObjectTable* table = new ObjectTable();
    return *table;
}

}  // namespace

Object::Object() : id_(Table().Allocate(this)), instanceId_(Table().nextInstanceId++) {}

Object::Object(const Object&) : Object() {}

Object::~Object() { Table().Free(id_); }

Object* Object::Find(ObjectId id) {
    if (id.index >= liveSlotCount) return nullptr;
    const Slot& slot = liveSlots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

namespace detail {
void ResetInstanceIds() { Table().nextInstanceId = 1; }
std::size_t LiveObjectCount() { return Table().live; }
}  // namespace detail

}  // namespace Host
