#pragma once
// `Messenger`: the process-wide event bus. Handlers are registered under short event names in the
// ordinary table (scene-lifetime, dropped by every scene exit) or the permanent one (dropped only
// by a game reset); a broadcast calls them synchronously, ordinary ones first. Main thread only.
// A hot sender may hold an `EventKey` instead of the name: it remembers the name's slot, so its
// broadcasts skip hashing and comparing the name while the table keeps the same slots.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/events/Callback.h"
#include "framework/events/HandlerList.h"

namespace Tallowpine::EventSystem {

class Subscription;
class EventKey;

namespace detail {
// The counters a broadcast reads, apart from the table: constant-initialized, so reading them
// needs no check that the table was made.
struct BusCounters {
    // Bumped whenever a slot is made or erased: a broadcast's slot pointer is stale only after an
    // erasure, a key's remembered absence only after a slot was made.
    std::uint64_t layout = 0;
    // Bumped by every clean-up of that table, so a Subscription can tell its entry went away.
    std::uint64_t generations[2] = {0, 0};
};
}  // namespace detail

class Messenger {
public:
    // Raised by AddListener and RemoveListener.
    class ListenerException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
    // Raised by Broadcast.
    class BroadcastException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    Messenger() = delete;

    // Appends the handler to the event's list. Every handler of one event in one table has the
    // same callback type, else ListenerException (and nothing changes).
    template <class... Args>
    static void AddListener(std::string_view eventType, const Callback<Args...>& handler, bool permanent = false);

    // Removes the occurrence of the handler (same target, same function) added last; a handler
    // that isn't there changes nothing. ListenerException when the table doesn't know the event or
    // stores another callback type. Scene objects tearing down after a scene exit want the
    // tolerant Subscription instead.
    template <class... Args>
    static void RemoveListener(std::string_view eventType, const Callback<Args...>& handler, bool permanent = false);

    // Calls the ordinary handlers of the event, then the permanent ones, in the order they were
    // added. Reaches only Callback<Args...> of exactly these Args, else BroadcastException. The
    // Args are deduced decayed (`Broadcast("addgold", 5)` is a Callback<int> broadcast); name them
    // for other types: `Broadcast<Actor*>("acdie", player)`, `Broadcast<const Loot&>(...)`.
    // A handler's failure ends the broadcast and reaches the caller.
    template <class... Args>
    static void Broadcast(std::string_view eventType, Args... args);
    // The same broadcast, to the key's event.
    template <class... Args>
    static void Broadcast(const EventKey& event, Args... args);

    // Empties the ordinary table and, when asked, the permanent one.
    static void Cleanup(bool includePermanent = false);

    // Writes the ordinary table to the log, for diagnosis.
    static void PrintEventTable();

    // Both tables empty again, as at start; for tests.
    static void Reset() { Cleanup(true); }

private:
    friend class Subscription;
    friend class EventKey;

    static constexpr int kOrdinary = 0;
    static constexpr int kPermanent = 1;

    // One slot per event name holds the name's entry in each table, so a broadcast hashes the name
    // once. A slot lives while either entry does; an empty entry is a null list.
    struct Slot {
        detail::HandlerListRef entries[2];
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view>{}(name); }
    };
    using Table = std::unordered_map<std::string, Slot, NameHash, std::equal_to<>>;
    template <class... Args>
    using List = std::vector<Callback<Args...>>;

    // Made on first use, never replaced, only cleared.
    static Table& table() {
        static Table slots;
        return slots;
    }
    static inline constinit detail::BusCounters counters_{};
    static std::uint64_t Generation(bool permanent) {
        return counters_.generations[permanent ? kPermanent : kOrdinary];
    }

    static void OnListenerAdding(std::string_view eventType, const detail::HandlerListRef* entry,
                                 const CallbackType& adding);
    // Returns the entry to remove from; throws on the rule breaks.
    static detail::HandlerListRef& OnListenerRemoving(std::string_view eventType, detail::HandlerListRef* entry,
                                                      const CallbackType& removing);
    // Deletes the slot once neither table holds a handler under its name.
    static void OnListenerRemoved(std::string_view eventType);
    [[noreturn]] static void CreateBroadcastSignatureException(std::string_view eventType);

    // A broadcast's event by name; an EventKey is the other kind. Either names the event for the
    // signature error and finds its slot again once the ordinary handlers moved the table's layout.
    struct NamedEvent {
        std::string_view name;
        const Slot* Locate() const { return FindSlot(name); }
        std::string_view Name() const { return name; }
    };

    // Always inlined into the broadcast: a call per list walk was a third of a one-handler
    // broadcast's cost.
    template <class... Args, class Event>
    [[gnu::always_inline]] static inline void InvokeCallback(const detail::HandlerListRef& entry,
                                                             const Event& event,
                                                             Host::CallbackArg<Args>... args);

    // Both tables' entries of the event from `slot` on (the slot looked up under that event).
    template <class... Args, class Event>
    static void BroadcastFrom(const Slot* slot, const Event& event, Host::CallbackArg<Args>... args);

    static const Slot* FindSlot(std::string_view eventType) {
        auto& slots = table();
        const auto found = slots.find(eventType);
        return found == slots.end() ? nullptr : &found->second;
    }

    static detail::HandlerListRef* FindEntry(std::string_view eventType, bool permanent) {
        auto& slots = table();
        const auto found = slots.find(eventType);
        return found == slots.end() ? nullptr : &found->second.entries[permanent ? kPermanent : kOrdinary];
    }

    // Removal that skips what isn't there (event gone or of another type); for Subscription.
    template <class... Args>
    static void RemoveIfPresent(std::string_view eventType, const Callback<Args...>& handler, bool permanent);
    template <class... Args>
    static void RemoveLastOccurrence(std::string_view eventType, detail::HandlerListRef& entry,
                                     const Callback<Args...>& handler);
};

template <class... Args>
void Messenger::AddListener(std::string_view eventType, const Callback<Args...>& handler, bool permanent) {
    detail::HandlerListRef* entry = FindEntry(eventType, permanent);
    OnListenerAdding(eventType, entry, Callback<Args...>::kType);

    // Build the replacement first: a failure here leaves the table as it was.
    List<Args...> handlers;
    if (entry != nullptr && *entry) {
        const auto& current = entry->handlers<Args...>();
        handlers.reserve(current.size() + 1);
        handlers.assign(current.begin(), current.end());
    }
    handlers.push_back(handler);
    auto replacement = detail::HandlerListRef::Make(std::move(handlers));
    if (entry == nullptr) {
        entry = &table()[std::string(eventType)].entries[permanent ? kPermanent : kOrdinary];
        ++counters_.layout;
    }
    *entry = std::move(replacement);
}

template <class... Args>
void Messenger::RemoveListener(std::string_view eventType, const Callback<Args...>& handler, bool permanent) {
    auto& entry = OnListenerRemoving(eventType, FindEntry(eventType, permanent), Callback<Args...>::kType);
    RemoveLastOccurrence(eventType, entry, handler);
}

template <class... Args>
void Messenger::RemoveIfPresent(std::string_view eventType, const Callback<Args...>& handler, bool permanent) {
    detail::HandlerListRef* entry = FindEntry(eventType, permanent);
    if (entry == nullptr || !*entry || &(**entry).type() != &Callback<Args...>::kType) return;
    RemoveLastOccurrence(eventType, *entry, handler);
}

template <class... Args>
void Messenger::RemoveLastOccurrence(std::string_view eventType, detail::HandlerListRef& entry,
                                     const Callback<Args...>& handler) {
    const auto& current = entry.handlers<Args...>();
    std::size_t index = current.size();
    while (index > 0 && !(current[index - 1] == handler)) --index;
    if (index == 0) return;

    if (current.size() == 1) {
        entry.reset();  // a broadcast in progress still holds the old list
        OnListenerRemoved(eventType);
        return;
    }
    List<Args...> handlers;
    handlers.reserve(current.size() - 1);
    handlers.insert(handlers.end(), current.begin(), current.begin() + static_cast<std::ptrdiff_t>(index - 1));
    handlers.insert(handlers.end(), current.begin() + static_cast<std::ptrdiff_t>(index), current.end());
    entry = detail::HandlerListRef::Make(std::move(handlers));
}

// An event name held by a sender that broadcasts it often. Copies share nothing; a key is for the
// main thread, like the bus.
class EventKey {
public:
    explicit EventKey(std::string name) : name_(std::move(name)) {}
    EventKey(const EventKey& other) : name_(other.name_) {}
    EventKey& operator=(const EventKey& other) {
        name_ = other.name_;
        slot_ = nullptr;
        layout_ = ~std::uint64_t{0};
        return *this;
    }

    const std::string& name() const { return name_; }

private:
    friend class Messenger;
    // The name's slot (null: none) as of the table's layout `layout_`; looked up again once the
    // layout moved.
    const Messenger::Slot* Resolve() const {
        if (Messenger::counters_.layout != layout_) [[unlikely]]
            Refresh();
        return slot_;
    }
    [[gnu::noinline]] void Refresh() const {
        slot_ = Messenger::FindSlot(name_);
        layout_ = Messenger::counters_.layout;
    }
    const Messenger::Slot* Locate() const { return Resolve(); }
    std::string_view Name() const { return name_; }

    std::string name_;
    mutable const Messenger::Slot* slot_ = nullptr;
    mutable std::uint64_t layout_ = ~std::uint64_t{0};
};

template <class... Args>
void Messenger::Broadcast(std::string_view eventType, Args... args) {
    if (const Slot* slot = FindSlot(eventType)) BroadcastFrom<Args...>(slot, NamedEvent{eventType}, args...);
}

template <class... Args>
void Messenger::Broadcast(const EventKey& event, Args... args) {
    if (const Slot* slot = event.Resolve()) BroadcastFrom<Args...>(slot, event, args...);
}

template <class... Args, class Event>
void Messenger::BroadcastFrom(const Slot* slot, const Event& event, Host::CallbackArg<Args>... args) {
    const std::uint64_t layout = counters_.layout;
    // Empty entries are skipped here, so the walk below is entered only for handlers.
    if (const auto& ordinary = slot->entries[kOrdinary]) InvokeCallback<Args...>(ordinary, event, args...);

    // The permanent entry is read only now, so an ordinary handler's changes to it count already.
    // The event is touched again only when the layout moved: a handler may have dropped the
    // sender that holds its key.
    if (counters_.layout != layout) [[unlikely]] {
        slot = event.Locate();
        if (slot == nullptr) return;
    }
    if (const auto& permanent = slot->entries[kPermanent]) InvokeCallback<Args...>(permanent, event, args...);
}

template <class... Args, class Event>
inline void Messenger::InvokeCallback(const detail::HandlerListRef& entry, const Event& event,
                                      Host::CallbackArg<Args>... args) {
    if (&(*entry).type() != &Callback<Args...>::kType) [[unlikely]]
        CreateBroadcastSignatureException(event.Name());
    // Hold the list as looked up: handlers may replace or drop the entry while we walk it.
    const detail::HandlerListHold held(entry);
    for (const auto& handler : held.handlers<Args...>()) handler(args...);
}

}  // namespace Tallowpine::EventSystem
