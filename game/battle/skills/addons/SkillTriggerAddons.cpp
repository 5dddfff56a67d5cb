/*
 * Drives skills from battle happenings: small behaviours cast a skill, lend it another skill's
 * slot, or change a cooldown or a step. Typically Awake resolves handles and hooks the skill's own
 * events, OnEnable clears flags and joins the message bus, and Update or a handler then decides.
 * Bus handlers first check that the message concerns their own caster or listener object. Slot
 * swaps come in pairs guarded by a flag, so a slot is given back only if the add-on recorded
 * lending it. Handles are read afresh and tested at use, because the object behind one may be
 * absent.
 */
#include "game/battle/skills/addons/SkillTriggerAddons.h"

#include "framework/events/Messenger.h"
#include "framework/pooling/PoolManager.h"
#include "game/battle/skills/MultiTaskSkill.h"
#include "game/battle/skills/addons/AddonFields.h"
#include "game/core/StatusQueries.h"
#include "game/core/engines/IStatusEngine.h"
#include "host/core/AuthoredEventField.h"
#include "host/random/Random.h"
#include "host/time/Time.h"

namespace Framework::Skills {

using Tallowpine::EventSystem::Messenger;

// ---- shared

bool RollAddonChance(float chance) { return Host::Random::value() <= chance; }

// Searches from the add-on's object up through its parents, so the result depends on where the
// add-on hangs when Awake runs. The handle is kept from then on; moving the object later does not
// update it.
Host::Handle<ISkillEngine> NearestSkillEngine(const Host::Component& from) {
    return Host::Handle<ISkillEngine>(from.gameObject().GetComponentInParent<ISkillEngine>(true));
}

// Compares for equality with the wanted class and walks no base classes here. A null status or a
// wanted class left at the "none" marker matches nothing, so an add-on with no class chosen stays
// idle.
bool HasStatusClass(const Status::BaseStatus* status, std::type_index statusClass) {
    return status && statusClass != NoStatusClass() && Character::StatusClassOf(*status) == statusClass;
}

namespace {

// Looks on the add-on's own object only, not on parents or children, so add-on and skill must
// share an object.
BaseSkill* OwnSkill(const Host::Component& addon) { return addon.gameObject().GetComponent<BaseSkill>(); }

// A missing engine counts as not locked here. Callers that go on to use the engine must test it
// for null themselves.
bool EngineOrSkillLocked(const ISkillEngine* engine, const BaseSkill& skill) {
    return (engine && engine->IsLocked()) || skill.IsLocked();
}

}  // namespace

// ---- AutoCast

void AutoCast::Awake() {
    _skillEngine = NearestSkillEngine(*this);
    _skill = OwnSkill(*this);
    // Flags the skill as cast by an add-on. The add-ons that only answer hits, casts or counted
    // requests through a bus listener leave this flag alone.
    if (BaseSkill* skill = _skill.get()) skill->SetAutoCast(true);
}

// With no delay the first cast can come at the first Update. Otherwise Update has to run the delay
// down before it sets _start.
void AutoCast::Start() {
    if (_startingDelay <= 0.f) _start = true;
}

// Runs through three stages: blocked, waiting, casting. The lock test comes first, so locked time
// does not count towards the delay. With a delay of 2 s and 1 s spent locked, casting starts after
// about 3 s.
void AutoCast::Update() {
    ISkillEngine* engine = _skillEngine.get();
    BaseSkill* skill = _skill.get();
    if (!engine || !skill || engine->IsLocked() || skill->IsLocked()) return;
    // A limit below 1 never stops the add-on. With a limit of 3, the third counted use makes this
    // return on every later tick.
    if (_numberOfUse >= 1 && _useCount >= _numberOfUse) return;
    if (!_start) {
        _delayTimer += Host::Time::deltaTime();
        if (_delayTimer >= _startingDelay) {
            _delayTimer = 0.f;
            _start = true;
        }
        // The tick that ends the delay casts nothing; the first attempt comes on the next Update.
        return;
    }
    // A skill that locks others has to go through the engine, which can refuse it, and only an
    // accepted request counts as a use. Other skills are cast directly, beside whatever else is
    // running.
    if (skill->LockOtherSkill()) {
        if (engine->CastSkillById(skill->Id())) ++_useCount;
        return;
    }
    // A skill still running from the last cast is no new use.
    const bool wasExecuting = skill->IsExecuting();
    skill->Cast();
    // Cast is followed by a check of the state instead of a return value: only a change from idle
    // to executing is a use. This runs every tick, so without the check refused attempts would eat
    // up the limit.
    if (!wasExecuting && skill->IsExecuting()) ++_useCount;
}

// Declares the authored fields only. Members wrapped in RuntimeOnly are left out here and in the
// other DeclareFields methods, since Awake, OnEnable or play fills them.
void AutoCast::DeclareFields(Host::TypeBuilder<AutoCast>& t) {
    t.Field("_startingDelay", &AutoCast::_startingDelay).Field("_numberOfUse", &AutoCast::_numberOfUse);
}

// ---- AutoSwap

void AutoSwap::Awake() {
    _skillEngine = NearestSkillEngine(*this);
    _skill = OwnSkill(*this);
    if (BaseSkill* skill = _skill.get()) {
        skill->SetAutoCast(true);
        _exitHandler = skill->OnExitEvent().Subscribe([this] { OnSkillExit(); });
    }
}

// Forgets a swap from before the object was disabled, so a late exit cannot swap ids back on an
// engine that no longer holds that swap.
void AutoSwap::OnEnable() {
    _casted = false;
    _timer = 0.f;
}

// Alternates with OnSkillExit. While _casted is set the timer stands still, so the period runs
// from the end of one loan to the next swap. With a period of 5 s and a skill that exits 2 s after
// the swap, swaps come about 7 s apart.
void AutoSwap::Update() {
    ISkillEngine* engine = _skillEngine.get();
    BaseSkill* skill = _skill.get();
    BaseSkill* target = _targetSkill.get();
    if (_casted || !engine || !skill || !target || EngineOrSkillLocked(engine, *skill)) return;
    _timer += Host::Time::deltaTime();
    if (_timer < _period) return;
    _timer = 0.f;
    // Only trades the ids and casts nothing. The skill runs when something next asks for the
    // target's id, and its exit then ends the loan.
    engine->SwapSkillById(target->Id(), skill->Id());
    _casted = true;
}

// Guarded by the flag: a stopped multi-task skill raises its exit twice.
void AutoSwap::OnSkillExit() {
    if (!_casted) return;
    _casted = false;
    ISkillEngine* engine = _skillEngine.get();
    BaseSkill* skill = _skill.get();
    BaseSkill* target = _targetSkill.get();
    // The arguments are in reverse order to the swap in Update, because the two skills have
    // changed places since then.
    if (engine && skill && target) engine->SwapSkillById(skill->Id(), target->Id());
}

void AutoSwap::DeclareFields(Host::TypeBuilder<AutoSwap>& t) {
    t.Field("_targetSkill", &AutoSwap::_targetSkill).Field("_period", &AutoSwap::_period);
}

// ---- SwapSkillOnCasting

void SwapSkillOnCasting::Awake() {
    _skill = OwnSkill(*this);
    if (BaseSkill* skill = _skill.get()) _exitHandler = skill->OnExitEvent().Subscribe([this] { OnSkillExit(); });
}

void SwapSkillOnCasting::OnEnable() {
    _swapped = false;  // a new life's engine binds every id afresh
    _castListener = Subscription(Events::Cast, SkillCallback::Bind<&SwapSkillOnCasting::OnCast>(*this));
}

// Hears casts from the bus and keeps those of the target skill by this skill's own caster. The
// actor comparison must stay ahead of the engine lookup, which dereferences caster. The locks are
// tested before the roll, so a locked moment leaves _swapped as it was.
void SwapSkillOnCasting::OnCast(Character::Actor* caster, BaseSkill* cast) {
    BaseSkill* skill = _skill.get();
    BaseSkill* target = _targetSkill.get();
    if (!skill || !target || cast != target || !IsSameActor(skill->Caster(), caster)) return;
    ISkillEngine& engine = caster->SkillEngine();
    if (skill->IsLocked() || engine.IsLocked()) return;
    _swapped = RollAddonChance(_chance);
    // The cast that triggered this is already under way; the swap affects which skill answers the
    // next request for that id.
    if (_swapped) engine.SwapSkillById(cast->Id(), skill->Id());
}

void SwapSkillOnCasting::OnSkillExit() {
    if (!_swapped) return;
    BaseSkill* skill = _skill.get();
    BaseSkill* target = _targetSkill.get();
    // There is no separate null test for the skill, so this line relies on CasterEngine giving no
    // engine when the skill is missing.
    if (ISkillEngine* engine = CasterEngine(skill); engine && target) engine->SwapSkillById(skill->Id(), target->Id());
    _swapped = false;
}

void SwapSkillOnCasting::DeclareFields(Host::TypeBuilder<SwapSkillOnCasting>& t) {
    t.Field("_targetSkill", &SwapSkillOnCasting::_targetSkill).Field("_chance", &SwapSkillOnCasting::_chance);
}

// ---- CastOnCountingAttack

void CastOnCountingAttack::Awake() {
    _skillEngine = NearestSkillEngine(*this);
    _skill = OwnSkill(*this);
}

void CastOnCountingAttack::OnEnable() {
    _lent = false;  // a new life's engine binds every id afresh
    _recastListener = Subscription(Events::Recast, RecastCallback::Bind<&CastOnCountingAttack::OnRecast>(*this));
}

// Counts requests for the counted skill, and only while this skill is unlocked. The bus message
// names the caster by object id, hence IsActorObject. With countAttack at 3, requests one and two
// return early, and the third lends the slot and sets the count back to 0.
void CastOnCountingAttack::OnRecast(int engineObjectId, BaseSkill* asked) {
    BaseSkill* skill = _skill.get();
    BaseSkill* counted = _countedSkill.get();
    if (!skill || !counted || asked != counted || skill->IsLocked()) return;
    if (!IsActorObject(skill->Caster(), engineObjectId)) return;
    if (++count != countAttack) return;
    // If the slot is still lent when the count is reached again, the swap is skipped but the count
    // restarts. A second swap would undo the first.
    if (ISkillEngine* engine = _skillEngine.get(); engine && !_lent) {
        engine->SwapSkillById(counted->Id(), skill->Id());
        _lent = true;
    }
    count = 0;
}

// Clears _lent only after a swap back has really been made. If a handle is missing, the loan stays
// recorded and a later call can still return it.
void CastOnCountingAttack::ReswapSkill() {
    BaseSkill* skill = _skill.get();
    BaseSkill* counted = _countedSkill.get();
    ISkillEngine* engine = _skillEngine.get();
    if (!_lent || !skill || !counted || !engine) return;
    engine->SwapSkillById(skill->Id(), counted->Id());
    _lent = false;
}

void CastOnCountingAttack::DeclareFields(Host::TypeBuilder<CastOnCountingAttack>& t) {
    t.Field("_countedSkill", &CastOnCountingAttack::_countedSkill).Field("countAttack", &CastOnCountingAttack::countAttack);
}

// ---- CastOnDealDamage

void CastOnDealDamage::Awake() { _skill = OwnSkill(*this); }

void CastOnDealDamage::OnEnable() {
    _resultListener =
        Subscription(Damage::Events::DamageResult, Damage::DamageResultCallback::Bind<&CastOnDealDamage::OnDamageResult>(*this));
}

// Neither the defender nor the hit result is looked at: every result with the caster as attacker
// asks for a cast. The engine decides whether the request is met, so frequent hits need no
// counting here.
void CastOnDealDamage::OnDamageResult(Character::Actor* attacker, Character::Actor*, Damage::DamageSource&,
                                      Damage::HitResult) {
    BaseSkill* skill = _skill.get();
    if (!skill || !IsSameActor(skill->Caster(), attacker)) return;
    ISkillEngine& engine = skill->Caster()->SkillEngine();
    if (EngineOrSkillLocked(&engine, *skill)) return;
    engine.CastSkillById(skill->Id());
}

// ---- CastOnHit

BaseSkill* CastOnHit::Skill() {
    // Fills the field on first read, and an authored skill wins over the one on the own object.
    if (!_skill) _skill = OwnSkill(*this);
    return _skill.get();
}

void CastOnHit::Awake() {
    _skillEngine = NearestSkillEngine(*this);
    _statusEngine = Host::Handle<Character::IStatusEngine>(gameObject().GetComponent<Character::IStatusEngine>());
}

void CastOnHit::OnEnable() {
    _hitCounter = 0;
    _isInStatus = false;
    _hitListener = Subscription(Events::HitTag, HitTagCallback::Bind<&CastOnHit::OnHitTag>(*this));
    // The status listeners are joined only when the condition is switched on. Without it
    // _isInStatus stays false and OnHitTag does not consult it.
    if (!_whileInStatus) return;
    _addListener = Character::ListenStatusAdded(StatusAddedCallback::Bind<&CastOnHit::OnAddStatus>(*this));
    _removeListener = Character::ListenStatusRemoved(StatusRemovedCallback::Bind<&CastOnHit::OnRemoveStatus>(*this));
}

void CastOnHit::OnDisable() {
    _hitListener.Reset();
    _addListener.Reset();
    _removeListener.Reset();
}

void CastOnHit::OnAddStatus(Character::Actor*, Character::Actor* target, Status::BaseStatus* status) {
    BaseSkill* skill = _skill.get();
    if (skill && IsSameActor(skill->Caster(), target) && HasStatusClass(status, _triggerStatus)) _isInStatus = true;
}

// The flag drops only when the engine reports no status of the class left: with two such statuses
// on the caster, losing one keeps it set. This relies on the removed status having left the engine
// by the time the message arrives.
void CastOnHit::OnRemoveStatus(Character::Actor* target, Status::BaseStatus* status) {
    BaseSkill* skill = _skill.get();
    if (!skill || !IsSameActor(skill->Caster(), target) || !HasStatusClass(status, _triggerStatus)) return;
    // Only an own status engine can tell that no other status of the class is left.
    Character::IStatusEngine* statuses = _statusEngine.get();
    if (statuses && !statuses->HasStatus(_triggerStatus)) _isInStatus = false;
}

// Each test drops the hit without counting it, so only hits that pass the roll and the status
// condition move the counter. With a period of 3 and a chance of 1, the third hit taken triggers
// the counter-attack and the count starts over.
void CastOnHit::OnHitTag(Character::Actor*, Character::Actor* target, int) {
    BaseSkill* skill = _skill.get();
    if (!skill || !skill->CanCast()) return;
    ISkillEngine* engine = _skillEngine.get();
    if (!engine || engine->IsLocked()) return;
    if (!IsSameActor(skill->Caster(), target)) return;
    if (!RollAddonChance(_chance)) return;
    if (_whileInStatus && !_isInStatus) return;
    if (++_hitCounter != _hitNumberPeriod) return;
    // Reset before the broadcast and the cast, so a hit reported from inside either of them starts
    // a new count.
    _hitCounter = 0;
    Messenger::Broadcast<Character::Actor*, int>(Events::CounterHit, skill->Caster(),
                                                 skill->Caster()->gameObject().GetInstanceID());
    // The result is not used: the event and the task runners follow even when the engine turns the
    // cast down.
    engine->CastSkillById(skill->Id());
    _onCasting.Invoke();
    for (const auto& runnerTemplate : _taskRunners) {
        Host::GameObject* prefab = runnerTemplate.get();
        if (!prefab) continue;
        const Host::Vector3 at = transform().position();
        // Spawned as a child of the add-on because the runner's setup looks for its caster
        // upwards. Detaching must come after that setup and before the cast.
        auto spawned = Tallowpine::Pooling::PoolManager::SpawnObject(*prefab, &transform(), at, Host::Rotation());
        Host::GameObject* go = spawned.get();
        MultiTaskSkill* runner = go ? go->GetComponent<MultiTaskSkill>() : nullptr;
        if (!runner) continue;
        // It finds its caster while under the add-on, then runs free of the skill's object.
        runner->StagehostAwake();
        go->transform().SetParent(nullptr);
        runner->Cast();
    }
}

void CastOnHit::DeclareFields(Host::TypeBuilder<CastOnHit>& t) {
    t.Field("_whileInStatus", &CastOnHit::_whileInStatus);
    AddonFields::StatusClassField(t, "_triggerStatus", &CastOnHit::_triggerStatus);
    t.Field("_hitNumberPeriod", &CastOnHit::_hitNumberPeriod).Field("_chance", &CastOnHit::_chance);
    AddonFields::TemplateListField(t, "_taskRunners", &CastOnHit::_taskRunners);
    Host::EventField(t, "_onCasting", &CastOnHit::_onCasting);
    // Authored here, unlike in the add-ons whose skill is RuntimeOnly, so a template can name a
    // skill from another object.
    t.Field("_skill", &CastOnHit::_skill);
}

// ---- CastOnStatus

void CastOnStatus::Awake() {
    _skillEngine = NearestSkillEngine(*this);
    _skill = OwnSkill(*this);
    if (BaseSkill* skill = _skill.get()) {
        skill->SetAutoCast(true);
        _exitHandler = skill->OnExitEvent().Subscribe([this] { Reset(); });
    }
}

void CastOnStatus::Start() {
    _count = 0;
    BaseSkill* skill = _skill.get();
    BaseSkill* original = _originalSkill.get();
    // The cooldown is taken over once, at start; a later change to the original's cooldown is not
    // followed.
    if (_useOriginalCooldown && skill && original) skill->SetCooldown(original->Cooldown());
}

void CastOnStatus::OnEnable() {
    _active = false;
    _count = 0;
    _swapInForce = false;  // a new life's engine binds every id afresh
    _addListener = Character::ListenStatusAdded(StatusAddedCallback::Bind<&CastOnStatus::OnAddStatus>(*this));
    _removeListener = Character::ListenStatusRemoved(StatusRemovedCallback::Bind<&CastOnStatus::OnRemoveStatus>(*this));
}

void CastOnStatus::OnDisable() {
    _addListener.Reset();
    _removeListener.Reset();
}

// Opens an active phase, in which Update does the casting. While one is open, further statuses of
// the class are ignored. The swap is optional: without an original skill the phase opens all the
// same and the skill is cast under its own id.
void CastOnStatus::OnAddStatus(Character::Actor*, Character::Actor* target, Status::BaseStatus* status) {
    BaseSkill* skill = _skill.get();
    if (_active || !skill || !IsSameActor(skill->Caster(), target) || !HasStatusClass(status, _statusType)) return;
    BaseSkill* original = _originalSkill.get();
    ISkillEngine* engine = _skillEngine.get();
    if (original && engine && !_swapInForce) {
        engine->SwapSkillById(original->Id(), skill->Id());
        _swapInForce = true;
    }
    _active = true;
}

// Tries on every tick of the active phase, except while the skill executes. The skill's exit calls
// Reset, which closes the phase, so after a finished cast a new status of the class has to arrive
// before the next one.
void CastOnStatus::Update() {
    BaseSkill* skill = _skill.get();
    ISkillEngine* engine = _skillEngine.get();
    if (!_active || !skill || !engine || skill->IsExecuting()) return;
    if (_limitUse) {
        if (_count >= _numberOfUse) return;
        ++_count;  // spent even when the cast below is skipped
    }
    if (!skill->IsCooldowning()) engine->ForceCastSkillById(skill->Id());
}

void CastOnStatus::OnRemoveStatus(Character::Actor* target, Status::BaseStatus* status) {
    BaseSkill* skill = _skill.get();
    if (!_active || !skill || !IsSameActor(skill->Caster(), target) || !HasStatusClass(status, _statusType)) return;
    // Reset comes before the event, so listeners find the phase closed and the slots already given
    // back.
    Reset();
    _onEndStatus.Invoke();
}

// Runs at every exit of the skill too (twice for a stopped multi-task skill): the slots go back
// only while a swap made here is in force, so a second run cannot swap them once more.
void CastOnStatus::Reset() {
    _active = false;
    _count = 0;
    if (!_swapInForce) return;
    _swapInForce = false;
    BaseSkill* skill = _skill.get();
    BaseSkill* original = _originalSkill.get();
    ISkillEngine* engine = _skillEngine.get();
    if (skill && original && engine) engine->SwapSkillById(skill->Id(), original->Id());
}

void CastOnStatus::DeclareFields(Host::TypeBuilder<CastOnStatus>& t) {
    AddonFields::StatusClassField(t, "_statusType", &CastOnStatus::_statusType);
    t.Field("_originalSkill", &CastOnStatus::_originalSkill)
        .Field("_useOriginalCooldown", &CastOnStatus::_useOriginalCooldown)
        .Field("_limitUse", &CastOnStatus::_limitUse)
        .Field("_numberOfUse", &CastOnStatus::_numberOfUse);
    Host::EventField(t, "_onEndStatus", &CastOnStatus::_onEndStatus);
}

// ---- CastOnUsingSkill

void CastOnUsingSkill::Awake() {
    _skillEngine = NearestSkillEngine(*this);
    _skill = OwnSkill(*this);
    if (BaseSkill* skill = _skill.get()) {
        skill->SetAutoCast(true);
        // Lets the skill run beside the watched skill that triggered it, which is itself just
        // being cast.
        skill->SetLockOtherSkill(false);
    }
    // Old subscriptions are dropped before new ones are made, so a repeated Awake would not leave
    // two handlers per watched skill. Empty entries in the list are skipped.
    _castingHandlers.clear();
    for (const auto& watched : _skills)
        if (BaseSkill* w = watched.get()) _castingHandlers.push_back(w->OnCastingEvent().Subscribe([this] { OnWatchedCast(); }));
}

void CastOnUsingSkill::OnWatchedCast() {
    BaseSkill* skill = _skill.get();
    ISkillEngine* engine = CasterEngine(skill);
    // The executing test keeps a quick run of watched casts from asking again while the answer to
    // the first is still running.
    if (!skill || !engine || EngineOrSkillLocked(engine, *skill) || skill->IsExecuting()) return;
    engine->CastSkillById(skill->Id());
}

void CastOnUsingSkill::DeclareFields(Host::TypeBuilder<CastOnUsingSkill>& t) {
    AddonFields::HandleListField(t, "_skills", &CastOnUsingSkill::_skills);
}

// ---- CastOnHealthThreshold

void CastOnHealthThreshold::Awake() {
    ActorAbove(_actor, *this);
    if (!_skill) _skill = OwnSkill(*this);
    if (BaseSkill* skill = _skill.get()) skill->SetAutoCast(true);
}

// Polls health instead of listening for damage, so the cast also comes if health is already low on
// the first tick. A share exactly equal to _percentage triggers it.
void CastOnHealthThreshold::Update() {
    Character::Actor* actor = ActorAbove(_actor, *this);
    BaseSkill* skill = _skill.get();
    if (!actor || !skill || actor->Health().HealthPercentage() > _percentage) return;
    if (skill->IsExecuting() || skill->IsCooldowning() || skill->IsLocked()) return;
    // A limit below 1 means no limit, and then uses are not counted. With the default of 1, the
    // skill is cast once per enable, because OnEnable clears the count.
    if (_limitUse >= 1) {
        if (_useCount >= _limitUse) return;
        ++_useCount;
    }
    // Has to come before the forced cast: it interrupts all of the actor's skills and would
    // otherwise stop the one just started.
    Fire(*actor);
    actor->SkillEngine().ForceCastSkillById(skill->Id());
}

void CastOnHealthThreshold::Fire(Character::Actor& actor) {
    _onCasting.Invoke();
    if (_interuptOtherSkill) actor.SkillEngine().InterrupAllSkills();
}

void CastOnHealthThreshold::DeclareFields(Host::TypeBuilder<CastOnHealthThreshold>& t) {
    t.Field("_percentage", &CastOnHealthThreshold::_percentage).Field("_limitUse", &CastOnHealthThreshold::_limitUse);
    Host::EventField(t, "_onCasting", &CastOnHealthThreshold::_onCasting);
    t.Field("_skill", &CastOnHealthThreshold::_skill).Field("_interuptOtherSkill", &CastOnHealthThreshold::_interuptOtherSkill);
}

// ---- CastOneMoreTime

void CastOneMoreTime::Awake() {
    BaseSkill* skill = _skill.get();
    if (!skill) return;
    _castingHandler = skill->OnCastingEvent().Subscribe([this] { OnCasting(); });
    _exitHandler = skill->OnExitEvent().Subscribe([this] { OnExit(); });
}

// These handlers live from Awake on, not from enable to disable, so they are released here.
void CastOneMoreTime::OnDestroy() {
    _castingHandler.Unsubscribe();
    _exitHandler.Unsubscribe();
}

// Runs before the cast starts its cooldown, so the first cast starts none.
void CastOneMoreTime::OnCasting() {
    // A cast made while the window is open is the extra one. It must not set _firstCast again, or
    // its exit would open another window.
    if (_wait) return;
    if (BaseSkill* skill = _skill.get()) skill->SetCastNoCooldown(true);
    _firstCast = true;
}

// Guarded by the flag: a stopped multi-task skill raises its exit twice.
void CastOneMoreTime::OnExit() {
    if (!_firstCast) return;
    _wait = true;
    _firstCast = false;
}

// Measures the window from the exit of the first cast. With _duration at 3 s, the cooldown starts
// about 3 s after that exit, whether or not a second cast was made; a second cast does not stop
// the timer.
void CastOneMoreTime::Update() {
    if (!_wait) return;
    _timer += Host::Time::deltaTime();
    if (_timer < _duration) return;
    _timer = 0.f;
    if (BaseSkill* skill = _skill.get()) skill->StartCooldown();
    _wait = false;
}

void CastOneMoreTime::DeclareFields(Host::TypeBuilder<CastOneMoreTime>& t) {
    t.Field("_skill", &CastOneMoreTime::_skill).Field("_duration", &CastOneMoreTime::_duration);
}

// ---- ResetCooldownOnCast

void ResetCooldownOnCast::Awake() {
    if (BaseSkill* cast = _castSkill.get()) _castingHandler = cast->OnCastingEvent().Subscribe([this] { OnCasting(); });
}

void ResetCooldownOnCast::OnCasting() {
    // Rolled anew for each cast of the watched skill; a failed roll leaves the other cooldown
    // running.
    if (!RollAddonChance(_chance)) return;
    if (BaseSkill* reset = _resetSkill.get()) reset->ResetCooldown();
}

void ResetCooldownOnCast::DeclareFields(Host::TypeBuilder<ResetCooldownOnCast>& t) {
    t.Field("_castSkill", &ResetCooldownOnCast::_castSkill)
        .Field("_resetSkill", &ResetCooldownOnCast::_resetSkill)
        .Field("_chance", &ResetCooldownOnCast::_chance);
}

// ---- IgnoreTaskOnStatus

void IgnoreTaskOnStatus::OnEnable() {
    _addListener = Character::ListenStatusAdded(StatusAddedCallback::Bind<&IgnoreTaskOnStatus::OnAddStatus>(*this));
    _removeListener =
        Character::ListenStatusRemoved(StatusRemovedCallback::Bind<&IgnoreTaskOnStatus::OnRemoveStatus>(*this));
}

void IgnoreTaskOnStatus::OnDisable() {
    _addListener.Reset();
    _removeListener.Reset();
}

// Compares object identity, so the listener must be the very object that carries the actor, not a
// child of it. With no listener set, no actor matches.
bool IgnoreTaskOnStatus::IsListener(const Character::Actor* actor) const {
    const Host::GameObject* listener = _listener.get();
    return actor && listener && &actor->gameObject() == listener;
}

void IgnoreTaskOnStatus::OnAddStatus(Character::Actor*, Character::Actor* target, Status::BaseStatus* status) {
    if (IsListener(target) && HasStatusClass(status, _statusType))
        if (auto* task = _task.get()) task->SetIgnore(true);
}

void IgnoreTaskOnStatus::OnRemoveStatus(Character::Actor* target, Status::BaseStatus* status) {
    if (IsListener(target) && HasStatusClass(status, _statusType))
        if (auto* task = _task.get()) task->SetIgnore(false);
}

void IgnoreTaskOnStatus::DeclareFields(Host::TypeBuilder<IgnoreTaskOnStatus>& t) {
    AddonFields::StatusClassField(t, "_statusType", &IgnoreTaskOnStatus::_statusType);
    t.Field("_task", &IgnoreTaskOnStatus::_task).Field("_listener", &IgnoreTaskOnStatus::_listener);
}

}  // namespace Framework::Skills

HOST_REGISTER_TYPE(Framework::Skills::AutoCast, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Skills::AutoSwap, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Skills::SwapSkillOnCasting, Host::Behaviour);
// ReswapSkill is registered by name so that authored events can call it; nothing in the class
// itself does. Renaming the string would cut such bindings.
HOST_REGISTER_TYPE(Framework::Skills::CastOnCountingAttack, Host::Behaviour)
    .Message("ReswapSkill", &Framework::Skills::CastOnCountingAttack::ReswapSkill);
HOST_REGISTER_TYPE(Framework::Skills::CastOnDealDamage, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Skills::CastOnHit, Host::Behaviour);
// Reset is reachable by name as well as from the exit handler and OnRemoveStatus. Its swap flag
// makes extra calls harmless to the slots.
HOST_REGISTER_TYPE(Framework::Skills::CastOnStatus, Host::Behaviour)
    .Message("Reset", &Framework::Skills::CastOnStatus::Reset);
HOST_REGISTER_TYPE(Framework::Skills::CastOnUsingSkill, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Skills::CastOnHealthThreshold, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Skills::CastOneMoreTime, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Skills::ResetCooldownOnCast, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Skills::IgnoreTaskOnStatus, Host::Behaviour);
