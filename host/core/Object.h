#pragma once
// Identity of everything the engine can destroy (scene objects and components): a slot in one table
// of generational ids, so a weak Handle notices a destroyed object instead of dangling, and an
// instance id that is unique for the process run and never reused.

#include <cstddef>
#include <cstdint>

namespace Host {

struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 is never issued: a default id names nothing

    constexpr bool valid() const { return generation != 0; }
    constexpr std::uint64_t packed() const { return (std::uint64_t{generation} << 32) | index; }
    constexpr bool operator==(const ObjectId&) const = default;
};

class Object {
public:
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    ObjectId objectId() const { return id_; }
    int GetInstanceID() const { return instanceId_; }
    // Which life of this object runs. An object reused in place (a pooled copy) starts another
    // life each time it is lent out or taken back; a LifeHandle of an earlier life reads absent.
    std::uint32_t life() const { return life_; }

    // The live object behind an id, or nullptr once it has been destroyed.
    static Object* Find(ObjectId id);

protected:
    Object();
    // A copy is a new object: it gets its own slot and instance id.
    Object(const Object&);

private:
    friend class GameObject;  // moves its components on with its own life

    ObjectId id_;
    int instanceId_ = 0;
    std::uint32_t life_ = 0;
};

namespace detail {
// Instance ids restart at 1 (slot generations are kept, so stale handles stay stale).
void ResetInstanceIds();
std::size_t LiveObjectCount();
}  // namespace detail

}  // namespace Host
