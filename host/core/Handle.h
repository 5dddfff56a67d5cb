#pragma once
// Weak reference to a scene object or component: reads as absent (false, get() == nullptr) once
// the object is destroyed. Keep handles, not pointers, across frames.

#include <cstddef>
#include <functional>
#include <type_traits>
#include <unordered_map>

#include "host/core/Object.h"

namespace Host {

namespace detail {
// The engine object behind a pointer of any type; interfaces are checked.
template <class U> const Object* ObjectOf(U* object) {
    if constexpr (std::is_base_of_v<Object, U>) {
        return object;
    } else {
        return dynamic_cast<const Object*>(object);
    }
}
// An engine object as a T: a plain cast for engine types, a checked one for interfaces.
template <class T> T* As(Object* object) {
    if (!object) return nullptr;
    if constexpr (std::is_base_of_v<Object, T>) {
        return static_cast<T*>(object);
    } else {
        return dynamic_cast<T*>(object);
    }
}
}  // namespace detail

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}  // NOLINT: reads like a null pointer
    Handle(T* object) : id_(IdOf(object)) {}  // NOLINT: a pointer converts freely, as in the engine
    Handle(T& object) : id_(IdOf(&object)) {}  // NOLINT

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Handle(const Handle<U>& other) : id_(other.id()) {}  // NOLINT: derived-to-base like pointers

    T* get() const { return detail::As<T>(Object::Find(id_)); }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }

    ObjectId id() const { return id_; }
    void reset() { id_ = {}; }
    bool operator==(const Handle& other) const { return id_ == other.id_; }

    // A handle of another type to the same object, absent when the object is not a T.
    template <class U>
    static Handle Cast(const Handle<U>& other) {
        U* object = other.get();
        return Handle(object ? dynamic_cast<T*>(object) : nullptr);
    }

    // For code that knows the id names a T (clone remapping keeps types).
    static Handle FromIdUnchecked(ObjectId id) {
        Handle h;
        h.id_ = id;
        return h;
    }

private:
    template <class U>
    static ObjectId IdOf(U* object) {
        const Object* base = object ? detail::ObjectOf(object) : nullptr;
        return base ? base->objectId() : ObjectId{};
    }

    ObjectId id_;
};

// Original-to-copy ids of one Instantiate, so references inside the copied tree point into the copy.
class HandleRemap {
public:
    void Add(ObjectId original, ObjectId copy) { map_[original.packed()] = copy; }
    ObjectId Map(ObjectId id) const {
        auto it = map_.find(id.packed());
        return it == map_.end() ? id : it->second;
    }
    template <class T>
    void Remap(Handle<T>& handle) const {
        handle = Handle<T>::FromIdUnchecked(Map(handle.id()));
    }

private:
    std::unordered_map<std::uint64_t, ObjectId> map_;
};

}  // namespace Host

template <class T>
struct std::hash<Host::Handle<T>> {
    std::size_t operator()(const Host::Handle<T>& h) const noexcept {
        return std::hash<std::uint64_t>{}(h.id().packed());
    }
};
