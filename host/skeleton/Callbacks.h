#pragma once
// Callback lists of the skeleton runtime (state and entry events, bone updates, rebuilds): add
// returns an id or an RAII subscription; a call walks the list as it was when the call began, so
// handlers may add or remove handlers (also their own); each handler is guarded; a call allocates
// nothing.

#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "host/log/Log.h"

namespace Host::Skeleton {

using CallbackId = int;

namespace detail {
struct RemovableList {
    virtual ~RemovableList() = default;
    virtual bool Remove(CallbackId id) = 0;
};
}  // namespace detail

// Removes its callback when it dies; outliving the list is harmless.
class CallbackSubscription {
public:
    CallbackSubscription() = default;
    CallbackSubscription(std::weak_ptr<detail::RemovableList> list, CallbackId id) : list_(std::move(list)), id_(id) {}
    CallbackSubscription(CallbackSubscription&& other) noexcept
        : list_(std::move(other.list_)), id_(std::exchange(other.id_, 0)) {}
    CallbackSubscription& operator=(CallbackSubscription&& other) noexcept {
        if (this != &other) {
            Unsubscribe();
            list_ = std::move(other.list_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    CallbackSubscription(const CallbackSubscription&) = delete;
    CallbackSubscription& operator=(const CallbackSubscription&) = delete;
    ~CallbackSubscription() { Unsubscribe(); }

    void Unsubscribe() {
        if (id_ == 0) return;
        if (auto list = list_.lock()) list->Remove(id_);
        id_ = 0;
        list_.reset();
    }
    bool active() const { return id_ != 0 && !list_.expired(); }

private:
    std::weak_ptr<detail::RemovableList> list_;
    CallbackId id_ = 0;
};

template <class... Args>
class CallbackList {
public:
    using Function = std::function<void(Args...)>;

    CallbackList() : shared_(std::make_shared<Shared>()) {}
    // A copied component starts with no handlers: they belong to whoever added them.
    CallbackList(const CallbackList&) : CallbackList() {}
    CallbackList& operator=(const CallbackList&) { return *this; }

    CallbackId Add(Function fn) {
        auto entry = std::make_shared<Entry>();
        entry->id = shared_->nextId++;
        entry->fn = std::move(fn);
        shared_->entries.push_back(std::move(entry));
        return shared_->entries.back()->id;
    }
    [[nodiscard]] CallbackSubscription Subscribe(Function fn) {
        const CallbackId id = Add(std::move(fn));
        return CallbackSubscription(std::weak_ptr<detail::RemovableList>(shared_), id);
    }
    bool Remove(CallbackId id) { return shared_->Remove(id); }
    void Clear() {
        for (auto& e : shared_->entries) e->removed = true;
        shared_->dirty = true;
        shared_->Compact();
    }
    bool empty() const {
        for (const auto& e : shared_->entries)
            if (!e->removed) return false;
        return true;
    }

    void Invoke(Args... args) const {
        std::shared_ptr<Shared> keep = shared_;  // a handler may destroy the list's owner
        ++keep->walking;
        const std::size_t count = keep->entries.size();
        for (std::size_t i = 0; i < count && i < keep->entries.size(); ++i) {
            std::shared_ptr<Entry> entry = keep->entries[i];
            if (entry->removed) continue;
            try {
                entry->fn(args...);
            } catch (const std::exception& e) {
                Log::Exception(e.what());
            } catch (...) {
                Log::Exception("unknown exception in a skeleton callback");
            }
        }
        --keep->walking;
        keep->Compact();
    }

private:
    struct Entry {
        CallbackId id = 0;
        Function fn;
        bool removed = false;
    };
    struct Shared final : detail::RemovableList {
        std::vector<std::shared_ptr<Entry>> entries;
        CallbackId nextId = 1;
        int walking = 0;
        bool dirty = false;
        bool Remove(CallbackId id) override {
            for (auto& e : entries) {
                if (e->id == id && !e->removed) {
                    e->removed = true;
                    dirty = true;
                    Compact();
                    return true;
                }
            }
            return false;
        }
        void Compact() {
            if (walking > 0 || !dirty) return;
            std::erase_if(entries, [](const std::shared_ptr<Entry>& e) { return e->removed; });
            dirty = false;
        }
    };
    std::shared_ptr<Shared> shared_;
};

}  // namespace Host::Skeleton
