#pragma once
// A member that belongs to one live object and never to its copies: subscriptions, cached
// pointers, lock holds, per-life state. Components are copied from templates with their copy
// constructor; wrapping such members lets the class keep `= default`, so a new template field is
// copied without anyone remembering to list it.
//
//   Host::RuntimeOnly<EventSubscription> _subscription;  // non-copyable types are fine
//   Host::RuntimeOnly<Actor*> _owner;                    // _owner->Hit() reaches the actor
//   Host::RuntimeOnly<int, -1> _slot;                    // starts at -1, in the original and in copies
//
// A copy holds a freshly made value, T(Initial...) (a float starts from a whole number: clang 14
// takes no floating-point template argument). The starting value is part of the type, never
// a member initialiser: a defaulted copy constructor skips initialisers, so a copy would start
// elsewhere than the original. Copy assignment between two wrappers is refused: keeping the
// target turned `_next = _initial` into a silent no-op, and components are never assigned anyway,
// so code says which value it means (`_next = _initial.value()`). Moves carry the value, so a
// container can grow without dropping it, and `x = {}` starts it afresh. The copy constructor is
// explicit: an owner's defaulted copy still uses it, but `auto x = _member;` does not compile
// where it would quietly give a fresh value instead of the member's.
//
// A class type is wrapped by deriving from it, so its own members read as before
// (`_subscription.Reset()`, `_handle->Hit()`, `_list.push_back(x)`). Other types (numbers, raw
// pointers, enums) are held, with `get()`, an implicit conversion to the value, and `*` and `->`
// that go through a raw pointer as the pointer itself would.

#include <concepts>
#include <memory>
#include <type_traits>
#include <utility>

namespace Host {

template <class T, auto... Initial>
class RuntimeOnly {
public:
    using value_type = T;

    RuntimeOnly() : value_(Initial...) {}
    explicit RuntimeOnly(const RuntimeOnly&) : value_(Initial...) {}
    RuntimeOnly(RuntimeOnly&& other) noexcept : value_(std::move(other.value_)) {}
    RuntimeOnly& operator=(const RuntimeOnly&) = delete;  // say which value: `a = b.get()`
    RuntimeOnly& operator=(RuntimeOnly&& other) noexcept {
        value_ = std::move(other.value_);
        return *this;
    }
    ~RuntimeOnly() = default;

    template <class U>
        requires(!std::same_as<std::remove_cvref_t<U>, RuntimeOnly> && std::is_assignable_v<T&, U>)
    RuntimeOnly& operator=(U&& value) {
        value_ = std::forward<U>(value);
        return *this;
    }
    RuntimeOnly& operator=(const T& value) {  // braces: `_point = {x, y, z}`
        value_ = value;
        return *this;
    }

    T& get() { return value_; }
    const T& get() const { return value_; }
    // A raw pointer reads as a raw pointer: `*p` is what it points at. Other values: the value.
    decltype(auto) operator*() {
        if constexpr (std::is_pointer_v<T>) return *value_;
        else return (value_);
    }
    decltype(auto) operator*() const {
        if constexpr (std::is_pointer_v<T>) return *value_;
        else return (value_);
    }
    operator T&() { return value_; }              // NOLINT: reads as the value it wraps
    operator const T&() const { return value_; }  // NOLINT

    // Through a raw pointer to what it points at; into the value otherwise.
    auto operator->() const {
        if constexpr (std::is_pointer_v<T>) return value_;
        else return std::addressof(value_);
    }
    auto operator->() {
        if constexpr (std::is_pointer_v<T>) return value_;
        else return std::addressof(value_);
    }

    template <class U>
        requires(!std::same_as<U, RuntimeOnly>) && requires(const T& t, const U& u) { t == u; }
    friend bool operator==(const RuntimeOnly& a, const U& b) {
        return a.value_ == b;
    }

private:
    T value_;
};

template <class T, auto... Initial>
    requires(std::is_class_v<T> && !std::is_final_v<T>)
class RuntimeOnly<T, Initial...> : public T {
public:
    using value_type = T;

    RuntimeOnly() : T(Initial...) {}
    explicit RuntimeOnly(const RuntimeOnly&) : T(Initial...) {}
    RuntimeOnly(RuntimeOnly&& other) noexcept(std::is_nothrow_move_constructible_v<T>)
        requires std::move_constructible<T>
        : T(std::move(static_cast<T&>(other))) {}
    RuntimeOnly& operator=(const RuntimeOnly&) = delete;  // say which value: `a = b.value()`
    RuntimeOnly& operator=(RuntimeOnly&& other) noexcept(std::is_nothrow_move_assignable_v<T>)
        requires std::is_move_assignable_v<T>
    {
        static_cast<T&>(*this) = std::move(static_cast<T&>(other));
        return *this;
    }
    ~RuntimeOnly() = default;
    // `x = {}` is a move from a fresh value: back to the start.
    template <class U>
        requires(!std::same_as<std::remove_cvref_t<U>, RuntimeOnly> && std::is_assignable_v<T&, U>)
    RuntimeOnly& operator=(U&& value) {
        static_cast<T&>(*this) = std::forward<U>(value);
        return *this;
    }

    T& value() { return *this; }
    const T& value() const { return *this; }
};

// A member whose copies are made by `Copy(original)` in place of T's copy constructor: a deep
// copy (each copy its own modifier object), or one that leaves runtime parts behind (a stat's
// modifiers). Like RuntimeOnly it keeps the owner's copy constructor `= default`. Copy
// assignment takes `Copy(other)`; moves carry the value.
//
//   Host::CopiedBy<Stat, &Stat::WithoutModifiers> _duration;
template <class T, auto Copy>
    requires(std::is_class_v<T> && !std::is_final_v<T>)
class CopiedBy : public T {
public:
    using value_type = T;
    using T::T;

    CopiedBy() = default;
    CopiedBy(const T& value) : T(value) {}  // NOLINT: a value of T is a CopiedBy
    CopiedBy(T&& value) : T(std::move(value)) {}  // NOLINT
    explicit CopiedBy(const CopiedBy& other) : T(Copy(static_cast<const T&>(other))) {}
    CopiedBy(CopiedBy&& other) noexcept(std::is_nothrow_move_constructible_v<T>) : T(std::move(static_cast<T&>(other))) {}
    CopiedBy& operator=(const CopiedBy& other) {
        if (this != &other) static_cast<T&>(*this) = Copy(static_cast<const T&>(other));
        return *this;
    }
    CopiedBy& operator=(CopiedBy&& other) noexcept(std::is_nothrow_move_assignable_v<T>) {
        static_cast<T&>(*this) = std::move(static_cast<T&>(other));
        return *this;
    }
    ~CopiedBy() = default;
    template <class U>
        requires(!std::same_as<std::remove_cvref_t<U>, CopiedBy> && std::is_assignable_v<T&, U>)
    CopiedBy& operator=(U&& value) {
        static_cast<T&>(*this) = std::forward<U>(value);
        return *this;
    }

    T& value() { return *this; }
    const T& value() const { return *this; }
};

}  // namespace Host
