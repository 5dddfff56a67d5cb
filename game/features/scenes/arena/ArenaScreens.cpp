/*
 * Runs the screens of an arena fight. Initialize builds the presenters from the stage's data,
 * registers them with the scene and shows the ones the fight needs, while the pause menu, the
 * result and the settings wait. During the fight the opponent's bar follows that actor's health
 * and charge meter, and UpdateTimer feeds the clock. At the end StartShowBattleResultSequence
 * starts sending the outcome, and OnWin or OnLose brings up the result screen. BuildViews makes
 * the view objects the presenters look for, so these must exist by the time the presenters add
 * their views.
 */
#include "game/features/scenes/arena/ArenaScreens.h"


#include "framework/pooling/PoolFactory.h"
#include "framework/ui/TransitionMap.h"
#include "game/battle/actors/controls/BattleControls.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/combat/texts/FloatingText.h"
#include "game/battle/weapons/ChargeMeterController.h"
#include "game/features/effects/DamageOverlay.h"
#include "game/features/items/ui/IconSlots.h"
#include "game/features/profile/PlayerGameplayData.h"
#include "game/features/scenes/PauseDialogs.h"
#include "game/features/scenes/SceneViewBuilder.h"
#include "game/features/scenes/arena/ArenaResultScreen.h"
#include "game/features/scenes/arena/ArenaScene.h"
#include "game/features/scenes/arena/ArenaSceneHooks.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/time/Time.h"
#include "host/tween/Tween.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace Framework::Stages {

namespace {
// An unset button gives back an empty token, so callers can wire optional buttons without testing
// them first.
Host::ListenerToken OnArenaClick(const Host::Handle<Host::UI::Button>& button, std::function<void()> action) {
    if (auto* b = button.get()) return b->onClick.AddListener(std::move(action));
    return {};
}
}  // namespace

// ---- the opponent's bar

OpponentBarPresenter::OpponentBarPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                                           std::shared_ptr<Character::PlayerActorReference> player,
                                           Character::ChargeMeterControllerPtr chargeMeter,
                                           std::shared_ptr<const PlayerGameplayData> loadout)
    : BaseViewPresenter(scenePresenter, transform),
      _playerRef(std::move(player)),
      _chargeMeterController(std::move(chargeMeter)),
      _playerGameplayData(std::move(loadout)) {}

// Fills in what stays fixed during the fight (level, name, avatar, skill icons) and sets the
// health once, so the bar starts at the opponent's present value. A missing opponent or loadout
// leaves its part of the view as it was.
void OpponentBarPresenter::AddViews() {
    _view = AddView<OpponentBarView>(true);
    if (!_view) return;
    if (auto* opponent = Player()) _view->SetHealthPercentage(opponent->Health().HealthPercentage());
    if (const PlayerGameplayData* loadout = _playerGameplayData.get()) {
        _view->SetCharacterLevelText(loadout->PlayerLevel);
        _view->SetCharacterName(loadout->PlayerName);
        _view->SetCharacterIcon(loadout->Avatar);
        int node = 0;
        // Skills fill the nodes in list order: the first gets node 0, the second node 1. The
        // charge events also address nodes by index, so this order decides which icon belongs to a
        // lit node.
        for (const auto& skill : loadout->ChargeSkills()) _view->SetChargeNodeIcon(node++, skill.Icon);
    }
    // Asks the pool for one copy of the effect while the bar is being built, not in the middle of
    // the fight.
    if (auto* effect = _view->_chargeEffect.get()) Tallowpine::Pooling::PoolFactory::WarmPool(*effect, 1);
}

// Both handlers capture this, so the subscriptions are kept and ended in OnHide. Node changes
// while the bar is hidden are not heard. Without a meter the bar still shows health.
void OpponentBarPresenter::OnShow() {
    if (Character::ChargeMeterController* meter = _chargeMeterController.get()) {
        _activeCharge = meter->OnActiveNode.Subscribe([this](ChargeNode& node) { OnActiveCharge(node); });
        _deactiveCharge = meter->OnDeactiveNode.Subscribe([this](ChargeNode& node) { OnDeactiveCharge(node); });
    }
}

void OpponentBarPresenter::OnHide() {
    _activeCharge.Unsubscribe();
    _deactiveCharge.Unsubscribe();
}

// The opponent is looked up through the shared reference on each run, because the actor can be
// gone by then; the bar then keeps its last state. The meter is the one handed over at
// construction and is not looked up again.
void OpponentBarPresenter::OnExecute() {
    auto* opponent = Player();
    if (opponent && _view) EaseCharacterBar(*_view, *opponent, _chargeMeterController.get());
}

void OpponentBarPresenter::OnActiveCharge(ChargeNode& node) {
    if (_view) LightChargeNode(*_view, node.Index());
}

void OpponentBarPresenter::OnDeactiveCharge(ChargeNode& node) {
    if (_view) _view->SetActiveChargeNode(node.Index(), false);
}

// ---- the pause menu

ArenaPausePresenter::ArenaPausePresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter,
                                         Host::Transform& transform, TimerViewPresenter& timer,
                                         std::shared_ptr<const ArenaSceneHooks> hooks,
                                         std::function<void()> onWithDrawBattle)
    : BaseViewPresenter(scenePresenter, transform),
      _timer(timer),
      _hooks(std::move(hooks)),
      _onWithDrawBattle(std::move(onWithDrawBattle)) {}

// The menu belongs to the timer's view, so this presenter adds no view and only attaches handlers
// to buttons that already exist. If the timer has no menu yet, nothing is wired, which is why the
// scene registers the timer before this presenter.
void ArenaPausePresenter::AddViews() {
    PauseMenuView* menu = _timer.PauseMenu();
    if (!menu) return;
    KeepListener(OnArenaClick(menu->continueButton, [this] { OnContinute(); }));
    KeepListener(OnArenaClick(menu->homeButton, [this] { OnMenuButton(); }));
    // No handler is attached to replay here, so the button is hidden instead of being left without
    // effect.
    if (auto* replay = menu->replayButton.get()) replay->gameObject().SetActive(false);
    // The close button hides the view, which gives the time back as it hides.
    KeepListener(OnArenaClick(menu->closeButton, [this] { Hide(); }));
}

// Also serves as the Cancel answer of the exit warning, so cancelling goes straight back to the
// fight and not to the menu. The time scale returns to 1 even when there is no menu to hide.
void ArenaPausePresenter::OnContinute() {
    Host::Time::setTimeScale(1.f);
    if (PauseMenuView* menu = _timer.PauseMenu()) menu->Hide();
}

void ArenaPausePresenter::ShowExitWarning() {
    const bool shown = _hooks->showYesNo(
        GetLocalizedString("Warn_Withdraw"), GetLocalizedString("OK"), GetLocalizedString("Cancel"),
        [this] { OnWithDrawBattle(); }, [this] { OnContinute(); });
    // The hook returns false when no dialog came up. Without this fallback the home button would
    // then do nothing at all.
    if (!shown) GoBackToMenuScene();
}

void ArenaPausePresenter::GoBackToMenuScene() {
    _hooks->loadMenu(true);
}

// The order is copy, load, send. Loading the menu can end this presenter, so nothing after that
// call may touch a member; only the local copy is used. An empty action is skipped.
void ArenaPausePresenter::OnWithDrawBattle() {
    // The action outlives this screen: the menu load does not wait for the send.
    const std::function<void()> withdraw = _onWithDrawBattle;
    GoBackToMenuScene();
    if (withdraw) withdraw();
}

// Does nothing when the owner is another kind of scene presenter or when no settings panel was
// built.
void ArenaPausePresenter::OnOpenSettings() {
    auto* scene = dynamic_cast<ArenaScenePresenter*>(ScenePresenter());
    if (scene && scene->Settings()) scene->Settings()->Show();
}

// ---- the scene presenter

void ArenaScenePresenter::Initialize(ArenaStage& stage) {
    // Switched off for the fight; OnWin and OnLose switch it on again.
    Tallowpine::UI::TransitionMap::Disable();
    // A cast to a reference throws std::bad_cast on failure, so an ArenaStage passed here must
    // also be a GameplayScene.
    auto& gameplay = dynamic_cast<GameplayScene&>(stage);
    const ArenaSceneServices services = stage.StageServices();
    Host::Transform& root = transform();
    Character::PlayerActor* opponent = stage.OpponentPlayer();
    // The stage may have no opponent. The meter and the loadout are then null, which the
    // opponent's bar accepts.
    Character::ChargeMeterControllerPtr opponentMeter = opponent ? opponent->ChargeController() : nullptr;
    std::shared_ptr<const PlayerGameplayData> opponentLoadout =
        opponent ? std::shared_ptr<const PlayerGameplayData>(opponent->PlayerGameplayData.Shared()) : nullptr;

    _combo = std::make_shared<Combat::ComboPresenter>(*this, root, opponent);
    // The bars and the controls get the shared player reference, not the actor itself, so they can
    // ask for the actor later.
    _characterBar = std::make_shared<CharacterBarPresenter>(*this, root, gameplay.LocalPlayerRef());
    _opponentBar = std::make_shared<OpponentBarPresenter>(*this, root, stage.OpponentPlayerRef(), opponentMeter, opponentLoadout);
    _controlView = std::make_shared<Controls::ControlViewPresenter>(*this, root, gameplay.LocalPlayerRef());
    _timer = std::make_shared<TimerViewPresenter>(*this, root, TimerWaveCount);
    const std::shared_ptr<const ArenaSceneHooks>& hooks = stage.SceneHooks();
    // The pause presenter keeps a plain reference to the timer, so the timer is built first and
    // has to outlive it. The withdraw action likewise holds the stage by reference, and it starts
    // the send without waiting for the reply.
    _pause = std::make_shared<ArenaPausePresenter>(*this, root, *_timer.get(), hooks,
                                                   [&stage] { stage.SendLostBattleResult().Forget(); });
    _result = std::make_shared<ArenaResultPresenter>(*this, root, hooks, services.arenaManager,
                                                     services.lootFactory, services.lootHandler,
                                                     services.iconSlotHandler);
    _damageOverlay = std::make_shared<Framework::DamageOverlayPresenter>(*this, root);
    _settings = hooks->makeSettings(*this, root);

    // Registration comes before any Show call. Six presenters are shown below; the pause menu, the
    // result and the settings are registered only, and appear when something asks for them.
    AddViewPresenter(_combo);
    AddViewPresenter(_characterBar);
    AddViewPresenter(_opponentBar);
    AddViewPresenter(_controlView);
    AddViewPresenter(_timer);
    AddViewPresenter(_pause);
    AddViewPresenter(_result);
    AddViewPresenter(_damageOverlay);
    if (_settings.get()) AddViewPresenter(_settings);

    _characterBar->Show();
    _opponentBar->Show();
    _timer->Show();
    _controlView->Show();
    _damageOverlay->Show();
    _combo->Show();
    // Puts the stage's current time on the clock at once, so the view does not wait for the first
    // update.
    UpdateTimer(stage.Timer());
}

// Like the other calls below, this tests its presenter first, so a call made before Initialize has
// built it has no effect.
void ArenaScenePresenter::UpdateTimer(float remainingTime) {
    if (_timer.get()) _timer->OnUpdateTimer(remainingTime);
}

// Only starts the send; the call returns before it has finished. OnWin and OnLose ignore their
// time argument, so the battle time reaches the result screen through SetBattleTime alone.
void ArenaScenePresenter::StartShowBattleResultSequence(const Arena::ArenaBattleData& battleData, bool isWin) {
    if (_timer.get()) _timer->OnWinLose();
    if (_result.get()) _result->SendBattleResult(battleData, isWin).Forget();
}

void ArenaScenePresenter::SetBattleTime(float battleTimeSecs) {
    if (_result.get()) _result->SetBattleTime(battleTimeSecs);
}

void ArenaScenePresenter::OnWin(float) {
    if (_result.get()) _result->Show();
    Tallowpine::UI::TransitionMap::Enable();
}

// Clears away the controls, the hero's bar and the timer, then leaves a pause before the result.
// The casts give the three pointers one common type for the list, and a null one is skipped.
void ArenaScenePresenter::OnLose(float) {
    for (Tallowpine::UI::BaseViewPresenter* presenter :
         {static_cast<Tallowpine::UI::BaseViewPresenter*>(_controlView.get()),
          static_cast<Tallowpine::UI::BaseViewPresenter*>(_characterBar.get()),
          static_cast<Tallowpine::UI::BaseViewPresenter*>(_timer.get())})
        if (presenter && presenter->IsShowing()) presenter->Hide();
    // A weak pointer keeps the pending call from holding the result presenter alive. If the
    // presenter is gone after the delay of 3, lock gives null and nothing is shown.
    const std::weak_ptr<ArenaResultPresenter> result = _result;
    Host::Tweens::DelayedCall(LoseScreenDelay, [result] {
        if (auto screen = result.lock()) screen->Show();
    }).SetTarget(gameObject());
    Tallowpine::UI::TransitionMap::Enable();
}

// The delayed lose screen has this game object as its target, so killing by target cancels it.
// That is done before the base class leaves the scene, so the result cannot pop up during or after
// the exit.
void ArenaScenePresenter::Exit() {
    Host::Tweens::KillTarget(gameObject());
    BaseScenePresenterOf::Exit();
}

// Creates the objects in code and assigns the widgets straight to the view fields. The views hold
// plain pointers to objects placed under uiRoot.
void ArenaScenePresenter::BuildViews(Host::Transform& uiRoot) {
    namespace views = SceneViewBuilder;

    // The hero's bar first: the opponent's bar is a character bar too, and the hero's presenter
    // takes the first one it finds.
    views::CharacterBar(uiRoot);
    auto& opponentBar = views::ViewObject(uiRoot, "OpponentBarView");
    // Filled by the shared character bar helper, so both bars get the same widgets and differ only
    // in view type.
    views::FillCharacterBar(opponentBar.AddComponent<OpponentBarView>(), opponentBar.transform());

    views::Control(uiRoot);
    views::Combo(uiRoot);
    views::DamageOverlay(uiRoot);
    views::Timer(uiRoot);

    views::PauseMenu(uiRoot);

    auto& resultObject = views::ViewObject(uiRoot, "ArenaResultView");
    auto& result = resultObject.AddComponent<ArenaResultView>();
    result._title = views::Label(resultObject.transform(), "Title");
    // Both fighters' panels have the same layout, so one lambda builds either and only the
    // object's name differs. The returned pointer refers to a component on that child, not to a
    // local, and stays valid after the lambda ends.
    auto panel = [&](const char* name) {
        auto& at = views::Child(resultObject.transform(), name);
        auto& info = at.AddComponent<ArenaCharacterResultInfo>();
        info._avatarImage = views::Image(at.transform(), "Avatar");
        info._flagImage = views::Image(at.transform(), "Flag");
        info._rankImage = views::Image(at.transform(), "Rank");
        info._characterNameText = views::Label(at.transform(), "Name");
        info._characterLevelText = views::Label(at.transform(), "Level");
        info._powerText = views::Label(at.transform(), "Power");
        info._currentRankText = views::Label(at.transform(), "CurrentRank");
        info._currentPointText = views::Label(at.transform(), "CurrentPoint");
        info._pointChangeText = views::Label(at.transform(), "PointChange");
        return &info;
    };
    result._playerInfo = panel("PlayerInfo");
    result._opponentInfo = panel("OpponentInfo");
    result._homeButton = views::Button(resultObject.transform(), "Home");
    result._arenaButton = views::Button(resultObject.transform(), "Arena");
    result._adRewardButton = views::Button(resultObject.transform(), "AdReward");
    result._battleTimeText = views::Label(resultObject.transform(), "BattleTime");
    result._winStreakText = views::Label(resultObject.transform(), "WinStreak");
    auto& rewards = views::Child(resultObject.transform(), "Rewards");
    result._rewardRoot = &rewards.transform();
    auto& box = views::Child(resultObject.transform(), "RewardBox");
    // The reward box and the icon slot start inactive, so neither is visible until it is switched
    // on.
    box.SetActive(false);
    result.reward_box = &box;
    auto& slot = views::Child(resultObject.transform(), "RewardSlot");
    result.iconSlot = &slot.AddComponent<GeneralItemIconSlot>();
    slot.SetActive(false);
}

}  // namespace Framework::Stages

// Registering the base type lets a search for a CharacterBarView match the opponent's bar too,
// which is why the build order in BuildViews matters.
HOST_REGISTER_TYPE(Framework::Stages::OpponentBarView, Framework::Stages::CharacterBarView);
HOST_REGISTER_TYPE(Framework::Stages::ArenaScenePresenter, Tallowpine::UI::BaseScenePresenter);
