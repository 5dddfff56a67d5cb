#pragma once
// The event a widget raises (a click, a new value): listeners added and removed by identity, or
// all removed at once. Listeners are what code added at run time, so a copied widget starts with
// none. Raising walks a snapshot: a listener may add or remove listeners, and nothing allocates.

#include <atomic>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "host/events/Callback.h"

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
    // A move keeps them: an entry moved into a list (or the list growing) is still wired.
    WidgetEvent(WidgetEvent&&) noexcept = default;
    WidgetEvent& operator=(WidgetEvent&&) noexcept = default;

    void AddListener(Listener listener) {
        auto next = std::make_shared<std::vector<Listener>>(listeners_ ? *listeners_ : std::vector<Listener>{});
        next->push_back(std::move(listener));
        listeners_ = std::move(next);
    }
    // A bare callable; the returned callback removes it again.
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, Listener>) && std::is_invocable_v<F&, Args...>
    Listener AddListener(F&& function) {
        Listener listener = Listener::Lambda(nullptr, detail::NextAnonymousKey(), std::forward<F>(function));
        AddListener(listener);
        return listener;
    }
    // Removes the first listener equal to `listener`; false when there was none.
    bool RemoveListener(const Listener& listener) {
        if (!listeners_) return false;
        for (std::size_t i = 0; i < listeners_->size(); ++i) {
            if ((*listeners_)[i] == listener) {
                auto next = std::make_shared<std::vector<Listener>>(*listeners_);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                listeners_ = std::move(next);
                return true;
            }
        }
        return false;
    }
    void RemoveAllListeners() { listeners_.reset(); }
    int listenerCount() const { return listeners_ ? static_cast<int>(listeners_->size()) : 0; }

    void Invoke(CallbackArg<Args>... args) const {
        if (!listeners_) return;
        const std::shared_ptr<const std::vector<Listener>> snapshot = listeners_;
        for (const Listener& listener : *snapshot) listener(args...);
    }

private:
    std::shared_ptr<const std::vector<Listener>> listeners_;
};

}  // namespace Host::UI
