#pragma once
// Input handlers: the base with its listener lookup (no queue: a control fires its subscribers the
// moment it is invoked), the hero's pad handler, the switch between player and AI control, and the
// handler a behaviour tree drives.

#include <any>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "framework/events/Subscription.h"
#include "game/core/engines/IInputHandler.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"

#include "host/behaviour/BehaviourTree.h"
#include "host/core/RuntimeOnly.h"

namespace Host {
template <class T> class TypeBuilder;
}
namespace Tallowpine::SceneManagement {
class AssetPreloader;
class BaseSceneManager;
}
namespace Framework {
class WatchedAdventureScene;
namespace Monsters {
class AIBehaviorDatabase;
}
}  // namespace Framework

namespace Framework::Character {

class BaseInputHandler : public Host::Behaviour, public IInputHandler {
public:
    void SetActive(bool active) override;
    bool Active() const override { return _active; }
    CountedLock& InputLock() override { return _lock; }
    const CountedLock& InputLock() const override { return _lock; }
    void SetIsHoldingAttackButton(bool holding) override { _isHoldingAttackButton = holding; }
    bool IsHoldingAttackButton() const override { return _isHoldingAttackButton; }
    void SetIsUsingJoystick(bool on) override { _isUsingJoystick = on; }
    bool IsUsingJoystick() const override { return _isUsingJoystick; }
    void SetJoystickDirection(Host::Vector2 direction) override { _joystickDirection = direction; }
    Host::Vector2 JoystickDirection() const override { return _joystickDirection; }
    void SetJoystickDirectionScalar(float scalar) override { _joystickDirectionScalar = scalar; }
    float JoystickDirectionScalar() const override { return _joystickDirectionScalar; }
    // A fresh, empty lookup: earlier subscriptions are dropped. The actor is not kept.
    void Initialize(Actor& actor) override;
    void InvokeControl(ControlCode code) override;
    void SubscribeControl(ControlCode code, const ControlAction& action) override;
    void UnsubscribeControl(ControlCode code, const ControlAction& action) override;
    void Tick() override {}
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    virtual void StopMovement();

    int SubscriberCount(ControlCode code) const;

private:
    struct Event {
        bool exists = false;
        std::vector<ControlAction> actions;
    };
    std::array<Event, kControlCodeCount> _lookup{};
    bool _active = false;
    CountedLock _lock;
    bool _isHoldingAttackButton = false;
    bool _isUsingJoystick = false;
    Host::Vector2 _joystickDirection{0.f, 0.f};
    float _joystickDirectionScalar = 0.f;
};

// The hero's handler for the on-screen pad: pad events from the event bus become level values and
// control codes (the invoking ones only while it is active).
class PlayerInput : public BaseInputHandler {
public:
    PlayerInput() = default;

    bool IsHoldingAttackButton() const override { return _isHolding; }
    void Initialize(Actor& actor) override;
    void OnDeactivate() override;
    void RemoveAllListener();

    void OnJoystickStart();
    void OnJoystickMove(Host::Vector2 direction);
    void OnJoystickEnd();
    void OnJump();
    void OnAttack();
    void OnDash();
    void OnHoldAttack();
    void OnUnholdAttack();
    void OnSkill1();
    void OnSkill2();
    void OnSkill3();
    void OnUltimate();
    void OnSwitchWeapon();

protected:
    void OnDestroy() override { RemoveAllListener(); }

private:
    void InvokeWhileActive(ControlCode code);
    bool _isHolding = false;
    // RAII: a listener the scene already dropped is not removed twice, and a destroyed handler
    // leaves none behind.
    Host::RuntimeOnly<std::array<Tallowpine::EventSystem::Subscription, 13>> _padListeners;
};

// Passes control to one of several handlers; the states subscribe through it to all of them.
class MultiInputHandler : public BaseInputHandler {
public:
    void SetIsHoldingAttackButton(bool holding) override;
    bool IsHoldingAttackButton() const override;
    void SetIsUsingJoystick(bool on) override;
    bool IsUsingJoystick() const override;
    void SetJoystickDirection(Host::Vector2 direction) override;
    Host::Vector2 JoystickDirection() const override;
    void SetJoystickDirectionScalar(float scalar) override;
    float JoystickDirectionScalar() const override;
    void Initialize(Actor& actor) override;
    void InvokeControl(ControlCode code) override;
    void SubscribeControl(ControlCode code, const ControlAction& action) override;
    void UnsubscribeControl(ControlCode code, const ControlAction& action) override;
    void OnActivate() override;
    void OnDeactivate() override;
    void Tick() override;  // the current control's

    void AddControl(IInputHandler& control);
    void RemoveControl(IInputHandler& control);
    void SetControl(IInputHandler& control);
    IInputHandler* CurrentControl() const;

private:
    // A child that is a component may die first; it then drops out of the list.
    struct Child {
        IInputHandler* handler = nullptr;
        Host::Handle<Host::Component> component;
        bool isComponent = false;
        IInputHandler* get() const { return !isComponent || component ? handler : nullptr; }
    };
    static Child MakeChild(IInputHandler& handler);
    IInputHandler& Current() const;  // the shared null handler when none is set (or it died)
    std::vector<Child> _inputHandlers;
    Child _currentControl;
};

// The handler through which a behaviour tree on the same object drives the actor.
class BehaviourTreeInput : public BaseInputHandler {
public:
    void Initialize(Actor& actor) override;
    void OnActivate() override;
    void OnDeactivate() override;

    // The hub for the tree's reference nodes: its scene's preloaded assets (the trees) are reached
    // through SceneManager(), since the hub's own type sits floors above.
    template <class Hub> void SetSceneManagerToTree(Hub& sceneManager) {
        SetSceneManager(&static_cast<Tallowpine::SceneManagement::BaseSceneManager&>(sceneManager));
        if constexpr (requires { sceneManager.AIBehaviorDatabase.get(); })
            SetBehaviorDatabase(sceneManager.AIBehaviorDatabase.get());
    }
    // The bot trees' paths, which the tree's reference nodes read when it loads.
    void SetBehaviorDatabase(const Monsters::AIBehaviorDatabase* database) { _behaviorDatabase = database; }
    const Monsters::AIBehaviorDatabase* BehaviorDatabase() const { return _behaviorDatabase; }
    void SetSceneManager(Tallowpine::SceneManagement::BaseSceneManager* sceneManager);
    Tallowpine::SceneManagement::BaseSceneManager* SceneManager() const;
    // Where the tree's references find preloaded trees: the scene manager's preloader, else the
    // one set here (a scene without the hub, as in tests).
    void SetTreePreloader(Tallowpine::SceneManagement::AssetPreloader* preloader) { _treePreloader = preloader; }
    Tallowpine::SceneManagement::AssetPreloader* TreePreloader() const;
    // The adventure scene (its controller) and its spawner, through the hero's one watcher.
    void AddAdventureSceneToTree(WatchedAdventureScene& scene);
    void SetVariableToTree(std::string_view id, std::any value);

    Host::BehaviourTrees::BehaviourTree* BehaviorTree() const;
    void SetBehaviorTree(Host::BehaviourTrees::BehaviourTree* tree);
    // The path of the tree the bot runs (its main tree), taken from the scene's preloaded trees the
    // first time the bot is switched on; empty: the tree keeps what it was given in code.
    std::string mainTreePath;
    // The tree's one tick a frame, in the hero's input step.
    void Tick() override;

    static void DeclareFields(Host::TypeBuilder<BehaviourTreeInput>& builder);

private:
    Host::Handle<Host::BehaviourTrees::BehaviourTree> _behaviorTree;
    Host::RuntimeOnly<Host::Handle<Tallowpine::SceneManagement::BaseSceneManager>> _sceneManager;
    Host::RuntimeOnly<const Monsters::AIBehaviorDatabase*> _behaviorDatabase;
    Host::RuntimeOnly<Tallowpine::SceneManagement::AssetPreloader*> _treePreloader;
};

}  // namespace Framework::Character
