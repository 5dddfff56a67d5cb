#pragma once
// `Callback<Args...>`: one listener of an event, a target identity plus a function, taking 0 to 5
// arguments of exactly the types Args. Comparable (same target and same function), so a listener
// removes itself by naming what it added; cheap to call (one indirect call, nothing allocated) and
// cheap to copy into immutable listener lists.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Host {

// The identity of a callback type. Two listeners have the same callback type exactly when they
// point at the same CallbackType object.
struct CallbackType {
    int arity;
    std::string_view simpleName;  // "Callback", "Callback`1" ... "Callback`5"
};

// The key that names a lambda listener: lambdas can't be compared, so the listener picks a key
// (an enum value, a slot number) and removes the lambda later by its target and that key.
using CallbackKey = std::uint64_t;

// How one argument travels to the listeners: scalars by value, class types by const reference so
// that one call does not copy them once per listener; reference arguments pass through as they are.
template <class A>
using CallbackArg = std::conditional_t<std::is_reference_v<A> || std::is_scalar_v<A>, A, const A&>;

namespace detail {

inline constexpr std::string_view kCallbackSimpleNames[] = {"Callback",   "Callback`1", "Callback`2",
                                                           "Callback`3", "Callback`4", "Callback`5"};

template <class A>
using Pass = CallbackArg<A>;

template <class... Ts>
struct TypeList {};

template <class M>
struct MethodTraits {
    static constexpr bool kIsMethod = false;
};
#define HOST_CALLBACK_METHOD_TRAITS(QUALIFIERS, OBJECT)               \
    template <class C, class... A>                                \
    struct MethodTraits<void (C::*)(A...) QUALIFIERS> {           \
        static constexpr bool kIsMethod = true;                   \
        using Class = C;                                          \
        using Object = OBJECT;                                    \
        using Arguments = TypeList<A...>;                         \
    };
HOST_CALLBACK_METHOD_TRAITS(, C)
HOST_CALLBACK_METHOD_TRAITS(const, const C)
HOST_CALLBACK_METHOD_TRAITS(noexcept, C)
HOST_CALLBACK_METHOD_TRAITS(const noexcept, const C)
#undef HOST_CALLBACK_METHOD_TRAITS

// Distinct addresses that say what a callback's function bytes hold.
template <class C>
inline constexpr char kMethodOf = 0;
inline constexpr char kFreeFunction = 0;
inline constexpr char kLambda = 0;

}  // namespace detail

template <class... Args>
class Callback {
    static_assert(sizeof...(Args) <= 5, "a callback carries at most five arguments");
    static_assert((!std::is_rvalue_reference_v<Args> && ...),
                  "one argument reaches many listeners: it can't be moved into each of them");

public:
    static constexpr CallbackType kType{sizeof...(Args), detail::kCallbackSimpleNames[sizeof...(Args)]};

    // Member function chosen at compile time: the fastest call. The method's parameters must be
    // exactly Args (argument types are invariant).
    //   Callback<int>::Bind<&Listener::OnGold>(listener)
    template <auto Method, class Target>
    static Callback Bind(Target& target) {
        using Traits = detail::MethodTraits<decltype(Method)>;
        CheckMethod<Target, Traits>();
        using Object = typename Traits::Object;
        Callback callback(MethodTarget<Object>(target), &detail::kMethodOf<typename Traits::Class>);
        callback.StoreFunction(Method);
        callback.invoke_ = [](const Callback& self, detail::Pass<Args>... args) {
            (static_cast<Object*>(self.target_)->*Method)(args...);
        };
        return callback;
    }

    // Free or static function chosen at compile time.
    template <auto Function>
    static Callback Bind() {
        static_assert(std::is_convertible_v<decltype(Function), void (*)(Args...)>,
                      "the function's parameters must be exactly the callback's argument types");
        Callback callback(nullptr, &detail::kFreeFunction);
        callback.StoreFunction(static_cast<void (*)(Args...)>(Function));
        callback.invoke_ = [](const Callback&, detail::Pass<Args>... args) { Function(args...); };
        return callback;
    }

    // Member function given at run time; Args can be deduced:
    //   Callback(listener, &Listener::OnGold)   is a Callback<int> when OnGold takes an int.
    // Equal to the Bind form of the same object and method.
    template <class Target, class Method>
        requires detail::MethodTraits<Method>::kIsMethod
    Callback(Target& target, Method method) {
        using Traits = detail::MethodTraits<Method>;
        CheckMethod<Target, Traits>();
        using Object = typename Traits::Object;
        target_ = MethodTarget<Object>(target);
        kind_ = &detail::kMethodOf<typename Traits::Class>;
        StoreFunction(method);
        invoke_ = [](const Callback& self, detail::Pass<Args>... args) {
            Method stored;
            std::memcpy(&stored, self.function_.data(), sizeof stored);
            (static_cast<Object*>(self.target_)->*stored)(args...);
        };
    }

    // Free or static function given at run time: Callback(&OnGameReset).
    explicit Callback(void (*function)(Args...)) : kind_(&detail::kFreeFunction) {
        StoreFunction(function);
        invoke_ = [](const Callback& self, detail::Pass<Args>... args) {
            void (*stored)(Args...);
            std::memcpy(&stored, self.function_.data(), sizeof stored);
            stored(args...);
        };
    }

    // A lambda (or any callable) named by its target and a key. Equal to every callback made with
    // the same target and key, whatever its callable; copies share the one callable (and its
    // mutable state). The callable is allocated here, never when it is called.
    template <class F>
    static Callback Lambda(const void* target, CallbackKey key, F&& function) {
        using Stored = std::decay_t<F>;
        static_assert(std::is_invocable_r_v<void, Stored&, Args...>,
                      "the callable must accept the callback's argument types");
        Callback callback(const_cast<void*>(target), &detail::kLambda);
        callback.StoreFunction(key);
        callback.state_ = std::make_shared<Stored>(std::forward<F>(function));
        callback.invoke_ = [](const Callback& self, detail::Pass<Args>... args) {
            (*static_cast<Stored*>(self.state_.get()))(args...);
        };
        return callback;
    }

    // Stands for the lambda callback of this target and key when removing it; calling it does nothing.
    static Callback Key(const void* target, CallbackKey key) {
        Callback callback(const_cast<void*>(target), &detail::kLambda);
        callback.StoreFunction(key);
        callback.invoke_ = [](const Callback&, detail::Pass<Args>...) {};
        return callback;
    }

    void operator()(detail::Pass<Args>... args) const { invoke_(*this, args...); }

    // The target object's identity (null for free functions).
    const void* target() const { return target_; }

    friend bool operator==(const Callback& a, const Callback& b) {
        return a.target_ == b.target_ && a.kind_ == b.kind_ && a.function_ == b.function_;
    }

private:
    using Invoker = void (*)(const Callback&, detail::Pass<Args>...);
    // Member function pointers are two words on the ABIs we ship on.
    using FunctionBytes = std::array<unsigned char, 2 * sizeof(void*)>;

    Callback(void* target, const void* kind) : target_(target), kind_(kind) {}

    template <class Target, class Traits>
    static constexpr void CheckMethod() {
        static_assert(Traits::kIsMethod, "Bind takes a pointer to a member function returning void");
        if constexpr (Traits::kIsMethod) {
            static_assert(std::is_same_v<typename Traits::Arguments, detail::TypeList<Args...>>,
                          "the method's parameters must be exactly the callback's argument types");
            static_assert(std::is_base_of_v<typename Traits::Class, std::remove_const_t<Target>>,
                          "the target must be an object of the method's class");
            static_assert(std::is_convertible_v<Target*, typename Traits::Object*>,
                          "a const target needs a const method");
        }
    }

    // The target is identified as an object of the method's class, so every form built from the
    // same object and method agrees on it.
    template <class Object, class Target>
    static void* MethodTarget(Target& target) {
        return const_cast<void*>(static_cast<const void*>(static_cast<Object*>(&target)));
    }

    template <class T>
    void StoreFunction(const T& value) {
        static_assert(sizeof(T) <= sizeof(FunctionBytes) && std::is_trivially_copyable_v<T>);
        std::memcpy(function_.data(), &value, sizeof value);
    }

    void* target_ = nullptr;
    const void* kind_ = nullptr;
    FunctionBytes function_{};  // the function's own bytes (or the lambda's key): half the identity
    Invoker invoke_ = nullptr;
    std::shared_ptr<void> state_;  // a lambda's callable; empty for functions
};

template <class T, class C, class... A>
Callback(T&, void (C::*)(A...)) -> Callback<A...>;
template <class T, class C, class... A>
Callback(T&, void (C::*)(A...) const) -> Callback<A...>;
template <class T, class C, class... A>
Callback(T&, void (C::*)(A...) noexcept) -> Callback<A...>;
template <class T, class C, class... A>
Callback(T&, void (C::*)(A...) const noexcept) -> Callback<A...>;
template <class... A>
Callback(void (*)(A...)) -> Callback<A...>;
template <class... A>
Callback(void (*)(A...) noexcept) -> Callback<A...>;

}  // namespace Host
