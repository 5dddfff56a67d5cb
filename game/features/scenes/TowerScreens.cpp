/*
 * Puts the tower battle's screens together and connects their buttons to the floor memory, the
 * progression and the scene hooks. BuildViews creates the widgets, Initialize creates the
 * presenters over them, and the stage then calls UpdateTimer, ShowBossUI, OnWin and OnLose on the
 * scene presenter, which passes them on. The victory and lose screens share one floor detail
 * panel, filled just before it is shown, so a next floor and a retry go through the same Fight
 * button. Short-term memory carries the fought floor and its reward into these screens, and a
 * marker back to the menu.
 */
#include "game/features/scenes/TowerScreens.h"

#include "framework/localization/StringNumber.h"
#include "framework/scenes/BaseSceneManager.h"
#include "framework/ui/TransitionMap.h"
#include "framework/util/TextFormat.h"
#include "game/battle/actors/controls/BattleControls.h"
#include "game/battle/combat/texts/FloatingText.h"
#include "game/core/ServiceLocator.h"
#include "game/features/effects/DamageOverlay.h"
#include "game/features/items/Loot.h"
#include "game/features/items/ui/IconSlotHandlers.h"
#include "game/features/items/ui/IconSlots.h"
#include "game/features/scenes/BattleHud.h"
#include "game/features/scenes/PauseDialogs.h"
#include "game/features/scenes/TowerFloorDetail.h"
#include "game/features/scenes/SceneViewBuilder.h"
#include "game/features/scenes/TowerScene.h"
#include "game/features/scenes/TowerSceneHooks.h"
#include "game/features/stages/tower/TowerDatabase.h"
#include "game/features/stages/tower/TowerMemories.h"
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

// Null when the scene manager is missing or of another type, since dynamic_cast yields null in
// both cases. Callers treat that as having no memory.
Tallowpine::SceneManagement::ShortTermMemory* TowerScreenMemory(const Tallowpine::UI::BaseViewPresenter& presenter) {
    auto* manager = dynamic_cast<Tallowpine::SceneManagement::BaseSceneManager*>(presenter.SceneManager());
    return manager ? manager->GetShortTermMemory() : nullptr;
}

// A label that isn't set drops the text, so views with missing widgets still work.
void SetTowerLabel(const Host::Handle<Host::UI::TextLabel>& label, std::string_view text) {
    if (auto* l = label.get()) l->SetText(text);
}

// Returns an empty token when the button isn't set, so callers can pass the result to KeepListener
// without a check of their own.
Host::ListenerToken OnTowerClick(const Host::Handle<Host::UI::Button>& button, std::function<void()> action) {
    if (auto* b = button.get()) return b->onClick.AddListener(std::move(action));
    return {};
}

// Back to the menu, which reopens the tower screen when it finds the marker.
void LeaveTowerToMenu(const Tallowpine::UI::BaseViewPresenter& presenter, const TowerSceneHooks& hooks,
                      bool openTower) {
    // The marker has to be in memory before the menu load is asked for. Without a memory the menu
    // still loads, just without the marker.
    if (openTower)
        if (auto* memory = TowerScreenMemory(presenter)) memory->Remember(std::make_shared<OpenTowerMemory>());
    hooks.loadMenu();
}

}  // namespace

// ---- the floor bar

void FloorProgressView::SetTimer(float seconds) {
    // The cast cuts towards zero: 125.7 becomes 125 and shows as 2 minutes and 5 seconds. A
    // slightly negative -0.4 still shows as zero, while -1 or less returns and leaves the last
    // text standing.
    const int whole = static_cast<int>(seconds);
    if (whole < 0) return;
    SetTowerLabel(minutesText, Tallowpine::Localization::StringNumber::IntToText(whole / 60));
    SetTowerLabel(secondsText, Tallowpine::Localization::StringNumber::IntToTimeText(whole % 60));
}

// Takes the number as the player reads it; turning a floor id that starts at 0 into it is the
// caller's job. Without a localization manager the word stays "Floor", as in "Floor 3".
void FloorProgressView::SetFloorNumber(int number) {
    const auto localization = ServiceLocator::LocalizationManager();
    const std::string floor = localization ? localization->GetLocalizedString("Floor") : std::string("Floor");
    SetTowerLabel(floorText, floor + " " + std::to_string(number));
}

void FloorProgressView::SetProgress(float fraction) {
    if (auto* image = progressImage.get()) image->SetFillAmount(fraction);
}

// Reads back what the labels show, not the countdown itself. A missing label leaves its side of
// the colon empty.
std::string FloorProgressView::TimerText() const {
    return (minutesText ? minutesText->text() : std::string()) + ":" + (secondsText ? secondsText->text() : std::string());
}
std::string FloorProgressView::FloorText() const { return floorText ? floorText->text() : std::string(); }

void FloorProgressView::DeclareFields(Host::TypeBuilder<FloorProgressView>& builder) {
    builder.Field("progressImage", &FloorProgressView::progressImage)
        .Field("floorText", &FloorProgressView::floorText)
        .Field("pauseButton", &FloorProgressView::pauseButton)
        .Field("minutesText", &FloorProgressView::minutesText)
        .Field("secondsText", &FloorProgressView::secondsText);
}

// ---- the tower HUD

TowerProgressPresenter::TowerProgressPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter,
                                               Host::Transform& transform,
                                               std::shared_ptr<const TowerSceneHooks> hooks,
                                               const TowerProgression* progression)
    : BaseViewPresenter(scenePresenter, transform), _hooks(std::move(hooks)), _progression(progression) {}

// Each view may come back null and is checked separately, so a missing pause menu doesn't stop the
// floor bar from working.
void TowerProgressPresenter::AddViews() {
    _pauseMenu = AddView<PauseMenuView>(false);
    _view = AddView<FloorProgressView>(true);
    if (_pauseMenu) {
        KeepListener(OnTowerClick(_pauseMenu->continueButton, [this] { OnContinue(); }));
        KeepListener(OnTowerClick(_pauseMenu->homeButton, [this] { OnHome(); }));
        KeepListener(OnTowerClick(_pauseMenu->replayButton, [this] { OnReplay(); }));
    }
    if (!_view) return;
    KeepListener(OnTowerClick(_view->pauseButton, [this] { OpenPauseMenu(); }));
    // With every floor complete there is no current floor: the bar names the top floor.
    if (_progression && !_progression->FloorProgressions().empty()) {
        // Floor ids start at 0, so the bar adds 1: a current floor with id 4 reads as 5. With all
        // floors complete and a last id of 29 it reads 30. The check for an empty list above is
        // what makes back() valid.
        const FloorProgression* current = _progression->CurrentFloor();
        _view->SetFloorNumber((current ? current->FloorId : _progression->FloorProgressions().back().FloorId) + 1);
    }
}

// Time scale 0 also stops the battle countdown, which subtracts the scaled frame time. OnContinue
// sets it back to 1.
void TowerProgressPresenter::OpenPauseMenu() {
    Host::Time::setTimeScale(0.f);
    if (_pauseMenu) _pauseMenu->Show();
}

void TowerProgressPresenter::OnContinue() {
    Host::Time::setTimeScale(1.f);
    if (_pauseMenu) _pauseMenu->Hide();
}

void TowerProgressPresenter::OnHome() {
    // No marker is left, so the menu isn't told to reopen the tower screen, unlike the exits of
    // the victory and lose screens.
    LeaveTowerToMenu(*this, *_hooks, false);
}

void TowerProgressPresenter::OnReplay() {
    // Remembers no floor of its own: the reloaded scene takes whatever floor the short-term memory
    // holds.
    _hooks->loadTowerScene();
}

// ---- the victory screen

void TowerVictoryView::SetActiveNextFloor(bool active) {
    // Switches the button's own object, so the rest of the victory view stays as it is.
    if (auto* button = nextFloorButton.get()) button->gameObject().SetActive(active);
}
// Reads the button's own active flag, which can be true even while the view around it is hidden.
bool TowerVictoryView::IsNextFloorShown() const { return nextFloorButton && nextFloorButton->gameObject().activeSelf(); }

void TowerVictoryView::DeclareFields(Host::TypeBuilder<TowerVictoryView>& builder) {
    builder.Field("exitButton", &TowerVictoryView::exitButton)
        .Field("nextFloorButton", &TowerVictoryView::nextFloorButton)
        .Field("battleTimeText", &TowerVictoryView::battleTimeText)
        .Field("rewardSlot", &TowerVictoryView::rewardSlot);
}

// The floor detail is shared with the lose screen. The database, progression and handlers are
// plain pointers that this presenter doesn't own, so they must outlive it; each may be null and is
// checked before use.
TowerVictoryPresenter::TowerVictoryPresenter(
    Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
    std::shared_ptr<const TowerSceneHooks> hooks, std::shared_ptr<FloorDetailPresenter> floorDetail,
    const TowerDatabase* towerDatabase, const TowerProgression* progression, const LootHandler* lootHandler,
    const GeneralItemIconSlotHandler* iconSlotHandler)
    : BaseViewPresenter(scenePresenter, transform),
      _hooks(std::move(hooks)),
      _floorDetail(std::move(floorDetail)),
      _towerDatabase(towerDatabase),
      _progression(progression),
      _lootHandler(lootHandler),
      _iconSlotHandler(iconSlotHandler) {}

void TowerVictoryPresenter::AddViews() {
    _view = AddView<TowerVictoryView>(true);
    if (!_view) return;
    KeepListener(OnTowerClick(_view->exitButton, [this] { OnExitButton(); }));
    KeepListener(OnTowerClick(_view->nextFloorButton, [this] { OnNextFloor(); }));
}

void TowerVictoryPresenter::AddChildren() {
    // Initialize doesn't add the floor detail to the scene presenter itself, so this is where it
    // joins the presenters as a child of the victory screen.
    if (_floorDetail) AddChild(_floorDetail, false);
}

// Whole seconds, without padding: 125.7 gives "2m 5s" and 59.9 gives "0m 59s".
std::string TowerVictoryPresenter::BattleTimeText(float seconds) {
    const int whole = static_cast<int>(seconds);
    return std::to_string(whole / 60) + "m " + std::to_string(whole % 60) + "s";
}

void TowerVictoryPresenter::SetBattleTime(float seconds) {
    if (_view) SetTowerLabel(_view->battleTimeText, BattleTimeText(seconds));
}

// Runs on each showing. The buttons are refreshed every time, but once a reward has been granted
// the rest, including the save and the interstitial, is skipped.
void TowerVictoryPresenter::OnShow() {
    if (_floorDetail)
        if (FloorDetailView* detail = _floorDetail->View()) detail->SetActiveCloseButton(true);
    if (_view) {
        // Hidden first, then shown again only when there is a current floor and its row is usable.
        // After the last floor there is no current floor, so the button stays hidden.
        _view->SetActiveNextFloor(false);
        const FloorProgression* next = _progression ? _progression->CurrentFloor() : nullptr;
        std::shared_ptr<TowerFloorData> row;
        // The order of the tests matters: row is filled by TryGetFloorData, so Usable may be read
        // only after that call has succeeded.
        if (next && _towerDatabase && _towerDatabase->TryGetFloorData(next->FloorId, row) && row->Usable)
            _view->SetActiveNextFloor(true);
    }
    // One grant per won floor, however often the screen shows.
    if (_rewardGranted) return;
    const auto* memory = TowerScreenMemory(*this);
    // The reward can be null even when the floor is known, since MakeTowerFloorReward gives none
    // without a loot factory. Then nothing is granted and the flag stays false.
    if (const auto floor = memory ? memory->RetrieveMemory<TowerFloorMemory>() : nullptr; floor && floor->Reward) {
        // Set before the loot is handed out, so another showing can't grant it a second time.
        _rewardGranted = true;
        if (_lootHandler) _lootHandler->HandleLoot(*floor->Reward);
        if (_view && _iconSlotHandler)
            if (GeneralItemIconSlot* slot = _view->rewardSlot.get()) _iconSlotHandler->SetupIconFromLoot(*slot, *floor->Reward);
        _hooks->queueRewardPopup(floor->Reward);
    }
    // Saving comes after the loot was handled, so the save can include it. It also runs for a
    // floor without a reward, to keep the completed floor.
    _hooks->saveGame();
    _hooks->showInterstitial("TowerVictory");
}

void TowerVictoryPresenter::OnExitButton() {
    LeaveTowerToMenu(*this, *_hooks, true);
}

void TowerVictoryPresenter::OnNextFloor() {
    // The current floor is looked up again at the click instead of being kept from OnShow. The win
    // has already marked the fought floor complete, so this is the one to play next.
    const FloorProgression* next = _progression ? _progression->CurrentFloor() : nullptr;
    if (!_floorDetail || !next) return;
    // The flags say current, not complete and not locked, the combination under which the panel
    // offers Fight.
    _floorDetail->UpdateFloorInformation(next->FloorId, true, false, false);
    _floorDetail->Show();
}

// ---- the lose screen

void TowerLoseView::DeclareFields(Host::TypeBuilder<TowerLoseView>& builder) {
    builder.Field("retryButton", &TowerLoseView::retryButton).Field("exitButton", &TowerLoseView::exitButton);
}

// Receives the same floor detail object as the victory screen; whichever screen opens it fills it
// first.
TowerLosePresenter::TowerLosePresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter,
                                       Host::Transform& transform,
                                       std::shared_ptr<const TowerSceneHooks> hooks,
                                       std::shared_ptr<FloorDetailPresenter> floorDetail)
    : BaseViewPresenter(scenePresenter, transform),
      _hooks(std::move(hooks)),
      _floorDetail(std::move(floorDetail)) {}

void TowerLosePresenter::AddViews() {
    _view = AddView<TowerLoseView>(true);
    if (!_view) return;
    KeepListener(OnTowerClick(_view->retryButton, [this] { OnRetry(); }));
    KeepListener(OnTowerClick(_view->exitButton, [this] { OnExitButton(); }));
}

void TowerLosePresenter::OnExitButton() {
    LeaveTowerToMenu(*this, *_hooks, true);
}

void TowerLosePresenter::OnRetry() {
    const auto* memory = TowerScreenMemory(*this);
    // The retry takes the fought floor from memory, not the progression's current floor. The two
    // can differ, for instance when the scene was started directly and took floor 0.
    const auto floor = memory ? memory->RetrieveMemory<TowerFloorMemory>() : nullptr;
    if (!_floorDetail || !floor || !floor->TowerFloorData) return;
    _floorDetail->UpdateFloorInformation(floor->TowerFloorData->FloorId, true, false, false);
    _floorDetail->Show();
}

// ---- the scene presenter

void TowerScenePresenter::Initialize(TowerStage& stage) {
    Tallowpine::UI::TransitionMap::Disable();
    // A cast across to the other base of the scene controller, which derives from both the
    // gameplay scene and the tower stage. On a reference a failed cast throws std::bad_cast, so a
    // stage that isn't also a GameplayScene can't be used here.
    auto& gameplay = dynamic_cast<GameplayScene&>(stage);
    const TowerSceneServices services = stage.StageServices();
    Host::Transform& root = transform();
    _boss = std::make_shared<BossViewPresenter>(*this, root);
    _characterBar = std::make_shared<CharacterBarPresenter>(*this, root, gameplay.LocalPlayerRef());
    _controlView = std::make_shared<Controls::ControlViewPresenter>(*this, root, gameplay.LocalPlayerRef());
    // The stage's hooks must be set before this runs: they are handed to several presenters and
    // called directly for the settings panel below.
    const std::shared_ptr<const TowerSceneHooks>& hooks = stage.SceneHooks();
    _towerProgress = std::make_shared<TowerProgressPresenter>(*this, root, hooks, services.progression);
    _combo = std::make_shared<Combat::ComboPresenter>(*this, root, gameplay.LocalPlayer());
    // Created before the victory and lose presenters, because both take it in their constructors.
    _floorDetail = std::make_shared<FloorDetailPresenter>(*this, root, hooks, services.towerDatabase,
                                                          services.lootFactory, services.iconSlotHandler);
    _victory = std::make_shared<TowerVictoryPresenter>(*this, root, hooks, _floorDetail,
                                                       services.towerDatabase, services.progression,
                                                       services.lootHandler, services.iconSlotHandler);
    _lose = std::make_shared<TowerLosePresenter>(*this, root, hooks, _floorDetail);
    // May be null when the hub has no settings record yet, which is why it is the one presenter
    // checked before being added.
    _settings = hooks->makeSettings(*this, root);
    _damageOverlay = std::make_shared<DamageOverlayPresenter>(*this, root);

    AddViewPresenter(_boss);
    if (_settings.get()) AddViewPresenter(_settings);
    AddViewPresenter(_combo);
    AddViewPresenter(_characterBar);
    AddViewPresenter(_controlView);
    AddViewPresenter(_towerProgress);
    AddViewPresenter(_victory);
    AddViewPresenter(_lose);
    AddViewPresenter(_damageOverlay);

    // Only the views needed from the first frame are shown here. The boss bar waits for
    // ShowBossUI, the victory and lose screens for the result.
    _characterBar->Show();
    _towerProgress->Show();
    _controlView->Show();
    _combo->Show();
    _damageOverlay->Show();
}

void TowerScenePresenter::Show() {
    BaseScenePresenterOf::Show();
    // Fills the clock before the first frame is counted, so a fresh stage of 180 seconds opens at
    // 3 minutes and 0 seconds instead of the labels' own text.
    if (auto* stage = dynamic_cast<TowerStage*>(SceneControllerBase())) UpdateTimer(stage->Countdown());
}

void TowerScenePresenter::UpdateTimer(float seconds) {
    if (_towerProgress.get())
        if (FloorProgressView* view = _towerProgress->View()) view->SetTimer(seconds);
}

void TowerScenePresenter::ShowBossUI(Character::IHealth& bossHealth, const std::string& bossName) {
    if (!_boss.get()) return;
    _boss->Show();
    _boss->ShowBossHealth(bossHealth, bossName);
}

void TowerScenePresenter::OnWin(float seconds) {
    if (!_victory.get()) return;
    // The time is written before the view is shown, so the screen doesn't open with an old text.
    _victory->SetBattleTime(seconds);
    _victory->Show();
}

void TowerScenePresenter::OnLose() {
    // The casts give the list one common pointer type; a null presenter stays null and is skipped.
    // The IsShowing test leaves out views that aren't up, such as the boss bar on a floor where no
    // boss has appeared.
    for (Tallowpine::UI::BaseViewPresenter* presenter :
         {static_cast<Tallowpine::UI::BaseViewPresenter*>(_boss.get()), static_cast<Tallowpine::UI::BaseViewPresenter*>(_controlView.get()),
          static_cast<Tallowpine::UI::BaseViewPresenter*>(_characterBar.get()),
          static_cast<Tallowpine::UI::BaseViewPresenter*>(_towerProgress.get())})
        if (presenter && presenter->IsShowing()) presenter->Hide();
    // The delayed call holds a weak pointer, so it doesn't keep the lose screen alive. If the
    // presenter is gone when the delay ends, lock() gives null and nothing is shown.
    const std::weak_ptr<TowerLosePresenter> losePresenter = _lose;
    Host::Tweens::DelayedCall(LoseScreenDelay, [lose = losePresenter] {
        if (auto screen = lose.lock()) screen->Show();
    }).SetTarget(gameObject());
}

std::string TowerScenePresenter::LocalizedText(const std::string& key) const {
    const auto localization = ServiceLocator::LocalizationManager();
    // Falls back to the key itself without a localization manager, so a boss then goes by its name
    // key.
    return localization ? localization->GetLocalizedString(key) : key;
}

void TowerScenePresenter::Exit() {
    // Cancels a lose screen still waiting for its delay, which has this object as its target,
    // before the base takes the screens down.
    Host::Tweens::KillTarget(gameObject());
    BaseScenePresenterOf::Exit();
}

// Creates the widgets and stores them in the view fields that the presenters' AddViews later
// attach listeners to. A button left unset here isn't an error: OnTowerClick just attaches
// nothing, so the button's action would be missing without a message.
void TowerScenePresenter::BuildViews(Host::Transform& uiRoot) {
    namespace views = SceneViewBuilder;

    views::Boss(uiRoot);
    views::CharacterBar(uiRoot);
    views::Control(uiRoot);
    views::Combo(uiRoot);
    views::DamageOverlay(uiRoot);

    auto& bar = views::ViewObject(uiRoot, "FloorProgressView");
    auto& progress = bar.AddComponent<FloorProgressView>();
    progress.progressImage = &views::Child(bar.transform(), "Progress").AddComponent<Host::UI::Image>();
    progress.floorText = views::Label(bar.transform(), "Floor");
    progress.pauseButton = views::Button(bar.transform(), "Pause");
    progress.minutesText = views::Label(bar.transform(), "Minutes");
    progress.secondsText = views::Label(bar.transform(), "Seconds");

    views::PauseMenu(uiRoot);

    auto& won = views::ViewObject(uiRoot, "TowerVictoryView");
    auto& victory = won.AddComponent<TowerVictoryView>();
    victory.exitButton = views::Button(won.transform(), "Exit");
    victory.nextFloorButton = views::Button(won.transform(), "NextFloor");
    victory.battleTimeText = views::Label(won.transform(), "BattleTime");
    victory.rewardSlot = &views::Child(won.transform(), "Reward").AddComponent<GeneralItemIconSlot>();

    auto& lost = views::ViewObject(uiRoot, "TowerLoseView");
    auto& lose = lost.AddComponent<TowerLoseView>();
    lose.retryButton = views::Button(lost.transform(), "Retry");
    lose.exitButton = views::Button(lost.transform(), "Exit");

    // The floor detail has its own builder but goes under the same root, where its presenter is
    // created as well.
    BuildFloorDetailView(uiRoot);
}

}  // namespace Framework::Stages

// These stand outside the namespace, so the types are written with their full names, each followed
// by the base it is registered under.
HOST_REGISTER_TYPE(Framework::Stages::FloorProgressView, Tallowpine::UI::BaseView);
HOST_REGISTER_TYPE(Framework::Stages::TowerVictoryView, Tallowpine::UI::BaseView);
HOST_REGISTER_TYPE(Framework::Stages::TowerLoseView, Tallowpine::UI::BaseView);
HOST_REGISTER_TYPE(Framework::Stages::TowerScenePresenter, Tallowpine::UI::BaseScenePresenter);
