/*
 * Handles a lost adventure stage, from the revive offer to the defeat screen and the ways out of
 * it. ShowRessurection opens the offer while the reborn count is zero and the defeat screen
 * otherwise. Paying gems broadcasts the revive at once, while watching an ad first shows the
 * defeat screen, which listens for the ad's result between OnShow and OnHide. PreloadAds has to
 * run before Exit or Retry, since the flag it sets decides whether those may show an interstitial.
 * The scene's short-term memory supplies the level for the retry cost, the retry itself and the
 * defeat count.
 */
#include "game/features/scenes/AdventureDefeatScreen.h"

#include "framework/events/Messenger.h"
#include "framework/scenes/BaseSceneManager.h"
#include "framework/ui/DialogEvent.h"
#include "framework/ui/DialogId.h"
#include "framework/ui/DialogShell.h"
#include "game/core/MapSelectionMemory.h"
#include "game/data/save/QuestRecords.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/scenes/AdventureScreens.h"
#include "game/features/scenes/PauseDialogs.h"
#include "game/features/scenes/TutorialOverlay.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/core/TypeRegistry.h"
#include "host/deferred/Scheduler.h"
#include "host/log/Log.h"
#include "host/prefs/Preferences.h"
#include "host/random/Random.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace Framework::Stages {

namespace {
// Gives null when the scene manager is absent or of another type, or when it holds no short-term
// memory, so callers must test the result before asking for the level.
std::shared_ptr<MapSelectionMemory> DefeatSelection(Host::Behaviour* sceneManager) {
    auto* manager = dynamic_cast<Tallowpine::SceneManagement::BaseSceneManager*>(sceneManager);
    return manager && manager->GetShortTermMemory() ? manager->GetShortTermMemory()->RetrieveMemory<MapSelectionMemory>() : nullptr;
}
}  // namespace

Tallowpine::UI::ModalDialogData ResurrectDialogData() {
    constexpr const char* kTemplate = "dialogs/ResurrectDialog";
    if (!Host::TemplateRegistry::Has(kTemplate))
        Host::TemplateRegistry::Register(kTemplate, [](Host::GameObject& root) {
            const Tallowpine::UI::DialogShell shell = Tallowpine::UI::BuildDialogShell(root);
            auto& dialog = root.AddComponent<ResurrectDialog>();
            dialog.canvasGroup = Host::Handle<Host::UI::CanvasGroup>(shell.group);
            // The generic yes and no buttons are both ways to revive here, the ad and the gems;
            // declining is the close button alone.
            dialog._yesButton = &Tallowpine::UI::AddShellButton(shell.panel, "WatchAdButton");
            dialog._noButton = &Tallowpine::UI::AddShellButton(shell.panel, "PayGemButton");
            dialog._closeButton = &Tallowpine::UI::AddShellButton(shell.panel, "CloseButton");
            dialog.priceText = &Host::GameObject::CreateWithRect("Price", &shell.panel.transform())
                                    .AddComponent<Host::UI::Text>();
        });
    return Tallowpine::UI::ModalDialogData::Of<ResurrectDialog>(DialogId::GenericYesNo,
                                                                Host::TemplateRegistry::Get(kTemplate));
}

void AdventureLoseView::SetRetryCost(int stamina) {
    if (auto* text = _retryCostText.get()) text->SetText(std::to_string(stamina));
}
void AdventureLoseView::SetTip(const std::string& tip) {
    if (auto* text = _tipText.get()) text->SetText(tip);
}
void AdventureLoseView::DeclareFields(Host::TypeBuilder<AdventureLoseView>& builder) {
    builder.Field("_retryButton", &AdventureLoseView::_retryButton)
        .Field("_exitButton", &AdventureLoseView::_exitButton)
        .Field("_retryCostText", &AdventureLoseView::_retryCostText)
        .Field("_tipText", &AdventureLoseView::_tipText)
        .Field("_inventoryButton", &AdventureLoseView::_inventoryButton)
        .Field("_skillMasteryButton", &AdventureLoseView::_skillMasteryButton)
        .Field("_chestShopButton", &AdventureLoseView::_chestShopButton)
        .Field("_bundleShopButton", &AdventureLoseView::_bundleShopButton);
}

// The progression, player data and tutorial save are plain pointers that this class does not own
// and tests for null before use. The hooks are shared and dereferenced without a test, so they
// must be set.
AdventureLosePresenter::AdventureLosePresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter,
                                               Host::Transform& transform,
                                               std::shared_ptr<const AdventureSceneHooks> hooks,
                                               AdventureProgression* progression, PlayerData* playerData,
                                               Save::TutorialSave* tutorialSave)
    : BaseViewPresenter(scenePresenter, transform),
      _hooks(std::move(hooks)),
      _progression(progression),
      _playerData(playerData),
      _tutorialSave(tutorialSave) {}

void AdventureLosePresenter::AddViews() {
    _view = AddView<AdventureLoseView>(true);
    // Without a view nothing is bound, and the later steps that touch the view test it again.
    if (!_view) return;
    const auto bind = [this](const Host::Handle<Host::UI::Button>& button, std::function<void()> action) {
        if (auto* b = button.get()) KeepListener(b->onClick.AddListener(std::move(action)));
    };
    bind(_view->_exitButton, [this] { OnClickExit(); });
    bind(_view->_retryButton, [this] { OnClickRetry(); });
    // Each shortcut holds its own share of the hooks and not the presenter, so the click needs
    // nothing from this object.
    const auto road = [this](AdventureMenuRoad to) {
        return [hooks = _hooks, to] { hooks->menu.goToMenu(to); };
    };
    bind(_view->_inventoryButton, road(AdventureMenuRoad::Inventory));
    bind(_view->_skillMasteryButton, road(AdventureMenuRoad::SkillMastery));
    bind(_view->_chestShopButton, road(AdventureMenuRoad::ChestShop));
    bind(_view->_bundleShopButton, road(AdventureMenuRoad::BundleShop));
}

bool AdventureLosePresenter::InterstitialEligible(const AdventureSceneHooks& hooks,
                                                  const AdventureProgression* progression) {
    // The stage looked at is on map 0 in Normal: a highest unlocked id of 1 is not enough, 2 is. A
    // null progression makes the player ineligible.
    const bool eligible = !hooks.hasPurchased() && progression &&
                          progression->GetHighestStageUnlockedId(Data::Difficulty::Normal, 0) > 1;
    // Asking is also an action: an eligible answer requests the ad, so this is not a plain query
    // to call repeatedly.
    if (eligible) hooks.requestInterstitial();
    return eligible;
}

void AdventureLosePresenter::SetSceneCanvasOverCamera(Tallowpine::UI::BaseScenePresenter* scene,
                                                      bool overCamera) {
    // A missing scene or a scene object without a canvas leaves everything as it was.
    if (auto* canvas = scene ? scene->gameObject().GetComponent<Host::UI::Canvas>() : nullptr)
        canvas->renderMode =
            overCamera ? Host::UI::RenderMode::ScreenSpaceCamera : Host::UI::RenderMode::ScreenSpaceOverlay;
}

void AdventureLosePresenter::PreloadAds() {
    // The answer is kept for this presenter's later Exit or Retry; a purchase made in between does
    // not change it until this runs again.
    _showInterstitialAd = InterstitialEligible(*_hooks, _progression);
}

void AdventureLosePresenter::ShowRessurection() {
    // Any spent offer counts, a declined one as well, so the next fall goes straight to the defeat
    // screen.
    if (_rebornCount != 0) {
        Show();
        return;
    }
    const auto owner = weak_from_this();
    using Tallowpine::UI::OwnedAction;
    // The answers are passed in the order gems, ad, cancel, which is not the yes/no order of the
    // dialog's buttons. The price is set only if the hook returns a dialog.
    if (ResurrectDialog* dialog = _hooks->showResurrectDialog(OwnedAction(owner, [this] { OnPayGems(); }),
                                                             OwnedAction(owner, [this] { OnWatchAd(); }),
                                                             OwnedAction(owner, [this] { OnCancelRevive(); })))
        dialog->SetPrice(std::to_string(RebornCost));
    // Only the branch that makes the offer counts the defeat, so falling again after a revive in
    // the same run adds nothing.
    if (_progression && _progression->HighestUnlockedDifficulty() == Data::Difficulty::Normal) CountDefeatBeforeFirstWin();
}

namespace {
// The presenter keeps no pointer to the dialog, so it is looked up by type; when none is found,
// nothing happens.
void HideResurrectDialog() {
    if (auto* dialog = Host::FindObjectOfType<ResurrectDialog>()) dialog->Hide();
}
}  // namespace

void AdventureLosePresenter::OnPayGems() {
    if (_playerData && _playerData->CurrencyBag.HasEnough(Data::CurrencyType::Gem, static_cast<float>(RebornCost))) {
        _playerData->CurrencyBag.SubstractAmount(Data::CurrencyType::Gem, static_cast<float>(RebornCost), "Adventure", "Reborn");
        // The count goes up before the broadcast, so whatever reacts to the revive already sees
        // the offer as spent.
        ++_rebornCount;
        Tallowpine::EventSystem::Messenger::Broadcast<float>("resurrectAd", RebornGemHpPercentage);
        HideResurrectDialog();
        return;
    }
    // With fewer than 100 gems nothing is charged, the count stays at zero and the revive dialog
    // is not hidden here, so the offer still stands. The callback holds the hooks and not the
    // presenter.
    _hooks->showNotEnoughGems(RebornCost, [hooks = _hooks] {
        Tallowpine::EventSystem::Messenger::Broadcast<std::string>("ShowGemPkg", "NotEnoughGemInAdventure");
        hooks->menu.goToMenu(AdventureMenuRoad::GemShop);
    });
}

void AdventureLosePresenter::OnWatchAd() {
    HideResurrectDialog();
    // Show comes before the ad is started because OnShow subscribes to the ad's results; in the
    // other order a result could arrive unheard. The reborn count is left alone until the reward
    // is paid.
    Show();
    _hooks->showRewardedAd(kReviveAd);
}

void AdventureLosePresenter::OnRewardAd(const std::string& placement) {
    if (placement != kReviveAd) return;  // another screen's ad
    // Two frames later, as the ad's own screen closes first; nothing once the screen is gone.
    Host::Scheduler::RunRoutine([owner = weak_from_this(), this]() -> Host::Task<void> {
        co_await Host::NextFrame();
        co_await Host::NextFrame();
        // The routine holds a raw this next to the weak owner, so this test must stay ahead of the
        // first member used after the waits.
        if (owner.expired()) co_return;
        ++_rebornCount;
        Tallowpine::EventSystem::Messenger::Broadcast<float>("resurrectAd", RebornAdHpPercentage);
        Tallowpine::EventSystem::Messenger::Broadcast<std::string, std::string>("ad_reward_claim",
                                                                                "Adventure", "Reborn");
        // Hiding also drops the ad subscriptions and puts the canvas back to overlay through
        // OnHide.
        Hide();
    });
}

void AdventureLosePresenter::OnCancelRevive() {
    // Declining uses up the run's offer just as a paid revive does.
    ++_rebornCount;
    Show();
    HideResurrectDialog();
}

void AdventureLosePresenter::OnShow() {
    SetSceneCanvasOverCamera(ScenePresenter(), true);
    _adPaid =
        _hooks->listenRewardedAdCompleted([this](const std::string& placement) { OnRewardAd(placement); });
    // A given-up ad leaves the defeat screen up (it already is, while it hears).
    _adCancelled = _hooks->listenRewardedAdCancelled([this] {
        if (!IsShowing()) Show();
    });
    // The cost text keeps its former content when no selection or level is remembered.
    if (_view)
        if (const auto selection = DefeatSelection(SceneManager()))
            if (const auto level = selection->Level()) _view->SetRetryCost(level->Stamina);
    ChooseTip();
    ShowTut();
}

TutorialController* AdventureLosePresenter::TipTutorial() const {
    return _tipTutorial.get();
}

void AdventureLosePresenter::ShowTut() {
    // Until the first enhancement the defeat points the way to the inventory, once at a time.
    if (!_view || !_tutorialSave || _tutorialSave->CompleteEnhanceItem || _tipTutorial.get() ||
        _tipTutorialSpawning)
        return;
    // The tutorial handle is set only when the spawn has finished. This flag covers the wait,
    // during which another OnShow would otherwise start a second walk.
    _tipTutorialSpawning = true;
    SpawnTipTutorial(weak_from_this(), Host::Handle<Host::Transform>(&_view->transform()), [hooks = _hooks] {
        return hooks->showLoadingDialog();
    }).Forget();
}

// Static, with a weak reference to the presenter, because the screen may be gone by the time the
// spawn completes; a strong one would keep it alive for the wait.
Host::Task<void> AdventureLosePresenter::SpawnTipTutorial(
    std::weak_ptr<Tallowpine::UI::BaseViewPresenter> self, Host::Handle<Host::Transform> under,
    std::function<std::function<void()>()> showLoading) {
    Host::Handle<TutorialController> tutorial;
    if (Host::Transform* parent = under.get()) {
        // A failed spawn is logged and leaves the handle empty, so the code below still runs and
        // clears the spawning flag.
        try {
            tutorial = co_await TutorialController::SpawnTut(kTipTutorial, *parent, std::move(showLoading));
        } catch (const std::exception& error) {
            Host::Log::Error(std::string("The defeat's inventory walk could not be spawned: ") +
                             error.what());
        }
    }
    const auto presenter = std::static_pointer_cast<AdventureLosePresenter>(self.lock());
    if (!presenter) co_return;
    // Cleared before the result is tested, so after a failed spawn the next OnShow can try again.
    presenter->_tipTutorialSpawning = false;
    TutorialController* shown = tutorial.get();
    if (!shown) co_return;
    // Stored before the walk starts, so TipTutorial already returns it while StartTutorial runs.
    presenter->_tipTutorial = tutorial;
    shown->StartTutorial();
}

void AdventureLosePresenter::OnHide() {
    SetSceneCanvasOverCamera(ScenePresenter(), false);
    // Assigning empty subscriptions ends the listening, so an ad finished while the screen is
    // hidden does not reach OnRewardAd.
    _adPaid = {};
    _adCancelled = {};
}

void AdventureLosePresenter::ChooseTip() {
    const int tip = Host::Random::Range(0, 10);
    _tip = GetLocalizedString("Tip_" + std::to_string(tip));
    // A number without a localized text falls back to one fixed tip. The text is kept in _tip even
    // when there is no view to show it.
    if (_tip.empty()) _tip = GetLocalizedString("Tip_8");
    if (_view) _view->SetTip(_tip);
}

void AdventureLosePresenter::CheckShowAdsInterstitial(const AdventureSceneHooks& hooks, bool eligible,
                                                      const std::string& placement) {
    if (!eligible) return;
    const int count = Host::Preferences::GetInt(kInterstitialCounter, 0);
    // Counts 0, 3, 6 and so on show the ad, so the first eligible exit or retry does and the next
    // two do not. The count rises whether or not an ad was shown, but an ineligible call returns
    // earlier and leaves it alone. It lives in the preferences, so a new presenter carries on from
    // the same number.
    if (count % 3 == 0) hooks.showInterstitial(placement);
    Host::Preferences::SetInt(kInterstitialCounter, count + 1);
    Host::Preferences::Save();
}

void AdventureLosePresenter::OnClickExit() {
    CheckShowAdsInterstitial(*_hooks, _showInterstitialAd, "lose");
    _hooks->menu.goToMenu(AdventureMenuRoad::WorldMap);
}

void AdventureLosePresenter::OnClickRetry() {
    CheckShowAdsInterstitial(*_hooks, _showInterstitialAd, "lose");
    const auto selection = DefeatSelection(SceneManager());
    // Without a remembered level no stage is started, although the interstitial step above has
    // already run.
    if (const auto level = selection ? selection->Level() : nullptr) _hooks->playLevel(*level);
}

// A defeat before the first Normal win of a stage counts for that stage while it is not behind
// the highest stage unlocked on the stage's own map.
void AdventureLosePresenter::CountDefeatBeforeFirstWin() {
    if (!_playerData || !_progression) return;
    const auto selection = DefeatSelection(SceneManager());
    const auto level = selection ? selection->Level() : nullptr;
    if (!level) return;
    const AdventureLevelData& stage = *level;
    auto& counts = _playerData->PlayerInfo.PlayCountFirstWinNormal;
    // The list is created at the first counted defeat, with 12 zeros.
    if (!counts) counts.emplace(12, 0);
    // Stage ids index the list directly, so with 12 entries only 0 to 11 are counted; others are
    // skipped rather than growing the list.
    if (stage.StageId < 0 || stage.StageId >= static_cast<int>(counts->size())) return;
    // With stage 4 as the highest unlocked on the map, a defeat on stage 4 counts and one on stage
    // 3 does not, since a later stage is already open.
    if (stage.StageId < _progression->GetHighestStageUnlockedId(Data::Difficulty::Normal, stage.MapId)) return;
    ++(*counts)[static_cast<std::size_t>(stage.StageId)];
}

}  // namespace Framework::Stages

HOST_REGISTER_TYPE(Framework::Stages::AdventureLoseView, Tallowpine::UI::BaseView);
