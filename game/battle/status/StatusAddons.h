#pragma once
// Add-ons that sit on a status's own object: kills by the status's source extend it.

#include "framework/events/Subscription.h"
#include "game/battle/status/BaseStatus.h"
#include "game/core/HitRecords.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/core/TypeLookup.h"

namespace Framework::Status {

// Each kill its status's source makes while the status runs adds time to it.
class IncreaseStatusDurationOnKill : public Host::Behaviour {
public:
    void OnKilledBy(Actor* attacker, Actor* defender, Damage::DamageSource& source, Damage::HitResult result);
    static void DeclareFields(Host::TypeBuilder<IncreaseStatusDurationOnKill>& t);

protected:
    void Awake() override;
    void OnDestroy() override { _killListener.Reset(); }

private:
    float _amount = 0.f;
    Host::RuntimeOnly<Host::Handle<BaseStatus>> _status;
    Host::RuntimeOnly<Tallowpine::EventSystem::Subscription> _killListener;
};

}  // namespace Framework::Status
