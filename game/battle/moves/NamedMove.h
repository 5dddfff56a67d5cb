#pragma once
// The frame every named move of the hero is built in: its damage dealer stamped with its skill id,
// the upgrade value on that dealer, the "move", "rung" and "attack" definitions looked up once, the
// event filter, and the one-shot step that sheathes the weapon when the animation has played.
// `Base` is SharedSkillState or FighterSkillState; the moves override only the hooks they use.

#include <memory>
#include <string>

#include "framework/stat/StatModifier.h"
#include "game/battle/actors/states/BaseSkillState.h"
#include "game/battle/combat/DamageDealer.h"
#include "game/battle/combat/detection/AttackDetectors.h"
#include "game/battle/moves/MoveMechanics.h"
#include "host/camera/CameraExtensions.h"
#include "host/core/RuntimeOnly.h"

namespace Host {
template <class T> class TypeBuilder;
namespace Skeleton {
struct EventData;
}
}  // namespace Host

namespace Framework::Character {

template <class Base>
class NamedMove : public Base {
public:
    void InitializeStateMachine() override;
    void Execute() override;
    // PercentAdd v/100 - 1 on the move's own damage.
    void SetUpgradeValue(float value) override;

    Damage::DamageDealer& DamageDealer() { return _damageDealer; }
    const std::string& Animation() const { return _animation; }

    // The names a move's template gives the shared fields; a null name leaves the field out.
    struct FieldNames {
        const char* animation = "_animation";
        const char* scream = "_screamSound";
        const char* attack = "_attackSound";
        const char* shake = "_shakePreset";
        const char* dealer = "_damageDealer";
    };
    // The shared template fields ("_animation", "_shakePreset", the sounds and the dealer),
    // declared by each move's DeclareFields (NamedMoveFields.h).
    template <class T> static void DeclareMoveFields(Host::TypeBuilder<T>& t, FieldNames names);
    template <class T> static void DeclareMoveFields(Host::TypeBuilder<T>& t);

protected:
    using EventDefinition = const Host::Skeleton::EventData*;

    // The hero's skeleton raised `definition` while this move's animation plays.
    bool Own(const Host::Skeleton::Event& e, EventDefinition definition) const;
    // The move's animation has played through: most moves sheathe the weapon.
    virtual void Finish() { this->ToSheathWeaponState(); }
    // The forward motion of a "move" event; its tween is not kept unless a move keeps it.
    virtual void OnMove(const Host::Skeleton::Event& e) { this->AnimateMovement(e); }
    virtual void OnCameraShake(const Host::Skeleton::Event&) { ShakeWithPreset(); }
    virtual void OnAttack(const Host::Skeleton::Event&) {}
    // Any event of the skeleton, after the three above were checked; for a move's own extras.
    virtual void OnOtherEvent(const Host::Skeleton::Event&) {}
    // Most moves hear the hero's skeleton for its whole life and filter by their animation; a
    // move that hears it only while it runs subscribes in Enter and leaves in Exit itself.
    virtual bool HearsEventsForLife() const { return true; }
    void OnAnimationEvent(Host::Skeleton::TrackEntry& entry, const Host::Skeleton::Event& e) override;
    void OnDestroy() override;

    void ShakeWithPreset() const;
    // The motion that Exit cancels: a later "move" overwrites the id of an earlier one.
    void KeepMoveTween(const Host::Skeleton::Event& e) { _moveTweenId = this->AnimateMovement(e); }
    void CancelMoveTween();
    static Host::Vector3 CentreOf(const Actor& actor);
    // The counted "CrowdControl" immunity a move holds on top of the base's, one entry a call.
    void HoldCrowdControlImmunity(bool immune);
    // The hero's centre moved `forward` along its facing and `up` upward.
    Host::Vector3 CentreAhead(float forward, float up = 0.f) const;
    // A hit query of the move's dealer for at most kMoveTargets, whose hits give the hit reaction
    // with `chargePoints` at the hit point.
    // One strike through `strike()`; when `carries`, `effect` rides on the dealer for that strike
    // only, so the strikes after it hit plainly.
    template <class Strike> void StrikeCarrying(Damage::BaseDamageEffect* effect, bool carries, Strike&& strike) {
        const bool add = carries && effect;
        if (add) _damageDealer.AddEffect(*effect);
        strike();
        if (add) _damageDealer.RemoveEffect(*effect);
    }
    template <class Detector> std::unique_ptr<Detector> MakeQuery(float chargePoints, bool atTargetCentre = false) {
        Actor* hero = this->Machine();
        auto query = std::make_unique<Detector>(hero, &_damageDealer, kMoveTargets);
        query->OnSuccess = [hero, chargePoints, atTargetCentre](Actor& target, Host::Vector3 at, bool, bool) {
            ReactToHit(*hero, atTargetCentre ? CentreOf(target) : at, chargePoints);
        };
        return query;
    }

    std::string _animation;
    std::string _screamSound;
    std::string _attackSound;
    Host::CameraKit::ShakePreset _shakePreset;
    Damage::DamageDealer _damageDealer;

    Host::RuntimeOnly<EventDefinition> _moveEventData;
    Host::RuntimeOnly<EventDefinition> _shakeEventData;
    Host::RuntimeOnly<EventDefinition> _attackEventData;
    Host::RuntimeOnly<int> _moveTweenId;

private:
    Host::RuntimeOnly<Tallowpine::Stat::StatModifierPtr> _upgradeModifier;
    Host::RuntimeOnly<bool> _animationFound;
    Host::RuntimeOnly<bool> _dealerFollowsHero;
};

using SharedNamedMove = NamedMove<SharedSkillState>;
using FighterNamedMove = NamedMove<FighterSkillState>;
extern template class NamedMove<SharedSkillState>;
extern template class NamedMove<FighterSkillState>;

}  // namespace Framework::Character
