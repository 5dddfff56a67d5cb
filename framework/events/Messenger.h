#pragma once
// `Messenger`: the process-wide event bus. Handlers are registered under short event names in the
// ordinary table (scene-lifetime, dropped by every scene exit) or the permanent one (dropped only
// by a game reset); a broadcast calls them synchronously, ordinary ones first. Main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/events/Callback.h"

namespace Tallowpine::EventSystem {

class Subscription;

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

    // Empties the ordinary table and, when asked, the permanent one.
    static void Cleanup(bool includePermanent = false);

    // Writes the ordinary table to the log, for diagnosis.
    static void PrintEventTable();

    // Both tables empty again, as at start; for tests.
    static void Reset() { Cleanup(true); }

private:
    friend class Subscription;

    struct Entry {
        const CallbackType* type = nullptr;
        std::shared_ptr<const void> handlers;  // a const std::vector<Callback<...>> of `type`
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view>{}(name); }
    };
    using Table = std::unordered_map<std::string, Entry, NameHash, std::equal_to<>>;

    template <class... Args>
    using List = std::vector<Callback<Args...>>;

    static Table& TableFor(bool permanent);
    // Bumped by every clean-up of that table, so a Subscription can tell that its entry went away.
    static std::uint64_t Generation(bool permanent);

    static void OnListenerAdding(std::string_view eventType, const Entry* entry, const CallbackType& adding);
    // Returns the entry to remove from; throws on the rule breaks.
    static Entry& OnListenerRemoving(Table& table, std::string_view eventType, const CallbackType& removing);
    // Deletes the entry once it holds no handler.
    static void OnListenerRemoved(Table& table, std::string_view eventType);
    [[noreturn]] static void CreateBroadcastSignatureException(std::string_view eventType);

    template <class... Args>
    static void InvokeCallback(const Table& table, std::string_view eventType, Detail::Pass<Args>... args);

    // Removal that skips what isn't there (event gone or of another type); for Subscription.
    template <class... Args>
    static void RemoveIfPresent(std::string_view eventType, const Callback<Args...>& handler, bool permanent);
    template <class... Args>
    static void RemoveLastOccurrence(Table& table, std::string_view eventType, Entry& entry,
                                     const Callback<Args...>& handler);
};

template <class... Args>
void Messenger::AddListener(std::string_view eventType, const Callback<Args...>& handler, bool permanent) {
    Table& table = TableFor(permanent);
    const auto found = table.find(eventType);
    const Entry* entry = found == table.end() ? nullptr : &found->second;
    OnListenerAdding(eventType, entry, Callback<Args...>::kType);

    // Build the replacement first: a failure here leaves the table as it was.
    auto handlers = std::make_shared<List<Args...>>();
    if (entry != nullptr && entry->handlers) {
        const auto& current = *static_cast<const List<Args...>*>(entry->handlers.get());
        handlers->reserve(current.size() + 1);
        handlers->assign(current.begin(), current.end());
    }
    handlers->push_back(handler);
    Entry replacement{&Callback<Args...>::kType, std::move(handlers)};
    if (found == table.end())
        table.emplace(std::string(eventType), std::move(replacement));
    else
        found->second = std::move(replacement);
}

template <class... Args>
void Messenger::RemoveListener(std::string_view eventType, const Callback<Args...>& handler, bool permanent) {
    Table& table = TableFor(permanent);
    Entry& entry = OnListenerRemoving(table, eventType, Callback<Args...>::kType);
    RemoveLastOccurrence(table, eventType, entry, handler);
}

template <class... Args>
void Messenger::RemoveIfPresent(std::string_view eventType, const Callback<Args...>& handler, bool permanent) {
    Table& table = TableFor(permanent);
    const auto found = table.find(eventType);
    if (found == table.end() || !found->second.handlers || found->second.type != &Callback<Args...>::kType) return;
    RemoveLastOccurrence(table, eventType, found->second, handler);
}

template <class... Args>
void Messenger::RemoveLastOccurrence(Table& table, std::string_view eventType, Entry& entry,
                                     const Callback<Args...>& handler) {
    const auto& current = *static_cast<const List<Args...>*>(entry.handlers.get());
    std::size_t index = current.size();
    while (index > 0 && !(current[index - 1] == handler)) --index;
    if (index == 0) return;

    if (current.size() == 1) {
        entry.handlers.reset();  // a broadcast in progress still holds the old list
        OnListenerRemoved(table, eventType);
        return;
    }
    auto handlers = std::make_shared<List<Args...>>();
    handlers->reserve(current.size() - 1);
    handlers->insert(handlers->end(), current.begin(), current.begin() + static_cast<std::ptrdiff_t>(index - 1));
    handlers->insert(handlers->end(), current.begin() + static_cast<std::ptrdiff_t>(index), current.end());
    entry.handlers = std::move(handlers);
}

template <class... Args>
void Messenger::Broadcast(std::string_view eventType, Args... args) {
    InvokeCallback<Args...>(TableFor(false), eventType, args...);
    // Looked up only now: an ordinary handler's changes to the permanent table count already.
    InvokeCallback<Args...>(TableFor(true), eventType, args...);
}

template <class... Args>
void Messenger::InvokeCallback(const Table& table, std::string_view eventType, Detail::Pass<Args>... args) {
    const auto found = table.find(eventType);
    if (found == table.end()) return;
    if (found->second.type != &Callback<Args...>::kType || !found->second.handlers)
        CreateBroadcastSignatureException(eventType);
    // Hold the list as looked up: handlers may replace or erase the entry while we walk it.
    const std::shared_ptr<const void> held = found->second.handlers;
    for (const auto& handler : *static_cast<const List<Args...>*>(held.get())) handler(args...);
}

}  // namespace Tallowpine::EventSystem
