#pragma once
// A callback that a higher floor (the hub) fills for a presenter, screen or scene below it. A hook
// carries its own name so that wiring is loud: calling a required hook that nobody set throws an
// error naming it, where a bare std::function would fail with an anonymous bad_function_call or, worse,
// be tested with `if (hook)` and silently do nothing. An optional hook states its default instead.

#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace Framework {

// A required hook was called (or checked) while unset; the message names it.
class UnsetHookError : public std::logic_error {
public:
    explicit UnsetHookError(const std::string& name) : std::logic_error("hook '" + name + "' is not set") {}
};

// What every hook shares, so a walker can find and check hooks without knowing their signature.
class HookBase {
public:
    constexpr HookBase(const char* name, bool optional) : _name(name), _optional(optional) {}

    const char* Name() const { return _name; }
    bool IsOptional() const { return _optional; }

private:
    const char* _name;
    bool _optional;
};

template <class Signature>
class Hook;

// A required hook: declare it as `Hook<void(int)> OnPick{"OnPick"};`.
template <class R, class... Args>
class Hook<R(Args...)> : public HookBase {
public:
    using Function = std::function<R(Args...)>;

    explicit Hook(const char* name) : HookBase(name, false) {}
    Hook(const Hook&) = default;
    Hook(Hook&&) noexcept = default;
    // One hook filled from another (`statistics.saveGameAsync = services.saveAsync;`) takes its
    // function and keeps its own name, so a missing one is still reported under the right name.
    Hook& operator=(const Hook& other) {
        if (this != &other) _fn = other._fn;
        return *this;
    }
    Hook& operator=(Hook&& other) noexcept {
        if (this != &other) _fn = std::move(other._fn);
        return *this;
    }

    // Filling a hook keeps its name and whether it is optional. Another hook is never taken as a
    // callable here (that would ask for its result type, which may still be incomplete).
    template <class F>
        requires(!std::is_base_of_v<HookBase, std::remove_cvref_t<F>>) && std::is_constructible_v<Function, F&&>
    Hook& operator=(F&& fn) {
        _fn = Function(std::forward<F>(fn));
        return *this;
    }
    Hook& operator=(std::nullptr_t) {
        _fn = nullptr;
        return *this;
    }

    bool IsSet() const { return static_cast<bool>(_fn); }
    explicit operator bool() const { return IsSet(); }

    // An unset required hook throws UnsetHookError; an unset optional one does its default.
    R operator()(Args... args) const {
        if (_fn) return _fn(std::forward<Args>(args)...);
        if (_default) return _default(std::forward<Args>(args)...);
        throw UnsetHookError(Name());
    }

    const Function& Get() const { return _fn; }

protected:
    Hook(const char* name, Function fallback) : HookBase(name, true), _default(std::move(fallback)) {}

private:
    Function _fn;
    Function _default;
};

// A hook the hub may leave unset: declare it with what it does then, e.g.
// `OptionalHook<void()> reloadPlayerSkin{"reloadPlayerSkin", [] {}};`.
template <class Signature>
class OptionalHook;

template <class R, class... Args>
class OptionalHook<R(Args...)> : public Hook<R(Args...)> {
public:
    using typename Hook<R(Args...)>::Function;

    OptionalHook(const char* name, Function fallback) : Hook<R(Args...)>(name, std::move(fallback)) {}
    using Hook<R(Args...)>::operator=;
};

}  // namespace Framework
