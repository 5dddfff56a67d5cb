#include "game/features/progression/costume/CostumeFactory.h"
#include "game/hub/presentation/ChestLootProcessor.h"

#include "framework/ui/ModalDialogManager.h"
#include "game/features/items/LootKinds.h"
#include "game/features/items/ui/RewardDialogs.h"
#include "game/features/progression/ProgressionLoots.h"
#include "game/features/shop/ChestRewardDialogs.h"
#include "game/hub/presentation/IconSlotHandler.h"
#include "host/core/LifeHandle.h"

namespace Framework {

ChestLootProcessor::ChestLootProcessor(Tallowpine::UI::ModalDialogManager& dialogManager,
                                       Items::ItemFactory& itemFactory,
                                       Progression::CostumeFactory& costumeFactory,
                                       Items::EquipmentBag& equipmentBag, IconSlotHandler& iconSlotHandler)
    : dialogManager_(dialogManager),
      itemFactory_(itemFactory),
      costumeFactory_(costumeFactory),
      equipmentBag_(equipmentBag),
      iconSlotHandler_(iconSlotHandler) {}

Items::ItemPtr ChestLootProcessor::ProcessLootIntoEquipableItem(const ILoot& loot) const {
    if (const auto* item = dynamic_cast<const ItemLoot*>(&loot)) {
        Items::ItemPtr made;
        if (itemFactory_.TryCreateEquipment(item->Rarity, item->ItemLevel, item->Tags, made)) return made;
        return nullptr;
    }
    if (const auto* costume = dynamic_cast<const Progression::CostumeLoot*>(&loot))
        return costume->Costume ? costumeFactory_.CreateCostumeItem(*costume->Costume, costume->Tier, true)
                                : nullptr;
    return nullptr;
}

std::vector<Items::ItemPtr> ChestLootProcessor::CreateItemsFromChest(const ChestLoot& chest) const {
    std::vector<Items::ItemPtr> items;
    items.reserve(chest.Loots.size());
    for (const LootPtr& loot : chest.Loots)
        if (loot)
            if (Items::ItemPtr item = ProcessLootIntoEquipableItem(*loot)) items.push_back(std::move(item));
    return items;
}

void ChestLootProcessor::ProcessingLoot(const ILoot& loot) {
    const auto* chest = dynamic_cast<const ChestLoot*>(&loot);
    if (!chest) return;
    // Granted now, whatever becomes of the dialogs.
    const std::vector<Items::ItemPtr> items = CreateItemsFromChest(*chest);
    for (const Items::ItemPtr& item : items) equipmentBag_.AddItemToInventory(item, true);
    ChestRewardDialog* chestDialog = OpenChestDialog(chest->ChestKey);
    if (!chestDialog) return;
    // By value: the dialogs outlive nothing of this call.
    const Host::LifeHandle<ChestRewardDialog> dialog(*chestDialog);
    const Host::Handle<Tallowpine::UI::ModalDialogManager> manager(dialogManager_);
    chestDialog->OnAfterChestOpen.Add([manager, general = iconSlotHandler_.General, dialog, items] {
        ChestRewardDialog* opened = dialog.get();
        if (opened && manager) ShowChestResult(*manager, general, *opened, items);
    });
    chestDialog->Show();
}

ChestRewardDialog* ChestLootProcessor::OpenChestDialog(const std::string& chestKey) const {
    const auto take = [this]<class D>(D*) -> ChestRewardDialog* {
        D* dialog = nullptr;
        return dialogManager_.TryShowModalDialogDelayShow<D>(DialogId::ReceiveLootPopup, dialog) ? dialog
                                                                                                 : nullptr;
    };
    if (chestKey == "Weapon") return take(static_cast<WeaponChestRewardDialog*>(nullptr));
    if (chestKey == "Armor") return take(static_cast<ArmorChestRewardDialog*>(nullptr));
    if (chestKey == "Accessory") return take(static_cast<JewelChestRewardDialog*>(nullptr));
    return take(static_cast<ChestRewardDialog*>(nullptr));
}

void ChestLootProcessor::ShowChestResult(Tallowpine::UI::ModalDialogManager& dialogManager,
                                         const std::shared_ptr<GeneralItemIconSlotHandler>& general,
                                         ChestRewardDialog& chestDialog,
                                         const std::vector<Items::ItemPtr>& items) {
    std::vector<CardSetup> setups;
    for (const Items::ItemPtr& item : items)
        setups.push_back([general, item](GeneralItemIconSlot& slot) {
            if (general) general->SetupItem(slot, *item, true, false);
        });
    MultipleEquipmentReceiveDialog* result = nullptr;
    if (!dialogManager.TryShowModalDialogDelayShow<MultipleEquipmentReceiveDialog>(DialogId::ReceiveLootPopup,
                                                                                   result)) {
        // Nothing to reveal the items in (they are in the bag already): the opened chest goes.
        chestDialog.Hide();
        return;
    }
    const Host::LifeHandle<ChestRewardDialog> chest(chestDialog);
    result->OnHide.Add([chest] {
        if (ChestRewardDialog* open = chest.get()) open->Hide();
    });
    result->Show();
    // A chest that made nothing still shows its (empty) result, which the player closes.
    if (!setups.empty())
        result->AddSlots(std::move(setups));
    else
        result->LockInput = false;
}

}  // namespace Framework
