#pragma once
// The hero's on-ground attack combo: plays its animations one after another while attack keeps
// being pressed, breaks off into a jump, a dash or a named move, runs at the hero's "AttackSpeed",
// and gives every enemy a weapon class reports charge, a hit effect and, by chance, bleeding,
// knockdown and knockback. Each weapon derives a class that turns "attack" events into hits.

#include <string>
#include <vector>

#include "framework/stat/StatModifier.h"
#include "framework/tags/Tagger.h"
#include "game/battle/actors/states/BaseSkillState.h"
#include "game/battle/combat/DamageDealer.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/events/MulticastEvent.h"

namespace Host {
class GameObject;
template <class T> class TypeBuilder;
namespace Skeleton {
struct EventData;
}
}  // namespace Host

namespace Framework::Character {

class BasicAttackState : public BaseCharacterState {
public:
    Damage::DamageDealer& DamageDealer() { return _damageDealer; }
    int CurrentAnimationIndex() const { return _currentAnimationIndex; }
    const std::string& CurrentAnimation() const { return _currentAnimation; }
    bool IsLastComboAnim() const { return _currentAnimationIndex >= static_cast<int>(_animations.size()) - 1; }
    Tallowpine::Tag::Tagger& Tagger() { return _tagger; }
    int FindNextComboIndex(int currentIndex) const;

    void InitializeStateMachine() override;
    void Enter() override;
    void Execute() override;
    void Exit() override;

    // Bound to Attack and HoldingAttack while the state is current: the combo goes on at the end
    // of the playing animation. A press left over from an earlier stay still counts.
    void OnClickAttack() { _canCombo = true; }
    void OnHoldingAttack() { _canCombo = true; }
    virtual void NextComboAttack();

    // Charge, the hit effect, bleeding by chance, and for non-elites the hurt and, by their own
    // independent chances, knockdown and knockback.
    void HitTarget(Actor& target);

    // Raised each time the combo advances, with the new index. A copy has no listeners.
    Host::RuntimeOnly<Host::MulticastEvent<int>> OnComboEvent;

    // The combo's animations in playing order (tests and tools set them in code).
    void SetAnimations(std::vector<std::string> animations) { _animations = std::move(animations); }
    const std::vector<std::string>& Animations() const { return _animations; }
    void SetChargePointGain(float points) { _chargePointGain = points; }
    void SetStatuses(Host::GameObject* hurt, Host::GameObject* bleeding, Host::GameObject* knockback,
                     Host::GameObject* knockdown);

    static void DeclareFields(Host::TypeBuilder<BasicAttackState>& builder);

protected:
    // The weapon classes' hooks: an "attack" event of the current combo animation, and what
    // follows the state's own handling of "move", "rung" and "voice".
    virtual void Attack(const Host::Skeleton::Event& e) { (void)e; }
    virtual void OnMove(const Host::Skeleton::Event& e) { (void)e; }
    virtual void OnCameraShake(const Host::Skeleton::Event& e) { (void)e; }
    virtual void OnVoice(const Host::Skeleton::Event& e) { (void)e; }
    void OnAnimationEvent(Host::Skeleton::TrackEntry& entry, const Host::Skeleton::Event& e) override;
    void OnDestroy() override;

    // Per-animation lists may run short of the combo: past their end the last entry serves (none
    // for an empty list). Logged once at set-up by WarnShortList.
    template <class T> static const T* PerAnimation(const std::vector<T>& list, int index) {
        if (list.empty()) return nullptr;
        return &list[std::min<std::size_t>(static_cast<std::size_t>(index), list.size() - 1)];
    }
    void WarnShortList(std::string_view listName, std::size_t size) const;
    // Shots of the shooting weapons hit as hard as the basic attack and report every enemy they
    // touch to HitTarget, whatever their own hit gave.
    void FireBasicShot(Host::GameObject& shotTemplate, const Host::Transform& muzzle);

    float _chargePointGain = 0.f;
    std::vector<std::string> _animations;
    int _shakePreset = 0;
    Host::Handle<Host::GameObject> _hurtStatus;
    Host::Handle<Host::GameObject> _bleedingStatus;
    Host::Handle<Host::GameObject> _knockbackStatus;
    Host::Handle<Host::GameObject> _knockdownStatus;
    Damage::DamageDealer _damageDealer;
    Tallowpine::Tag::Tagger _tagger;
    Tallowpine::Stat::OwnModifierPtr _atkSpeedMod;

private:
    Host::RuntimeOnly<const Host::Skeleton::EventData*> _attackEventData;
    Host::RuntimeOnly<const Host::Skeleton::EventData*> _moveEventData;
    Host::RuntimeOnly<const Host::Skeleton::EventData*> _shakeEventData;
    Host::RuntimeOnly<const Host::Skeleton::EventData*> _voiceEventData;
    Host::RuntimeOnly<std::string> _currentAnimation;
    Host::RuntimeOnly<int> _currentAnimationIndex;
    Host::RuntimeOnly<bool> _canCombo;
    Host::RuntimeOnly<int> _moveTweenId;
    Host::RuntimeOnly<bool> _dealerFollowsHero;
};

}  // namespace Framework::Character
