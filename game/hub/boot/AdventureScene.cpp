// The adventure scene reaches the hub through these: its monster factory, the retreat's yes/no
// dialog, the way back to the world map, the save and the settings panel.
#include "game/hub/boot/AdventureScene.h"
#include "game/hub/boot/HeroLoadouts.h"
#include "game/hub/boot/HubHandle.h"
#include "framework/scenes/ShortTermMemory.h"
#include "framework/ui/BaseViewPresenter.h"
#include "framework/ui/FrameworkDialogs.h"
#include "framework/ui/StockDialogs.h"
#include "game/core/ServiceLocator.h"
#include "game/features/items/BoosterWidgets.h"
#include "game/features/items/ItemFactory.h"
#include "game/features/menus/MainMenuPresenter.h"
#include "game/features/menus/MenuMemories.h"
#include "game/features/menus/MenuSceneController.h"
#include "game/features/menus/adventure/MapSelectionPresenter.h"
#include "game/features/monsters/MonsterFactories.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/quests/XmasManager.h"
#include "game/features/scenes/events/StageEventSetUp.h"
#include "game/features/services/RateManager.h"
#include "game/features/shop/screens/ShopScreen.h"
#include "game/features/shop/vip/VipManager.h"
#include "game/hub/boot/SceneHookFillers.h"
#include "host/events/MulticastEvent.h"

#include "game/features/progression/ChargeMastery.h"
#include "game/hub/boot/GameDatabases.h"
#include "game/hub/boot/SettingsServices.h"
#include "game/features/items/ui/IconDatabase.h"
#include "game/features/shop/MediationAdsManager.h"
#include "game/hub/presentation/DialogHelper.h"
#include "game/hub/save/SaveContracts.h"
#include "host/camera/Camera2D.h"
#include "host/camera/CameraExtensions.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/templates/TemplateRegistry.h"

namespace Framework::Stages {

// Writes a note that the menu scene acts on after it has loaded; the caller starts the scene
// change afterwards. The menu's screens do not exist yet, so some roads are stored as a type or as
// a callback that gets the screen as its argument. There is no default case: a new road without a
// case of its own leaves the memory unchanged.
void RememberAdventureMenuRoad(Tallowpine::SceneManagement::ShortTermMemory& memory, AdventureMenuRoad road) {
    namespace Menus = Framework::Menus;
    switch (road) {
        case AdventureMenuRoad::WorldMap:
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
            memory.Remember(
                Menus::MemoryOpenShop([](Framework::ShopPresenter& shop) { shop.SelectBundleShop(); }));
            break;
        case AdventureMenuRoad::GemShop:
            memory.Remember(
                Menus::MemoryOpenShop([](Framework::ShopPresenter& shop) { shop.SelectGemShop(); }));
            break;
        case AdventureMenuRoad::Crafting:
            // Crafting is reached through the main menu's own click handler, so it takes the same
            // path as a press of that button.
            memory.Remember(Menus::DoActionMainMenuMemory(
                [](Menus::MainMenuPresenter& page) { page.OnClickCrafting(); }));
            break;
    }
}

BattleMenuHooks MakeBattleMenuHooks(GameSceneManager& hub) {
    BattleMenuHooks hooks;
    hooks.showYesNo = [](const std::string& text, const std::string& yes, const std::string& no,
                         std::function<void()> onYes) {
        return ShowSceneYesNo(text, yes, no, std::move(onYes), {});
    };
    // The menu's screens open on their own once their scene memories exist.
    hooks.goToMenu = [hub = HubHandle(hub)](AdventureMenuRoad road) {
        // The memory is written before the load starts, so the menu scene finds it however soon it
        // opens. Without a memory the menu still loads, but the chosen road is lost.
        if (auto* memory = hub->GetShortTermMemory()) RememberAdventureMenuRoad(*memory, road);
        hub->LoadSceneTypeAsync(typeid(MenuSceneController));
    };
    return hooks;
}

// The lambdas that need the hub copy a HubHandle and look its databases and managers up when
// called, so one that is set later is still found. Two kinds of absence differ: a missing database
// or manager gives null, false, an empty list or no action, while a destroyed hub makes the handle
// throw.
AdventureSceneHooks MakeAdventureSceneHooks(GameSceneManager& hub) {
    AdventureSceneHooks hooks;
    hooks.menu = MakeBattleMenuHooks(hub);
    hooks.makeMonsterFactory = [hub = HubHandle(hub)](const AdventureSceneServices&) -> std::shared_ptr<AI::IMonsterFactory> {
        // A monster factory needs both parts, so with either missing the scene gets null instead
        // of a factory that works halfway.
        if (!hub->MonsterDatabase || !hub->AffixFactory) return nullptr;
        return std::make_shared<Monsters::MonsterFactory>(*hub->MonsterDatabase, *hub->AffixFactory);
    };
    // The lower bound is excluded and the upper one included. Going from level 4 to 6 gives the
    // skills that require 5 or 6, and not those that require 4, which belong to the earlier rise.
    // Equal levels give an empty list. The result follows the order of the database, not of the
    // levels.
    hooks.chargeSkillsUnlocked = [hub = HubHandle(hub)](int fromLevel, int toLevel) {
        std::vector<Progression::ChargeSkillPtr> unlocked;
        if (!hub->ChargeMasteryDatabase) return unlocked;
        for (const auto& mastery : hub->ChargeMasteryDatabase->ChargeMasteries)
            for (const auto& skill : mastery->Skills)
                if (skill->LevelRequirement > fromLevel && skill->LevelRequirement <= toLevel)
                    unlocked.push_back(skill);
        return unlocked;
    };
    hooks.fillStageEventSources = [hub = HubHandle(hub)](StageEventSources& sources) {
        if (hub->GameplayDatabase) sources.chest.chestRows = hub->GameplayDatabase->ChestData;
        // This is a borrowed pointer that may be null. The hub keeps the item factory, so the
        // sources must not use it after the factory is gone.
        sources.weaponSwitch.itemFactory = hub->ItemFactory.get();
        // The inner lambdas copy the handle and not the hub, so they check again at each call,
        // even long after fillStageEventSources has returned.
        sources.weaponSwitch.itemIcon = [hub](const std::string& name) {
            return SpriteKeyOf(hub->IconDatabase().GetItemIcon(name));
        };
        sources.weaponSwitch.createLocalPlayerData =
            [hub](std::shared_ptr<Progression::WeaponMasteryRuntime> mastery) {
                return CreateLocalPlayerData(*hub, std::move(mastery));
            };
    };
    hooks.seasonalWinLoot = [hub = HubHandle(hub)](const AdventureLevelData& stage) -> LootPtr {
        // Null stands for no seasonal loot, both without a manager and on a day outside the event.
        if (!hub->XmasManager || !hub->XmasManager->IsEventDay()) return nullptr;
        return hub->XmasManager->GetMapRewards(stage);
    };
    hooks.makeSettings = [](Tallowpine::UI::BaseScenePresenter& screens,
                            Host::Transform& root) -> std::shared_ptr<Tallowpine::UI::BaseViewPresenter> {
        return MakeSceneSettings(screens, root);
    };
    hooks.showResurrectDialog = [](std::function<void()> payGem, std::function<void()> watchAd,
                                   std::function<void()> cancel) {
        return DialogHelper::ShowRessurectDialog(std::move(payGem), std::move(watchAd), std::move(cancel),
                                                 nullptr);
    };
    hooks.showNotEnoughGems = [](int gems, std::function<void()> getMore) {
        DialogHelper::ShowNotEnoughAndBuyMoreDialog(Data::CurrencyType::Gem, gems, std::move(getMore));
    };
    hooks.showRewardedAd = [hub = HubHandle(hub)](const std::string& placement, std::function<void()> completed) {
        IAdsManager* ads = hub->AdsManager();
        if (!ads) return false;
        auto paid = std::make_shared<Host::EventSubscription>();
        *paid = ads->RewardedAdCompleted.Subscribe([paid, ads, placement, completed = std::move(completed)]() mutable {
            // Only the ad this caller asked for pays; another screen's ad leaves it waiting.
            if (ads->LastRewardedPlacement() != placement) return;
            // The local copy keeps the subscription object alive while it is being cleared, even
            // if clearing it destroys the lambda that holds the other copy.
            auto keep = paid;  // one reward per ad: the subscription ends with its first call
            *paid = {};
            if (completed) completed();
        });
        // The ad is shown after the subscription is in place, so one that completes at once is
        // still paid.
        return ads->TryShowRewardedAd(placement);
    };
    hooks.okNotice = [](const std::string& text) { DialogHelper::ShowOkDialog(text); };
    hooks.autoHideNotice = [](const std::string& text, float seconds) {
        DialogHelper::ShowAutoHideNotificationDialog(text, seconds);
    };
    hooks.saveGame = [hub = HubHandle(hub)] {
        if (hub->SaveLoadManager) hub->SaveLoadManager->Save();
    };
    // The three review hooks belong together: this one asks for the review object ahead of time,
    // canShowReview tests the stage and tryShowReview makes the attempt. Without a RateManager the
    // test gives false and the other two do nothing.
    hooks.prepareReview = [hub = HubHandle(hub)] {
        if (hub->RateManager) hub->RateManager->RequestReviewObject();
    };
    hooks.canShowReview = [hub = HubHandle(hub)](const AdventureLevelData& stage) {
        return hub->RateManager && hub->RateManager->CanShowReview(stage);
    };
    hooks.tryShowReview = [hub = HubHandle(hub)](const AdventureLevelData& stage) {
        if (hub->RateManager) hub->RateManager->TryShowReview(stage);
    };
    // playLevel, showStageDetail, showInterstitial and hasPurchased wait for the replay loop.
    return hooks;
}

void BuildAdventureScene(Host::Scene& scene, AdventureSceneHooks hooks) {
    auto& camera = Host::GameObject::Create("Camera", scene);
    camera.AddComponent<Host::CameraKit::Camera2D>();
    camera.AddComponent<Host::CameraKit::CameraRooms2D>();
    camera.AddComponent<Host::CameraKit::CameraNumericBoundaries2D>();
    camera.AddComponent<Host::CameraKit::CameraShake2D>().shakePresets.push_back({.name = "Spawn"});
    auto& root = Host::GameObject::Create("AdventureSceneController", scene);
    auto& controller = root.AddComponent<AdventureSceneControllerGame>();
    controller.SetSceneHooks(std::move(hooks));
    // The controller gets a raw pointer while the local handle ends with the if, so the registry
    // must go on holding the template. A template that is not registered leaves its field alone,
    // and the scene is still built.
    if (auto hero = Host::TemplateRegistry::Get(kAdventureHeroTemplate)) controller._playerTemplate = hero.get();
    if (auto portal = Host::TemplateRegistry::Get("Gameplay/Portal")) controller._portalTemplate = portal.get();
    if (auto ally = Host::TemplateRegistry::Get(kAdventureAllyTemplate)) controller._allyTemplate = ally.get();
    auto& ui = Host::GameObject::CreateWithRect("AdventureUI", scene);
    controller._scenePresenter = &ui.AddComponent<AdventureScenePresenter>();
    AdventureScenePresenter::BuildViews(ui.transform());
    SettingsView::Create(ui.transform());
}

}  // namespace Framework::Stages

// The controller is listed with its two base controllers, for lookups that ask for a base type.
HOST_REGISTER_TYPE(Framework::Stages::AdventureSceneControllerGame, Tallowpine::SceneManagement::BaseSceneController,
                   Framework::Stages::AdventureSceneController);
