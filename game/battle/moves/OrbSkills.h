#pragma once
// The one-attack skills of summoned creatures: cast once on arrival, they play the creature's
// attack animation, hit every enemy in a circle at its "attack" moment and then send the creature
// to its death. The ultimate's creature circles its own centre; the trident circles `_center`.

#include <memory>
#include <string>

#include "game/battle/combat/DamageDealer.h"
#include "game/battle/combat/detection/AttackDetectors.h"
#include "game/battle/skills/BaseSkill.h"
#include "host/camera/CameraExtensions.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"

namespace Host::Skeleton {
class TrackEntry;
struct Event;
struct EventData;
}  // namespace Host::Skeleton

namespace Framework::Skills {

class OneAttackSkill : public BaseSkill {
public:
    static constexpr int kTargets = 20;
    Damage::DamageDealer& DamageDealer() { return _damageDealer; }

    void StagehostAwake() override;
    static void DeclareFields(Host::TypeBuilder<OneAttackSkill>& t);

protected:
    void OnCasting() override;
    void OnExecuting() override;
    void OnExit() override;
    void OnDestroy() override;
    // Where the blast is centred.
    virtual Host::Vector3 BlastCentre() const = 0;
    virtual void OnOtherEvent(const Host::Skeleton::Event&) {}
    bool Own(const Host::Skeleton::Event& e, const Host::Skeleton::EventData* definition) const;

    Host::Handle<Host::GameObject> _hitEffect;
    std::string _screamSound;
    std::string _roarSound;
    std::string _animation;
    float _radius = 2.f;
    Host::CameraKit::ShakePreset _shakePreset;
    Damage::DamageDealer _damageDealer;

private:
    void OnAnimationEvent(Host::Skeleton::TrackEntry& entry, const Host::Skeleton::Event& e);
    Host::RuntimeOnly<std::unique_ptr<AttackOverlapCircle>> _areaDamage;
    Host::RuntimeOnly<const Host::Skeleton::EventData*> _shakeEventData;
    Host::RuntimeOnly<const Host::Skeleton::EventData*> _attackEventData;
    Host::RuntimeOnly<Host::Handle<Character::Actor>> _dealerFollows;
    Host::RuntimeOnly<Host::Handle<Character::Actor>> _listened;
};

// The creature of the summoning ultimate: a hammer sound on "sound", the blast round its centre.
class OrbSummonSkill : public OneAttackSkill {
public:
    void StagehostAwake() override;
    static void DeclareFields(Host::TypeBuilder<OrbSummonSkill>& t);

protected:
    Host::Vector3 BlastCentre() const override;
    void OnOtherEvent(const Host::Skeleton::Event& e) override;

    std::string _hammerSound;
    Host::RuntimeOnly<const Host::Skeleton::EventData*> _soundEventData;
};

// The blizzard's trident: the blast round `_center`.
class OrbTridentSkill : public OneAttackSkill {
public:
    static void DeclareFields(Host::TypeBuilder<OrbTridentSkill>& t);

protected:
    Host::Vector3 BlastCentre() const override;

    Host::Handle<Host::Transform> _center;
};

}  // namespace Framework::Skills
