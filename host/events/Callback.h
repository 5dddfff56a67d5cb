#pragma once
// `Callback<Args...>`: one listener of an event, a target identity plus a function, taking 0 to 5
// arguments of exactly the types Args. Comparable (same target and same function), so a listener
// removes itself by naming what it added; cheap to call (one indirect call, nothing allocated) and
// cheap to copy into immutable listener lists.
//
// A member function is called as the method's own code with the object first, resolved when the
// callback is made; a virtual one is resolved against the object's vtable pointer and again
// whenever that pointer differs, so a callback made while its object is built or torn down still
// reaches the override a virtual call would reach at that moment.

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

// A member function called as a plain function taking the object first: the ABIs below pass
// `this` as that first argument and lay member function pointers out as {function or vtable
// offset, this adjustment}, the virtual flag in the offset's low bit or (ARM) the adjustment's.
#if defined(__GXX_ABI_VERSION) && !defined(_MSC_VER) && \
    (defined(__x86_64__) || defined(__aarch64__) || defined(__arm__))
inline constexpr bool kCanResolveMethods = true;
#else
inline constexpr bool kCanResolveMethods = false;
#endif

// A resolved method is called through a plain function's type, which clang's function-type check
// would refuse.
#if defined(__clang__)
#define HOST_CALLBACK_RESOLVED_CALL [[clang::no_sanitize("function")]]
#else
#define HOST_CALLBACK_RESOLVED_CALL
#endif

struct MethodPointer {
    void* object;         // the object pointer the method's code takes
    std::uintptr_t code;  // the function, or for a virtual one its vtable offset
    bool isVirtual;
};

// `method` holds a member function pointer's bytes; `target` points at the pointer's class.
inline MethodPointer DecodeMethod(const unsigned char* method, void* target) {
    std::uintptr_t pointer;
    std::ptrdiff_t adjustment;
    std::memcpy(&pointer, method, sizeof pointer);
    std::memcpy(&adjustment, method + sizeof pointer, sizeof adjustment);
#if defined(__aarch64__) || defined(__arm__)
    const bool isVirtual = (adjustment & 1) != 0;
    adjustment >>= 1;
#else
    const bool isVirtual = (pointer & 1) != 0;
    if (isVirtual) pointer -= 1;
#endif
    return {static_cast<char*>(target) + adjustment, pointer, isVirtual};
}

inline const void* VtableOf(const void* object) {
    const void* table;
    std::memcpy(&table, object, sizeof table);
    return table;
}

// The code a virtual call through slot `offset` reaches on an object whose vtable is `table`.
inline void* OverrideIn(const void* table, std::uintptr_t offset) {
    void* function;
    std::memcpy(&function, static_cast<const char*>(table) + offset, sizeof function);
    return function;
}

// Arguments that reach a listener exactly as the method takes them (scalars and references), so
// a call through the plain function's type is the method's own call.
template <class... Args>
inline constexpr bool kPassedAsTaken = (std::is_same_v<Pass<Args>, Args> && ...);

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
        callback.receiver_ = callback.target_;
        callback.invoke_ = [](void* object, detail::Pass<Args>... args) {
            (static_cast<Object*>(object)->*Method)(args...);
        };
        // A non-virtual method is already called directly, and inlined, by the line above.
        if constexpr (detail::kCanResolveMethods && detail::kPassedAsTaken<Args...>) {
            const auto method = detail::DecodeMethod(callback.function_.data(), callback.target_);
            if (method.isVirtual) callback.BindOverride(method);
        }
        return callback;
    }

    // Free or static function chosen at compile time.
    template <auto Function>
    static Callback Bind() {
        static_assert(std::is_convertible_v<decltype(Function), void (*)(Args...)>,
                      "the function's parameters must be exactly the callback's argument types");
        Callback callback(nullptr, &detail::kFreeFunction);
        callback.StoreFunction(static_cast<void (*)(Args...)>(Function));
        callback.invoke_ = [](void*, detail::Pass<Args>... args) { Function(args...); };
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
        if constexpr (detail::kCanResolveMethods && detail::kPassedAsTaken<Args...>) {
            const auto decoded = detail::DecodeMethod(function_.data(), target_);
            if (decoded.isVirtual) {
                BindOverride(decoded);
            } else {
                receiver_ = decoded.object;
                StoreCode(reinterpret_cast<void*>(decoded.code));
            }
        } else {
            // The call needs the object and the method together: they are kept beside the callback.
            struct Bound {
                Object* object;
                Method method;
            };
            state_ = std::make_shared<Bound>(Bound{static_cast<Object*>(target_), method});
            receiver_ = state_.get();
            invoke_ = [](void* bound, detail::Pass<Args>... args) {
                const auto& b = *static_cast<const Bound*>(bound);
                (b.object->*b.method)(args...);
            };
        }
    }

    // Free or static function given at run time: Callback(&OnGameReset).
    explicit Callback(void (*function)(Args...)) : kind_(&detail::kFreeFunction) {
        StoreFunction(function);
        std::memcpy(&receiver_, &function, sizeof receiver_);
        invoke_ = [](void* stored, detail::Pass<Args>... args) {
            void (*call)(Args...);
            std::memcpy(&call, &stored, sizeof call);
            call(args...);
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
        callback.receiver_ = callback.state_.get();
        callback.invoke_ = [](void* callable, detail::Pass<Args>... args) {
            (*static_cast<Stored*>(callable))(args...);
        };
        return callback;
    }

    // Stands for the lambda callback of this target and key when removing it; calling it does nothing.
    static Callback Key(const void* target, CallbackKey key) {
        Callback callback(const_cast<void*>(target), &detail::kLambda);
        callback.StoreFunction(key);
        callback.invoke_ = [](void*, detail::Pass<Args>...) {};
        return callback;
    }

    HOST_CALLBACK_RESOLVED_CALL void operator()(detail::Pass<Args>... args) const {
        // Another vtable than the one resolved against: the object was still being built (or is
        // being torn down), and a virtual call now reaches another override.
        if (vtable_ != nullptr && detail::VtableOf(receiver_) != vtable_) [[unlikely]]
            Rebind();
        invoke_(receiver_, args...);
    }

    // The target object's identity (null for free functions).
    const void* target() const { return target_; }

    friend bool operator==(const Callback& a, const Callback& b) {
        return a.target_ == b.target_ && a.kind_ == b.kind_ && a.function_ == b.function_;
    }

private:
    // Takes what the callback calls with (receiver_): the object, the callable, or nothing.
    using Invoker = void (*)(void*, detail::Pass<Args>...);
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

    // Calls the override the object's vtable holds now, `this` first.
    void BindOverride(const detail::MethodPointer& method) {
        receiver_ = method.object;
        vtable_ = detail::VtableOf(receiver_);
        StoreCode(detail::OverrideIn(vtable_, method.code));
    }
    [[gnu::noinline, gnu::cold]] void Rebind() const {
        const auto method = detail::DecodeMethod(function_.data(), target_);
        vtable_ = detail::VtableOf(receiver_);
        StoreCode(detail::OverrideIn(vtable_, method.code));
    }
    void StoreCode(void* code) const {
        static_assert(sizeof invoke_ == sizeof code);
        std::memcpy(&invoke_, &code, sizeof invoke_);
    }

    void* target_ = nullptr;
    const void* kind_ = nullptr;
    FunctionBytes function_{};  // the function's own bytes (or the lambda's key): half the identity
    // The call itself; for a virtual method, the override resolved against `vtable_`. Refreshed by
    // a call that finds another vtable, hence mutable.
    mutable Invoker invoke_ = nullptr;
    void* receiver_ = nullptr;
    mutable const void* vtable_ = nullptr;  // null unless invoke_ is a resolved override
    std::shared_ptr<void> state_;           // a lambda's callable, or a run-time method with its object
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
