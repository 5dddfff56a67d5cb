/*
 * Ties the engines of a character (graphics, animation, movement, skills, statuses, targeting,
 * damage, health, input) into one actor. Awake fills the slots from components on the same object,
 * InitializeActor joins a team and initialises the engines, and from then on Update ticks them in
 * a fixed order. An empty slot is answered by a shared null engine, so callers get a reference and
 * need no null check. ActorStatBridge carries stat changes over to health and movement.
 */
#include "game/battle/actors/Actor.h"

#include "game/battle/actors/Teams.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/TypeFields.h"
#include "host/log/Log.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Rigidbody2D.h"
#include "host/time/Time.h"
#include "host/tween/Tween.h"

namespace Framework::Character {

// ---- shared fallbacks ----

SharedNullEngines& SharedNullEngines::Get() {
    // Built on first use, so it does not depend on the order in which static objects of other
    // files are created.
    static SharedNullEngines engines{.stats = Attributes::NullStatGroup::Instance()};
    return engines;
}

void SharedNullEngines::Reset() {
    SharedNullEngines& e = Get();
    // Assigning in place clears what these three have gathered while references to them stay
    // valid. The other shared engines are left as they are.
    e.animation = NullAnimationEngine();
    e.health = NullHealth();
    e.statuses = NullStatusEngine();
}

namespace {
// The constant exists for its initializer, which registers the listener during static
// initialisation, before any actor is needed.
const bool kActorJoinsEngineReset = [] {
    Host::Engine::AddResetListener("actor-null-engines", [] { SharedNullEngines::Reset(); });
    return true;
}();
}  // namespace

// ---- creation ----

Actor::Actor() = default;

Actor::~Actor() = default;

void Actor::RemapHandles(const Host::HandleRemap& remap) {
    MachineBehaviour::RemapHandles(remap);
    // DeclareFields does not list the centre, so it is handed to the remap by hand.
    remap.Remap(_centerTrans);
}

template <class I>
void Actor::Fill(Slot slot, Host::RuntimeOnly<I*>& field) {
    // Null when no component implements I; the accessor then serves the shared engine. The field
    // must be set before Watch, which reads it back through the slot.
    field = gameObject().GetComponent<I>();
    Watch(slot, field);
}

void Actor::Watch(Slot slot, void* engine) {
    // The raw address serves only as an identity, compared when a component dies. It is recorded
    // even for null, so the death of an earlier engine no longer matches.
    _watched[slot] = engine;
    if (!engine) return;
    Host::Component* component = nullptr;
    switch (slot) {
        // The engine interfaces are cast sideways to Component; the result is null for an engine
        // that is not one.
        case kGraphic: component = dynamic_cast<Host::Component*>(_graphicEngine.get()); break;
        case kAnimation: component = dynamic_cast<Host::Component*>(_animationEngine.get()); break;
        case kMovement: component = dynamic_cast<Host::Component*>(_movementEngine.get()); break;
        case kSkills: component = dynamic_cast<Host::Component*>(_skillEngine.get()); break;
        case kStatuses: component = dynamic_cast<Host::Component*>(_statusEngine.get()); break;
        case kFinder: component = dynamic_cast<Host::Component*>(_targetFinder.get()); break;
        case kCalculator: component = dynamic_cast<Host::Component*>(_damageCalculator.get()); break;
        case kHealth: component = dynamic_cast<Host::Component*>(_health.get()); break;
        case kInput: component = dynamic_cast<Host::Component*>(_inputHandler.get()); break;
        case kSlots: break;
    }
    // An engine that is a plain object belongs to whoever set it; a component may die before the
    // actor does, and then its slot falls back to the shared engine.
    if (!component) return;
    // The callback can outlive both the actor and the engine's time in the slot. The handle covers
    // the first case and the comparison the second: if handler A was replaced by B, the death of A
    // finds B recorded and leaves the slot alone.
    component->AddDestroyedCallback([self = Host::Handle<Actor>(this), slot, engine] {
        Actor* actor = self.get();
        if (actor && actor->_watched[slot] == engine) actor->ClearSlot(slot);
    });
}

void Actor::ClearSlot(Slot slot) {
    // Field and record are cleared together. From here the accessor of this slot returns the
    // shared engine.
    _watched[slot] = nullptr;
    switch (slot) {
        case kGraphic: _graphicEngine = nullptr; break;
        case kAnimation: _animationEngine = nullptr; break;
        case kMovement: _movementEngine = nullptr; break;
        case kSkills: _skillEngine = nullptr; break;
        case kStatuses: _statusEngine = nullptr; break;
        case kFinder: _targetFinder = nullptr; break;
        case kCalculator: _damageCalculator = nullptr; break;
        case kHealth: _health = nullptr; break;
        case kInput: _inputHandler = nullptr; break;
        case kSlots: break;
    }
}

void Actor::Awake() {
    // Cached first, because the lookups below start from it.
    _trans = &transform();
    // A graphic assigned beforehand is kept; the child named Graphic is only the default.
    if (!_graphicTrans) {
        if (Host::Transform* graphic = _trans->Find("Graphic")) _graphicTrans = graphic;
    }
    // A copy of a live actor brings its centre along; only a fresh actor makes one.
    if (!_centerTrans) {
        Host::Transform* center = _trans->Find("Center");
        if (!center) {
            Host::GameObject& made = Host::GameObject::Create("Center", _trans);
            // CenterPosition starts from the graphic transform, so the graphic must have been
            // resolved above. With a height of 2 the centre lands 1 above it.
            made.transform().SetPosition(CenterPosition());
            center = &made.transform();
        }
        _centerTrans = center;
    }
    // Input has no line here, since its handler comes through SetInputHandler.
    Fill(kGraphic, _graphicEngine);
    Fill(kAnimation, _animationEngine);
    Fill(kMovement, _movementEngine);
    Fill(kSkills, _skillEngine);
    Fill(kStatuses, _statusEngine);
    Fill(kFinder, _targetFinder);
    Fill(kCalculator, _damageCalculator);
    Fill(kHealth, _health);
}

void Actor::Start() { SkillEngine().StagehostStart(); }

// ---- slots ----

IGraphicEngine& Actor::GraphicEngine() const {
    // The slot is looked at on every call, here and in the accessors below. A reference kept by a
    // caller does not follow a later change of the slot.
    return _graphicEngine ? *_graphicEngine : SharedNullEngines::Get().graphic;
}
IAnimationEngine& Actor::AnimationEngine() const {
    return _animationEngine ? *_animationEngine : SharedNullEngines::Get().animation;
}
IMovementEngine& Actor::MovementEngine() const {
    return _movementEngine ? *_movementEngine : SharedNullEngines::Get().movement;
}
Skills::ISkillEngine& Actor::SkillEngine() const {
    return _skillEngine ? *_skillEngine : SharedNullEngines::Get().skills;
}
IStatusEngine& Actor::StatusEngine() const {
    return _statusEngine ? *_statusEngine : SharedNullEngines::Get().statuses;
}
ITargetFinder& Actor::TargetFinder() const {
    return _targetFinder ? *_targetFinder : SharedNullEngines::Get().targetFinder;
}
Damage::IDamageCalculator& Actor::DamageCalculator() const {
    return _damageCalculator ? *_damageCalculator : SharedNullEngines::Get().damageCalculator;
}
IHealth& Actor::Health() const { return _health ? *_health : SharedNullEngines::Get().health; }
IInputHandler& Actor::InputHandler() const {
    return _inputHandler ? *_inputHandler : SharedNullEngines::Get().input;
}

void Actor::SetInputHandler(IInputHandler* handler) {
    // Set before Watch for the same reason as in Fill. A null handler is allowed and brings back
    // the shared one. The handler is not initialised here; InitializeActor does that, so it should
    // be set before the actor joins its team.
    _inputHandler = handler;
    Watch(kInput, handler);
}

// Before Awake the cache is empty, and the component's own transform answers.
Host::Transform& Actor::CachedTransform() const { return _trans ? *_trans : transform(); }

Host::Transform& Actor::GraphicTransform() const {
    // Falls back to the root when no graphic was found or when it has been destroyed since.
    if (Host::Transform* graphic = _graphicTrans.get()) return *graphic;
    return CachedTransform();
}

Host::Transform& Actor::CenterTransform() const {
    if (Host::Transform* center = _centerTrans.get()) return *center;
    return CachedTransform();
}

Host::Physics::Rigidbody2D* Actor::Rigidbody() const { return _rigidBody.get(); }
void Actor::SetRigidbody(Host::Physics::Rigidbody2D* body) { _rigidBody = body; }
Host::Physics::Collider2D* Actor::Collider() const { return _collider.get(); }
void Actor::SetCollider(Host::Physics::Collider2D* collider) { _collider = collider; }

void Actor::SetTeamModel(std::shared_ptr<Combat::TeamModel> model) { _teamModel = std::move(model); }

// ---- joining a team ----

void Actor::InitializeActor(std::shared_ptr<Combat::TeamModel> teamModel) {
    // From here on _teamModel is not null, which the reads below rely on.
    if (!teamModel) teamModel = Combat::TeamModel::NullModel();
    _teamModel = std::move(teamModel);
    // Opens OnEnable, SwapTeam and ChangeTeam, which hold back until the actor has a team.
    _initialize = true;
    _teamId = _teamModel->TeamId();
    _enemyLayerMask = _teamModel->EnemyLayerMask();
    _allyLayerMask = _teamModel->AllyLayerMask();

    GraphicEngine().Initialize();
    InputHandler().Initialize(*this);
    Health().Initialize();
    MovementEngine().Initialize(*this);
    AnimationEngine().Initialize();
    SkillEngine().Initialize(*this);
    StatusEngine().Initialize(*this);
    TargetFinder().Initialize(*this, _teamModel->Enemies(), _teamModel->Allies());
    DamageCalculator().Initialize(*this);

    // Started after the engines, so that a state entered now finds them initialised.
    InitializeStateMachine();
    // Every skill is awake and has its caster: the life of this spawn opens now.
    SkillEngine().StagehostEnable();
}

// ---- the frame ----

void Actor::Update() {
    // One gate covers the whole frame: while it is shut, neither the states nor the engines
    // advance.
    if (!CanStep()) return;
    // The states go first and input comes before movement and skills, so what they decide or read
    // can take effect in the same frame.
    UpdateMachine();
    const float deltaTime = Host::Time::deltaTime();
    InputHandler().Tick();
    TargetFinder().Tick();
    MovementEngine().Tick();
    AnimationEngine().Tick();
    SkillEngine().Tick(deltaTime);
    StatusEngine().Tick(deltaTime);
}

void Actor::LateUpdate() {
    if (!CanStep()) return;
    // A second status pass, after every Update of the frame has run.
    StatusEngine().LateTick(Host::Time::deltaTime());
}

void Actor::OnEnable() {
    // An actor can be enabled before it has a team. InitializeActor makes this call itself then,
    // and this one serves later enables.
    if (_initialize) SkillEngine().StagehostEnable();
}

void Actor::OnDisable() {
    // Needs no check for a team: with no skill engine, the shared one takes the call.
    SkillEngine().StagehostDisable();
    Host::Tweens::KillTarget(gameObject());
}

// ---- reuse and control ----

void Actor::Reset() {
    MachineBehaviour::Reset();
    SetEnableAI(true);
    _isDead = false;
    _isHurt = false;
    // The actor's own holds are dropped first, so that _inactiveHolds no longer claims locks which
    // the loop is about to clear.
    _inactiveHolds.Release();
    // Static and Invincible are not in this list, so their locks are not touched here.
    for (LockKind kind :
         {LockKind::Animation, LockKind::Input, LockKind::Status, LockKind::Skill, LockKind::Movement})
        Lock(kind).ReleaseAll();
    SetActiveCollider(true);
    TargetFinder().Reset();
    GraphicEngine().ClearFlashColor();
}

void Actor::SetActive(bool active) {
    IInputHandler& input = InputHandler();
    // The locks are taken and given back through _inactiveHolds, not on the engines directly,
    // which lets Reset drop whatever is still held in one call.
    if (active) {
        _inactiveHolds.Release(SkillEngine().SkillLock());
        _inactiveHolds.Release(MovementEngine().MovementLock());
        if (input.Active()) _inactiveHolds.Release(input.InputLock());
        SetActiveCollider(true);
        // Last, so that the default state starts with the locks given back and the collider on.
        BackToDefaultState();
    } else {
        // The state is left and the skill interrupted before the locks are taken, so that nothing
        // still running carries on behind them.
        ChangeToEmptyState();
        SkillEngine().InteruptCurrentSkill();
        _inactiveHolds.Take(SkillEngine().SkillLock());
        // The moving flag is cleared as well, since the lock alone does not say that the actor has
        // stopped.
        MovementEngine().SetIsMoving(false);
        _inactiveHolds.Take(MovementEngine().MovementLock());
        SetActiveCollider(false);
        if (input.Active()) _inactiveHolds.Take(input.InputLock());
    }
}

CountedLock& Actor::Lock(LockKind kind) const {
    // Each lock belongs to an engine, so with an empty slot it is the one the shared engine gives.
    switch (kind) {
        case LockKind::Input: return InputHandler().InputLock();
        case LockKind::Movement: return MovementEngine().MovementLock();
        case LockKind::Static: return MovementEngine().StaticLock();
        case LockKind::Skill: return SkillEngine().SkillLock();
        case LockKind::Status: return StatusEngine().StatusLock();
        case LockKind::Animation: return AnimationEngine().AnimationLock();
        case LockKind::Invincible: return Health().InvincibleLock();
    }
    // Reached only by a value outside the enumeration; a reference has to be returned in any case.
    return InputHandler().InputLock();
}

bool Actor::IsLocked(LockKind kind) const {
    // The health's answer also weighs what takes invincibility away.
    return kind == LockKind::Invincible ? Health().Invincible() : Lock(kind).IsLocked();
}

void Actor::HoldLocks(LockHolds& holds, std::initializer_list<LockKind> kinds) const {
    // The holds belong to the caller, who must release them to free the actor again.
    for (LockKind kind : kinds) holds.Take(Lock(kind));
}

void Actor::SetActiveCollider(bool enable) {
    // An actor without a collider, or whose collider was destroyed, is skipped silently.
    if (Host::Physics::Collider2D* collider = _collider.get()) collider->SetEnabled(enable);
}

void Actor::SetColliderTrigger(bool trigger) {
    if (Host::Physics::Collider2D* collider = _collider.get()) collider->SetIsTrigger(trigger);
}

// ---- changing sides ----

void Actor::SwapTeam() {
    if (!_initialize) {
        Host::Log::Warning("SwapTeam on " + gameObject().name() + " before it joined a team");
        return;
    }
    // Only the player and monster teams are each other's opposite; for any other id there is
    // nothing to swap to.
    if (_teamId != Combat::PlayerTeamId && _teamId != Combat::MonsterTeamId) {
        Host::Log::Warning("SwapTeam on " + gameObject().name() + " of team " + std::to_string(_teamId) +
                           ", which has no other side");
        return;
    }
    ChangeTeam(_teamId == Combat::PlayerTeamId ? Combat::MonsterTeamId : Combat::PlayerTeamId);
}

void Actor::ChangeTeam(int teamId) {
    const std::string& name = gameObject().name();
    // All refusals come before the first change, so a rejected call leaves the actor fully in its
    // old team.
    if (!_initialize) {
        Host::Log::Warning("ChangeTeam on " + name + " before it joined a team");
        return;
    }
    if (teamId == _teamId) {
        Host::Log::Warning("ChangeTeam on " + name + ": already in team " + std::to_string(teamId));
        return;
    }
    // Held in a local because _teamModel is replaced below while the manager is still in use.
    const std::shared_ptr<Combat::TeamManager> manager = _teamModel ? _teamModel->Manager() : nullptr;
    if (!manager) {
        Host::Log::Warning("ChangeTeam on " + name + ": its team belongs to no team manager");
        return;
    }
    if (!manager->HasTeam(teamId)) {
        Host::Log::Warning("ChangeTeam on " + name + ": no team " + std::to_string(teamId));
        return;
    }
    // Needs the old _teamId, so it runs before the fields are overwritten.
    manager->RemoveActor(_teamId, *this);
    manager->AddActor(teamId, *this);
    _teamModel = manager->GetTeamModel(teamId);
    _teamId = _teamModel->TeamId();
    _enemyLayerMask = _teamModel->EnemyLayerMask();
    _allyLayerMask = _teamModel->AllyLayerMask();
    gameObject().SetLayer(_teamModel->Layer());
    ITargetFinder& finder = TargetFinder();
    // The finder still works with the lists of the old team, where friend and foe are now reversed
    // or different.
    finder.Initialize(*this, _teamModel->Enemies(), _teamModel->Allies());
    // The enemy targeted so far may be an ally in the new team.
    finder.SetCurrentTargetEnemy(nullptr);
}

// ---- positions ----

Host::Vector3 Actor::CenterPosition() const {
    // Measured from the graphic, so it follows an offset graphic, whereas the top, front and rear
    // are measured from the root.
    Host::Vector3 p = GraphicTransform().position();
    p.y += _height * 0.5f;
    return p;
}

Host::Vector3 Actor::TopPosition() const {
    Host::Vector3 p = CachedTransform().position();
    p.y += _height;
    return p;
}

Host::Vector3 Actor::FrontPosition() const {
    Host::Vector3 p = CachedTransform().position();
    // The sign turns the offset toward the facing side. At x 3 with width 1 and sign -1 the front
    // is at 2.5 and the rear at 3.5.
    p.x += MovementEngine().DirectionSign() * _width * 0.5f;
    return p;
}

Host::Vector3 Actor::RearPosition() const {
    Host::Vector3 p = CachedTransform().position();
    p.x += MovementEngine().DirectionSign() * _width * -0.5f;
    return p;
}

void Actor::DeclareFields(Host::TypeBuilder<Actor>& builder) {
    builder.Field("_width", &Actor::_width)
        .Field("_height", &Actor::_height)
        .Field("_graphicTrans", &Actor::_graphicTrans)
        .Field("_rigidBody", &Actor::_rigidBody)
        .Field("_collider", &Actor::_collider)
        .Field(
            "_tagger",
            [](Actor& actor, const nlohmann::json& value) {
                // Stored as a plain array of strings. Reading replaces the whole tagger, and a
                // value of another shape makes the JSON library throw.
                actor._tagger = Tallowpine::Tag::Tagger(value.get<std::vector<std::string>>());
            },
            [](const Actor& actor) { return nlohmann::json(actor._tagger.Tags()); });
}

// ---- stat bridge ----

namespace {
// The three listeners share one owner, so the key tells them apart. Dispose must use the same
// pairs to remove them.
constexpr Host::CallbackKey kHpKey = 1, kSpeedKey = 2, kCdKey = 3;
}

ActorStatBridge::ActorStatBridge(Actor& actor) : _actor(&actor) {
    Attributes::IStatGroup& stats = actor.Stats();
    stats.AddListener(Attributes::StatKeys::Hp,
                      Host::Callback<float>::Lambda(this, kHpKey, [this](float v) { OnUpdateHealth(v); }));
    stats.AddListener(Attributes::StatKeys::MoveSpeed,
                      Host::Callback<float>::Lambda(this, kSpeedKey, [this](float v) { OnUpdateSpeed(v); }));
    stats.AddListener(Attributes::StatKeys::CdMod,
                      Host::Callback<float>::Lambda(this, kCdKey, [this](float v) { OnUpdateCooldownReduction(v); }));
    // Listeners report changes, so the starting health is read here. A group without the stat
    // gives 0. The maximum is set before the current value, so that an older, lower maximum cannot
    // limit it.
    IHealth& health = actor.Health();
    const float hp = stats.GetValue(Attributes::StatKeys::Hp, 0.f);
    health.SetMaxHealth(hp);
    health.SetCurrentHealth(hp);
    health.SetInitialized(true);
}

ActorStatBridge::~ActorStatBridge() { Dispose(); }

void ActorStatBridge::OnUpdateHealth(float value) {
    // Only the maximum follows the stat; the current health is not raised along with it.
    if (Actor* actor = _actor.get()) actor->Health().SetMaxHealth(value);
}

void ActorStatBridge::OnUpdateSpeed(float value) {
    if (Actor* actor = _actor.get()) actor->MovementEngine().SetSpeed(value);
}

void ActorStatBridge::OnUpdateCooldownReduction(float value) { (void)value; }

void ActorStatBridge::Reset() {
    Actor* actor = _actor.get();
    if (!actor) return;
    IHealth& health = actor->Health();
    // The engine's own reset comes first, and the values written afterwards replace what it left.
    // The listeners stay registered, so a reused actor keeps its bridge.
    health.Reset();
    health.SetMaxHealth(actor->Stats().GetValue(Attributes::StatKeys::Hp, 0.f));
    health.SetCurrentHealth(health.MaxHealth());
    health.SetInitialized(true);
}

void ActorStatBridge::Dispose() {
    if (_disposed) return;
    // Set at once, so that an explicit call followed by the destructor removes the listeners only
    // once.
    _disposed = true;
    Actor* actor = _actor.get();
    if (!actor) return;
    Attributes::IStatGroup& stats = actor->Stats();
    // The callbacks capture this bridge, so they must be gone before it is. If the actor has died
    // already, its stats can no longer be reached through it and nothing is removed.
    stats.RemoveListener(Attributes::StatKeys::Hp, Host::Callback<float>::Key(this, kHpKey));
    stats.RemoveListener(Attributes::StatKeys::MoveSpeed, Host::Callback<float>::Key(this, kSpeedKey));
    stats.RemoveListener(Attributes::StatKeys::CdMod, Host::Callback<float>::Key(this, kCdKey));
}

}  // namespace Framework::Character

HOST_REGISTER_TYPE(Framework::Character::Actor, Tallowpine::StateMachine::MachineBehaviour);
