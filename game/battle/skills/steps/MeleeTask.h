/*
 * Declares a skill step that hooks into the SkillTask life cycle through its overrides and takes
 * skeleton events through a private handler. Members with plain types hold the settings, with
 * defaults given in place, while those wrapped in RuntimeOnly hold what the step works out during
 * play. Both events and the damage dealer are handed out by reference, so callers work on the
 * step's own objects.
 */
#pragma once
// A melee blow or a combo of melee animations: each "attack" event sweeps a circle in front of
// the caster; "chuyen" moves the combo on while the player holds attack (or the AI goes on).

#include <string>
#include <vector>

#include "game/battle/skills/SkillTask.h"
#include "game/battle/skills/SkillDamageDealer.h"
#include "host/core/RuntimeOnly.h"
#include "host/core/AuthoredEvent.h"
#include "host/physics/Physics2D.h"

namespace Host::Skeleton {
// Forward declarations are enough here because the header names these types only through pointers
// and references; code that looks inside an event has to include the skeleton headers itself.
class TrackEntry;
struct Event;
struct EventData;
}  // namespace Host::Skeleton

namespace Framework::Skills {

class MeleeTask : public SkillTask {
public:
    MeleeTask() = default;

    void StagehostAwake() override;
    void StagehostStart() override;
    void Begin() override;
    void End() override;
    void Run() override;
    void Interrupt() override;

    Host::AuthoredEvent<>& OnAttack() { return _onAttack; }
    Host::AuthoredEvent<>& OnHit() { return _onHit; }
    // The reference points into runtime state, so the text a caller sees changes when the step
    // moves to another animation; copy it to keep a name.
    const std::string& CurrentAnimation() const { return _currentAnimation.value(); }
    Damage::DamageDealer& Dealer() { return StepDealerRef(); }

    static void DeclareFields(Host::TypeBuilder<MeleeTask>& t);

protected:
    void OnDestroy() override;

private:
    Damage::DamageDealer& StepDealerRef();
    void OnAnimationEvent(Host::Skeleton::TrackEntry& entry, const Host::Skeleton::Event& e);
    void Sweep();
    void NextCombo();
    void RestoreSpeed();

    Host::Handle<Host::GameObject> _hitEffect;
    std::vector<std::string> _animations;
    float _hitRange = 1.f;
    float _hitRadius = 0.3f;
    std::string _eventName = "attack";
    Host::Handle<SkillDamageDealer> _damageDealer;
    int _targetNumber = 1;
    bool _syncTimeScale = false;
    int _shakePreset = -1;
    bool _facingTarget = true;

    Host::AuthoredEvent<> _onAttack;
    Host::AuthoredEvent<> _onHit;
    Host::RuntimeOnly<std::vector<Host::Physics::RaycastHit2D>> _hits;
    Host::RuntimeOnly<const Host::Skeleton::EventData*> _attackEventData;
    Host::RuntimeOnly<const Host::Skeleton::EventData*> _moveEventData;
    Host::RuntimeOnly<const Host::Skeleton::EventData*> _comboEventData;
    Host::RuntimeOnly<const Host::Skeleton::EventData*> _shakeEventData;
    Host::RuntimeOnly<bool> _listening;
    Host::RuntimeOnly<std::string> _currentAnimation;
    Host::RuntimeOnly<int> _currentAnimationIndex;
    Host::RuntimeOnly<bool> _canCombo;
    Host::RuntimeOnly<bool> _canCheckingCombo;
    Host::RuntimeOnly<bool> _endCombo;
    Host::RuntimeOnly<bool> _lastSweepFound;
    Host::RuntimeOnly<bool> _dealerSet;
};

}  // namespace Framework::Skills
