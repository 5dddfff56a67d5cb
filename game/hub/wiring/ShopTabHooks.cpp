/*
 * Connects the menu's shop tabs to the hub. AddMenuShopTabsBuilder stores a builder in the menu's
 * services; when the menu runs it, a new ShopTabServices is filled from the hub and given to
 * MakeShopTabs with the scene and view. Databases, bags and managers go in as raw pointers read at
 * that moment, while records, popups, profile and saves are reached through weak pointers locked
 * at each call.
 */
#include "game/hub/wiring/ShopTabHooks.h"

#include "game/data/save/EconomyRecords.h"
#include "game/features/items/Boosters.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/shop/MediationAdsManager.h"
#include "game/features/shop/piggybank/PiggyBankManager.h"
#include "game/features/shop/screens/ShopBuyDialogs.h"
#include "game/features/shop/store/StoreManager.h"
#include "game/features/shop/tabs/ShopTabServices.h"
#include "game/hub/GameSceneManager.h"
#include "game/hub/HubHandle.h"
#include "game/hub/presentation/DialogHelper.h"
#include "game/features/items/ui/IconDatabase.h"
#include "game/hub/presentation/IconSlotHandler.h"
#include "game/hub/presentation/RewardsEffectManager.h"
#include "game/hub/save/SaveContracts.h"

namespace Framework {

// Overwrites the fields it names and leaves the rest of the struct as it was. The raw pointers may
// be null if the hub lacks the object, and they do not follow a manager the hub replaces later;
// filling again does.
void FillShopTabServices(GameSceneManager& hub, ShopTabServices& services) {
    services.storeDatabase = hub.StoreDatabase.get();
    services.storeManager = hub.StoreManager.get();
    services.lootFactory = hub.LootFactory.get();
    services.lootHandler = hub.LootHandler.get();
    services.currencyBag = hub.currencies.get();
    services.materialBag = hub.materials.get();
    services.boosterDatabase = hub.BoosterDatabase.get();
    services.adsManager = hub.AdsManager();
    services.piggyBankManager = hub.PiggyBankManager.get();
    // The address is also captured by itemIcon below, so the icon database has to outlive the
    // services.
    IconDatabase* icons = &hub.IconDatabase();
    services.icons = icons;
    // The lock ends with the return, so the caller gets a pointer it does not own. Ask again for
    // each use instead of keeping it; null means the record is gone.
    services.shopRecord = [weak = std::weak_ptr(hub.ShopSave)]() -> Save::ShopSave* { return weak.lock().get(); };
    // The three gem callbacks come from one GemPurchase, the same source the store items'
    // gemPurchase hook uses, which keeps the tabs' wallet test and questions in line with theirs.
    const ShopGemPurchase purchase = DialogHelper::GemPurchase();
    services.hasEnoughGem = purchase.hasEnoughGem;
    services.confirmWithGems = purchase.confirmWithGems;
    services.showPreview = purchase.showPreview;
    services.shopBuyDialog = [] { return DialogHelper::ShowShopBuyDialog(); };
    // Shared by the three queue callbacks. Once the popup is gone they return without queuing, and
    // the caller is not told.
    const std::weak_ptr<RewardsEffectManager> popup = hub.RewardsEffectManager;
    services.queueLoot = [popup](const LootPtr& loot) {
        if (auto queue = popup.lock()) queue->QueueLoot(loot);
    };
    services.queueMaterial = [popup](Data::MaterialType type, int amount) {
        if (auto queue = popup.lock()) queue->QueueMaterial(type, amount);
    };
    services.queueBooster = [popup](BoosterRuntime& booster, int amount) {
        if (auto queue = popup.lock()) queue->QueueBooster(booster, amount);
    };
    services.itemIcon = [icons](const std::string& name) { return Items::SpriteKey(icons->GetItemIcon(name)); };
    services.currencyIconTag = [](Data::CurrencyType type) { return TextMeshIconKey::GetCurrencyIconKey(type); };
    services.fillCurrencySlot = [slots = std::weak_ptr(hub.IconSlotHandler)](GeneralItemIconSlot& slot, Data::CurrencyType type, int amount) {
        if (auto handler = slots.lock(); handler && handler->General) handler->General->SetupCurrency(slot, type, amount);
    };
    // Without a profile the tabs are given Normal, so a caller needs no case of its own for a
    // missing one.
    services.highestDifficulty = [profile = std::weak_ptr(hub.PlayerData)] {
        auto data = profile.lock();
        return data ? data->AdventureProgression.HighestUnlockedDifficulty() : Data::Difficulty::Normal;
    };
    services.saveAsync = [weak = std::weak_ptr(hub.SaveLoadManager)] {
        if (auto manager = weak.lock()) manager->SaveAsync({});
    };
}

namespace ShopTabHooksFile {

ShopTabs BuildMenuShopTabs(GameSceneManager& hub, Menus::MenuScenePresenter& scene, Host::Transform& view) {
    ShopTabServices services;
    FillShopTabServices(hub, services);
    return MakeShopTabs(scene, view, services);
}

}  // namespace ShopTabHooksFile

void AddMenuShopTabsBuilder(Menus::MenuSceneServices& services, GameSceneManager& hub) {
    // Nothing is read from the hub's managers here; that waits until the menu calls the builder.
    services.buildShopTabs = [hub = HubHandle(hub)](Menus::MenuScenePresenter& scene, Host::Transform& view) {
        return ShopTabHooksFile::BuildMenuShopTabs(*hub, scene, view);
    };
}

}  // namespace Framework
