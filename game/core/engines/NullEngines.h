/*
 * Implements the engine interfaces with bodies that mostly ignore their arguments and answer with
 * a constant, so a caller can go through an engine reference without first testing that an engine
 * exists. Commands mostly change nothing, and failed lookups mostly hand back null, false or an
 * empty container. Getters that return a reference point at a member or at a static object, so the
 * reference stays usable after the call. Because instances are shared, state written through one
 * actor is read through the others, which matters for the animation lock, the health values and
 * the threshold flag.
 */
#pragma once
// The shared do-nothing engines an actor answers with when its object lacks an engine component:
// nothing moves, animates, fires, targets, resolves or is added. One instance each serves every
// actor; Engine::Reset puts back the little state they keep (the animation lock and its holds,
// the stored health values, the status threshold flag). The locks they answer with fixed values
// take no holds.

#include <string>
#include <vector>

#include "game/core/engines/IAnimationEngine.h"
#include "game/core/engines/IGraphicEngine.h"
#include "game/core/engines/IHealth.h"
#include "game/core/engines/IInputHandler.h"
#include "game/core/engines/IMovementEngine.h"
#include "game/core/engines/IStatusEngine.h"
#include "game/core/engines/ITargetFinder.h"
#include "game/core/IDamageCalculator.h"

namespace Framework::Character {

// Reports the current animation as complete at all times, so code that waits for a clip to end
// goes on at once instead of waiting for one that never plays. FindSlotIndex answers 0 for any
// name, so its result does not tell whether a slot exists.
class NullAnimationEngine : public IAnimationEngine {
public:
    // 1 is the neutral factor: a length of 2.5 multiplied or divided by it stays 2.5, where 0
    // would collapse it.
    float ObjectRelativeScale() const override { return 1.f; }
    // Shared by every actor without an animation engine: their holds count together.
    CountedLock& AnimationLock() override { return Lock_; }
    const CountedLock& AnimationLock() const override { return Lock_; }
    bool IsCurrentAnimationComplete() const override { return true; }
    const std::string& CurrentAnimationName() const override;
    void SetTimeScale(float) override {}
    // Stays at 1 whatever was set: after SetTimeScale(0.5f) this still reads 1, so a caller must
    // not use it to confirm its own change.
    float TimeScale() const override { return 1.f; }
    void SetClearStateOnDisable(bool) override {}
    bool ClearStateOnDisable() const override { return false; }
    void Initialize() override {}
    void InitializeDefaultSet() override {}
    void Tick() override {}
    // The callback is not stored, so work that a caller does only in an animation event will not
    // run with this engine.
    void SubscribeEvent(const AnimationEventCallback&) override {}
    void UnsubcribeEvent(const AnimationEventCallback&) override {}
    void InterruptAnimation() override {}
    void ChangeAnimationSet(std::string_view) override {}
    void ChangeToDefaultAnimationSet() override {}
    void ResetPose() override {}
    void SetFlipX(bool) override {}
    void SetFlipY(bool) override {}
    void SetActiveRagdoll(bool) override {}
    // Zero for any name, so a caller that divides by the duration needs its own check first.
    float GetAnimationDuration(std::string_view) const override { return 0.f; }
    float FrameToSeconds(int) const override { return 0.f; }
    void SetSkin(std::shared_ptr<const Host::Skeleton::Skin>) override {}
    void ApplySkin() override {}
    // Clears the out parameter as well as returning false, so a skin the caller held in that
    // variable before the call cannot be mistaken for the result.
    bool TryFindSkin(std::string_view, std::shared_ptr<const Host::Skeleton::Skin>& skin) override {
        skin = nullptr;
        return false;
    }
    const Host::Skeleton::Animation* FindAnimation(std::string_view) const override { return nullptr; }
    int FindSlotIndex(std::string_view) const override { return 0; }
    const Host::Skeleton::EventData* FindEvent(std::string_view) const override { return nullptr; }
    Host::Skeleton::Bone* FindBone(std::string_view) override { return nullptr; }
    void UpdateLocal(BoneUpdateCallback) override {}
    std::vector<std::string> GetAnimationNamesContainString(std::string_view) const override { return {}; }
    bool HasAnimation(std::string_view) const override { return false; }
    bool IsPlaying(std::string_view) const override { return false; }
    void ChangeAnimation(std::string_view, bool, bool) override {}
    void ForceChangeAnimation(std::string_view, bool, bool) override {}
    // False on each call, even for a name just requested, so a loop that retries until it gets
    // true would not end.
    bool EnsureSetAnimation(std::string_view, bool, bool) override { return false; }
    bool ForceEnsureSetAnimation(std::string_view, bool, bool) override { return false; }

    // Outside the interface, as the skeletal engine has them.
    void SetSkeletonAlpha(float) {}
    // Reads 1 here, while NullGraphicEngine reports an alpha of 0; neither value follows its
    // setter.
    float SkeletonAlpha() const { return 1.f; }
    void SetActiveRenderer(bool) {}
    void SetTintColor(Host::Color) {}
    void SetTintColorAlpha(float) {}
    void SetWhiteFadingAmount(float) {}

    // An ordinary lock, unlike the AlwaysLocked ones below, so holds do count. Whoever takes one
    // must release it, or the animation lock stays held for the other actors that share this
    // object.
    CountedLock Lock_;
};

// Drops each colour, flash and alpha request. A fade that reads GraphicAlpha back to see how far
// it has come makes no progress: SetGraphicAlpha(1.f) still leaves it at 0.
class NullGraphicEngine : public IGraphicEngine {
public:
    float GraphicAlpha() const override { return GraphicAlpha_; }
    void Initialize() override {}
    void SetActiveRenderer(bool) override {}
    void SetActiveTintBlack(bool) override {}
    void SetTintColorAlpha(float) override {}
    void SetTintColor(Host::Color) override {}
    void SetGraphicAlpha(float) override {}
    void SetFlashAmount(float) override {}
    void FlashColor(float, int) override {}
    void ClearFlashColor() override {}

    // Being const, it cannot drift from 0, and it also makes the class non-assignable.
    const float GraphicAlpha_ = 0.f;
};

// Looks like a switched-off controller: inactive even after SetActive(true), locked, and with a
// zero joystick. Subscribed actions are not kept, so InvokeControl has nothing to run.
class NullInputHandler : public IInputHandler {
public:
    void SetActive(bool) override {}
    bool Active() const override { return false; }
    CountedLock& InputLock() override { return lock_; }
    const CountedLock& InputLock() const override { return lock_; }
    void SetIsHoldingAttackButton(bool) override {}
    bool IsHoldingAttackButton() const override { return false; }
    void SetIsUsingJoystick(bool) override {}
    bool IsUsingJoystick() const override { return false; }
    void SetJoystickDirection(Host::Vector2) override {}
    Host::Vector2 JoystickDirection() const override { return {0.f, 0.f}; }
    void SetJoystickDirectionScalar(float) override {}
    float JoystickDirectionScalar() const override { return 0.f; }
    void Initialize(Actor&) override {}
    void Tick() override {}
    void SubscribeControl(ControlCode, const ControlAction&) override {}
    void UnsubscribeControl(ControlCode, const ControlAction&) override {}
    void InvokeControl(ControlCode) override {}

private:
    // Handed out by non-const reference, so it has to be a lock with a fixed answer; otherwise one
    // actor's release could open input for the others that share it.
    CountedLock lock_ = CountedLock::AlwaysLocked();
};

// Stands still at one fixed position and refuses each move with false. The movement lock and the
// static lock are the same object, which works because its answer never changes.
class NullMovementEngine : public IMovementEngine {
public:
    // DirectionSign and FacingDirection disagree (-1 against +x); both are the game's answers.
    float DirectionSign() const override { return -1.f; }
    Host::Vector3 FacingDirection() const override { return {1.f, 0.f, 0.f}; }
    void SetSpeed(float) override {}
    float Speed() const override { return 0.f; }
    CountedLock& MovementLock() override { return locked_; }
    const CountedLock& MovementLock() const override { return locked_; }
    // A fresh zero rectangle on every read: a caller that copies a bound into it changes nothing
    // any later reader sees.
    Host::Bound2D& MovementBound() override {
        // The reset writes over the same member that earlier callers were given. If one caller
        // stores a bound of 5 through its reference and another then calls MovementBound, the
        // first reference reads zero again, so the reference should not be kept for later.
        scratchBound_ = Host::Bound2D();
        return scratchBound_;
    }
    void SetUsingHorizontalBound(bool) override {}
    bool UsingHorizontalBound() const override { return false; }
    void SetUsingVerticalBound(bool) override {}
    bool UsingVerticalBound() const override { return false; }
    void SetIsMoving(bool) override {}
    bool IsMoving() const override { return false; }
    CountedLock& StaticLock() override { return locked_; }
    const CountedLock& StaticLock() const override { return locked_; }
    // The edge tests answer false on all sides, in step with the unused bounds and with Bound
    // returning its argument as it came.
    bool ReachBoundLeft() const override { return false; }
    bool ReachBoundRight() const override { return false; }
    bool ReachBoundTop() const override { return false; }
    bool ReachBoundBottom() const override { return false; }
    bool ReachBound() const override { return false; }
    Host::Vector3 CurrentDirection() const override { return {}; }
    // Not affected by Teleport or MoveTo, so a distance measured from here starts at the same
    // point for each actor using this engine.
    Host::Vector3 CurrentPosition() const override { return CurrentPosition_; }
    void Initialize(Actor&) override {}
    void Teleport(Host::Vector3) override {}
    void SyncGraphicRotation(Host::Vector3) override {}
    void FlipFacingDirection() override {}
    void LookAt(Host::Vector3) override {}
    // No clamping takes place: a position of (50, 2, 0) comes back as (50, 2, 0).
    Host::Vector3 Bound(Host::Vector3 position) const override { return position; }
    void Bound() override {}
    // The completion function is dropped without being called, so a step chained to the end of the
    // move does not run. A caller that depends on it has to look at the returned -1.
    int MoveTweening(Host::Vector3, float, std::function<void()>, bool, bool, Host::EaseType) override { return -1; }
    bool MoveTo(Host::Vector3) override { return false; }
    bool MoveDirection(Host::Vector3) override { return false; }
    void Tick() override {}
    void CopyState(const IMovementEngine&) override {}
    bool MoveTo(Host::Vector3, float) override { return false; }
    bool MoveDirection(Host::Vector3, float) override { return false; }

    const Host::Vector3 CurrentPosition_{};

private:
    Host::Bound2D scratchBound_;
    CountedLock locked_ = CountedLock::AlwaysLocked();
};

// Stores neither the actor nor the lists given to Initialize, so Tick does not prune the enemies
// list, and Enemies and Allies show an empty list whatever the team's own lists hold.
class NullTargetFinder : public ITargetFinder {
public:
    bool HasEnemyInSight() const override { return false; }
    bool HasAllyInSight() const override { return false; }
    void SetIsUpdatingTargetEnemy(bool) override {}
    bool IsUpdatingTargetEnemy() const override { return false; }
    const ActorList& Enemies() const override;
    const ActorList& Allies() const override;
    void SetCurrentTargetEnemy(Actor*) override {}
    // Null even right after SetCurrentTargetEnemy, so callers must check the result before using
    // it.
    Actor* CurrentTargetEnemy() const override { return nullptr; }
    int NumberOfEnemyInSight() const override { return 0; }
    void Initialize(Actor&, ActorList&, ActorList&) override {}
    void Tick() override {}
    void UpdateTarget() override {}
    void ForceUpdateTarget() override {}
    void Reset() override {}
};

// Keeps the numbers it is given but applies no health rules: setters neither clamp nor raise an
// event. After SetMaxHealth(100) and SetCurrentHealth(150), CurrentHealth reads 150, and
// Damage(30) leaves it at 150.
class NullHealth : public IHealth {
public:
    void SubscribeOnValueChanged(const HealthChangedCallback&) override {}  // never raised
    void UnsubscribeOnValueChanged(const HealthChangedCallback&) override {}
    void SetInitialized(bool value) override { Initialized_ = value; }
    bool Initialized() const override { return Initialized_; }
    void SetCurrentHealth(float value) override { CurrentHealth_ = value; }
    float CurrentHealth() const override { return CurrentHealth_; }
    void SetMaxHealth(float value) override { MaxHealth_ = value; }
    float MaxHealth() const override { return MaxHealth_; }
    void SetMinHealth(float value) override { MinHealth_ = value; }
    float MinHealth() const override { return MinHealth_; }
    // A real lock, so a hold here does turn Invincible() true, though Damage does nothing in
    // either case.
    CountedLock& InvincibleLock() override { return Invincible_; }
    bool Invincible() const override { return Invincible_.IsLocked(); }
    // A constant rather than current over max, which also avoids dividing by a maximum that starts
    // at 0.
    float HealthPercentage() const override { return 0.f; }
    void Initialize() override {}
    // Leaves the stored values and the invincible lock as they are; calling this does not clear
    // what an earlier actor wrote.
    void Reset() override {}
    void Damage(float, Damage::DamageType) override {}
    void Healing(float) override {}
    void SubscribeRecieveDamageEvent(const ReceiveDamageCallback&) override {}

    bool Initialized_ = false;
    float CurrentHealth_ = 0.f;
    float MaxHealth_ = 0.f;
    float MinHealth_ = 0.f;
    CountedLock Invincible_;
};

// Leaves both actors and the damage source untouched and remembers no immunity, so each hit ends
// the same way whatever was configured before it.
class NullDamageCalculator : public Damage::IDamageCalculator {
public:
    void Initialize(Actor&) override {}
    void SetImmuneDamageType(Damage::DamageType, bool) override {}
    void SetImmuneDamageMethod(Damage::MethodType, bool) override {}
    // The shared failed result; no event is sent.
    Damage::HitResult CalculateDamage(Actor&, Actor&, Damage::DamageSource&, const Tallowpine::Tag::ITagger*) override {
        return Damage::HitResult::FailedResult();
    }
    // The modifier pointer is taken by value and let go on return; nothing is queued for a later
    // hit.
    void AddAttackerTemporaryModifier(std::string_view, Tallowpine::Stat::StatModifierPtr) override {}
    void AddDefenderTemporaryModifier(std::string_view, Tallowpine::Stat::StatModifierPtr) override {}
};

// Refuses each status: the add calls give a null handle or false, and the count, list and visit
// calls find nothing.
class NullStatusEngine : public IStatusEngine {
public:
    // Always locked, and not to be changed.
    CountedLock& StatusLock() override { return lock_; }
    const CountedLock& StatusLock() const override { return lock_; }
    bool UsingStatusThreshold() const override { return UsingStatusThreshold_; }
    void SetUsingStatusThreshold(bool on) override { UsingStatusThreshold_ = on; }
    std::span<BaseStatus* const> Statuses() const override { return {}; }
    void VisitStatusObjects(StatusObjectVisit, void*) override {}
    void Initialize(Actor&) override {}
    void Tick(float) override {}
    void LateTick(float) override {}
    void SetActiveRenderer(bool) override {}
    void SetImmune(std::type_index, bool) override {}
    // Immune to every status class: nothing is ever added.
    bool IsImmune(std::type_index) const override { return true; }
    void SetImmune(std::string_view, bool) override {}
    // By tag the answer is false although by type it is true, so a caller that asks only by tag
    // must still expect the add to fail.
    bool IsImmune(std::string_view) const override { return false; }
    bool IsImmune(std::span<const std::string>) const override { return false; }
    int CountStatus(std::type_index) const override { return 0; }
    int CountStatus(std::type_index, const Actor*) const override { return 0; }
    bool HasStatusWithTag(std::string_view) const override { return false; }
    StatusHandle GetStatus(std::type_index) const override { return nullptr; }
    StatusHandle GetStatus(std::type_index, const Actor*) const override { return nullptr; }
    bool HasStatus(std::type_index) const override { return false; }
    bool HasStatus(std::type_index, const Actor*) const override { return false; }
    // True while Statuses() is empty and CountStatus gives 0, so a true here does not mean that
    // GetStatus returns a usable handle.
    bool HasStatus(const Actor*) const override { return true; }  // as the game answers
    void ClearStatus(BaseStatus&, bool) override {}
    void ClearAllStatus(bool) override {}
    void ClearStatuses(std::string_view, bool) override {}
    void ClearStatuses(std::type_index, bool) override {}
    void ClearStatusesAtOnce(std::type_index, bool) override {}
    void ClearStatuses(std::type_index, const Actor*, bool) override {}
    void ClearStatuses(const Actor*, bool) override {}
    void AddStatuses(Actor*, std::span<const Host::GameObject* const>) override {}
    StatusHandle AddStatus(Actor*, const Host::GameObject&, bool) override { return nullptr; }
    bool TryAddStatus(Actor*, const Host::GameObject&, StatusHandle& status, bool) override {
        // Nulls the handle so that one left over from an earlier call is not taken for a new
        // status.
        status = nullptr;
        return false;
    }
    bool TryAddStatusDeferredStart(Actor*, const Host::GameObject&, StatusHandle& status, bool) override {
        status = nullptr;
        return false;
    }

    bool UsingStatusThreshold_ = false;

private:
    CountedLock lock_ = CountedLock::AlwaysLocked();
};

}  // namespace Framework::Character
