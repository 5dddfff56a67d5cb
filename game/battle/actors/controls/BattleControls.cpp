/*
 * Connects the battle pad and the auto-fight toggle to the hero. AddViews wires the widgets once,
 * so that touches leave as messenger broadcasts; ResetView pairs buttons with hero states, and
 * OnExecute polls those pairs to draw cooldowns. For auto play, RefreshControl weighs the stored
 * preference, the rights and the map selection, then one of the two Switch methods applies the
 * result to the hero, the preference, the pad and the graphic. Both presenters also hide during
 * movie mode and show again when it ends.
 */
#include "game/battle/actors/controls/BattleControls.h"

#include "framework/events/Messenger.h"
#include "framework/pooling/PoolManager.h"
#include "framework/ui/BaseViewPresenter.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/actors/input/BaseInputHandler.h"
#include "game/battle/actors/states/ActionStates.h"
#include "game/battle/actors/states/BaseSkillState.h"
#include "game/battle/actors/states/GroundStates.h"
#include "game/core/MapSelectionMemory.h"
#include "host/core/TypeRegistry.h"
#include "host/prefs/Preferences.h"
#include "host/skeleton/SkeletonAnimation.h"

namespace Framework::Controls {

namespace {

using Tallowpine::EventSystem::Messenger;

// The event name is the whole contract with the listeners: a name changed here no longer reaches
// whoever subscribed to the old one, and nothing reports it.
void Pad(const char* event) { Messenger::Broadcast(event); }

}  // namespace

// --- ControlView ---

void ControlView::SetJoystickStartCallback(std::function<void()> callback) {
    // The subscription is kept in the view's own list, so a second call adds another callback
    // instead of replacing the first. Without a stick assigned, the callback is simply dropped.
    if (auto* stick = _joystick.get()) _callbacks.push_back(stick->OnMoveStart.Subscribe(std::move(callback)));
}
void ControlView::SetJoystickEndCallback(std::function<void()> callback) {
    if (auto* stick = _joystick.get()) _callbacks.push_back(stick->OnMoveEnd.Subscribe(std::move(callback)));
}
void ControlView::SetJoystickMoveCallback(std::function<void(Host::Vector2)> callback) {
    if (auto* stick = _joystick.get()) _callbacks.push_back(stick->OnMove.Subscribe(std::move(callback)));
}
void ControlView::SetAttackCallback(std::function<void()> callback) {
    if (auto* hold = _holdEventTrigger.get()) _callbacks.push_back(hold->OnDown.Subscribe(std::move(callback)));
}
void ControlView::SetHoldAttackCallback(std::function<void()> callback) {
    if (auto* hold = _holdEventTrigger.get()) _callbacks.push_back(hold->OnHold.Subscribe(std::move(callback)));
}
void ControlView::SetUnholdAttackCallback(std::function<void()> callback) {
    if (auto* hold = _holdEventTrigger.get()) _callbacks.push_back(hold->OnUnhold.Subscribe(std::move(callback)));
}
void ControlView::SetJumpCallback(std::function<void()> callback) {
    // SetOnClick adds a subscriber to the button's press event, so this fires when the finger goes
    // down, not when it lifts.
    if (auto* button = _jump.get()) _callbacks.push_back(button->SetOnClick(std::move(callback)));
}
void ControlView::SetDashCallback(std::function<void()> callback) {
    if (auto* button = _dash.get()) _callbacks.push_back(button->SetOnClick(std::move(callback)));
}
void ControlView::SetSkillCallback(int index, std::function<void()> callback) {
    // The array holds four buttons, so 0 to 3 are valid and -1 or 4 is ignored. The test comes
    // before the cast, which would turn -1 into a huge index.
    if (index < 0 || index >= static_cast<int>(_skills.size())) return;
    if (auto* button = _skills[static_cast<std::size_t>(index)].get())
        _callbacks.push_back(button->SetOnClick(std::move(callback)));
}
void ControlView::SetSwitchWeaponCallback(std::function<void()> callback) {
    if (auto* button = _switchWeapon.get()) _callbacks.push_back(button->SetOnClick(std::move(callback)));
}
void ControlView::SetActiveSwitchWeapon(bool active) {
    if (auto* button = _switchWeapon.get()) button->gameObject().SetActive(active);
}

// --- ControlViewPresenter ---

ControlViewPresenter::ControlViewPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& root,
                                           PlayerRefPtr playerRef)
    : BaseViewPresenter(scenePresenter, root), _playerRef(std::move(playerRef)) {
    // Only a starting capacity, not a limit: WatchHeroStates can add up to six pairs and the
    // vector grows as needed.
    _skillButtons.reserve(5);
    // Subscribed for the presenter's whole life rather than per show, since a hidden presenter
    // must still hear the event that brings it back. The callback is bound to this object's
    // address.
    _movieModeListener = Tallowpine::EventSystem::Subscription(
        PadEvents::MovieMode, Host::Callback<bool>::Bind<&ControlViewPresenter::OnMovieMode>(*this));
}

void ControlViewPresenter::OnMovieMode(bool active) {
    if (active)
        Hide();
    else
        Show();
}

void ControlViewPresenter::AddViews() {
    ControlView* view = AddView<ControlView>(true);
    _controlView = view;
    if (view == nullptr) return;
    view->SetAttackCallback([] { Pad("inatk"); });
    view->SetHoldAttackCallback([] { Pad("inholdatk"); });
    view->SetUnholdAttackCallback([] { Pad("inunholdatk"); });
    view->SetJumpCallback([] { Pad("injump"); });
    // Moves only count while the pad shows (auto play, movie mode); the end always goes out so a
    // hero never keeps running on a stick the player let go.
    view->SetJoystickStartCallback([this] {
        // Asked when the touch happens, not when the callback is wired, so one wiring serves both
        // the shown and the hidden pad.
        if (IsShowing()) Pad("injststart");
    });
    view->SetJoystickMoveCallback([this](Host::Vector2 direction) {
        if (IsShowing()) Messenger::Broadcast<Host::Vector2>("injstmv", direction);
    });
    view->SetJoystickEndCallback([] { Pad("injstend"); });
    view->SetDashCallback([] { Pad("indash"); });
    // Indices count from 0 and event names from 1: index 0 sends "insk1" and index 2 sends
    // "insk3". Index 3 is the ultimate's button and has a name of its own.
    view->SetSkillCallback(0, [] { Pad("insk1"); });
    view->SetSkillCallback(1, [] { Pad("insk2"); });
    view->SetSkillCallback(2, [] { Pad("insk3"); });
    view->SetSkillCallback(3, [] { Pad("inult"); });
    view->SetSwitchWeaponCallback([] { Pad("inputSwitchWeapon"); });
    view->SetActiveSwitchWeapon(false);  // a stage event shows it when the hero can switch
    if (auto* effect = view->_cooldownEndEffect.get()) Tallowpine::Pooling::PoolManager::WarmPool(*effect, 1);
}

// Pairs and icons are rebuilt on each show, so a hero or loadout that changed while the pad was
// hidden is picked up.
void ControlViewPresenter::OnShow() { ResetView(); }

void ControlViewPresenter::Watch(SkillButtonView* button, Tallowpine::StateMachine::StateInterface* state) {
    if (button == nullptr) return;
    // Without a state the button is not watched and merely loses its empty mark. For the three
    // skill slots ResetView decides emptiness again afterwards, from the icon.
    if (state == nullptr) {
        button->SetEmpty(false);
        return;
    }
    // A state that is also a component can be destroyed while its raw pointer is still stored
    // here; the handle reveals that. The extra flag is needed because an empty handle alone could
    // also mean that the state never was a component.
    auto* component = dynamic_cast<Host::Component*>(state);
    _skillButtons.push_back({button, state, component, component != nullptr});
}

void ControlViewPresenter::ResetView() {
    ControlView* view = _controlView.get();
    if (view == nullptr) return;
    // Watch only appends, so the old pairs must go first; otherwise OnExecute would keep reading
    // the states of the previous hero.
    _skillButtons.clear();
    for (SkillButtonView* button : {view->Skill1(), view->Skill2(), view->Skill3()})
        if (button != nullptr) button->SetEmpty(true);

    // With no reference or no hero, the pass still runs to its end: nothing is watched, the three
    // skill slots end up empty and the ultimate locked.
    Character::PlayerActor* hero = _playerRef ? _playerRef->Get() : nullptr;
    WatchHeroStates(hero);

    const IHeroLoadout* loadout = hero != nullptr ? hero->Loadout() : nullptr;
    for (Data::SkillSlotType slot : {Data::SkillSlotType::Active_1, Data::SkillSlotType::Active_2,
                                     Data::SkillSlotType::Active_3}) {
        SkillButtonView* button = slot == Data::SkillSlotType::Active_3   ? view->Skill3()
                                  : slot == Data::SkillSlotType::Active_2 ? view->Skill2()
                                                                          : view->Skill1();
        if (button == nullptr) continue;
        // Must come before SetEmpty, because both write the same interactable flag and the last
        // call wins: an empty slot ends up not pressable. This call also clears the cooldown
        // overlay and gray tint left from before.
        button->SetInteractable(true);
        const std::optional<ImageHandle> icon =
            loadout != nullptr ? loadout->SkillIconInSlot(slot) : std::nullopt;
        if (icon) {
            button->SetEmpty(false);
            button->SetIcon(*icon);
        } else {
            button->SetEmpty(true);
            button->SetCooldownProgress(0.f);
        }
    }
    if (SkillButtonView* ultimate = view->SkillUltimate()) {
        const std::optional<ImageHandle> icon =
            loadout != nullptr ? loadout->ActiveSkillIcon(5) : std::nullopt;
        if (icon) {
            ultimate->SetInteractable(true);
            ultimate->SetIcon(*icon);
        }
        // Runs in both cases and after SetInteractable, since it sets the interactable flag too:
        // with an icon the button is unlocked and pressable, without one it is locked and dead.
        ultimate->SetLock(!icon);
    }
}

void ControlViewPresenter::OnExecute() {
    for (const Watched& watched : _skillButtons) {
        SkillButtonView* button = watched.button.get();
        // A pair whose button or component state is gone is skipped but stays in the list until
        // the next reset. A state that is no component has no such check, so it has to live until
        // that reset.
        if (button == nullptr || (watched.isComponent && !watched.stateComponent)) continue;
        ShowCooldown(*button, *watched.state);
    }
}

namespace {
// The first of the hero's states that is a T (the skill-slot markers), else none.
template <class T>
Tallowpine::StateMachine::StateInterface* FindState(Character::PlayerActor& hero) {
    // The markers are separate interfaces, so the registered type says nothing about them and each
    // state has to be cast. The first match in StateTypes order wins; a null state casts to null
    // and is passed over.
    for (std::type_index type : hero.StateTypes()) {
        Tallowpine::StateMachine::StateInterface* state = hero.GetState(type);
        if (dynamic_cast<T*>(state) != nullptr) return state;
    }
    return nullptr;
}
}  // namespace

void ControlViewPresenter::WatchHeroStates(Character::PlayerActor* hero) {
    ControlView* view = _controlView.get();
    if (hero == nullptr || view == nullptr) return;
    Watch(view->Skill1(), FindState<Character::IFirstSkill>(*hero));
    Watch(view->Skill2(), FindState<Character::ISecondSkill>(*hero));
    Watch(view->Skill3(), FindState<Character::IThirdSkill>(*hero));
    Watch(view->SkillUltimate(), FindState<Character::IFourthSkill>(*hero));
    // Dash and weapon switch are found by their concrete class, not by a slot marker.
    Watch(view->Dash(), hero->GetState(typeid(Character::DashState)));
    Watch(view->SwitchWeapon(), hero->GetState(typeid(Character::SwitchWeaponState)));
}

void ControlViewPresenter::ShowCooldown(SkillButtonView& button, Tallowpine::StateMachine::StateInterface& state) {
    if (auto* skill = dynamic_cast<Character::BaseSkillState*>(&state)) {
        // Polled on each execute, so no event is needed when a cooldown starts or ends: the first
        // pass after the end restores the button through SetInteractable(true).
        if (skill->IsCooldowning) {
            button.SetInteractable(false);
            button.SetCooldownText(skill->CooldownTimer());
            button.SetCooldownProgress(skill->RemaningCooldownProgress());
        } else {
            button.SetInteractable(true);
        }
    }
    // A separate check, not an else: a state can be both kinds. Because it runs second, the recast
    // then decides whether the progress image shows and how far it is filled.
    if (auto* recast = dynamic_cast<Character::IRecastableSkill*>(&state)) {
        const bool running = recast->IsRecastCooldowning();
        button.SetActiveCooldownProgress(running);
        if (running) button.SetCooldownProgress(recast->RecastTimerPercentage());
    }
}

// --- AutoControlView ---

void AutoControlView::SetGraphicOn() {
    if (auto* graphic = autoGraphic.get()) graphic->SetAnimation("on", true);
}
void AutoControlView::SetGraphicOff() {
    if (auto* graphic = autoGraphic.get()) graphic->SetAnimation("off", true);
}
void AutoControlView::OnPointerClick(const Host::UI::PointerEventData&) {
    toggle = !toggle;
    // The presenter assigns OnToggle in AddViews; calling an empty std::function would throw, so a
    // tap before that only flips the flag.
    if (OnToggle) OnToggle(toggle);
}

// --- AutoControlPresenter ---

AutoControlPresenter::AutoControlPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter,
                                           Host::Transform& root,
                                           std::weak_ptr<const IAutoPlayRights> autoPlayRights,
                                           PlayerRefPtr playerRef, HubRef hub)
    : BaseViewPresenter(scenePresenter, root),
      _autoPlayRights(std::move(autoPlayRights)),
      _playerRef(std::move(playerRef)),
      _hub(hub) {
    _movieModeListener = Tallowpine::EventSystem::Subscription(
        PadEvents::MovieMode, Host::Callback<bool>::Bind<&AutoControlPresenter::OnMovieMode>(*this));
}

void AutoControlPresenter::OnMovieMode(bool active) {
    if (active)
        Hide();
    else
        Show();
}

void AutoControlPresenter::AddViews() {
    AutoControlView* view = AddView<AutoControlView>(true);
    _autoControlView = view;
    if (view == nullptr) return;
    // The view stores this lambda with a plain pointer to the presenter, so the presenter has to
    // outlive the taps its view can report.
    view->OnToggle = [this](bool on) {
        if (on)
            SwitchToAIControl();
        else
            SwitchToManualControl();
    };
}

bool AutoControlPresenter::CanAutoPlay() const {
    // Rights that no longer exist count as no right. The locked pointer keeps them alive for the
    // length of the call.
    const auto rights = _autoPlayRights.lock();
    return rights && rights->CanAutoPlay();
}

bool AutoControlPresenter::IsAutoPlay() const {
    // Without a right or pass the preference is not even read, but it keeps its value: a stored 0
    // gives false now and true once FreePass is set.
    if (!FreePass && !CanAutoPlay()) return false;
    return Host::Preferences::GetInt(PadEvents::AutoPlayKey, 1) == 0;
}

void AutoControlPresenter::SetIsAutoPlay(bool autoPlay) {
    Host::Preferences::SetInt(PadEvents::AutoPlayKey, autoPlay ? 0 : 1);
}

bool AutoControlPresenter::OverrideAutoPlayMode() const {
    auto* manager = _hub.get();
    auto* memory = manager != nullptr ? manager->GetShortTermMemory() : nullptr;
    // Each missing link (hub, memory or selection) means no override, so the preference alone
    // decides.
    if (memory == nullptr) return false;
    const auto selection = memory->RetrieveMemory<Stages::MapSelectionMemory>();
    return selection && (selection->AutoNextRound || selection->AutoRepeatRound);
}

void AutoControlPresenter::OnShow() {
    if (CanAutoPlay() || FreePass)
        RefreshControl();
    else
        Hide();  // no right to auto play: the toggle takes itself away again
}

void AutoControlPresenter::RefreshControl() {
    // An override wins over a manual preference, and since SwitchToAIControl stores auto, that
    // choice outlasts the round until something stores manual again.
    if (IsAutoPlay() || OverrideAutoPlayMode())
        SwitchToAIControl();
    else
        SwitchToManualControl();
}

void AutoControlPresenter::OpenFreeAutoFight() {
    // Set before RefreshControl and Show, because IsAutoPlay and OnShow both ask for it; set
    // later, the toggle would hide itself again. A hero who already has the right gets only the
    // flag, and the stored choice stays untouched.
    FreePass = true;
    if (CanAutoPlay()) return;
    SetIsAutoPlay(true);
    RefreshControl();
    Show();
}

void AutoControlPresenter::ShowPad(bool shown) {
    if (auto pad = ControlPad.lock()) {
        if (shown)
            pad->Show();
        else
            pad->Hide();
    }
}

void AutoControlPresenter::SwitchToAIControl() {
    Character::PlayerActor* hero = _playerRef ? _playerRef->Get() : nullptr;
    // Leaves before anything is written: with no hero, or with the AI already on, the preference,
    // pad and graphic stay as they are.
    if (hero == nullptr || hero->EnableAI()) return;
    if (auto* tree = hero->gameObject().GetComponent<Character::BehaviourTreeInput>()) {
        // The target and the hub are supplied before the tree takes over the input and is
        // activated, so its first run already has both.
        hero->TargetFinder().UpdateTarget();
        GiveTreeTheHub(*tree);
        hero->SwitchInputToAI();
        tree->SetActive(true);
    }
    SetIsAutoPlay(true);
    // Has to follow the early return above, which tests this flag. In the hero it also selects the
    // tree's handler, the same one SwitchInputToAI chose.
    hero->SetEnableAI(true);
    ShowPad(false);
    if (AutoControlView* view = View()) view->SetGraphicOn();
}

void AutoControlPresenter::SwitchToManualControl() {
    // Stored before the hero is looked up, so manual control is remembered even while there is no
    // hero. Nothing returns early here, so repeated calls just write the same values again.
    SetIsAutoPlay(false);
    Character::PlayerActor* hero = _playerRef ? _playerRef->Get() : nullptr;
    if (hero != nullptr) {
        hero->SetEnableAI(false);
        hero->SwitchInputToPlayer();
    }
    ShowPad(true);
    if (AutoControlView* view = View()) view->SetGraphicOff();
}

}  // namespace Framework::Controls

HOST_REGISTER_TYPE(Framework::Controls::ControlView, Tallowpine::UI::BaseView);
HOST_REGISTER_TYPE(Framework::Controls::AutoControlView, Tallowpine::UI::BaseView);
