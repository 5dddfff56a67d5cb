#pragma once
// Every fighting body of a battle: a state machine whose nine engines are components of its own
// object reached through interfaces. A missing engine is never a null reference: the slot answers
// with the shared do-nothing engine. Each frame, once it has joined a team, the actor steps its
// machine, then ticks input, target finder, movement, animation, skills and statuses; late in the
// frame its statuses expire.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>

#include "framework/state_machine/MachineBehaviour.h"
#include "framework/tags/Tagger.h"
#include "game/core/engines/NullEngines.h"
#include "game/battle/actors/stats/StatGroup.h"
#include "game/core/ISkillEngine.h"
#include "host/core/Handle.h"
#include "host/physics/Physics2D.h"
#include "host/core/RuntimeOnly.h"

namespace Host::Physics {
class Collider2D;
class Rigidbody2D;
}  // namespace Host::Physics

namespace Framework::Combat {
class TeamModel;
}

namespace Framework::Character {

using Host::Physics::LayerMask;

// The shared fallbacks, made once in this order before the first actor is used.
struct SharedNullEngines {
    NullGraphicEngine graphic;
    NullDamageCalculator damageCalculator;
    NullTargetFinder targetFinder;
    NullMovementEngine movement;
    Skills::NullSkillEngine skills;
    NullStatusEngine statuses;
    NullAnimationEngine animation;
    Attributes::NullStatGroup& stats;
    NullInputHandler input;
    NullHealth health;

    static SharedNullEngines& Get();
    // Back to start-up values (the animation lock, the stored health values...); Engine::Reset.
    static void Reset();
};

class Actor : public Tallowpine::StateMachine::MachineBehaviour, public Tallowpine::Tag::ITaggable {
public:
    Actor();
    ~Actor() override;

    int TeamId() const { return _teamId; }
    void SetTeamId(int teamId) { _teamId = teamId; }
    LayerMask EnemyLayerMask() const { return _enemyLayerMask; }
    void SetEnemyLayerMask(LayerMask mask) { _enemyLayerMask = mask; }
    LayerMask AllyLayerMask() const { return _allyLayerMask; }
    void SetAllyLayerMask(LayerMask mask) { _allyLayerMask = mask; }
    float Width() const { return _width; }
    void SetWidth(float width) { _width = width; }
    float Height() const { return _height; }
    void SetHeight(float height) { _height = height; }
    int Id() const { return _id; }

    // The visible body's root: the template's, else the child "Graphic", else the actor itself.
    Host::Transform& GraphicTransform() const;
    void SetGraphicTransform(Host::Transform* graphic) { _graphicTrans = graphic; }
    Host::Physics::Rigidbody2D* Rigidbody() const;
    void SetRigidbody(Host::Physics::Rigidbody2D* body);
    Host::Physics::Collider2D* Collider() const;
    void SetCollider(Host::Physics::Collider2D* collider);

    Tallowpine::Tag::ITagger& Tagger() override { return _tagger; }
    const Tallowpine::Tag::Tagger& Tags() const { return _tagger; }
    Attributes::IStatGroup& Stats() { return _stat; }
    const Attributes::IStatGroup& Stats() const { return _stat; }

    // Engine slots: the component found at creation, else the shared fallback.
    IGraphicEngine& GraphicEngine() const;
    IAnimationEngine& AnimationEngine() const;
    IMovementEngine& MovementEngine() const;
    Skills::ISkillEngine& SkillEngine() const;
    IStatusEngine& StatusEngine() const;
    ITargetFinder& TargetFinder() const;
    Damage::IDamageCalculator& DamageCalculator() const;
    IHealth& Health() const;
    IInputHandler& InputHandler() const;
    // Set by the subclass or a caller; nullptr goes back to the shared null handler.
    void SetInputHandler(IInputHandler* handler);

    // The engines' counted locks by kind (the lock of the engine now in the slot), and what the
    // engine answers for it. A status or state takes its holds here and gives them back in its end.
    CountedLock& Lock(LockKind kind) const;
    bool IsLocked(LockKind kind) const;
    void HoldLocks(LockHolds& holds, std::initializer_list<LockKind> kinds) const;

    virtual Host::Transform& CachedTransform() const;
    Host::Transform& CenterTransform() const;

    const std::shared_ptr<Combat::TeamModel>& TeamModel() const { return _teamModel; }
    void SetTeamModel(std::shared_ptr<Combat::TeamModel> model);

    virtual void SetEnableAI(bool enable) { _enableAI = enable; }
    virtual bool EnableAI() const { return _enableAI; }
    bool IsDead() const { return _isDead; }
    void SetIsDead(bool dead) { _isDead = dead; }
    bool IsHurt() const { return _isHurt; }
    void SetIsHurt(bool hurt) { _isHurt = hurt; }
    bool Win() const { return _win; }
    void SetWin(bool win) { _win = win; }
    // InitializeActor has run (it is never undone).
    bool IsActorInitialized() const { return _initialize; }

    // Joins the actor to a team and starts its machine. Callers first add it to its team's lists
    // (TeamManager::AddActor) or pass TeamModel::NullModel() for bodies outside every team.
    virtual void InitializeActor(std::shared_ptr<Combat::TeamModel> teamModel);
    // Back in shape for reuse: initial state pending, AI on, flags cleared, every lock released
    // (every holder's hold too: what held them belongs to the actor's last life).
    void Reset() override;
    // Pauses or resumes control without disabling the object; the pause is the actor's own hold.
    void SetActive(bool active);
    void SetActiveCollider(bool enable);
    void SetColliderTrigger(bool trigger);
    // Through the scene's team manager: leaves the old team's lists and joins the new one's (team
    // modifiers follow), takes the new team's id and masks and layer, and hands the finder the new
    // lists with its target cleared. SwapTeam goes between teams 0 and 1.
    void SwapTeam();
    void ChangeTeam(int teamId);

    Host::Vector3 CenterPosition() const;
    Host::Vector3 TopPosition() const;
    Host::Vector3 FrontPosition() const;
    Host::Vector3 RearPosition() const;

    void RemapHandles(const Host::HandleRemap& remap) override;
    static void DeclareFields(Host::TypeBuilder<Actor>& builder);

protected:
    void Awake() override;  // the creation hook
    void Start() override;
    // The per-frame step; subclasses extend it.
    void Update() override;
    void LateUpdate() override;
    // An actor activated again after its initialization starts another life of its skills.
    void OnEnable() override;
    void OnDisable() override;

private:
    enum Slot : int { kGraphic, kAnimation, kMovement, kSkills, kStatuses, kFinder, kCalculator, kHealth, kInput, kSlots };
    template <class I> void Fill(Slot slot, Host::RuntimeOnly<I*>& field);
    void Watch(Slot slot, void* engine);
    void ClearSlot(Slot slot);
    bool CanStep() const { return _initialize && IsInitialized(); }

    int _teamId = 0;
    LayerMask _enemyLayerMask = 0;
    LayerMask _allyLayerMask = 0;
    float _width = 1.f;
    float _height = 1.f;
    Host::RuntimeOnly<int, -1> _id;
    Host::Handle<Host::Transform> _graphicTrans;
    Host::Handle<Host::Physics::Rigidbody2D> _rigidBody;
    Host::Handle<Host::Physics::Collider2D> _collider;
    Tallowpine::Tag::Tagger _tagger;
    Host::RuntimeOnly<Attributes::StatGroup> _stat;

    // Components of this object (or a handler set in code); cleared when they die. A copy looks
    // its own up when it awakes.
    Host::RuntimeOnly<IGraphicEngine*> _graphicEngine;
    Host::RuntimeOnly<IAnimationEngine*> _animationEngine;
    Host::RuntimeOnly<IMovementEngine*> _movementEngine;
    Host::RuntimeOnly<IInputHandler*> _inputHandler;
    Host::RuntimeOnly<IHealth*> _health;
    Host::RuntimeOnly<Skills::ISkillEngine*> _skillEngine;
    Host::RuntimeOnly<IStatusEngine*> _statusEngine;
    Host::RuntimeOnly<ITargetFinder*> _targetFinder;
    Host::RuntimeOnly<Damage::IDamageCalculator*> _damageCalculator;
    // Which engine each slot watches for death, so a stale callback clears nothing newer.
    Host::RuntimeOnly<std::array<void*, kSlots>> _watched;

    Host::RuntimeOnly<Host::Transform*> _trans;  // its own transform: lives exactly as long as the actor
    Host::Handle<Host::Transform> _centerTrans;
    Host::RuntimeOnly<bool> _initialize;
    Host::RuntimeOnly<std::shared_ptr<Combat::TeamModel>> _teamModel;
    bool _enableAI = true;
    Host::RuntimeOnly<bool> _isDead;
    Host::RuntimeOnly<bool> _isHurt;
    Host::RuntimeOnly<bool> _win;
    LockHolds _inactiveHolds;  // taken by SetActive(false)
};

// Links an actor's stats to its engines: "Hp" sets the health's maximum, "MoveSpeed" the movement
// speed; "CdMod" is heard and does nothing.
class ActorStatBridge {
public:
    explicit ActorStatBridge(Actor& actor);
    ~ActorStatBridge();  // removes the listeners when Dispose was not called
    ActorStatBridge(const ActorStatBridge&) = delete;
    ActorStatBridge& operator=(const ActorStatBridge&) = delete;

    void OnUpdateHealth(float value);
    void OnUpdateSpeed(float value);
    void OnUpdateCooldownReduction(float value);
    void Reset();
    void Dispose();

private:
    Host::Handle<Actor> _actor;
    bool _disposed = false;
};

}  // namespace Framework::Character
