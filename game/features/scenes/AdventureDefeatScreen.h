#pragma once
// The defeat of an adventure stage: 2.5 s after the hero falls, one revive per run is offered
// (100 gems or a rewarded ad, each to full health); declined, spent or fallen again, the defeat
// screen shows a tip, the retry's stamina, Retry, Exit and shortcuts into the menu's screens.

#include <functional>
#include <memory>
#include <string>

#include "framework/ui/BaseView.h"
#include "framework/ui/BaseViewPresenter.h"
#include "framework/ui/ModalDialogManager.h"
#include "host/core/Handle.h"
#include "host/core/TypeLookup.h"
#include "host/deferred/Task.h"
#include "host/events/MulticastEvent.h"

namespace Host::UI {
class Button;
class TextLabel;
}  // namespace Host::UI
namespace Framework::Save {
struct TutorialSave;
}
namespace Framework {
class PlayerData;
}
namespace Framework::Stages {

class AdventureProgression;

struct AdventureSceneHooks;
class TutorialController;

// The revive offer's dialog (watch an ad, pay gems, close) for the hub's dialog manager.
Tallowpine::UI::ModalDialogData ResurrectDialogData();

class AdventureLoseView : public Tallowpine::UI::BaseView {
public:
    Host::Handle<Host::UI::Button> _retryButton;
    Host::Handle<Host::UI::Button> _exitButton;
    Host::Handle<Host::UI::TextLabel> _retryCostText;
    Host::Handle<Host::UI::TextLabel> _tipText;
    Host::Handle<Host::UI::Button> _inventoryButton;
    Host::Handle<Host::UI::Button> _skillMasteryButton;
    Host::Handle<Host::UI::Button> _chestShopButton;
    Host::Handle<Host::UI::Button> _bundleShopButton;

    void SetRetryCost(int stamina);
    void SetTip(const std::string& tip);
    static void DeclareFields(Host::TypeBuilder<AdventureLoseView>& builder);
};

class AdventureLosePresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    static constexpr int RebornCost = 100;
    static constexpr float RebornGemHpPercentage = 100.f;
    static constexpr float RebornAdHpPercentage = 100.f;
    static constexpr const char* kInterstitialCounter = "CountAdShowing";
    // The walk from the defeat into the inventory, for a player who has not enhanced an item yet.
    static constexpr const char* kTipTutorial = "Tutorial_Lose_ExitToInventory";

    AdventureLosePresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                           std::shared_ptr<const AdventureSceneHooks> hooks,
                           AdventureProgression* progression, PlayerData* playerData,
                           Save::TutorialSave* tutorialSave);

    void PreloadAds();
    // The revive offer (the first defeat of the run), else the defeat screen.
    void ShowRessurection();
    // The dialog's three answers.
    void OnPayGems();
    void OnWatchAd();
    void OnCancelRevive();
    // A rewarded ad paid while the screen is shown: the revive when it was the revive's ad.
    void OnRewardAd(const std::string& placement);
    static constexpr const char* kReviveAd = "AdventureRevive";
    void OnClickExit();
    void OnClickRetry();
    // Every third exit or retry of an eligible player shows an interstitial (shared with the win).
    static void CheckShowAdsInterstitial(const AdventureSceneHooks& hooks, bool eligible,
                                         const std::string& placement);
    // Interstitials are for a player who has bought nothing and has unlocked beyond stage 2 of
    // the first map; an eligible one gets an interstitial asked for in advance.
    static bool InterstitialEligible(const AdventureSceneHooks& hooks,
                                     const AdventureProgression* progression);
    // The result screens draw over the battle's camera while they are shown.
    static void SetSceneCanvasOverCamera(Tallowpine::UI::BaseScenePresenter* scene, bool overCamera);

    int RebornCount() const { return _rebornCount; }
    const std::string& Tip() const { return _tip; }
    // The inventory walk over the screen, while it runs.
    TutorialController* TipTutorial() const;

protected:
    void AddViews() override;
    void AddChildren() override {}
    void OnShow() override;
    void OnHide() override;

private:
    void ChooseTip();
    void ShowTut();
    static Host::Task<void> SpawnTipTutorial(std::weak_ptr<Tallowpine::UI::BaseViewPresenter> self,
                                             Host::Handle<Host::Transform> under,
                                             std::function<std::function<void()>()> showLoading);
    void CountDefeatBeforeFirstWin();

    std::shared_ptr<const AdventureSceneHooks> _hooks;
    AdventureProgression* _progression;
    PlayerData* _playerData;
    Save::TutorialSave* _tutorialSave;
    AdventureLoseView* _view = nullptr;
    bool _showInterstitialAd = false;
    int _rebornCount = 0;
    std::string _tip;
    Host::Handle<TutorialController> _tipTutorial;
    bool _tipTutorialSpawning = false;
    // The ads' results, heard while the screen is shown.
    Host::EventSubscription _adPaid, _adCancelled;
};

}  // namespace Framework::Stages
