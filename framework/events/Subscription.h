#pragma once
// `Subscription`: a listener-held registration on the event bus that removes its handler when it
// is destroyed or reset. Tolerant by design, unlike Messenger::RemoveListener: when the table was
// cleaned up since (a scene exit, a game reset) or the entry is gone or holds another callback
// type, there is nothing of ours left to remove and it does nothing.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "framework/events/Messenger.h"

namespace Tallowpine::EventSystem {

class Subscription {
public:
    Subscription() = default;

    // Adds the handler now (Messenger::AddListener: it throws the same way).
    template <class... Args>
    Subscription(std::string_view eventType, Callback<Args...> handler, bool permanent = false) {
        auto registration = std::make_unique<Registration<Args...>>(eventType, std::move(handler), permanent);
        Messenger::AddListener(eventType, registration->handler, permanent);
        registration_ = std::move(registration);
    }

    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            registration_ = std::move(other.registration_);
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    // Removes the handler now, if it is still there.
    void Reset() noexcept {
        if (registration_) registration_->Remove();
        registration_.reset();
    }

    // True from the add until Reset or destruction (also after a clean-up dropped the handler).
    bool active() const { return registration_ != nullptr; }

private:
    struct RegistrationBase {
        virtual ~RegistrationBase() = default;
        virtual void Remove() noexcept = 0;
    };

    template <class... Args>
    struct Registration final : RegistrationBase {
        Registration(std::string_view event, Callback<Args...> callback, bool isPermanent)
            : eventType(event),
              handler(std::move(callback)),
              permanent(isPermanent),
              generation(Messenger::Generation(isPermanent)) {}

        void Remove() noexcept override {
            // A clean-up since the add dropped our handler; an equal one added later isn't ours.
            if (Messenger::Generation(permanent) != generation) return;
            Messenger::RemoveIfPresent(eventType, handler, permanent);
        }

        std::string eventType;
        Callback<Args...> handler;
        bool permanent;
        std::uint64_t generation;
    };

    std::unique_ptr<RegistrationBase> registration_;
};

}  // namespace Tallowpine::EventSystem
