// The adventure scene reaches the hub through these: its monster factory, the retreat's yes/no
// dialog, the way back to the world map, the save and the settings panel.
#include "framework/scenes/ShortTermMemory.h"
#include "framework/ui/BaseViewPresenter.h"
#include "framework/ui/FrameworkDialogs.h"
#include "framework/ui/StockDialogs.h"
#include "game/features/menus/MainMenuPresenter.h"
#include "game/features/menus/MenuMemories.h"
#include "game/features/services/RateManager.h"
#include "game/core/ServiceLocator.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/quests/XmasManager.h"
#include "game/features/menus/MenuSceneController.h"
#include "game/features/menus/adventure/MapSelectionPresenter.h"
#include "game/features/monsters/MonsterFactories.h"
#include "game/features/items/BoosterWidgets.h"
#include "game/features/items/ItemFactory.h"
#include "game/features/scenes/events/StageEventSetUp.h"
#include "game/features/shop/screens/ShopScreen.h"
#include "game/features/shop/vip/VipManager.h"
#include "game/hub/boot/AdventureScene.h"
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

namespace {

Framework::GameSceneManager* AdventureHub() {
    return dynamic_cast<Framework::GameSceneManager*>(Framework::ServiceLocator::SceneManager());
}


const bool kAdventureSceneHooksInstalled = [] {
    auto& hooks = Framework::Stages::AdventureHooks();
    hooks.makeMonsterFactory = [](const Framework::Stages::AdventureSceneServices&) -> std::shared_ptr<Framework::AI::IMonsterFactory> {
        Framework::GameSceneManager* hub = AdventureHub();
        if (!hub || !hub->MonsterDatabase || !hub->AffixFactory) return nullptr;
        return std::make_shared<Framework::Monsters::MonsterFactory>(*hub->MonsterDatabase, *hub->AffixFactory);
    };
    hooks.chargeSkillsUnlocked = [](int fromLevel, int toLevel) {
        std::vector<Framework::Progression::ChargeSkillPtr> unlocked;
        Framework::GameSceneManager* hub = AdventureHub();
        if (!hub || !hub->ChargeMasteryDatabase) return unlocked;
        for (const auto& mastery : hub->ChargeMasteryDatabase->ChargeMasteries)
            for (const auto& skill : mastery->Skills)
                if (skill->LevelRequirement > fromLevel && skill->LevelRequirement <= toLevel) unlocked.push_back(skill);
        return unlocked;
    };
    hooks.fillStageEventSources = [](Framework::Stages::StageEventSources& sources) {
        Framework::GameSceneManager* hub = AdventureHub();
        if (!hub) return;
        if (hub->GameplayDatabase) sources.chest.chestRows = hub->GameplayDatabase->ChestData;
        sources.weaponSwitch.itemFactory = hub->ItemFactory.get();
        sources.weaponSwitch.itemIcon = [](const std::string& name) {
            Framework::GameSceneManager* current = AdventureHub();
            return current ? Framework::SpriteKeyOf(current->IconDatabase().GetItemIcon(name)) : std::string();
        };
        sources.weaponSwitch.createLocalPlayerData = [](std::shared_ptr<Framework::Progression::WeaponMasteryRuntime> mastery)
            -> Host::Task<Framework::PlayerGameplayData> {
            Framework::GameSceneManager* current = AdventureHub();
            if (!current) co_return Framework::PlayerGameplayData{};
            co_return co_await Framework::PlayerGameplayData::CreateLocalPlayerData(*current, std::move(mastery));
        };
    };
    hooks.seasonalWinLoot = [](const Framework::AdventureLevelData& stage) -> Framework::LootPtr {
        Framework::GameSceneManager* hub = AdventureHub();
        if (!hub || !hub->XmasManager || !hub->XmasManager->IsEventDay()) return nullptr;
        return hub->XmasManager->GetMapRewards(stage);
    };
    hooks.makeSettings = [](Tallowpine::UI::BaseScenePresenter& screens,
                            Host::Transform& root) -> std::shared_ptr<Tallowpine::UI::BaseViewPresenter> {
        return Framework::MakeSceneSettings(screens, root);
    };
    hooks.showYesNo = [](const std::string& text, const std::string& yes, const std::string& no, std::function<void()> onYes) {
        auto* dialog = Framework::DialogHelper::ShowYesNoDialog();
        if (!dialog) return false;
        dialog->SetContentText(text);
        dialog->SetYesText(yes);
        dialog->SetNoText(no);
        dialog->SetYesCallback(std::move(onYes));
        return true;
    };
    // The menu's screens open on their own once their scene memories exist; the menu for now.
    hooks.goToMenu = [](Host::Behaviour* sceneManager, Framework::Stages::AdventureMenuRoad road) {
        auto* hub = dynamic_cast<Framework::GameSceneManager*>(sceneManager);
        if (!hub) return;
        if (auto* memory = hub->GetShortTermMemory()) Framework::Stages::RememberAdventureMenuRoad(*memory, road);
        hub->LoadSceneTypeAsync(typeid(Framework::MenuSceneController));
    };
    hooks.showResurrectDialog = [](std::function<void()> payGem, std::function<void()> watchAd, std::function<void()> cancel) {
        return Framework::DialogHelper::ShowRessurectDialog(std::move(payGem), std::move(watchAd), std::move(cancel), nullptr);
    };
    hooks.showNotEnoughGems = [](int gems, std::function<void()> getMore) {
        Framework::DialogHelper::ShowNotEnoughAndBuyMoreDialog(Framework::Data::CurrencyType::Gem, gems, std::move(getMore));
    };
    hooks.showRewardedAd = [](const std::string& placement, std::function<void()> completed) {
        Framework::GameSceneManager* hub = AdventureHub();
        if (!hub || !hub->AdsManager()) return false;
        auto paid = std::make_shared<Host::EventSubscription>();
        Framework::IAdsManager* ads = hub->AdsManager();
        *paid = ads->RewardedAdCompleted.Subscribe([paid, ads, placement, completed = std::move(completed)]() mutable {
            // Only the ad this caller asked for pays; another screen's ad leaves it waiting.
            if (ads->LastRewardedPlacement() != placement) return;
            auto keep = paid;  // one reward per ad: the subscription ends with its first call
            *paid = {};
            if (completed) completed();
        });
        return hub->AdsManager()->TryShowRewardedAd(placement);
    };
    hooks.okNotice = [](const std::string& text) { Framework::DialogHelper::ShowOkDialog(text); };
    hooks.autoHideNotice = [](const std::string& text, float seconds) {
        Framework::DialogHelper::ShowAutoHideNotificationDialog(text, seconds);
    };
    hooks.saveGame = [] {
        if (Framework::GameSceneManager* hub = AdventureHub())
            if (hub->SaveLoadManager) hub->SaveLoadManager->Save();
    };
    hooks.prepareReview = [] {
        if (Framework::GameSceneManager* hub = AdventureHub())
            if (hub->RateManager) hub->RateManager->RequestReviewObject();
    };
    hooks.canShowReview = [](const Framework::AdventureLevelData& stage) {
        Framework::GameSceneManager* hub = AdventureHub();
        return hub && hub->RateManager && hub->RateManager->CanShowReview(stage);
    };
    hooks.tryShowReview = [](const Framework::AdventureLevelData& stage) {
        if (Framework::GameSceneManager* hub = AdventureHub())
            if (hub->RateManager) hub->RateManager->TryShowReview(stage);
    };
    return true;
}();

}  // namespace

namespace Framework::Stages {

void RememberAdventureMenuRoad(Tallowpine::SceneManagement::ShortTermMemory& memory, AdventureMenuRoad road) {
    namespace Menus = Framework::Menus;
    switch (road) {
        case AdventureMenuRoad::WorldMap: memory.Remember(Menus::MainShowViewMemory(typeid(Framework::MapSelectionPresenter))); break;
        case AdventureMenuRoad::Inventory: memory.Remember(Menus::MemoryOpenInventory()); break;
        case AdventureMenuRoad::SkillMastery: memory.Remember(Menus::MemoryOpenSkillMastery()); break;
        case AdventureMenuRoad::ChestShop: memory.Remember(Menus::MemoryOpenChestShop()); break;
        case AdventureMenuRoad::BundleShop:
            memory.Remember(Menus::MemoryOpenShop([](Framework::ShopPresenter& shop) { shop.SelectBundleShop(); }));
            break;
        case AdventureMenuRoad::GemShop: memory.Remember(Menus::MemoryOpenShop([](Framework::ShopPresenter& shop) { shop.SelectGemShop(); })); break;
        case AdventureMenuRoad::Crafting:
            memory.Remember(Menus::DoActionMainMenuMemory([](Menus::MainMenuPresenter& page) { page.OnClickCrafting(); }));
            break;
    }
}

void BuildAdventureScene(Host::Scene& scene) {
    auto& camera = Host::GameObject::Create("Camera", scene);
    camera.AddComponent<Host::CameraKit::Camera2D>();
    camera.AddComponent<Host::CameraKit::CameraRooms2D>();
    camera.AddComponent<Host::CameraKit::CameraNumericBoundaries2D>();
    camera.AddComponent<Host::CameraKit::CameraShake2D>().shakePresets.push_back({.name = "Spawn"});
    auto& root = Host::GameObject::Create("AdventureSceneController", scene);
    auto& controller = root.AddComponent<AdventureSceneControllerGame>();
    if (auto hero = Host::TemplateRegistry::Get(kAdventureHeroTemplate)) controller._playerTemplate = hero.get();
    if (auto portal = Host::TemplateRegistry::Get("Gameplay/Portal")) controller._portalTemplate = portal.get();
    if (auto ally = Host::TemplateRegistry::Get(kAdventureAllyTemplate)) controller._allyTemplate = ally.get();
    auto& ui = Host::GameObject::CreateWithRect("AdventureUI", scene);
    controller._scenePresenter = &ui.AddComponent<AdventureScenePresenter>();
    AdventureScenePresenter::BuildViews(ui.transform());
    SettingsView::Create(ui.transform());
}

}  // namespace Framework::Stages

HOST_REGISTER_TYPE(Framework::Stages::AdventureSceneControllerGame, Tallowpine::SceneManagement::BaseSceneController,
                   Framework::Stages::AdventureSceneController);
