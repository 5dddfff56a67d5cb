#pragma once
// The bus's immutable handler lists and the counted reference through which the tables and the
// broadcasts walking a list share it. Counted without atomics: the bus lives on the main thread,
// and a broadcast must cost no more than a plain increment to keep its list alive.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "framework/events/Callback.h"

namespace Tallowpine::EventSystem::detail {

class HandlerListBase {
public:
    virtual ~HandlerListBase() = default;
    HandlerListBase(const HandlerListBase&) = delete;
    HandlerListBase& operator=(const HandlerListBase&) = delete;

    const CallbackType& type() const { return type_; }
    std::string fullName() const { return fullName_(); }

protected:
    HandlerListBase(const CallbackType& type, std::string (*fullName)()) : type_(type), fullName_(fullName) {}

private:
    friend class HandlerListRef;
    friend class HandlerListHold;
    const CallbackType& type_;
    std::string (*fullName_)();  // built on demand: the bus prints it only for diagnosis
    std::size_t references_ = 0;
};

template <class... Args>
class HandlerList final : public HandlerListBase {
public:
    explicit HandlerList(std::vector<Callback<Args...>> list)
        : HandlerListBase(Callback<Args...>::kType, &CallbackFullName<Args...>), handlers(std::move(list)) {}
    const std::vector<Callback<Args...>> handlers;
};

class HandlerListRef {
public:
    HandlerListRef() = default;
    template <class... Args>
    static HandlerListRef Make(std::vector<Callback<Args...>> handlers) {
        return HandlerListRef(new HandlerList<Args...>(std::move(handlers)));
    }

    HandlerListRef(const HandlerListRef& other) noexcept : list_(other.list_) { Retain(); }
    HandlerListRef(HandlerListRef&& other) noexcept : list_(std::exchange(other.list_, nullptr)) {}
    HandlerListRef& operator=(HandlerListRef other) noexcept {
        std::swap(list_, other.list_);
        return *this;
    }
    ~HandlerListRef() { Release(); }

    explicit operator bool() const { return list_ != nullptr; }
    const HandlerListBase& operator*() const { return *list_; }
    void reset() { HandlerListRef().swap(*this); }
    void swap(HandlerListRef& other) noexcept { std::swap(list_, other.list_); }

    // The caller has checked the list's type.
    template <class... Args>
    const std::vector<Callback<Args...>>& handlers() const {
        return static_cast<const HandlerList<Args...>*>(list_)->handlers;
    }

private:
    friend class HandlerListHold;
    explicit HandlerListRef(HandlerListBase* list) : list_(list) { Retain(); }
    void Retain() {
        if (list_ != nullptr) ++list_->references_;
    }
    void Release() {
        if (list_ != nullptr && --list_->references_ == 0) delete list_;
    }

    HandlerListBase* list_ = nullptr;  // owned jointly by every reference to it
};

// A broadcast's hold on a list it walks, taken from a reference known to hold one: the walk's only
// bookkeeping is the increment and the decrement.
class HandlerListHold {
public:
    explicit HandlerListHold(const HandlerListRef& ref) noexcept : list_(ref.list_) { ++list_->references_; }
    HandlerListHold(const HandlerListHold&) = delete;
    HandlerListHold& operator=(const HandlerListHold&) = delete;
    ~HandlerListHold() {
        if (--list_->references_ == 0) [[unlikely]]
            Drop(list_);
    }

    template <class... Args>
    const std::vector<Callback<Args...>>& handlers() const {
        return static_cast<const HandlerList<Args...>*>(list_)->handlers;
    }

private:
    // The entry was replaced or dropped while its handlers ran.
    [[gnu::noinline]] static void Drop(HandlerListBase* list) { delete list; }

    HandlerListBase* list_;
};

}  // namespace Tallowpine::EventSystem::detail
