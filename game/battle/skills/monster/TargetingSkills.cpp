/*
 * Runs monster skills that choose enemies at the cast or measure time while they execute. The
 * marking and multi-target skills copy the present enemies when cast, then wait for a call from
 * outside: an animation event for one, a task runner's completion for the other. The focus and
 * countdown skills advance their own timers in the executing hook. Each skill ends itself with
 * SetIsExecuting(false), and where movement or animation was changed for the whole cast, the exit
 * hook puts it back. The target query at the end stands apart and simply returns the actor it was
 * given.
 */
#include "game/battle/skills/monster/TargetingSkills.h"

#include <algorithm>
#include <cmath>

#include "framework/localization/StringNumber.h"
#include "framework/pooling/PoolFactory.h"
#include "framework/tasks/TaskRunner.h"
#include "framework/util/MathUtils.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/skills/monster/MonsterFields.h"
#include "game/battle/skills/steps/StepFields.h"
#include "game/battle/skills/steps/StepRules.h"
#include "game/core/StatusDealerQuery.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/TypeRegistry.h"
#include "host/random/Random.h"
#include "host/skeleton/SkeletonData.h"
#include "host/time/Time.h"
#include "host/ui/Text.h"

namespace Framework::Skills {

using Character::Actor;
using Tallowpine::Math::MathUtils;

namespace {

// The two capacities are only reserve sizes, and the lists may grow past them. kExplosionTargets
// is passed to the overlap circle of the countdown.
constexpr int kMarkDomainCapacity = 20;
constexpr int kMultiTargetCapacity = 10;
constexpr int kExplosionTargets = 5;

// A list refilled from the caster's enemies; the storage stays.
void CopyPresentEnemies(const Character::ActorList& from, Character::ActorList& to) {
    to.clear();
    for (const Character::ActorHandle& h : from)
        if (h.get()) to.push_back(h);
}

// Draws one entry uniformly and takes it out of the list; none when it is empty.
Actor* TakeRandomEnemy(Character::ActorList& list) {
    while (!list.empty()) {
        // The draw is used directly as an index, so the upper bound is exclusive: 4 entries give 0
        // to 3.
        const int at = Host::Random::Range(0, static_cast<int>(list.size()));
        Actor* actor = list[static_cast<std::size_t>(at)].get();
        // Erased before the null test, so an actor that has gone since the copy costs one more
        // draw and the loop still ends, each round shortening the list.
        list.erase(list.begin() + at);
        if (actor) return actor;
    }
    return nullptr;
}

}  // namespace

// ---- MarkingTarget

void MarkingTarget::StagehostAwake() {
    BaseSkill::StagehostAwake();
    _domainList.clear();
    _domainList.reserve(kMarkDomainCapacity);
    _selectedList.clear();
    // Without the max, a negative _targetNumber would become a huge size_t and reserve would
    // throw.
    _selectedList.reserve(static_cast<std::size_t>(std::max(_targetNumber, 0)));
}

void MarkingTarget::StagehostStart() {
    BaseSkill::StagehostStart();
    Actor* caster = Caster();
    if (!caster) return;
    // The owner is set before listening starts, so a mark event finds the dealer already belonging
    // to the caster.
    _damageDealer.SetOwner(caster);
    _casterEvents.Listen(*caster, _eventName, Character::AnimationEventCallback::Bind<&MarkingTarget::OnMarkEvent>(*this));
}

void MarkingTarget::OnDestroy() {
    // The callback is bound to this object and must not outlast it.
    _casterEvents.Stop();
    BaseSkill::OnDestroy();
}

void MarkingTarget::OnCasting() {
    BaseSkill::OnCasting();
    Actor* caster = Caster();
    if (!caster) return;
    caster->MovementEngine().SetIsMoving(false);
    caster->MovementEngine().SetLockMovement(true);
    _selectedList.clear();
    // The picks are made now and used later by Mark, so enemies that appear before the animation
    // event are not considered. The number of picks is capped by the number of enemies: with
    // _targetNumber 3 and 2 enemies there are 2 draws, and with no enemies there are none.
    CopyPresentEnemies(caster->TargetFinder().Enemies(), _domainList);
    // With replacement: one enemy may be picked more than once.
    for (int i = 0; i < _targetNumber && i < static_cast<int>(_domainList.size()); ++i)
        _selectedList.push_back(_domainList[static_cast<std::size_t>(Host::Random::Range(0, static_cast<int>(_domainList.size())))]);
}

void MarkingTarget::OnExecuting() {
    // The mark event does not end the skill; the caster stays locked until the animation has
    // played out.
    if (Actor* caster = Caster(); caster && MonsterSkillRules::AnimationPlayedOut(*caster, CastingAnimation()))
        SetIsExecuting(false);
}

void MarkingTarget::OnExit() {
    BaseSkill::OnExit();
    if (Actor* caster = Caster()) caster->MovementEngine().SetLockMovement(false);
}

void MarkingTarget::OnMarkEvent(Host::Skeleton::TrackEntry&, const Host::Skeleton::Event& e) {
    if (_casterEvents.IsCastEvent(*this, e)) Mark();
}

void MarkingTarget::Mark() {
    Actor* caster = Caster();
    Host::GameObject* mark = _markStatus.get();
    // Spawned before the checks below, so the effect shows even when there is no mark template or
    // no enemy was picked.
    if (Host::GameObject* effect = _effect.get()) {
        const Host::Transform* pivot = _effectPivot.get();
        Tallowpine::Pooling::PoolFactory::Spawn(*effect, pivot ? pivot->position() : transform().position(), Host::Rotation::identity());
    }
    if (!caster || !mark) return;
    for (std::size_t i = 0; i < _selectedList.size(); ++i) {
        Actor* target = _selectedList[i].get();
        // An enemy picked at the cast may be gone by the time the event fires.
        if (!target) continue;
        // An enemy that was drawn twice goes through here twice.
        const Character::StatusHandle status = target->StatusEngine().AddStatus(caster, *mark, false);
        if (!_hasDamageDealer) continue;
        // The mark's own dealer takes over this skill's damage data. Without _hasDamageDealer the
        // status keeps what its template holds, and a status with no dealer is passed over.
        if (Damage::DamageDealer* dealer = Character::StatusDamageDealer(status)) dealer->CopyData(_damageDealer);
    }
}

void MarkingTarget::DeclareFields(Host::TypeBuilder<MarkingTarget>& t) {
    StepFields::TemplateField(t, "_markStatus", &MarkingTarget::_markStatus);
    t.Field("_targetNumber", &MarkingTarget::_targetNumber).Field("_eventName", &MarkingTarget::_eventName);
    MonsterFields::OptionalDealerField(t, "_damageDealer", &MarkingTarget::_damageDealer, &MarkingTarget::_hasDamageDealer);
    StepFields::TemplateField(t, "_effect", &MarkingTarget::_effect);
    t.Field("_effectPivot", &MarkingTarget::_effectPivot);
}

// ---- MultiTargetSkill

void MultiTargetSkill::StagehostAwake() {
    BaseSkill::StagehostAwake();
    // Fetched on waking because StagehostEnable subscribes through this handle.
    _taskRunner = Host::Handle<Tallowpine::TaskManagement::TaskRunner>(gameObject().GetComponent<Tallowpine::TaskManagement::TaskRunner>());
    _possibleTargets.clear();
    _possibleTargets.reserve(kMultiTargetCapacity);
}

void MultiTargetSkill::StagehostEnable() {
    BaseSkill::StagehostEnable();
    if (auto* runner = _taskRunner.get())
        _passListener = runner->OnComplete.Subscribe([this] { OnPassEnd(); });
}

void MultiTargetSkill::StagehostDisable() {
    BaseSkill::StagehostDisable();
    // Assigning an empty subscription lets go of the handler, which captures this.
    _passListener = {};
}

void MultiTargetSkill::OnCasting() {
    BaseSkill::OnCasting();
    // The count and the candidate list both belong to one cast, so they are renewed together.
    _executeCount = 0;
    if (Actor* caster = Caster()) CopyPresentEnemies(caster->TargetFinder().Enemies(), _possibleTargets);
    auto* runner = _taskRunner.get();
    // The first pass runs where the caster stands. A chain that is already running is not started
    // a second time.
    if (runner && !runner->IsRunning()) runner->RunTask();
}

// A pass ended: move on to the next enemy, or end. Only while executing, so a reset (which ends
// the execution before it stops the chain) ends the skill for good.
void MultiTargetSkill::OnPassEnd() {
    Actor* caster = Caster();
    if (!IsExecuting() || !caster) return;
    Actor* target = nullptr;
    // Compared for inequality so that -1 never matches a count that starts at 0 and grows; the
    // emptied list ends that case. With _executeTime 2 and enough enemies, the first two
    // completions raise the count to 1 and 2 and teleport, and the third finds 2 and ends the
    // skill: three passes in all.
    if (_executeCount != _executeTime) {
        _executeCount = _executeCount + 1;
        target = TakeRandomEnemy(_possibleTargets);
    }
    if (!target) {
        SetIsExecuting(false);
        return;
    }
    // Teleports before the chain restarts, so the next pass begins from the new place.
    TeleportNextTo(*caster, *target);
    // The runner keeps a chain restarted from its own completion: the next pass starts now.
    if (auto* runner = _taskRunner.get(); runner && !runner->IsRunning()) runner->RunTask();
}

// Chooses front or rear with even chance and moves half the caster's width further out, so the two
// bodies do not overlap as much. For a caster 2 wide that is 1 unit along the facing direction in
// front, or 1 unit against it behind.
void MultiTargetSkill::TeleportNextTo(Actor& caster, Actor& target) {
    const Host::Vector3 facing = target.MovementEngine().FacingDirection();
    const float half = caster.Width() * 0.5f;
    const Host::Vector3 at = MathUtils::RandomBoolean(0.5f) ? target.FrontPosition() + facing * half
                                                            : target.RearPosition() - facing * half;
    caster.MovementEngine().Teleport(at);
    // Turned after the teleport, since the direction to the target depends on the new position.
    caster.MovementEngine().LookAt(target.CachedTransform().position());
}

void MultiTargetSkill::Reset() {
    // If the two steps were swapped, a completion raised by StopTask would reach OnPassEnd while
    // the skill still executes and start another pass.
    BaseSkill::Reset();
    if (auto* runner = _taskRunner.get()) runner->StopTask();
}

void MultiTargetSkill::DeclareFields(Host::TypeBuilder<MultiTargetSkill>& t) {
    t.Field("_executeTime", &MultiTargetSkill::_executeTime);
}

// ---- FocusAttack

void FocusAttack::OnCasting() {
    BaseSkill::OnCasting();
    Actor* caster = Caster();
    if (!caster) return;
    caster->AnimationEngine().ChangeAnimationSet("rage");
    _durationTimer = 0.f;
    const BaseSkill* attack = _attackSkill.get();
    const float range = attack ? attack->CastingRange() : 0.f;
    // Squared so OnExecuting can compare it with sqrMagnitude without a root: a range of 3 is kept
    // as 9. Without an attack skill it is 0, and the caster chases until it stands on the target.
    _sqrRange = range * range;
    // With no enemy of the tag the last cast's target stays.
    for (const Character::ActorHandle& h : caster->TargetFinder().Enemies()) {
        Actor* enemy = h.get();
        if (enemy && enemy->gameObject().CompareTag(_targetTag)) {
            // The first match in the finder's order is taken, not the nearest one.
            _currentTarget = Host::Handle<Actor>(enemy);
            break;
        }
    }
}

void FocusAttack::OnExecuting() {
    Actor* caster = Caster();
    Actor* target = _currentTarget.get();
    // A target that disappears ends the rage early; no other enemy is looked for.
    if (!caster || !target) {
        SetIsExecuting(false);
        return;
    }
    _durationTimer = _durationTimer + Host::Time::deltaTime();
    // Tested before the attack, so the tick that uses up the duration casts nothing.
    if (_durationTimer >= _duration) {
        SetIsExecuting(false);
        return;
    }
    BaseSkill* attack = _attackSkill.get();
    if (attack) {
        // Cast is called on every tick, and IsExecuting tells whether an attack is running. While
        // it is, the caster neither chases nor changes its animation here.
        attack->Cast();
        if (attack->IsExecuting()) return;
    }
    if ((target->CachedTransform().position() - caster->CachedTransform().position()).sqrMagnitude() > _sqrRange) {
        caster->AnimationEngine().ChangeAnimation("run", true, false);
        caster->MovementEngine().MoveTo(target->CachedTransform().position());
        // Chasing restarts the idle delay. With the default of 0.1 s, a caster that has just
        // caught up keeps its running animation for that long, so short gaps between chasing and
        // standing do not flicker to idle.
        _delayTimer = 0.f;
        return;
    }
    _delayTimer = _delayTimer + Host::Time::deltaTime();
    if (_delayTimer >= _delayIdle) caster->AnimationEngine().ChangeAnimation("idle", true, false);
}

void FocusAttack::OnExit() {
    BaseSkill::OnExit();
    if (Actor* caster = Caster()) {
        // A rage status of the caster keeps the rage look; it restores the set when it ends.
        const Host::TypeInfo* rage = Host::TypeRegistry::Find("Rage");
        // When no type is registered under that name there is no such status to respect, and the
        // default set comes back.
        if (!rage || !caster->StatusEngine().HasStatus(rage->type)) caster->AnimationEngine().ChangeToDefaultAnimationSet();
    }
    // The attack is a skill of its own and would otherwise run on after the rage.
    if (BaseSkill* attack = _attackSkill.get()) attack->Stop();
}

void FocusAttack::DeclareFields(Host::TypeBuilder<FocusAttack>& t) {
    t.Field("_attackSkill", &FocusAttack::_attackSkill)
        .Field("_duration", &FocusAttack::_duration)
        .Field("_targetTag", &FocusAttack::_targetTag)
        .Field("_delayIdle", &FocusAttack::_delayIdle);
}

// ---- CountdownExplode

void CountdownExplode::StagehostStart() {
    BaseSkill::StagehostStart();
    Actor* caster = Caster();
    if (!caster) return;
    // OnDestroy hands the same dealer and flag to ReleaseCasterDamage, which is the counterpart of
    // this call.
    StepRules::FollowCasterDamage(*caster, _damageDealer, _followsCaster.get());
    // Made once and given the address of _damageDealer. The class declares the pointer after the
    // dealer, so the detector is destroyed first.
    if (!_attackOverlap.get()) _attackOverlap = std::make_unique<AttackOverlapCircle>(caster, &_damageDealer, kExplosionTargets);
}

void CountdownExplode::OnDestroy() {
    StepRules::ReleaseCasterDamage(Caster(), _damageDealer, _followsCaster.get());
    BaseSkill::OnDestroy();
}

// The cast to int drops the fraction, so callers round up first; otherwise the last 0.4 s would
// already read 0 instead of 1.
void CountdownExplode::ShowCount(float seconds) {
    if (Host::UI::TextLabel* text = _countdownText.get())
        text->SetText(Tallowpine::Localization::StringNumber::IntToText(static_cast<int>(seconds)));
}

void CountdownExplode::OnCasting() {
    BaseSkill::OnCasting();
    if (Host::UI::TextLabel* text = _countdownText.get()) text->gameObject().SetActive(true);
    _timer = _duration;
    ShowCount(std::ceil(_duration));
}

void CountdownExplode::OnExecuting() {
    // The timer may fall below 0 on the last tick, and the clamp keeps the label at 0 then. The
    // inner max matters for a negative _duration: std::clamp requires that its upper bound is not
    // under the lower one.
    _timer = _timer - Host::Time::deltaTime();
    // The clamp truncates: 3.2 s shows 4 at the cast and 3 from the first tick.
    ShowCount(std::clamp(std::ceil(_timer.get()), 0.f, std::max(_duration, 0.f)));
    if (_timer > 0.f) return;
    // Hidden before the caster is looked up, so the label goes away even if the caster is gone.
    if (Host::UI::TextLabel* text = _countdownText.get()) text->gameObject().SetActive(false);
    if (Actor* caster = Caster()) {
        // Read once, so the blast and its effect share the same point.
        const Host::Vector3 centre = caster->CenterPosition();
        // The damage is dealt before the caster's health is set to 0, while the caster is still
        // standing.
        if (AttackOverlapCircle* overlap = _attackOverlap.get()) overlap->DealDamage(centre, _radius, caster->EnemyLayerMask());
        if (Host::GameObject* effect = _explodeEffect.get())
            Tallowpine::Pooling::PoolFactory::Spawn(*effect, centre, Host::Rotation::identity());
        // The health stops at its minimum: a caster held above 0 survives its own blast.
        caster->Health().SetCurrentHealth(0.f);
    }
    // Outside the caster test, so a countdown without a caster ends too.
    SetIsExecuting(false);
}

void CountdownExplode::DeclareFields(Host::TypeBuilder<CountdownExplode>& t) {
    t.Field("_duration", &CountdownExplode::_duration)
        .Field("_countdownText", &CountdownExplode::_countdownText)
        .Field("_radius", &CountdownExplode::_radius);
    StepFields::TemplateField(t, "_explodeEffect", &CountdownExplode::_explodeEffect);
    MonsterFields::DealerField(t, "_damageDealer", &CountdownExplode::_damageDealer);
}

// ---- FocusSingleTargetQuery

Character::Actor* FocusSingleTargetQuery::GetTarget(const Character::ActorList&) { return _target.get(); }
// Nothing to prepare: GetTarget ignores the candidates it is handed and answers the stored handle,
// which is null until SetTarget is called.
void FocusSingleTargetQuery::Initialize(Character::Actor&) {}

}  // namespace Framework::Skills

HOST_REGISTER_TYPE(Framework::Skills::MarkingTarget, Framework::Skills::BaseSkill);
HOST_REGISTER_TYPE(Framework::Skills::MultiTargetSkill, Framework::Skills::BaseSkill);
HOST_REGISTER_TYPE(Framework::Skills::FocusAttack, Framework::Skills::BaseSkill);
HOST_REGISTER_TYPE(Framework::Skills::CountdownExplode, Framework::Skills::BaseSkill);
// Registered under Behaviour because it is not a skill and is never cast.
HOST_REGISTER_TYPE(Framework::Skills::FocusSingleTargetQuery, Host::Behaviour);
