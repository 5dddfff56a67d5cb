#pragma once
// The adventure scene's screens: the battle HUD while the stage runs, the result screens when it
// ends, and the pause menu's adventure actions (continue, replay, retreat to the world map).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/BaseScenePresenter.h"
#include "framework/ui/BaseViewPresenter.h"
#include "game/core/Hook.h"
#include "game/data/tables/GameEnums.h"
#include "game/features/items/Loot.h"
#include "game/features/scenes/BattleMenuHooks.h"
#include "host/core/RuntimeOnly.h"
#include "host/events/MulticastEvent.h"

namespace Framework {
class DamageOverlayPresenter;
}
namespace Framework::Character {
class IHealth;
}
namespace Framework::Controls {
class ControlViewPresenter;
class AutoControlPresenter;
}  // namespace Framework::Controls
namespace Framework::Combat {
class ComboPresenter;
}
namespace Framework::AI {
class IMonsterFactory;
}
namespace Framework {
struct AdventureLevelData;
class VictoryRewardOffers;
}
namespace Framework::Stages {

class ResurrectDialog;
struct AdventureSceneServices;
class AdventureStage;
class AdventureSceneController;
class CharacterBarPresenter;
class TimerViewPresenter;
class BossViewPresenter;
class AdventurePausePresenter;
class AdventureLosePresenter;
class AdventureVictoryPresenter;
class BoosterBuffPresenter;
class PickupNotificationPresenter;
struct StageEventSources;

// What the adventure scene and its screens need of the hub's dialogs, scenes, adverts and save,
// which sit a floor above: the hub fills them as it builds the scene (MakeAdventureSceneHooks,
// game/hub/wiring/SceneHookFillers.h) and the controller hands them to its screens.
struct AdventureSceneHooks {
    // The retreat's yes/no dialog and the result screens' roads into the menu.
    BattleMenuHooks menu;
    // Plays the stage again from its detail: stamina, scene memories, load.
    Hook<void(const AdventureLevelData& stage)> playLevel{"playLevel"};
    // The stage detail of a stage, opened over the result screens and the pause menu to replay
    // it or play the next.
    Hook<void(Data::Difficulty difficulty, int mapId, int stageId)> showStageDetail{"showStageDetail"};
    // The open stage detail starts its stage at once as the VIP's automatic next stage (true)
    // or repeat (false), which the stage after it keeps doing.
    Hook<void(bool autoNext)> playStageDetailAuto{"playStageDetailAuto"};
    // The named kill tracker of the achievements ("TOTAL_KILL") counts while the stage runs.
    Hook<void(const std::string& name)> startKillTracker{"startKillTracker"};
    Hook<void(const std::string& name)> stopKillTracker{"stopKillTracker"};

    // The revive dialog with its gem, ad and cancel answers; none when it cannot show.
    Hook<ResurrectDialog*(std::function<void()> payGem, std::function<void()> watchAd,
                          std::function<void()> cancel)>
        showResurrectDialog{"showResurrectDialog"};
    // The not-enough-currency dialog for gems; its yes button runs getMore.
    Hook<void(int gems, std::function<void()> getMore)> showNotEnoughGems{"showNotEnoughGems"};
    // A rewarded ad at the placement; false when none could start.
    Hook<bool(const std::string& placement)> showRewardedAd{"showRewardedAd"};
    // Whether a rewarded ad of the placement could show now.
    Hook<bool(const std::string& placement)> rewardedAdReady{"rewardedAdReady"};
    // A screen hears the ads' results while it is shown: each rewarded ad that paid (with its
    // placement), each one given up. Hearing ends with the subscription.
    Hook<Host::EventSubscription(std::function<void(const std::string& placement)> paid)>
        listenRewardedAdCompleted{"listenRewardedAdCompleted"};
    Hook<Host::EventSubscription(std::function<void()> cancelled)> listenRewardedAdCancelled{
        "listenRewardedAdCancelled"};
    // The victory's rewarded-ad offers and its interstitial, over the hub's ads manager, loot
    // handler and item factory; none when the hub has no ads manager.
    Hook<std::shared_ptr<VictoryRewardOffers>()> makeRewardOffers{"makeRewardOffers"};
    // Queues a loot just granted to the reward popup.
    Hook<void(const LootPtr& loot)> queueRewardPopup{"queueRewardPopup"};
    // The store's pop-up for the character item of a hero the stage unlocked (witch, fighter).
    Hook<void(Data::CharacterType hero)> showHeroStorePopup{"showHeroStorePopup"};
    // The shared loading dialog while a tutorial overlay loads; the action hides it again.
    OptionalHook<std::function<void()>()> showLoadingDialog{"showLoadingDialog",
                                                            [] { return std::function<void()>(); }};
    // Asks the network for an interstitial to have ready, and shows one at the placement.
    Hook<void()> requestInterstitial{"requestInterstitial"};
    Hook<void(const std::string& placement)> showInterstitial{"showInterstitial"};
    // An OK dialog, and a notice that hides itself after the seconds.
    Hook<void(const std::string& text)> okNotice{"okNotice"};
    Hook<void(const std::string& text, float seconds)> autoHideNotice{"autoHideNotice"};
    // Whether the player has bought anything (no interstitials then).
    Hook<bool()> hasPurchased{"hasPurchased"};
    // Saves the whole game.
    Hook<void()> saveGame{"saveGame"};
    // Asks the store for this entry's review flow.
    Hook<void()> prepareReview{"prepareReview"};
    // Whether the won stage asks for a review (in place of the interstitial), and asking.
    Hook<bool(const AdventureLevelData& stage)> canShowReview{"canShowReview"};
    Hook<void(const AdventureLevelData& stage)> tryShowReview{"tryShowReview"};
    // The stage's monster factory over the hub's monster database and affixes; none without them.
    Hook<std::shared_ptr<AI::IMonsterFactory>(const AdventureSceneServices& services)> makeMonsterFactory{
        "makeMonsterFactory"};
    // Fills what the stage events need of the hub: the chest rows, the item factory and icons,
    // the hero's battle data for another mastery.
    Hook<void(StageEventSources& sources)> fillStageEventSources{"fillStageEventSources"};
    // The seasonal event's drop for a won stage (its socks), or null when the event is off.
    Hook<LootPtr(const AdventureLevelData& stage)> seasonalWinLoot{"seasonalWinLoot"};
    // The settings panel over the hub's settings save and profile (the menus sit beside the
    // scenes, out of their reach); none when the hub has no settings record yet.
    Hook<std::shared_ptr<Tallowpine::UI::BaseViewPresenter>(Tallowpine::UI::BaseScenePresenter&,
                                                            Host::Transform&)>
        makeSettings{"makeSettings"};
};

class AdventureScenePresenter : public Tallowpine::UI::BaseScenePresenterOf<AdventureStage> {
public:
    AdventureScenePresenter() = default;
    AdventureScenePresenter(const AdventureScenePresenter&) = default;

    void Show() override;
    // The views the presenters find, in code under the scene's UI root.
    static void BuildViews(Host::Transform& uiRoot);
    // The HUD again after a revive (the booster panel stays hidden).
    void ShowCoreUI();
    // The HUD off, then the result: the victory screen at once, the revive offer 2.5 s later.
    void OnWin(int starNumber, float battleTimeSecs);
    void OnLose(float battleTimeSecs);
    void OnNextWave(int currentWave);
    void UpdateTimer(float time);
    void ShowLetGoText();
    void HideLetGoText();
    void ShowBossUI(Character::IHealth& bossHealth, const std::string& bossName);
    void ShowWarningText();
    std::string LocalizedText(const std::string& key) const;
    // The whole battle HUD off (the win, after the loot pull).
    void HideBattleUI();

    BossViewPresenter* BossView() const { return _boss.get(); }
    DamageOverlayPresenter* DamageOverlay() const { return _damageOverlay.get(); }
    // The settings panel, registered hidden; none when the hub could not build it.
    Tallowpine::UI::BaseViewPresenter* Settings() const { return _settings.get(); }
    TimerViewPresenter* Timer() const { return _timer.get(); }
    const std::shared_ptr<Controls::AutoControlPresenter>& AutoControl() const { return _autoControl; }
    Controls::ControlViewPresenter* ControlPad() const { return _controlView.get(); }
    BoosterBuffPresenter* BoosterStrip() const { return _boosterBuff.get(); }
    // The result screens, once built; a screen of another mode may take their place.
    void SetResultScreens(std::function<void(int, float)> showVictory, std::function<void()> showRevive);
    // The result screens get ready for their ads at the win or the defeat.
    void PrepareVictory();
    void PrepareDefeat();
    PickupNotificationPresenter* PickupNotices() const { return _pickupNotification.get(); }
    AdventureLosePresenter* Defeat() const { return _defeat.get(); }
    AdventureVictoryPresenter* Victory() const { return _victory.get(); }
    // Seconds between the defeat and the revive offer.
    static constexpr float ReviveOfferDelay = 2.5f;

protected:
    void Initialize(AdventureStage& stage) override;
    void Exit() override;

private:
    Host::RuntimeOnly<std::shared_ptr<CharacterBarPresenter>> _characterBar;
    Host::RuntimeOnly<std::shared_ptr<Controls::ControlViewPresenter>> _controlView;
    Host::RuntimeOnly<std::shared_ptr<BoosterBuffPresenter>> _boosterBuff;
    Host::RuntimeOnly<std::shared_ptr<TimerViewPresenter>> _timer;
    Host::RuntimeOnly<std::shared_ptr<Combat::ComboPresenter>> _combo;
    Host::RuntimeOnly<std::shared_ptr<AdventurePausePresenter>> _pause;
    Host::RuntimeOnly<std::shared_ptr<Controls::AutoControlPresenter>> _autoControl;
    Host::RuntimeOnly<std::shared_ptr<BossViewPresenter>> _boss;
    Host::RuntimeOnly<std::shared_ptr<DamageOverlayPresenter>> _damageOverlay;
    Host::RuntimeOnly<std::shared_ptr<Tallowpine::UI::BaseViewPresenter>> _settings;
    Host::RuntimeOnly<std::shared_ptr<AdventureLosePresenter>> _defeat;
    Host::RuntimeOnly<std::shared_ptr<AdventureVictoryPresenter>> _victory;
    Host::RuntimeOnly<std::shared_ptr<PickupNotificationPresenter>> _pickupNotification;
    Host::RuntimeOnly<std::function<void(int, float)>> _showVictory;
    Host::RuntimeOnly<std::function<void()>> _showRevive;
};

// The pause menu's adventure actions. The menu view itself is opened and closed by the timer.
class AdventurePausePresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    // The menu hooks lead the home button's retreat back to the world map.
    AdventurePausePresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                            TimerViewPresenter& timer, std::shared_ptr<const BattleMenuHooks> menu);

    std::function<void()> Continue, Home, Reset;
    // Replay opens the stage detail of the stage being played.
    Hook<void()> ShowStageDetail{"ShowStageDetail"};

    void OnContinue();
    // Asks first; yes loads the menu on the world map, the stage abandoned.
    void OnMenuButton();
    void Replay();
    // The close button: the pause menu goes as Continue makes it go.
    void ClosePauseMenu();

protected:
    void AddViews() override;
    void AddChildren() override {}

private:
    TimerViewPresenter& _timer;
    std::shared_ptr<const BattleMenuHooks> _menu;
};

}  // namespace Framework::Stages
