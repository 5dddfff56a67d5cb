#pragma once
// The scoped form of a listener: a token that removes the one listener it was given for when it
// is released or dropped. Its owner keeps it, so a listener never outlives what it calls into.
// Tokens are movable, not copyable; `ListenerTokens` is the bag an owner keeps them in.

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "host/events/Callback.h"

namespace Host {

namespace UI {
template <class... Args>
class WidgetEvent;
}  // namespace UI

// One listener added from a bare callable: releasing the token (or dropping it) removes that
// listener and no other. It knows the event's listener list weakly, so it may outlive the widget
// (then it has nothing to remove) and follows the event when a widget is moved.
class [[nodiscard]] ListenerToken {
public:
    ListenerToken() = default;
    ListenerToken(const ListenerToken&) = delete;
    ListenerToken& operator=(const ListenerToken&) = delete;
    ListenerToken(ListenerToken&& other) noexcept
        : list_(std::move(other.list_)), remove_(std::exchange(other.remove_, nullptr)), key_(other.key_) {}
    ListenerToken& operator=(ListenerToken&& other) noexcept {
        if (this != &other) {
            Release();
            list_ = std::move(other.list_);
            remove_ = std::exchange(other.remove_, nullptr);
            key_ = other.key_;
        }
        return *this;
    }
    ~ListenerToken() { Release(); }

    // Removes the listener now; false when there was nothing left to remove.
    bool Release() {
        auto remove = std::exchange(remove_, nullptr);
        const std::shared_ptr<void> list = list_.lock();
        list_.reset();
        return remove && list && remove(list.get(), key_, true);
    }
    // Whether the listener is still on a live event.
    bool active() const {
        const std::shared_ptr<void> list = list_.lock();
        return remove_ && list && remove_(list.get(), key_, false);
    }

private:
    template <class... Args>
    friend class UI::WidgetEvent;
    // Finds (and with `erase`, removes) the listener of `key` in a list of the event's type.
    using Remover = bool (*)(void* list, CallbackKey key, bool erase);

    ListenerToken(std::weak_ptr<void> list, Remover remove, CallbackKey key)
        : list_(std::move(list)), remove_(remove), key_(key) {}

    std::weak_ptr<void> list_;
    Remover remove_ = nullptr;
    CallbackKey key_ = 0;
};

// The tokens one owner keeps: dropped with it. Tokens of widgets that are gone are pruned as new
// ones come in, so an owner that wires a rebuilt list again and again does not grow.
class ListenerTokens {
public:
    ListenerTokens& operator+=(ListenerToken token) {
        std::erase_if(tokens_, [](const ListenerToken& kept) { return !kept.active(); });
        tokens_.push_back(std::move(token));
        return *this;
    }
    void Clear() { tokens_.clear(); }
    std::size_t size() const { return tokens_.size(); }

private:
    std::vector<ListenerToken> tokens_;
};

}  // namespace Host

namespace Host::UI {
using Host::ListenerToken;
using Host::ListenerTokens;
}  // namespace Host::UI
