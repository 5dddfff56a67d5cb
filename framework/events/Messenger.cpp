#include "framework/events/Messenger.h"

#include "host/log/Log.h"

namespace Tallowpine::EventSystem {
namespace {

std::string Quoted(std::string_view eventType) {
    std::string text;
    text.reserve(eventType.size() + 2);
    text += '"';
    text += eventType;
    text += '"';
    return text;
}

// Generations of the ordinary [0] and permanent [1] tables.
std::uint64_t generations[2] = {0, 0};

}  // namespace

Messenger::Table& Messenger::TableFor(bool permanent) {
    // Made on first use, never replaced, only cleared.
    static Table eventTable;
    static Table permanentTable;
    return permanent ? permanentTable : eventTable;
}

std::uint64_t Messenger::Generation(bool permanent) { return generations[permanent ? 1 : 0]; }

void Messenger::OnListenerAdding(std::string_view eventType, const Entry* entry, const CallbackType& adding) {
    if (entry == nullptr || !entry->handlers || entry->type == &adding) return;
    std::string message = "Attempting to add listener with inconsistent signature for event type ";
    message += eventType;
    message += ". Current listeners have type ";
    message += entry->type->simpleName;
    message += " and listener being added has type ";
    message += adding.simpleName;
    throw ListenerException(message);
}

Messenger::Entry& Messenger::OnListenerRemoving(Table& table, std::string_view eventType,
                                                const CallbackType& removing) {
    const auto found = table.find(eventType);
    if (found == table.end())
        throw ListenerException("Attempting to remove listener for type " + Quoted(eventType) +
                                " but Messenger doesn't know about this event type.");
    Entry& entry = found->second;
    if (!entry.handlers)
        throw ListenerException("Attempting to remove listener with for event type " + Quoted(eventType) +
                                " but current listener is null.");
    if (entry.type != &removing) {
        std::string message = "Attempting to remove listener with inconsistent signature for event type ";
        message += eventType;
        message += ". Current listeners have type ";
        message += entry.type->simpleName;
        message += " and listener being removed has type ";
        message += removing.simpleName;
        throw ListenerException(message);
    }
    return entry;
}

void Messenger::OnListenerRemoved(Table& table, std::string_view eventType) {
    const auto found = table.find(eventType);
    if (found == table.end()) return;
    if (!found->second.handlers) table.erase(found);
}

void Messenger::CreateBroadcastSignatureException(std::string_view eventType) {
    throw BroadcastException("Broadcasting message " + Quoted(eventType) +
                             " but listeners have a different signature than the broadcaster.");
}

void Messenger::Cleanup(bool includePermanent) {
    TableFor(false).clear();
    ++generations[0];
    if (includePermanent) {
        TableFor(true).clear();
        ++generations[1];
    }
}

void Messenger::PrintEventTable() {
    Host::Log::Info("\t\t\t=== MESSENGER PrintEventTable ===");
    for (const auto& [eventType, entry] : TableFor(false)) {
        std::string line = "\t\t\t";
        line += eventType;
        line += "\t\t";
        if (entry.type != nullptr) line += entry.type->fullName();
        Host::Log::Info(line);
    }
    Host::Log::Info("\n");
}

}  // namespace Tallowpine::EventSystem
