/*
 * Turns the hub's managers into the plain pointers and callbacks that the chest shops and the
 * black market's dialog work through. Both fillers read the raw pointers at the moment of the
 * call, so a manager the hub has not built yet is null in the result and stays null there, and the
 * managers must outlive whoever keeps the result. The callbacks that save, queue rewards or add an
 * item to the bag hold weak pointers instead and do nothing once their manager is gone.
 * SetupBlackMarketDialog builds the market's set and passes it to the dialog in one step.
 */
#include "game/hub/wiring/SecretShopServices.h"

#include "game/core/HookWalk.h"

#include "game/features/items/Loot.h"
#include "game/features/shop/MediationAdsManager.h"
#include "game/core/ServiceLocator.h"
#include "game/features/items/EquipmentBag.h"
#include "game/features/shop/blackmarket/BlackMarketScreen.h"
#include "game/features/shop/chests/ChestShops.h"
#include "game/features/shop/screens/ShopBuyDialogs.h"
#include "game/hub/GameSceneManager.h"
#include "game/hub/presentation/ChestLootProcessor.h"
#include "game/hub/presentation/DialogHelper.h"
#include "game/features/items/ui/IconDatabase.h"
#include "game/hub/presentation/IconSlotHandler.h"
#include "game/hub/presentation/RewardsEffectManager.h"
#include "game/hub/save/SaveContracts.h"

namespace Framework {

ChestShopServices MakeChestShopServices(GameSceneManager& hub) {
    ChestShopServices s;
    s.currencyBag = hub.currencies.get();
    s.storeManager = hub.StoreManager.get();
    s.adsManager = hub.AdsManager();
    s.lootFactory = hub.LootFactory.get();
    s.lootHandler = hub.LootHandler.get();
    s.equipmentBag = hub.equipment.get();
    s.runeBag = hub.runes.get();
    s.materialBag = hub.materials.get();
    s.icons = &hub.IconDatabase();
    s.dialogManager = hub.DialogManager();
    if (hub.IconSlotHandler) s.iconSlots = hub.IconSlotHandler->General;
    s.hasEnoughGem = [](float gems) { return DialogHelper::HasEnoughGem(gems); };
    s.confirmWithGems = [](int gems) { return DialogHelper::ShowConfirmBuyUsingGemDialog(gems); };
    // The hook stays empty when there is no loot handler or it has no ChestLootProcessor. The
    // processor is captured as a raw pointer, so the hook must not be called after that processor
    // is destroyed.
    if (hub.LootHandler)
        if (auto* chests = hub.LootHandler->GetLootProcessor<ChestLootProcessor>())
            s.createItemsFromChest = [chests](const ChestLoot& chest) { return chests->CreateItemsFromChest(chest); };
    s.saveGame = [weak = std::weak_ptr(hub.SaveLoadManager)] {
        if (auto manager = weak.lock()) manager->SaveAsync(nullptr);
    };
    // The popup is held weakly but the factory pointer is copied into the closure. A reward the
    // factory makes no loot for is dropped before the queue sees it.
    s.queueReward = [weak = std::weak_ptr(hub.RewardsEffectManager), factory = hub.LootFactory](const Data::LootParams& reward) {
        auto popup = weak.lock();
        if (popup && factory)
            if (LootPtr loot = factory->CreateLoot(reward)) popup->QueueLoot(loot);
    };
    // Must stay after the last assignment, since it is handed the set as filled so far.
    RequireHooks(s, "ChestShopServices");
    return s;
}

BlackMarketServices MakeBlackMarketServices(GameSceneManager& hub) {
    BlackMarketServices s;
    s.manager = hub.BlackMarketManager.get();
    s.currencyBag = hub.currencies.get();
    s.lootHandler = hub.LootHandler.get();
    s.materialBag = hub.materials.get();
    s.icons = &hub.IconDatabase();
    if (hub.IconSlotHandler) s.general = hub.IconSlotHandler->General;
    s.hasEnoughGem = [](float gems) { return DialogHelper::HasEnoughGem(gems); };
    // The dialog is opened first and filled afterwards. If it cannot open, onYes is dropped
    // without being called, so an unanswered question does not count as a yes.
    s.askConfirmBuy = [](const std::string& title, const std::string& icon, int price, std::function<void()> onYes) {
        ShopBuyDialog* question = DialogHelper::ShowShopBuyDialog();
        if (!question) return;
        question->SetTitleText(title);
        question->SetImage(icon);
        question->SetContentText(ServiceLocatorUtils::LocalizeFormat("Noti_BuyConfirmGem", price));
        question->SetYesCallback(std::move(onYes));
    };
    s.askYesNo = [](const std::string& content, const std::string& yes, const std::string& no, std::function<void()> onYes) {
        Tallowpine::UI::YesNoDialog* question = DialogHelper::ShowYesNoDialog();
        if (!question) return;
        question->SetContentText(content);
        question->SetYesText(yes);
        question->SetNoText(no);
        question->SetYesCallback(std::move(onYes));
    };
    // Unlike the weak captures around it, this one shares ownership of the slot handler, which
    // therefore lives as long as the hook. General is tested at each call, not when the hook is
    // made.
    s.showPreview = [slots = hub.IconSlotHandler](const Items::ItemPtr& item) {
        if (slots && slots->General && item) (void)slots->General->ShowItemPopupInfo(item, true);
    };
    s.queueLoot = [weak = std::weak_ptr(hub.RewardsEffectManager)](const LootPtr& loot) {
        if (auto popup = weak.lock()) popup->QueueLoot(loot);
    };
    s.queueItem = [weak = std::weak_ptr(hub.RewardsEffectManager)](const Items::ItemPtr& item) {
        if (auto popup = weak.lock()) popup->QueueItem(item);
    };
    s.takeItem = [weak = std::weak_ptr(hub.equipment)](const Items::ItemPtr& item) {
        if (auto bag = weak.lock()) bag->AddItemToInventory(item, true);
    };
    s.saveGame = [weak = std::weak_ptr(hub.SaveLoadManager)] {
        if (auto manager = weak.lock()) manager->SaveAsync(nullptr);
    };
    s.gemRichText = [](int gems) { return TextMeshIconKey::ToCurrencyRichText(gems, Data::CurrencyType::Gem); };
    return s;
}

void SetupBlackMarketDialog(GameSceneManager& hub, BlackMarketModalDialog& dialog) {
    // Each call builds a new set of services, so calling it again picks up managers the hub has
    // built since. The second argument is null when the hub has no slot handler.
    dialog.Setup(MakeBlackMarketServices(hub),
                 hub.IconSlotHandler ? hub.IconSlotHandler->BlackMarket : nullptr);
}

}  // namespace Framework
