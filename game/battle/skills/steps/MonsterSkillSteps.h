/*
 * Declares three SkillTask steps built alike: overrides for the life cycle, a private handler for
 * skeleton events, settings with defaults, and RuntimeOnly members for the state of play. Their
 * small accessors let other code read the progress of a use without changing it, while Dealer
 * hands out the step's damage dealer by reference. The skeleton and laser types are only forward
 * declared, since pointers, references and handles are all that is needed here.
 */
#pragma once
// Boss attacks written as steps of a multi-step monster skill, each striking on its attack
// animation's "attack" event: a laser that charges and tracks its target before every shot, a
// storm that marks the target's spot several times and then strikes each mark, and a fire wave
// that fires one bullet from each of its fire points.

#include <memory>
#include <string>
#include <vector>

#include "game/battle/combat/detection/AttackDetectors.h"
#include "game/battle/skills/SkillDamageDealer.h"
#include "game/battle/skills/SkillTask.h"
#include "host/core/RuntimeOnly.h"
#include "host/math/Vector.h"

namespace Host::Skeleton {
class TrackEntry;
struct Event;
struct EventData;
}  // namespace Host::Skeleton

namespace Framework {
class AimLaser;
}

namespace Framework::Skills {

// Needs a current target throughout: the step completes when it has none, both in Begin and in any
// later Run.
class LaserAimRange : public SkillTask {
public:
    LaserAimRange() = default;
    void StagehostAwake() override;
    void StagehostStart() override;
    void Begin() override;
    void Run() override;
    void End() override;
    void Interrupt() override;

    // Counts attack animations played to their end in this use, not bullets, so it is still 0
    // while the first shot is in the air and its animation goes on.
    int AttackCount() const { return _attackCount; }
    // True from Begin until the start animation ends, and again after each finished attack, the
    // last one included, so it does not tell whether the step is complete.
    bool Charging() const { return _start; }
    // Seconds of the current charge; it goes on rising past _aimDuration while the start animation
    // plays.
    float AimTimer() const { return _aimTimer; }
    Damage::DamageDealer& Dealer() { return OwnDealer(); }
    static void DeclareFields(Host::TypeBuilder<LaserAimRange>& t);

protected:
    void OnDestroy() override;

private:
    Damage::DamageDealer& OwnDealer();
    void OnAnimationEvent(Host::Skeleton::TrackEntry& entry, const Host::Skeleton::Event& e);
    void RestartAttack();
    void HideLaser();
    void Fire();

    Host::Handle<Host::GameObject> _bulletTemplate;
    int _cameraShakePreset = -1;
    int _attackNumber = 1;
    std::string _startAnimation = "attack-start";
    std::string _attackAnimation = "attack";
    // Units per second along the ground line, applied only during the first _aimDuration seconds
    // of a charge.
    float _aimSpeed = 5.f;
    float _aimDuration = 1.f;
    Host::Handle<Host::Transform> _firePoint;
    Host::Handle<Host::Transform> _chargeEffect;
    std::string _fireSound;
    Host::Handle<AimLaser> _laser;
    Host::Handle<SkillDamageDealer> _damageDealer;

    Host::RuntimeOnly<const Host::Skeleton::EventData*> _attackEventData;
    Host::RuntimeOnly<bool> _start;
    Host::RuntimeOnly<bool> _doneAttack;
    Host::RuntimeOnly<int> _attackCount;
    Host::RuntimeOnly<float> _aimTimer;
    Host::RuntimeOnly<bool> _listening;
    Host::RuntimeOnly<bool> _dealerFollowsCaster;
};

// Places its marks during one start animation, then plays the attack animation once per mark. With
// no target Run stands still, but an attack event can still strike.
class StormCall : public SkillTask {
public:
    StormCall() = default;
    void StagehostStart() override;
    void Begin() override;
    void Run() override;
    void End() override;
    void Interrupt() override;

    int AttackCount() const { return _attackCount; }
    // Also the index of the next mark to place; entries without a transform are counted too.
    int MarksPlaced() const { return _currentMarkIndex; }
    int StrikesMade() const { return _strikesMade; }
    Damage::DamageDealer& Dealer() { return OwnDealer(); }
    static void DeclareFields(Host::TypeBuilder<StormCall>& t);

protected:
    void OnDestroy() override;

private:
    Damage::DamageDealer& OwnDealer();
    void OnAnimationEvent(Host::Skeleton::TrackEntry& entry, const Host::Skeleton::Event& e);
    void Strike(int index);

    float _timeScale = 1.f;
    Host::Handle<Host::GameObject> _staffEffect;
    Host::Handle<Host::GameObject> _strikeEffect;
    // The length of this list sets the number of marks, of attack animations and of warmed strike
    // effects. Marks are struck in list order.
    std::vector<Host::Handle<Host::Transform>> _aimMarks;
    int _cameraShakePreset = -1;
    std::string _startAnim = "attack-start";
    std::string _attackAnim = "attack";
    // Seconds between marks; the first mark waits this long as well.
    float _markTargetPeriod = 0.3f;
    Host::Handle<Host::Transform> _firePoint;
    std::string _fireSound;
    // x is the full width, centered on the mark, and y the height above the ground line.
    Host::Vector2 _damageAreaSize{1.f, 1.f};
    Host::Handle<SkillDamageDealer> _damageDealer;

    Host::RuntimeOnly<std::unique_ptr<AttackOverlapArea>> _attackOverlapArea;
    Host::RuntimeOnly<const Host::Skeleton::EventData*> _attackEventData;
    Host::RuntimeOnly<bool> _start;
    // Cleared once the last mark is placed, which stops the timer for the rest of the start
    // animation.
    Host::RuntimeOnly<bool> _createMark;
    Host::RuntimeOnly<float> _markTargetTimer;
    Host::RuntimeOnly<int> _currentMarkIndex;
    Host::RuntimeOnly<int> _attackCount;
    // Marks struck so far in this use (an interruption strikes the rest).
    Host::RuntimeOnly<int> _strikesMade;
    Host::RuntimeOnly<bool> _listening;
    Host::RuntimeOnly<bool> _dealerFollowsCaster;
};

}  // namespace Framework::Skills

namespace Framework::Skill {

// Plays a single animation and completes when it ends. The same animation can carry two events,
// one for the shake and one for the wave.
class DoubleFireWave : public Skills::SkillTask {
public:
    DoubleFireWave() = default;
    void StagehostAwake() override;
    void StagehostStart() override;
    void Begin() override;
    void Run() override;
    void End() override;

    Damage::DamageDealer& Dealer() { return OwnDealer(); }
    static void DeclareFields(Host::TypeBuilder<DoubleFireWave>& t);

protected:
    void OnDestroy() override;

private:
    Damage::DamageDealer& OwnDealer();
    void OnAnimationEvent(Host::Skeleton::TrackEntry& entry, const Host::Skeleton::Event& e);
    void Listen(bool on);
    void FireWave();

    Host::Handle<Host::GameObject> _bulletTemplate;
    std::string _animation = "attack";
    int _cameraShakePreset = -1;
    Host::Handle<Skills::SkillDamageDealer> _damageDealer;
    // Both position and rotation of each point are given to its bullet; empty entries are skipped.
    std::vector<Host::Handle<Host::Transform>> _firePoints;

    Host::RuntimeOnly<const Host::Skeleton::EventData*> _attackEventData;
    Host::RuntimeOnly<const Host::Skeleton::EventData*> _rungEventData;
    Host::RuntimeOnly<bool> _waitFireWave;
    Host::RuntimeOnly<bool> _listening;
    Host::RuntimeOnly<bool> _dealerFollowsCaster;
};

}  // namespace Framework::Skill
