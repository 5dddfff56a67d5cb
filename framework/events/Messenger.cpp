/*
 * Holds the parts of the bus that don't depend on handler argument types; the header's templates
 * call in here for signature checks, slot removal and errors. The checks throw before the table is
 * touched, so a rule break leaves it unchanged. Whatever erases slots here also moves the layout
 * counter, because broadcasts and keys keep raw slot pointers and trust them while that counter
 * stands still.
 */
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

std::string InconsistentSignature(std::string_view what, std::string_view eventType, const CallbackType& stored,
                                  const CallbackType& other) {
    std::string message = "Attempting to ";
    message += what;
    message += " listener with inconsistent signature for event type ";
    message += eventType;
    message += ". Current listeners have type ";
    message += stored.simpleName;
    message += what == "add" ? " and listener being added has type " : " and listener being removed has type ";
    message += other.simpleName;
    return message;
}

}  // namespace

void Messenger::OnListenerAdding(std::string_view eventType, const detail::HandlerListRef* entry,
                                 const CallbackType& adding) {
    // Callback types are compared by address, so a signature must have a single kType object. A
    // null entry means the name is unknown, an empty one that only the other table has handlers
    // for it; either accepts any type.
    if (entry == nullptr || !*entry || &(**entry).type() == &adding) return;
    throw ListenerException(InconsistentSignature("add", eventType, (**entry).type(), adding));
}

detail::HandlerListRef& Messenger::OnListenerRemoving(std::string_view eventType, detail::HandlerListRef* entry,
                                                      const CallbackType& removing) {
    // An emptied entry is deleted at once, so "no entry" covers an entry holding no handler too.
    if (entry == nullptr || !*entry)
        throw ListenerException("Attempting to remove listener for type " + Quoted(eventType) +
                                " but Messenger doesn't know about this event type.");
    if (&(**entry).type() != &removing)
        throw ListenerException(InconsistentSignature("remove", eventType, (**entry).type(), removing));
    return *entry;
}

void Messenger::OnListenerRemoved(std::string_view eventType) {
    Table& slots = table();
    const auto found = slots.find(eventType);
    // The other table may still hold handlers in this slot, so it goes only when both entries are
    // null. Erasing it destroys the entry the caller was working on, which must not be used
    // afterwards.
    if (found == slots.end() || found->second.entries[kOrdinary] || found->second.entries[kPermanent]) return;
    slots.erase(found);
    ++counters_.layout;
}

void Messenger::CreateBroadcastSignatureException(std::string_view eventType) {
    throw BroadcastException("Broadcasting message " + Quoted(eventType) +
                             " but listeners have a different signature than the broadcaster.");
}

void Messenger::Cleanup(bool includePermanent) {
    Table& slots = table();
    if (includePermanent) {
        slots.clear();
        ++counters_.generations[kPermanent];
    } else {
        for (auto it = slots.begin(); it != slots.end();) {
            it->second.entries[kOrdinary].reset();
            it = it->second.entries[kPermanent] ? std::next(it) : slots.erase(it);
        }
    }
    // Bumped in both branches, since clear() drops the ordinary entries too; otherwise an older
    // Subscription could take an equal handler added later for its own.
    ++counters_.generations[kOrdinary];
    ++counters_.layout;
}

void Messenger::PrintEventTable() {
    Host::Log::Info("\t\t\t=== MESSENGER PrintEventTable ===");
    for (const auto& [eventType, slot] : table()) {
        const auto& entry = slot.entries[kOrdinary];
        // Names with only permanent handlers have a null ordinary entry.
        if (!entry) continue;
        std::string line = "\t\t\t";
        line += eventType;
        line += "\t\t";
        line += (*entry).fullName();
        Host::Log::Info(line);
    }
    Host::Log::Info("\n");
}

}  // namespace Tallowpine::EventSystem
