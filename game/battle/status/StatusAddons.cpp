/*
 * Lets other code compare statuses and listen for them coming and going, and holds the add-on that
 * lengthens a status on kills. The add-on finds the status on its own object in Awake and
 * subscribes to the kill message there; OnDestroy ends that subscription.
 */
#include "game/battle/status/StatusAddons.h"

#include <typeinfo>

#include "game/battle/status/StatusEngine.h"
#include "game/core/CombatEvents.h"
#include "game/core/StatusQueries.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"

namespace Framework::Character {

std::type_index StatusClassOf(const Status::BaseStatus& status) { return typeid(status); }

bool IsSameStatus(const StatusHandle& handle, const Status::BaseStatus* status) {
    // An absent handle gives null, so without the first test it would count as the same as a null
    // status.
    return status && handle.get() == status;
}

bool IsPresent(const StatusHandle& handle) { return handle.get() != nullptr; }

Tallowpine::EventSystem::Subscription ListenStatusAdded(StatusAddedCallback handler) {
    return Tallowpine::EventSystem::Subscription(Status::Events::AddStatus, std::move(handler));
}

Tallowpine::EventSystem::Subscription ListenStatusRemoved(StatusRemovedCallback handler) {
    return Tallowpine::EventSystem::Subscription(Status::Events::RemoveStatus, std::move(handler));
}

}  // namespace Framework::Character

namespace Framework::Status {

void IncreaseStatusDurationOnKill::Awake() {
    _status = gameObject().GetComponent<BaseStatus>();
    _killListener = Tallowpine::EventSystem::Subscription(
        Damage::Events::KilledBy, Damage::DamageResultCallback::Bind<&IncreaseStatusDurationOnKill::OnKilledBy>(*this));
}

void IncreaseStatusDurationOnKill::OnKilledBy(Actor* attacker, Actor*, Damage::DamageSource&, Damage::HitResult) {
    BaseStatus* status = _status.get();
    // Kills by anyone arrive here, so the source decides. A null attacker is turned away first, or
    // it would match a status whose source is null.
    if (!attacker || !status || !status->IsRunning() || status->Source() != attacker) return;
    status->AddDurationTimer(_amount);
}

void IncreaseStatusDurationOnKill::DeclareFields(Host::TypeBuilder<IncreaseStatusDurationOnKill>& t) {
    t.Field("_amount", &IncreaseStatusDurationOnKill::_amount);
}

}  // namespace Framework::Status

HOST_REGISTER_TYPE(Framework::Status::IncreaseStatusDurationOnKill, Host::Behaviour);
