#include "game/battle/combat/HealRelay.h"

#include <unordered_map>

#include "framework/events/Messenger.h"
#include "game/core/CombatEvents.h"
#include "host/core/Handle.h"
#include "host/core/Service.h"

namespace Framework::Character::HealRelay {
namespace {

struct State {
    std::unordered_map<int, Host::Handle<IHealth>> healths;
    bool listening = false;
};
State& state() {
    static State s;
    return s;
}

void OnHealthChange(int objectInstanceId, float amount) {
    if (IHealth* health = Find(objectInstanceId)) health->Healing(amount);
}

// Permanent: a scene exit must not drop the one way heals reach a health. Added on first use,
// since the bus is emptied by every game reset.
void EnsureListening() {
    auto& s = state();
    if (s.listening) return;
    Tallowpine::EventSystem::Messenger::AddListener(
        Damage::Events::HealthChange, Damage::HealthChangeCallback::Bind<&OnHealthChange>(), true);
    s.listening = true;
}

Host::ServiceSpec HealRelayService() {
    // After the event bus's reset (30), which dropped the listener.
    return {.name = "heal-relay", .order = Host::ServiceOrder::Framework + 5, .reset = [] {
                auto& s = state();
                s.healths.clear();
                s.listening = false;
            }};
}
HOST_INSTALL_SERVICE(HealRelayService);

}  // namespace

void Register(int objectInstanceId, IHealth& health) {
    EnsureListening();
    auto& healths = state().healths;
    auto found = healths.find(objectInstanceId);
    if (found != healths.end() && found->second.get() != nullptr) return;
    healths[objectInstanceId] = Host::Handle<IHealth>(&health);
}

void Unregister(int objectInstanceId, const IHealth& health) {
    auto& healths = state().healths;
    auto found = healths.find(objectInstanceId);
    if (found == healths.end()) return;
    IHealth* current = found->second.get();
    if (current == nullptr || current == &health) healths.erase(found);
}

IHealth* Find(int objectInstanceId) {
    auto& healths = state().healths;
    auto found = healths.find(objectInstanceId);
    return found == healths.end() ? nullptr : found->second.get();
}

}  // namespace Framework::Character::HealRelay
