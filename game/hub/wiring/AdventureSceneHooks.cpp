// The adventure scene's hooks over the hub: its monster factory, the retreat's yes/no dialog, the
// way back to the menu's screens, the stage detail of the replays, the save, the settings panel,
// the ads, the kill tracker and the review prompt.
#include "game/hub/wiring/SceneHookFillers.h"

#include "game/hub/scenes/AdventureScene.h"
#include "game/hub/rules/HeroLoadouts.h"
#include "framework/scenes/ShortTermMemory.h"
#include "framework/ui/BaseViewPresenter.h"
#include "framework/ui/FrameworkDialogs.h"
#include "framework/ui/StockDialogs.h"
#include "game/core/ServiceLocator.h"
#include "game/features/items/BoosterWidgets.h"
#include "game/features/items/ItemFactory.h"
#include "game/features/items/Loot.h"
#include "game/features/menus/MainMenuPresenter.h"
#include "game/features/menus/MenuMemories.h"
#include "game/features/menus/MenuSceneController.h"
#include "game/features/menus/adventure/MapSelectionPresenter.h"
#include "game/features/menus/adventure/StageDetailPresenter.h"
#include "game/features/menus/adventure/VictoryRewardOffers.h"
#include "game/features/monsters/MonsterFactories.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/profile/PlayerInfo.h"
#include "game/features/quests/Statistic.h"
#include "game/features/quests/StatisticDirector.h"
#include "game/features/quests/XmasManager.h"
#include "game/features/scenes/events/StageEventSetUp.h"
#include "game/features/services/RateManager.h"
#include "game/features/shop/heroes/HeroStoreItems.h"
#include "game/features/shop/screens/ShopScreen.h"
#include "game/features/shop/store/StoreManager.h"
#include "game/features/shop/vip/VipManager.h"
#include "game/hub/HubHandle.h"
#include "game/hub/presentation/RewardsEffectManager.h"
#include "game/hub/scenes/AdventureScene.h"
#include "game/hub/wiring/AdventureScreenServices.h"
#include "host/events/MulticastEvent.h"

#include "game/hub/GameDatabases.h"
#include "game/hub/wiring/SettingsServices.h"
#include "game/features/items/ui/IconDatabase.h"
#include "game/features/shop/MediationAdsManager.h"
#include "game/hub/presentation/DialogHelper.h"
#include "game/hub/save/SaveContracts.h"
#include "host/core/GameObject.h"

namespace Framework::Stages {

// Leaves a note in the short-term memory saying which menu screen to open; nothing opens here. The
// caller has to load the menu scene afterwards, as goToMenu does below. A road outside these cases
// stores nothing.
void RememberAdventureMenuRoad(Tallowpine::SceneManagement::ShortTermMemory& memory, AdventureMenuRoad road) {
    namespace Menus = Framework::Menus;
    switch (road) {
        case AdventureMenuRoad::WorldMap:
            // The map screen is named by its presenter's type, so no screen instance is needed
            // while the adventure scene is still running.
            memory.Remember(Menus::MainShowViewMemory(typeid(Framework::MapSelectionPresenter)));
            break;
        case AdventureMenuRoad::Inventory:
            memory.Remember(Menus::MemoryOpenInventory());
            break;
        case AdventureMenuRoad::SkillMastery:
            memory.Remember(Menus::MemoryOpenSkillMastery());
            break;
        case AdventureMenuRoad::ChestShop:
            memory.Remember(Menus::MemoryOpenChestShop());
            break;
        case AdventureMenuRoad::BundleShop:
            // The two shop roads store the same kind of memory and differ only in the callback,
            // which picks the section once it is handed the shop.
            memory.Remember(
                Menus::MemoryOpenShop([](Framework::ShopPresenter& shop) { shop.SelectBundleShop(); }));
            break;
        case AdventureMenuRoad::GemShop:
            memory.Remember(
                Menus::MemoryOpenShop([](Framework::ShopPresenter& shop) { shop.SelectGemShop(); }));
            break;
        case AdventureMenuRoad::Crafting:
            // Crafting goes through the main menu page's own click handler, so it follows the same
            // path as a tap on that button.
            memory.Remember(Menus::DoActionMainMenuMemory(
                [](Menus::MainMenuPresenter& page) { page.OnClickCrafting(); }));
            break;
    }
}

// Builds the part of the hooks that concerns leaving for the menu; MakeAdventureSceneHooks stores
// the result as its menu member. The lambda that needs the hub captures a HubHandle made from the
// reference, not the reference itself.
BattleMenuHooks MakeBattleMenuHooks(GameSceneManager& hub) {
    BattleMenuHooks hooks;
    hooks.showYesNo = [](const std::string& text, const std::string& yes, const std::string& no,
                         std::function<void()> onYes) {
        return ShowSceneYesNo(text, yes, no, std::move(onYes), {});
    };
    // The menu's screens open on their own once their scene memories exist.
    hooks.goToMenu = [hub = HubHandle(hub)](AdventureMenuRoad road) {
        // The memory is written before the load is requested, so it is already there when the menu
        // scene starts. Without a short-term memory the menu still loads, just with no screen
        // chosen.
        if (auto* memory = hub->GetShortTermMemory()) RememberAdventureMenuRoad(*memory, road);
        hub->LoadSceneTypeAsync(typeid(MenuSceneController));
    };
    return hooks;
}

namespace {

// The scene's own stage detail, over its screens: the replays and the next stage start from it.
// Built the first time a screen asks, with the menu's services; none before the screens exist.
StageDetailPresenter* SceneStageDetail(GameSceneManager& hub) {
    // The cast gives null when the current scene is of another type, so a hook called outside the
    // adventure scene finds no screens and does nothing.
    auto* scene = dynamic_cast<AdventureSceneControllerGame*>(hub.CurrentSceneController());
    AdventureScenePresenter* screens = scene ? scene->ScenePresenter() : nullptr;
    if (!screens) return nullptr;
    // The presenter is looked up by type and reused, so the stage and difficulty set on it by an
    // earlier hook are still there on the next call.
    if (screens->HasViewPresenter<StageDetailPresenter>())
        return screens->GetViewPresenter<StageDetailPresenter>().get();
    // Each of these is dereferenced below to build the presenter, so all must exist first. When
    // one is missing nothing is stored, and the next call tries again.
    if (!hub.PlayerData || !hub.BoosterDatabase || !hub.AdventureMapDatabase || !hub.EnergyController ||
        !hub.ItemDatabase || !hub.VipManager || !hub.GetShortTermMemory())
        return nullptr;
    // A booster's "get more" leaves the stage for the menu's shop.
    auto detail = std::make_shared<StageDetailPresenter>(
        *screens, screens->transform(), *hub.PlayerData, *hub.BoosterDatabase, *hub.AdventureMapDatabase,
        hub.PlayerData->AdventureProgression, *hub.EnergyController, *hub.ItemDatabase, *hub.VipManager,
        *hub.GetShortTermMemory(), MakeStageDetailServices(hub, [hub = HubHandle(hub)](bool) {
            // As in goToMenu, the memory is written before the scene load. The empty callback
            // opens the shop without choosing a section.
            if (auto* memory = hub->GetShortTermMemory())
                memory->Remember(Menus::MemoryOpenShop([](Framework::ShopPresenter&) {}));
            hub->LoadSceneTypeAsync(typeid(MenuSceneController));
        }));
    // Registering hands the screens a share in the presenter. The raw pointer returned below
    // relies on that share once the local one is gone, so callers should use it at once and not
    // keep it.
    screens->AddViewPresenter(detail);
    return detail.get();
}

}  // namespace

// Fills the table of callbacks through which the adventure scene reaches the hub. The lambdas look
// services up when they are called, not when the table is made, so a manager that appears later is
// still found. Where a manager is checked and missing, the hook falls back quietly: a null
// pointer, false, an empty subscription or no action.
AdventureSceneHooks MakeAdventureSceneHooks(GameSceneManager& hub) {
    AdventureSceneHooks hooks;
    hooks.menu = MakeBattleMenuHooks(hub);
    hooks.makeMonsterFactory =
        [hub = HubHandle(hub)](const AdventureSceneServices&) -> std::shared_ptr<AI::IMonsterFactory> {
        // The factory takes both objects by reference, so neither may be missing; null tells the
        // scene that no factory could be made.
        if (!hub->MonsterDatabase || !hub->AffixFactory) return nullptr;
        return std::make_shared<Monsters::MonsterFactory>(*hub->MonsterDatabase, *hub->AffixFactory);
    };
    hooks.fillStageEventSources = [hub = HubHandle(hub)](StageEventSources& sources) {
        // Without the gameplay database the chest rows keep whatever the caller had put in
        // sources.
        if (hub->GameplayDatabase) sources.chest.chestRows = hub->GameplayDatabase->ChestData;
        sources.weaponSwitch.itemFactory = hub->ItemFactory.get();
        // The nested lambdas copy the handle because they are stored in sources and called after
        // this hook has returned.
        sources.weaponSwitch.itemIcon = [hub](const std::string& name) {
            return SpriteKeyOf(hub->IconDatabase().GetItemIcon(name));
        };
        // The caller supplies the weapon mastery, which is moved on into the new player data; the
        // stage detail's service of the same name passes none.
        sources.weaponSwitch.createLocalPlayerData =
            [hub](std::shared_ptr<Progression::WeaponMasteryRuntime> mastery) {
                return CreateLocalPlayerData(*hub, std::move(mastery));
            };
    };
    hooks.seasonalWinLoot = [hub = HubHandle(hub)](const AdventureLevelData& stage) -> LootPtr {
        // Null means no seasonal loot, either because there is no event manager or because today
        // is not an event day. The stage is looked at only after both checks.
        if (!hub->XmasManager || !hub->XmasManager->IsEventDay()) return nullptr;
        return hub->XmasManager->GetMapRewards(stage);
    };
    hooks.makeSettings = SceneSettingsMaker(hub);
    hooks.showResurrectDialog = [](std::function<void()> payGem, std::function<void()> watchAd,
                                   std::function<void()> cancel) {
        return DialogHelper::ShowRessurectDialog(std::move(payGem), std::move(watchAd), std::move(cancel),
                                                 nullptr);
    };
    hooks.showNotEnoughGems = [](int gems, std::function<void()> getMore) {
        DialogHelper::ShowNotEnoughAndBuyMoreDialog(Data::CurrencyType::Gem, gems, std::move(getMore));
    };
    // The result is false without an ads manager, otherwise whatever the manager answers.
    // Completion and cancellation are reported separately, through the two listen hooks below.
    hooks.showRewardedAd = [hub = HubHandle(hub)](const std::string& placement) {
        return hub->AdsManager() && hub->AdsManager()->TryShowRewardedAd(placement);
    };
    hooks.rewardedAdReady = [hub = HubHandle(hub)](const std::string& placement) {
        return hub->AdsManager() && hub->AdsManager()->IsRewardedAdReady(placement);
    };
    hooks.listenRewardedAdCompleted = [hub = HubHandle(hub)](std::function<void(const std::string&)> paid) {
        IAdsManager* ads = hub->AdsManager();
        if (!ads) return Host::EventSubscription();
        // The event carries no arguments, so the placement is read from the manager when the event
        // fires. The manager is fetched again at that point instead of keeping the earlier
        // pointer.
        return ads->RewardedAdCompleted.Subscribe([hub, paid = std::move(paid)] {
            if (IAdsManager* manager = hub->AdsManager()) paid(manager->LastRewardedPlacement());
        });
    };
    hooks.listenRewardedAdCancelled = [hub = HubHandle(hub)](std::function<void()> cancelled) {
        IAdsManager* ads = hub->AdsManager();
        // This callback needs no placement, so it is subscribed directly; without an ads manager
        // it is never called.
        return ads ? ads->RewardedAdCancel.Subscribe(std::move(cancelled)) : Host::EventSubscription();
    };
    hooks.makeRewardOffers = [hub = HubHandle(hub)]() -> std::shared_ptr<VictoryRewardOffers> {
        // All four are passed on by reference, so a single missing one means no reward offers at
        // all.
        if (!hub->AdsManager() || !hub->PlayerData || !hub->LootHandler || !hub->ItemFactory) return nullptr;
        return std::make_shared<VictoryRewardOffers>(*hub->PlayerData, *hub->AdsManager(), *hub->LootHandler,
                                                     *hub->ItemFactory);
    };
    hooks.queueRewardPopup = [hub = HubHandle(hub)](const LootPtr& loot) {
        // Null loot is dropped here, so callers may pass on the result of a lookup that found
        // nothing, such as seasonalWinLoot's.
        if (loot && hub->RewardsEffectManager) hub->RewardsEffectManager->QueueLoot(loot);
    };
    hooks.showHeroStorePopup = [hub = HubHandle(hub)](Data::CharacterType hero) {
        // Only the Witch and the Fighter have a popup here; for another hero the call does
        // nothing. A new hero with a store item needs its own branch, since the item type is a
        // template argument fixed at compile time.
        if (!hub->StoreManager) return;
        if (hero == Data::CharacterType::Witch)
            hub->StoreManager->ShowPopup<Shop::WitchCharacterStoreItem>();
        else if (hero == Data::CharacterType::Fighter)
            hub->StoreManager->ShowPopup<Shop::FighterCharacterStoreItem>();
    };
    hooks.showLoadingDialog = [] { return ShowSceneLoadingDialog(); };
    hooks.requestInterstitial = [hub = HubHandle(hub)] {
        if (IAdsManager* ads = hub->AdsManager()) ads->RequestInterstitialAd();
    };
    hooks.showInterstitial = [hub = HubHandle(hub)](const std::string& placement) {
        if (IAdsManager* ads = hub->AdsManager()) ads->ShowInterstitialAd(placement);
    };
    hooks.hasPurchased = [] {
        // The answer is worked out from the CASH_SPEND statistic on each call, so the hook keeps
        // no purchase flag of its own and needs no hub.
        return Save::PlayerInfo::FirstPurchaseFor(Quests::Statistic::GetFloatValueFromTracker("CASH_SPEND"));
    };
    hooks.showStageDetail = [hub = HubHandle(hub)](Data::Difficulty difficulty, int mapId, int stageId) {
        StageDetailPresenter* detail = SceneStageDetail(*hub);
        if (!detail) return;
        // The three values go in before Show because the presenter is reused and would otherwise
        // still hold the previous stage.
        detail->Difficulty = difficulty;
        detail->MapId = mapId;
        detail->StageId = stageId;
        detail->Show();
    };
    // No stage is passed in: the presenter works from the one it already holds. True asks for the
    // next stage, false for the same one again.
    hooks.playStageDetailAuto = [hub = HubHandle(hub)](bool autoNext) {
        StageDetailPresenter* detail = SceneStageDetail(*hub);
        if (!detail) return;
        if (autoNext)
            detail->PlayAutoNext();
        else
            detail->PlayAutoRepeat();
    };
    hooks.playLevel = [hub = HubHandle(hub)](const AdventureLevelData& stage) {
        // The stage comes as a whole record here, so the difficulty, map and stage fields are not
        // set by this hook.
        if (StageDetailPresenter* detail = SceneStageDetail(*hub)) detail->PlayLevel(stage);
    };
    hooks.startKillTracker = [](const std::string& name) {
        // Asking twice for the same name gives back the existing tracker instead of a second one.
        Quests::StatisticDirector::GetOrCreateNewKillTracker(name).StartTracking();
    };
    hooks.stopKillTracker = [](const std::string&) {
        // The name is not used: the tracker that KillTracker() returns is the one stopped, and
        // with none there is nothing to do.
        if (auto* tracker = Quests::StatisticDirector::KillTracker()) tracker->StopTracking();
    };
    hooks.okNotice = [](const std::string& text) { DialogHelper::ShowOkDialog(text); };
    hooks.autoHideNotice = [](const std::string& text, float seconds) {
        DialogHelper::ShowAutoHideNotificationDialog(text, seconds);
    };
    hooks.saveGame = [hub = HubHandle(hub)] {
        if (hub->SaveLoadManager) hub->SaveLoadManager->Save();
    };
    hooks.prepareReview = [hub = HubHandle(hub)] {
        // The review takes two steps: the review object is requested here, ahead of time, and
        // tryShowReview presents it later.
        if (hub->RateManager) hub->RateManager->RequestReviewObject();
    };
    hooks.canShowReview = [hub = HubHandle(hub)](const AdventureLevelData& stage) {
        // False without a rate manager, so a scene that asks first simply skips the prompt.
        return hub->RateManager && hub->RateManager->CanShowReview(stage);
    };
    hooks.tryShowReview = [hub = HubHandle(hub)](const AdventureLevelData& stage) {
        if (hub->RateManager) hub->RateManager->TryShowReview(stage);
    };
    return hooks;
}

}  // namespace Framework::Stages
