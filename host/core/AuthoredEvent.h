#pragma once
// An event a template binds: a list of calls, each one callable method (TypeBuilder::Message) of a
// component in the template's own tree, written in data as
//   "_onExit": [{"target": "Counter", "component": "CastOnCountingAttack", "method": "ReswapSkill"}]
// with the target object's path from the template's root ("" is the root). A call is resolved when
// the template is read; one whose object, component or method is not there refuses the whole
// template, with an error naming the template, the field and the call. Copies point their calls
// into the copied tree, so raising looks nothing up by name.
//
// Code subscribes as to a MulticastEvent. Raising runs the template's calls first, in order, then
// the code subscribers. Calls take no arguments: an event's arguments go to code subscribers only.
// A component declares the field with Host::EventField (host/core/AuthoredEventField.h).

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/events/MulticastEvent.h"

namespace Host {

// A callable method by name, as the type registry holds it (TypeBuilder::Message).
using MessageHandler = std::pair<std::string, std::function<void(Component&)>>;

// A field value a template cannot be read with at all (an authored call that does not resolve):
// the template is refused, not loaded with the field left out.
struct FieldRefused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct AuthoredCall {
    Handle<Component> target;
    const MessageHandler* method = nullptr;  // the registry's entry: its name and function
};

namespace detail {
void InvokeAuthoredCalls(const std::vector<AuthoredCall>& calls);
}

template <class... Args>
class AuthoredEvent {
public:
    using Callback = typename MulticastEvent<Args...>::Callback;

    AuthoredEvent() = default;
    // A copy takes the template's calls; code subscribers stay with the live original.
    AuthoredEvent(const AuthoredEvent& other) : calls_(other.calls_) {}
    AuthoredEvent(AuthoredEvent&&) = delete;
    AuthoredEvent& operator=(const AuthoredEvent&) = delete;
    AuthoredEvent& operator=(AuthoredEvent&&) = delete;

    [[nodiscard]] EventSubscription Subscribe(Callback callback) { return listeners_.Subscribe(std::move(callback)); }
    bool HasListeners() const { return !calls_.empty() || listeners_.HasListeners(); }

    void Invoke(Args... args) const {
        if (!calls_.empty()) detail::InvokeAuthoredCalls(calls_);
        listeners_.Invoke(args...);
    }

    std::vector<AuthoredCall>& Calls() { return calls_; }
    const std::vector<AuthoredCall>& Calls() const { return calls_; }

private:
    std::vector<AuthoredCall> calls_;
    MulticastEvent<Args...> listeners_;
};

}  // namespace Host
