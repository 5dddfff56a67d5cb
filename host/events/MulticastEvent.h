#pragma once
// A list of callbacks told in the order they subscribed: the value-changed and click events of
// widgets and services. A subscription is an RAII token: dropping it unsubscribes. The chain is
// copy-on-write, so a callback may subscribe or unsubscribe while the event is being raised, and
// raising allocates nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Host {

class EventSubscription {
public:
    EventSubscription() = default;
    EventSubscription(std::function<void()> unsubscribe) : _unsubscribe(std::move(unsubscribe)) {}
    EventSubscription(const EventSubscription&) = delete;
    EventSubscription& operator=(const EventSubscription&) = delete;
    EventSubscription(EventSubscription&& other) noexcept : _unsubscribe(std::exchange(other._unsubscribe, {})) {}
    EventSubscription& operator=(EventSubscription&& other) noexcept {
        if (this != &other) {
            Unsubscribe();
            _unsubscribe = std::exchange(other._unsubscribe, {});
        }
        return *this;
    }
    ~EventSubscription() { Unsubscribe(); }

    void Unsubscribe() {
        if (auto unsubscribe = std::exchange(_unsubscribe, {})) unsubscribe();
    }
    bool Active() const { return static_cast<bool>(_unsubscribe); }

private:
    std::function<void()> _unsubscribe;
};

template <class... Args>
class MulticastEvent {
public:
    using Callback = std::function<void(Args...)>;

    MulticastEvent() : _state(std::make_shared<State>()) {}
    MulticastEvent(const MulticastEvent&) = delete;
    MulticastEvent& operator=(const MulticastEvent&) = delete;

    // An empty callback subscribes nothing (raising would otherwise fail at every call).
    [[nodiscard]] EventSubscription Subscribe(Callback callback) {
        if (!callback) return {};
        const std::uint64_t id = ++_state->nextId;
        auto next = std::make_shared<Chain>(*_state->chain);
        next->push_back({id, std::move(callback)});
        _state->chain = std::move(next);
        // The token may outlive the event: it only reaches the state while it exists.
        return EventSubscription([weak = std::weak_ptr<State>(_state), id] {
            if (auto state = weak.lock()) state->Remove(id);
        });
    }

    bool HasListeners() const { return !_state->chain->empty(); }

    // Everyone subscribed when raising starts is told, even if unsubscribed on the way.
    void Invoke(Args... args) const {
        const std::shared_ptr<const Chain> chain = _state->chain;
        for (const auto& entry : *chain) entry.callback(args...);
    }

    void Clear() { _state->chain = std::make_shared<Chain>(); }

private:
    struct Entry {
        std::uint64_t id;
        Callback callback;
    };
    using Chain = std::vector<Entry>;
    struct State {
        std::shared_ptr<const Chain> chain = std::make_shared<Chain>();
        std::uint64_t nextId = 0;
        void Remove(std::uint64_t id) {
            auto next = std::make_shared<Chain>();
            next->reserve(chain->size());
            for (const auto& entry : *chain)
                if (entry.id != id) next->push_back(entry);
            chain = std::move(next);
        }
    };
    std::shared_ptr<State> _state;
};

}  // namespace Host
