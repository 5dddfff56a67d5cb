#pragma once
// The event a widget raises (a click, a new value): listeners added and removed by identity, or
// all removed at once. Listeners are what code added at run time, so a copied widget starts with
// none. Raising walks a snapshot: a listener may add or remove listeners, and nothing allocates.
//
// Two ways in. A `Listener` (a bound method, an authored entry a template holds) stays until it is
// removed. A bare callable returns a `ListenerToken` that removes it when the token goes: the
// object the callable reaches keeps the token, so a click never calls into a freed owner.
//   _listeners += button.onClick.AddListener([this] { Close(); });

#include <atomic>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "host/events/Callback.h"
#include "host/events/ListenerToken.h"

namespace Host::UI {

namespace detail {
// Keys for listeners given as bare callables: each one gets a key no other listener has.
inline CallbackKey NextAnonymousKey() {
    static std::atomic<CallbackKey> next{1};
    return next.fetch_add(1) | (CallbackKey{1} << 63);
}
}  // namespace detail

template <class... Args>
class WidgetEvent {
public:
    using Listener = Callback<Args...>;

    WidgetEvent() = default;
    WidgetEvent(const WidgetEvent&) {}  // a copy carries no run-time listeners
    WidgetEvent& operator=(const WidgetEvent&) {
        RemoveAllListeners();
        return *this;
    }
    // A move keeps them: an entry moved into a list (or the list growing) is still wired, and its
    // tokens still reach it.
    WidgetEvent(WidgetEvent&&) noexcept = default;
    WidgetEvent& operator=(WidgetEvent&&) noexcept = default;

    void AddListener(Listener listener) {
        if (!list_) list_ = std::make_shared<List>();
        auto next = std::make_shared<std::vector<Listener>>(list_->listeners ? *list_->listeners : std::vector<Listener>{});
        next->push_back(std::move(listener));
        list_->listeners = std::move(next);
    }
    // A bare callable, kept for as long as the returned token.
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, Listener>) && std::is_invocable_v<F&, Args...>
    [[nodiscard]] ListenerToken AddListener(F&& function) {
        const CallbackKey key = detail::NextAnonymousKey();
        AddListener(Listener::Lambda(nullptr, key, std::forward<F>(function)));
        return ListenerToken(std::weak_ptr<void>(list_), &RemoveByKey, key);
    }
    // Removes the first listener equal to `listener`; false when there was none.
    bool RemoveListener(const Listener& listener) { return list_ && list_->Remove(listener, true); }
    void RemoveAllListeners() {
        if (list_) list_->listeners.reset();
    }
    int listenerCount() const { return list_ && list_->listeners ? static_cast<int>(list_->listeners->size()) : 0; }

    void Invoke(CallbackArg<Args>... args) const {
        if (!list_ || !list_->listeners) return;
        const std::shared_ptr<const std::vector<Listener>> snapshot = list_->listeners;
        for (const Listener& listener : *snapshot) listener(args...);
    }

private:
    // Shared with the tokens (weakly): it stays put when the event itself is moved.
    struct List {
        std::shared_ptr<const std::vector<Listener>> listeners;

        bool Remove(const Listener& listener, bool erase) {
            if (!listeners) return false;
            for (std::size_t i = 0; i < listeners->size(); ++i) {
                if ((*listeners)[i] == listener) {
                    if (!erase) return true;
                    auto next = std::make_shared<std::vector<Listener>>(*listeners);
                    next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                    listeners = std::move(next);
                    return true;
                }
            }
            return false;
        }
    };

    static bool RemoveByKey(void* list, CallbackKey key, bool erase) {
        return static_cast<List*>(list)->Remove(Listener::Key(nullptr, key), erase);
    }

    std::shared_ptr<List> list_;
};

}  // namespace Host::UI
