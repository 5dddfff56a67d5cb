#pragma once
// For tests that build a presenter or screen with only the hooks they look at: every required hook
// still unset becomes a stub that does nothing and returns a default value (an empty string, zero,
// null, false), so the test says plainly that the rest is stubbed. Optional hooks keep their
// defaults.

#include <stdexcept>
#include <string>
#include <type_traits>

#include "game/core/HookWalk.h"

namespace TestHooks {

template <class R, class... Args>
void StubIfUnset(Framework::Hook<R(Args...)>& hook) {
    if (hook.IsSet() || hook.IsOptional()) return;
    hook = [name = std::string(hook.Name())](Args...) -> R {
        if constexpr (std::is_void_v<R>)
            return;
        else if constexpr (std::is_default_constructible_v<R> && !std::is_reference_v<R>)
            return R{};
        else
            throw std::logic_error("the stub of hook '" + name + "' has no default value to return");
    };
}

// Stubs every unset required hook of `services`; returns it, to read `Build(StubUnsetHooks(s))`.
template <class Services>
Services& StubUnsetHooks(Services& services) {
    Framework::WalkHooks(
        services, "stubbed", [](auto& hook, const std::string&) { StubIfUnset(hook); },
        [](const std::string&) {});
    return services;
}
template <class Services>
    requires(!std::is_lvalue_reference_v<Services>)
Services StubUnsetHooks(Services&& services) {
    Services stubbed = std::move(services);
    StubUnsetHooks(stubbed);
    return stubbed;
}

}  // namespace TestHooks
