#pragma once
// Weak reference to one life of an object: reads as absent once the object is destroyed, and also
// once the object starts another life (a pooled copy lent out again is the same object with a
// stranger's state). Keep these, not pointers, for what a pool hands out.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

#include "host/core/Handle.h"
#include "host/core/Object.h"

namespace Host {

template <class T>
class LifeHandle {
public:
    LifeHandle() = default;
    LifeHandle(std::nullptr_t) {}  // NOLINT: reads like a null pointer
    // The life running now.
    LifeHandle(T* object) : LifeHandle(object ? detail::ObjectOf(object) : nullptr) {}  // NOLINT
    LifeHandle(T& object) : LifeHandle(&object) {}                                      // NOLINT

    template <class U>
        requires std::is_convertible_v<U*, T*>
    LifeHandle(const LifeHandle<U>& other) : id_(other.id()), life_(other.life()) {}  // NOLINT: derived-to-base

    T* get() const {
        Object* object = Object::Find(id_);
        return object && object->life() == life_ ? detail::As<T>(object) : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }

    ObjectId id() const { return id_; }
    std::uint32_t life() const { return life_; }
    // The object whatever life it is in; for lookups that outlive this life on purpose.
    Handle<T> object() const { return Handle<T>::FromIdUnchecked(id_); }
    void reset() { *this = {}; }

    bool operator==(const LifeHandle& other) const { return id_ == other.id_ && life_ == other.life_; }
    // Absent reads as null, whether it never named anything, died, or moved on to another life.
    friend bool operator==(const LifeHandle& handle, std::nullptr_t) { return handle.get() == nullptr; }

    // From a handle of a base U, for code that knows the object is a T (a typed status lookup).
    template <class U>
        requires std::is_base_of_v<U, T>
    static LifeHandle StaticCast(const LifeHandle<U>& other) {
        LifeHandle h;
        h.id_ = other.id();
        h.life_ = other.life();
        return h;
    }

private:
    explicit LifeHandle(const Object* object)
        : id_(object ? object->objectId() : ObjectId{}), life_(object ? object->life() : 0) {}

    ObjectId id_;
    std::uint32_t life_ = 0;
};

}  // namespace Host

template <class T>
struct std::hash<Host::LifeHandle<T>> {
    std::size_t operator()(const Host::LifeHandle<T>& h) const noexcept {
        return std::hash<std::uint64_t>{}(h.id().packed() ^ (std::uint64_t{h.life()} << 20));
    }
};
