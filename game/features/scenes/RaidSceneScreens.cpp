/*
 * Runs the raid battle's interface from scene start to result screen.
 * RaidScenePresenter::Initialize builds the HUD, the pause menu and both result screens up front,
 * around the stage's services and one shared set of hooks. The end of the battle comes in through
 * ShowWin or ShowLose with the level's row: a win grants the row's loot and then draws it, a
 * defeat shows a tip and the ways into the menu. Both result screens keep the row and put a retry
 * through RaidRetryAllowed twice, when the button is shown and when it is clicked. Scene changes
 * and saves go through the hooks, so nothing here touches the hub directly.
 */
#include "game/features/scenes/RaidSceneScreens.h"

#include <algorithm>

#include "framework/ui/TransitionMap.h"
#include "framework/util/EnumNames.h"
#include "framework/util/TextFormat.h"
#include "game/battle/actors/controls/BattleControls.h"
#include "game/battle/combat/texts/FloatingText.h"
#include "game/features/effects/DamageOverlay.h"
#include "game/features/items/Loot.h"
#include "game/features/items/ui/IconSlotHandlers.h"
#include "game/features/items/ui/IconSlots.h"
#include "game/features/scenes/AdventureDefeatScreen.h"
#include "game/features/scenes/BattleHud.h"
#include "game/features/scenes/PauseDialogs.h"
#include "game/features/scenes/RaidModeDialogPresenter.h"
#include "game/features/scenes/RaidScene.h"
#include "game/features/scenes/RaidSceneHooks.h"
#include "game/features/scenes/SceneViewBuilder.h"
#include "game/features/stages/raid/RaidModeManager.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/random/Random.h"
#include "host/ui/Canvas.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace Framework::Stages {

namespace {

void SetRaidSceneLabel(const Host::Handle<Host::UI::TextLabel>& label, std::string_view text) {
    if (auto* l = label.get()) l->SetText(text);
}

// The returned token stands for the subscription, and callers pass it to KeepListener. A missing
// button gives an empty token, so a view without that button still builds.
Host::ListenerToken OnRaidSceneClick(const Host::Handle<Host::UI::Button>& button,
                                     std::function<void()> action) {
    if (auto* b = button.get()) return b->onClick.AddListener(std::move(action));
    return {};
}

// Switches the button's whole object on or off instead of greying the button out.
void ShowRaidSceneRetry(const Host::Handle<Host::UI::Button>& button, bool shown) {
    if (auto* b = button.get()) b->gameObject().SetActive(shown);
}

// Blends all four channels, alpha included. t is not clamped here; ColorAt keeps it within 0 to 1.
Host::Color LerpRaidSceneColor(const Host::Color& a, const Host::Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

// A null manager or row counts as no ticket. The retry handlers rely on that: once this returns
// true they dereference both pointers without another check.
bool RaidRetryAllowed(const RaidModeManager* raidManager, const RaidModeData* row) {
    return raidManager && row && raidManager->Tickets(row->RaidType) > 0;
}

// ---- the monster counter

void RaidMonsterText::SetMax(int max) {
    _max = max;
    SetRaidSceneLabel(maxText, Tallowpine::Util::Format("/{0}", max));
}

void RaidMonsterText::UpdateCount(int count) {
    // _current starts at -1, so a first count of 0 still differs from it and gets drawn.
    if (count == _current.get()) return;
    _current = count;
    SetRaidSceneLabel(currentText, std::to_string(count));
    if (auto* label = currentText.get())
        label->color = ColorAt(_max.get() > 0 ? static_cast<float>(count) / static_cast<float>(_max.get()) : 0.f);
}

// Two linear blends joined at half the cap. With 15 of 20 monsters the fraction is 0.75, which is
// past 0.5, so the second blend runs at (0.75 - 0.5) * 2 = 0.5, halfway from middleColor to
// highColor; with the default colours that is (1, 0.4, 0). A count above the cap stays at
// highColor.
Host::Color RaidMonsterText::ColorAt(float fraction) const {
    const float t = std::clamp(fraction, 0.f, 1.f);
    return t <= 0.5f ? LerpRaidSceneColor(lowColor, middleColor, t * 2.f) : LerpRaidSceneColor(middleColor, highColor, (t - 0.5f) * 2.f);
}

// Declares the labels and colours by name; the running values _max and _current are RuntimeOnly
// and left out. A renamed member needs its string here looked at too.
void RaidMonsterText::DeclareFields(Host::TypeBuilder<RaidMonsterText>& builder) {
    builder.Field("currentText", &RaidMonsterText::currentText)
        .Field("maxText", &RaidMonsterText::maxText)
        .Field("lowColor", &RaidMonsterText::lowColor)
        .Field("middleColor", &RaidMonsterText::middleColor)
        .Field("highColor", &RaidMonsterText::highColor);
}

// ---- the pause menu

RaidModePausePresenter::RaidModePausePresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter,
                                               Host::Transform& transform, TimerViewPresenter& timer,
                                               std::shared_ptr<const RaidSceneHooks> hooks)
    : AdventurePausePresenter(scenePresenter, transform, timer,
                              std::shared_ptr<const BattleMenuHooks>(hooks, &hooks->menu)),
      _hooks(std::move(hooks)) {}

void RaidModePausePresenter::AddViews() {
    // The base goes first so that the raid's own Home and the emptied Reset are the values that
    // remain.
    AdventurePausePresenter::AddViews();
    Home = [this] { OnHome(); };
    Reset = nullptr;
}

void RaidModePausePresenter::OnHome() {
    // The confirm callback holds its own reference to the hooks and not this presenter, so it does
    // not depend on the presenter still being alive when the player answers. Only confirming loads
    // the menu; no action is passed for cancelling.
    _hooks->menu.showYesNo(GetLocalizedString("Noti_AdventureRetreatWarning"), GetLocalizedString("OK"),
                           GetLocalizedString("Cancel"), [hooks = _hooks] { hooks->loadMenu(); });
}

// ---- the victory screen

const std::vector<Host::LifeHandle<GeneralItemIconSlot>>& RaidDungeonResultView::ResizeRewards(int n) {
    // The slots are copies of iconSlotTemplate under rewardRoot, kept in _rewards as a pool, so
    // the returned reference shows the list as it is after the latest resize.
    ResizePooledList<GeneralItemIconSlot>(_rewards, iconSlotTemplate.get(), rewardRoot.get(), n);
    return _rewards;
}

void RaidDungeonResultView::DeclareFields(Host::TypeBuilder<RaidDungeonResultView>& builder) {
    builder.Field("rewardRoot", &RaidDungeonResultView::rewardRoot)
        .Field("iconSlotTemplate", &RaidDungeonResultView::iconSlotTemplate)
        .Field("goBackButton", &RaidDungeonResultView::goBackButton)
        .Field("retryButton", &RaidDungeonResultView::retryButton)
        .Field("titleText", &RaidDungeonResultView::titleText)
        .Field("ticketText", &RaidDungeonResultView::ticketText);
}

RaidDungeonVictoryPresenter::RaidDungeonVictoryPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter,
                                                         Host::Transform& transform,
                                                         std::shared_ptr<const RaidSceneHooks> hooks,
                                                         const LootFactory* lootFactory,
                                                         const LootHandler* lootHandler,
                                                         RaidModeManager* raidManager,
                                                         const GeneralItemIconSlotHandler* iconSlotHandler)
    : BaseViewPresenter(scenePresenter, transform),
      _hooks(std::move(hooks)),
      _lootFactory(lootFactory),
      _lootHandler(lootHandler),
      _raidManager(raidManager),
      _iconSlotHandler(iconSlotHandler) {}

void RaidDungeonVictoryPresenter::AddViews() {
    _view = AddView<RaidDungeonResultView>(true);
    // Without its view the presenter still works as far as granting goes: ApplyBattleResult never
    // touches _view, and the drawing methods check it.
    if (!_view) return;
    KeepListener(OnRaidSceneClick(_view->goBackButton, [this] { ReturnHome(); }));
    KeepListener(OnRaidSceneClick(_view->retryButton, [this] { RetryDungeon(); }));
}

// Each call grants the rewards again, so call it once per victory. A null row only empties the
// reward list, with no grant and no save.
void RaidDungeonVictoryPresenter::ApplyBattleResult(std::shared_ptr<RaidModeData> row) {
    _row = std::move(row);
    _rewards.clear();
    if (!_row) return;
    for (const LootParams& params : _row->Rewards) {
        LootPtr loot = _lootFactory ? _lootFactory->CreateLoot(params) : nullptr;
        // Loot the factory can't make is skipped, so _rewards may hold fewer entries than the row
        // and has no null entries for ShowWin to meet.
        if (!loot) continue;
        // The tag is set before HandleLoot so that the handler already sees where the loot came
        // from.
        loot->LocationId = "Raid";
        if (_lootHandler) _lootHandler->HandleLoot(*loot);
        _rewards.push_back(std::move(loot));
    }
    // One save after the loop covers all the rewards together.
    _hooks->saveGameAsync();
}

void RaidDungeonVictoryPresenter::ShowWin() {
    Show();
    if (!_view) return;
    SetRaidSceneLabel(_view->titleText, GetLocalizedString("Victory"));
    // Sized by the loot actually made, not by the row's reward list. The loop is bounded by both
    // lists, so a pool that comes back shorter leaves the remaining rewards undrawn instead of
    // reading past its end.
    const auto& icons = _view->ResizeRewards(static_cast<int>(_rewards.size()));
    for (std::size_t i = 0; i < _rewards.size() && i < icons.size(); ++i)
        if (GeneralItemIconSlot* icon = icons[i].get(); icon && _iconSlotHandler) _iconSlotHandler->SetupIconFromLoot(*icon, *_rewards[i]);
}

void RaidDungeonVictoryPresenter::OnShow() {
    if (!_view || !_row || !_raidManager) return;
    // With 2 tickets left of 3 the line reads "Ticket: 2/3", the first word being localized.
    SetRaidSceneLabel(_view->ticketText, Tallowpine::Util::Format("{0}: {1}/{2}", GetLocalizedString("Ticket"),
                                                             _raidManager->Tickets(_row->RaidType), _raidManager->MaxRaidCount()));
    ShowRaidSceneRetry(_view->retryButton, RaidRetryAllowed(_raidManager, _row.get()));
}

void RaidDungeonVictoryPresenter::RetryDungeon() {
    // Checked again on the click because the button's visibility was settled when the screen was
    // shown, and the tickets may have changed since.
    if (!RaidRetryAllowed(_raidManager, _row.get())) return;
    // The challenge is entered before the save, so the saved game includes it, and the scene is
    // loaded last.
    _raidManager->Challenge(*_row);
    _hooks->saveGameAsync();
    _hooks->loadRaidScene();
}

void RaidDungeonVictoryPresenter::ReturnHome() {
    _hooks->loadMenu();
}

// ---- the defeat screen

RaidDungeonLosePresenter::RaidDungeonLosePresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter,
                                                   Host::Transform& transform,
                                                   std::shared_ptr<const RaidSceneHooks> hooks,
                                                   RaidModeManager* raidManager)
    : BaseViewPresenter(scenePresenter, transform),
      _hooks(std::move(hooks)),
      _raidManager(raidManager),
      _sceneCanvas(transform.gameObject().GetComponent<Host::UI::Canvas>()) {}

void RaidDungeonLosePresenter::AddViews() {
    _view = AddView<AdventureLoseView>(true);
    if (!_view) return;
    KeepListener(OnRaidSceneClick(_view->_retryButton, [this] { OnClickRetry(); }));
    KeepListener(OnRaidSceneClick(_view->_exitButton, [this] { OnClickExit(); }));
    // Builds one click action per menu destination. The inner lambda copies the hooks pointer and
    // the destination, so the stored listeners need neither this presenter nor the local `road`
    // once AddViews returns.
    const auto road = [this](AdventureMenuRoad to) {
        return [hooks = _hooks, to] { hooks->menu.goToMenu(to); };
    };
    KeepListener(OnRaidSceneClick(_view->_inventoryButton, road(AdventureMenuRoad::Inventory)));
    KeepListener(OnRaidSceneClick(_view->_skillMasteryButton, road(AdventureMenuRoad::SkillMastery)));
    KeepListener(OnRaidSceneClick(_view->_chestShopButton, road(AdventureMenuRoad::ChestShop)));
    KeepListener(OnRaidSceneClick(_view->_bundleShopButton, road(AdventureMenuRoad::BundleShop)));
}

void RaidDungeonLosePresenter::ShowLose(std::shared_ptr<RaidModeData> row) {
    // The row is stored before Show because OnShow reads it to decide on the retry button.
    _row = std::move(row);
    Show();
}

void RaidDungeonLosePresenter::OnShow() {
    // The scene's canvas leaves overlay mode while the defeat screen is up; OnHide puts it back.
    SetSceneCanvasOverlay(false);
    const int tip = Host::Random::Range(0, 10);
    // The number picks the text key, so 3 looks up "Tip_3". An empty text is logged and replaced
    // by "Tip_8". This runs before the view check, so Tip() is filled even when there is no view.
    _tip = GetLocalizedString("Tip_" + std::to_string(tip));
    if (_tip.empty()) {
        Host::Log::Error("The defeat screen has no text for Tip_" + std::to_string(tip));
        _tip = GetLocalizedString("Tip_8");
    }
    if (!_view) return;
    _view->SetTip(_tip);
    ShowRaidSceneRetry(_view->_retryButton, RaidRetryAllowed(_raidManager, _row.get()));
}

void RaidDungeonLosePresenter::OnHide() { SetSceneCanvasOverlay(true); }

void RaidDungeonLosePresenter::SetSceneCanvasOverlay(bool overlay) {
    // Does nothing when the scene's root object had no canvas at construction, which is when the
    // handle is taken.
    if (Host::UI::Canvas* canvas = _sceneCanvas.get())
        canvas->renderMode = overlay ? Host::UI::RenderMode::ScreenSpaceOverlay : Host::UI::RenderMode::ScreenSpaceCamera;
}

void RaidDungeonLosePresenter::OnClickRetry() {
    if (!RaidRetryAllowed(_raidManager, _row.get())) return;
    _raidManager->Challenge(*_row);
    // Uses the immediate save, unlike the victory screen's background one, before the raid scene
    // is loaded again.
    _hooks->saveGame();
    _hooks->loadRaidScene();
}

void RaidDungeonLosePresenter::OnClickExit() {
    _hooks->loadMenu();
}

// ---- the scene presenter

void RaidScenePresenter::Initialize(RaidStage& stage) {
    // Stays disabled during the battle; ShowWin and ShowLose enable it again.
    Tallowpine::UI::TransitionMap::Disable();
    // A cast across to the controller's other base, since RaidStage itself is not a GameplayScene.
    // The reference form throws std::bad_cast if the stage object is not one.
    auto& gameplay = dynamic_cast<GameplayScene&>(stage);
    const RaidSceneServices services = stage.StageServices();
    Host::Transform& root = transform();
    _characterBar = std::make_shared<CharacterBarPresenter>(*this, root, gameplay.LocalPlayerRef());
    _controlView = std::make_shared<Controls::ControlViewPresenter>(*this, root, gameplay.LocalPlayerRef());
    _combo = std::make_shared<Combat::ComboPresenter>(*this, root, gameplay.LocalPlayer());
    _timer = std::make_shared<TimerViewPresenter>(*this, root, 0);
    // The scene's hooks must be set before this runs: the screens share this pointer and
    // makeSettings is called through it below.
    const std::shared_ptr<const RaidSceneHooks>& hooks = stage.SceneHooks();
    _victory = std::make_shared<RaidDungeonVictoryPresenter>(*this, root, hooks, services.lootFactory,
                                                             services.lootHandler, services.raidManager,
                                                             services.iconSlotHandler);
    _defeat = std::make_shared<RaidDungeonLosePresenter>(*this, root, hooks, services.raidManager);
    // Takes the timer by reference, so _timer has to be created first. In the same way
    // _controlView has to exist before it becomes the auto control's ControlPad.
    _pause = std::make_shared<RaidModePausePresenter>(*this, root, *_timer.get(), hooks);
    _autoControl = std::make_shared<Controls::AutoControlPresenter>(*this, root, services.autoPlayRights,
                                                                    gameplay.LocalPlayerRef(), services.hub);
    _autoControl->ControlPad = _controlView;
    _autoControl->GiveTreeTheHub = services.giveTreeTheHub;
    _settings = hooks->makeSettings(*this, root);

    // The hook gives null when the hub has no settings record, and the scene then runs without a
    // settings screen.
    if (_settings.get()) AddViewPresenter(_settings);
    AddViewPresenter(_combo);
    AddViewPresenter(_characterBar);
    AddViewPresenter(_controlView);
    AddViewPresenter(_timer);
    AddViewPresenter(_victory);
    AddViewPresenter(_autoControl);
    AddViewPresenter(_pause);
    // The overlay is the one presenter without a member here; it is only handed to
    // AddViewPresenter.
    AddViewPresenter(std::make_shared<DamageOverlayPresenter>(*this, root));
    AddViewPresenter(_defeat);

    if (const auto& row = stage.RaidData())
        _timer->SetModeText(Tallowpine::Util::Format("Dungeon {0}", std::string(Tallowpine::Util::EnumName(row->RaidType))));

    // Only the HUD parts and the pause presenter are shown at the start, after all presenters have
    // been added. The result screens wait for ShowWin and ShowLose.
    _characterBar->Show();
    _controlView->Show();
    _timer->Show();
    _autoControl->Show();
    _pause->Show();
}

void RaidScenePresenter::UpdateTimer(float remainingSeconds) {
    if (_timer.get()) _timer->OnUpdateTimer(remainingSeconds);
}

void RaidScenePresenter::ShowWin(const std::shared_ptr<RaidModeData>& row) {
    // Enabled ahead of the null check, so it comes back even when there is no victory screen.
    Tallowpine::UI::TransitionMap::Enable();
    if (!_victory.get()) return;
    // Has to come before ShowWin, which draws its icons from the loot list filled here.
    _victory->ApplyBattleResult(row);
    _victory->ShowWin();
}

void RaidScenePresenter::ShowLose(const std::shared_ptr<RaidModeData>& row) {
    Tallowpine::UI::TransitionMap::Enable();
    if (_defeat.get()) _defeat->ShowLose(row);
}

void RaidScenePresenter::OnNextWave(int wave) {
    if (_timer.get()) _timer->SetWaveText(wave);
}

void RaidScenePresenter::BuildViews(Host::Transform& uiRoot) {
    // An existing canvas is reused. The defeat screen looks for it on this same object to switch
    // its render mode.
    if (!uiRoot.gameObject().GetComponent<Host::UI::Canvas>()) uiRoot.gameObject().AddComponent<Host::UI::Canvas>();
    namespace views = SceneViewBuilder;

    views::CharacterBar(uiRoot);
    views::Control(uiRoot);
    views::Combo(uiRoot);
    views::AutoControl(uiRoot);
    views::DamageOverlay(uiRoot);

    auto& timer = views::Timer(uiRoot);
    timer._modeText = views::Label(timer.transform(), "Mode");
    timer._waveText = views::Label(timer.transform(), "Wave");

    auto& counter = views::Child(uiRoot, "MonsterCount").AddComponent<RaidMonsterText>();
    counter.currentText = views::Label(counter.transform(), "Current");
    counter.maxText = views::Label(counter.transform(), "Max");
    // The link is made only if the presenter is already on the root, so add it before calling
    // this.
    if (auto* presenter = uiRoot.gameObject().GetComponent<RaidScenePresenter>()) presenter->monsterCountText = &counter;

    views::PauseMenu(uiRoot);

    auto& won = views::ViewObject(uiRoot, "RaidDungeonResultView");
    auto& result = won.AddComponent<RaidDungeonResultView>();
    result.rewardRoot = &views::Child(won.transform(), "Rewards").transform();
    // The template sits beside "Rewards" and not inside it, which keeps it apart from the copies
    // made under the reward root.
    auto& slot = views::Child(won.transform(), "IconSlot");
    slot.AddComponent<GeneralItemIconSlot>();
    slot.SetActive(false);  // a template: its copies are made active under the reward root
    result.iconSlotTemplate = &slot;
    result.goBackButton = views::Button(won.transform(), "GoBack");
    result.retryButton = views::Button(won.transform(), "Retry");
    result.titleText = views::Label(won.transform(), "Title");
    result.ticketText = views::Label(won.transform(), "Ticket");

    views::AdventureLose(uiRoot);
}

}  // namespace Framework::Stages

// Registers the types that live on scene objects as components; the view presenters are plain
// objects made in Initialize and are not listed. RaidScenePresenter is registered under
// BaseScenePresenter, not under the BaseScenePresenterOf template it directly derives from.
HOST_REGISTER_TYPE(Framework::Stages::RaidMonsterText, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Stages::RaidDungeonResultView, Tallowpine::UI::BaseView);
HOST_REGISTER_TYPE(Framework::Stages::RaidScenePresenter, Tallowpine::UI::BaseScenePresenter);
