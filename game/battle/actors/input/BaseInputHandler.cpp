#include "game/battle/actors/input/BaseInputHandler.h"

#include <algorithm>

#include "framework/events/Messenger.h"
#include "framework/scenes/BaseSceneManager.h"
#include "framework/scenes/PreloadableTree.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/actors/input/AIVariableWatcher.h"
#include "host/behaviour/BehaviourTree.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"

namespace Framework::Character {

using Tallowpine::EventSystem::Messenger;

// ---- base ----

void BaseInputHandler::SetActive(bool active) {
    if (active == _active) return;
    _active = active;
    if (active) {
        OnActivate();
    } else {
        OnDeactivate();
    }
}

void BaseInputHandler::Initialize(Actor& actor) {
    (void)actor;
    for (Event& event : _lookup) event = Event{};
}

void BaseInputHandler::SubscribeControl(ControlCode code, const ControlAction& action) {
    const int slot = ControlSlot(code);
    if (slot < 0) return;
    Event& event = _lookup[static_cast<std::size_t>(slot)];
    event.exists = true;
    event.actions.push_back(action);
}

void BaseInputHandler::UnsubscribeControl(ControlCode code, const ControlAction& action) {
    const int slot = ControlSlot(code);
    if (slot < 0) return;
    auto& actions = _lookup[static_cast<std::size_t>(slot)].actions;
    const auto it = std::find(actions.begin(), actions.end(), action);
    if (it != actions.end()) actions.erase(it);
}

void BaseInputHandler::InvokeControl(ControlCode code) {
    const int slot = ControlSlot(code);
    if (slot < 0) return;
    const auto& actions = _lookup[static_cast<std::size_t>(slot)].actions;
    // By index: a callback may subscribe or unsubscribe; one added now waits for the next call.
    const std::size_t count = actions.size();
    for (std::size_t i = 0; i < count && i < actions.size(); ++i) {
        const ControlAction action = actions[i];
        action();
    }
}

void BaseInputHandler::StopMovement() {
    SetIsUsingJoystick(false);
    SetJoystickDirection({0.f, 0.f});
}

int BaseInputHandler::SubscriberCount(ControlCode code) const {
    const int slot = ControlSlot(code);
    return slot < 0 ? 0 : static_cast<int>(_lookup[static_cast<std::size_t>(slot)].actions.size());
}

// ---- the pad ----

namespace {
template <auto Method>
Host::Callback<> Pad(PlayerInput& input) {
    return Host::Callback<>::Bind<Method>(input);
}
}  // namespace

void PlayerInput::Initialize(Actor& actor) {
    BaseInputHandler::Initialize(actor);
    // Replacing the subscriptions drops any earlier ones: a second initialization doubles nothing.
    using Tallowpine::EventSystem::Subscription;
    std::size_t i = 0;
    _padListeners[i++] = Subscription("injststart", Pad<&PlayerInput::OnJoystickStart>(*this));
    _padListeners[i++] = Subscription("injstend", Pad<&PlayerInput::OnJoystickEnd>(*this));
    _padListeners[i++] =
        Subscription("injstmv", Host::Callback<Host::Vector2>::Bind<&PlayerInput::OnJoystickMove>(*this));
    _padListeners[i++] = Subscription("injump", Pad<&PlayerInput::OnJump>(*this));
    _padListeners[i++] = Subscription("inatk", Pad<&PlayerInput::OnAttack>(*this));
    _padListeners[i++] = Subscription("indash", Pad<&PlayerInput::OnDash>(*this));
    _padListeners[i++] = Subscription("inholdatk", Pad<&PlayerInput::OnHoldAttack>(*this));
    _padListeners[i++] = Subscription("inunholdatk", Pad<&PlayerInput::OnUnholdAttack>(*this));
    _padListeners[i++] = Subscription("insk1", Pad<&PlayerInput::OnSkill1>(*this));
    _padListeners[i++] = Subscription("insk2", Pad<&PlayerInput::OnSkill2>(*this));
    _padListeners[i++] = Subscription("insk3", Pad<&PlayerInput::OnSkill3>(*this));
    _padListeners[i++] = Subscription("inult", Pad<&PlayerInput::OnUltimate>(*this));
    _padListeners[i++] = Subscription("inputSwitchWeapon", Pad<&PlayerInput::OnSwitchWeapon>(*this));
}

void PlayerInput::RemoveAllListener() {
    for (auto& listener : _padListeners) listener.Reset();
}

void PlayerInput::OnDeactivate() {
    BaseInputHandler::OnDeactivate();
    SetIsUsingJoystick(false);
    SetJoystickDirection({0.f, 0.f});
}

void PlayerInput::InvokeWhileActive(ControlCode code) {
    if (Active()) InvokeControl(code);
}

void PlayerInput::OnJoystickStart() { SetIsUsingJoystick(true); }
void PlayerInput::OnJoystickMove(Host::Vector2 direction) {
    if (!Active()) return;
    SetJoystickDirection(direction.x > 0.f ? Host::Vector2{1.f, 0.f} : Host::Vector2{-1.f, 0.f});
    InvokeControl(ControlCode::Move);
}
void PlayerInput::OnJoystickEnd() {
    SetIsUsingJoystick(false);
    SetJoystickDirection({0.f, 0.f});
}
void PlayerInput::OnJump() { InvokeWhileActive(ControlCode::Jump); }
void PlayerInput::OnAttack() { InvokeWhileActive(ControlCode::Attack); }
void PlayerInput::OnDash() { InvokeWhileActive(ControlCode::Dash); }
void PlayerInput::OnHoldAttack() {
    if (!Active()) return;
    _isHolding = true;
    InvokeControl(ControlCode::HoldingAttack);
}
void PlayerInput::OnUnholdAttack() { _isHolding = false; }
void PlayerInput::OnSkill1() { InvokeWhileActive(ControlCode::Skill1); }
void PlayerInput::OnSkill2() { InvokeWhileActive(ControlCode::Skill2); }
void PlayerInput::OnSkill3() { InvokeWhileActive(ControlCode::Skill3); }
void PlayerInput::OnUltimate() { InvokeWhileActive(ControlCode::Skill4); }
void PlayerInput::OnSwitchWeapon() { InvokeWhileActive(ControlCode::SwitchWeapon); }

// ---- the switch ----

MultiInputHandler::Child MultiInputHandler::MakeChild(IInputHandler& handler) {
    Child child;
    child.handler = &handler;
    if (auto* component = dynamic_cast<Host::Component*>(&handler)) {
        child.component = component;
        child.isComponent = true;
    }
    return child;
}

IInputHandler& MultiInputHandler::Current() const {
    if (IInputHandler* current = _currentControl.get()) return *current;
    return SharedNullEngines::Get().input;
}

IInputHandler* MultiInputHandler::CurrentControl() const { return _currentControl.get(); }

void MultiInputHandler::SetIsHoldingAttackButton(bool holding) { Current().SetIsHoldingAttackButton(holding); }
bool MultiInputHandler::IsHoldingAttackButton() const { return Current().IsHoldingAttackButton(); }
void MultiInputHandler::SetIsUsingJoystick(bool on) { Current().SetIsUsingJoystick(on); }
bool MultiInputHandler::IsUsingJoystick() const { return Current().IsUsingJoystick(); }
void MultiInputHandler::SetJoystickDirection(Host::Vector2 direction) { Current().SetJoystickDirection(direction); }
Host::Vector2 MultiInputHandler::JoystickDirection() const { return Current().JoystickDirection(); }
void MultiInputHandler::SetJoystickDirectionScalar(float scalar) { Current().SetJoystickDirectionScalar(scalar); }
float MultiInputHandler::JoystickDirectionScalar() const { return Current().JoystickDirectionScalar(); }

void MultiInputHandler::Initialize(Actor& actor) {
    BaseInputHandler::Initialize(actor);
    _inputHandlers.clear();
}

void MultiInputHandler::InvokeControl(ControlCode code) { Current().InvokeControl(code); }

void MultiInputHandler::SubscribeControl(ControlCode code, const ControlAction& action) {
    for (const Child& child : _inputHandlers) {
        if (IInputHandler* handler = child.get()) handler->SubscribeControl(code, action);
    }
}

void MultiInputHandler::UnsubscribeControl(ControlCode code, const ControlAction& action) {
    for (const Child& child : _inputHandlers) {
        if (IInputHandler* handler = child.get()) handler->UnsubscribeControl(code, action);
    }
}

void MultiInputHandler::Tick() { Current().Tick(); }

void MultiInputHandler::OnActivate() { Current().SetActive(true); }
void MultiInputHandler::OnDeactivate() { Current().SetActive(false); }

void MultiInputHandler::AddControl(IInputHandler& control) { _inputHandlers.push_back(MakeChild(control)); }

void MultiInputHandler::RemoveControl(IInputHandler& control) {
    const auto it = std::find_if(_inputHandlers.begin(), _inputHandlers.end(),
                                 [&](const Child& c) { return c.handler == &control; });
    if (it != _inputHandlers.end()) _inputHandlers.erase(it);
}

void MultiInputHandler::SetControl(IInputHandler& control) {
    if (IInputHandler* current = _currentControl.get()) current->SetActive(false);
    _currentControl = MakeChild(control);
    control.SetActive(true);
}

// ---- the tree ----

Host::BehaviourTrees::BehaviourTree* BehaviourTreeInput::BehaviorTree() const { return _behaviorTree.get(); }

void BehaviourTreeInput::SetBehaviorTree(Host::BehaviourTrees::BehaviourTree* tree) {
    _behaviorTree = tree;
    if (tree) tree->SetTickedByOwner(true);
}

void BehaviourTreeInput::Initialize(Actor& actor) {
    BaseInputHandler::Initialize(actor);
    if (auto* tree = _behaviorTree.get()) tree->SetTickedByOwner(true);
    SetVariableToTree("Actor", &actor);
}

void BehaviourTreeInput::SetSceneManager(Tallowpine::SceneManagement::BaseSceneManager* sceneManager) {
    _sceneManager = sceneManager;
}

Tallowpine::SceneManagement::BaseSceneManager* BehaviourTreeInput::SceneManager() const { return _sceneManager.get(); }

Tallowpine::SceneManagement::AssetPreloader* BehaviourTreeInput::TreePreloader() const {
    if (auto* manager = _sceneManager.get()) return manager->Preloader();
    return _treePreloader;
}

// The tree ticks in the hero's input step, once a frame, not in its own Update.
void BehaviourTreeInput::Tick() {
    if (auto* tree = _behaviorTree.get()) {
        tree->SetTickedByOwner(true);
        if (tree->isActiveAndEnabled()) tree->Tick();
    }
}

void BehaviourTreeInput::AddAdventureSceneToTree(WatchedAdventureScene& scene) {
    auto* watcher = gameObject().GetComponent<AIVariableWatcher>();
    if (!watcher) watcher = &gameObject().AddComponent<AIVariableWatcher>();
    watcher->behaviourInput = this;
    watcher->WatchMonsterSpawner(scene.Spawner());
    watcher->WatchAdventureScene(scene);
}

void BehaviourTreeInput::SetVariableToTree(std::string_view id, std::any value) {
    if (auto* tree = _behaviorTree.get()) tree->SetVariable(id, std::move(value));
}

void BehaviourTreeInput::OnActivate() {
    auto* tree = _behaviorTree.get();
    if (!tree) return;
    if (!tree->ExternalBehavior() && !mainTreePath.empty())
        if (Tallowpine::SceneManagement::AssetPreloader* preloader = TreePreloader();
            preloader && preloader->HasRequest<Host::BehaviourTrees::TreeAsset>(mainTreePath))
            tree->SetExternalBehavior(preloader->GetAsset<Host::BehaviourTrees::TreeAsset>(mainTreePath));
    tree->EnableBehavior();
}

void BehaviourTreeInput::OnDeactivate() {
    if (auto* tree = _behaviorTree.get()) tree->DisableBehavior();
}

void BehaviourTreeInput::DeclareFields(Host::TypeBuilder<BehaviourTreeInput>& builder) {
    builder.Field("_behaviorTree", &BehaviourTreeInput::_behaviorTree).Field("mainTreePath", &BehaviourTreeInput::mainTreePath);
}

}  // namespace Framework::Character

HOST_REGISTER_TYPE(Framework::Character::BaseInputHandler, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Character::PlayerInput, Framework::Character::BaseInputHandler);
HOST_REGISTER_TYPE(Framework::Character::MultiInputHandler, Framework::Character::BaseInputHandler);
HOST_REGISTER_TYPE(Framework::Character::BehaviourTreeInput, Framework::Character::BaseInputHandler);
