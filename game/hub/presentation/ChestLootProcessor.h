#pragma once
// Grants a chest loot: its items are made and put into the bag, marked new, as soon as the chest
// is handled (so a chest whose dialog never opens, or is closed by the app ending, is not lost);
// the chest dialog then opens and its tap reveals the items in a chest result.

#include <memory>
#include <string>
#include <vector>

#include "game/features/items/EquipmentBag.h"
#include "game/features/items/ItemFactory.h"
#include "game/features/items/LootCreators.h"

namespace Tallowpine::UI {
class ModalDialogManager;
}

namespace Framework {

class IconSlotHandler;
class GeneralItemIconSlotHandler;
class ChestLoot;
class ChestRewardDialog;
namespace Progression {
class CostumeFactory;
}

class ChestLootProcessor : public ILootProcessor {
public:
    ChestLootProcessor(Tallowpine::UI::ModalDialogManager& dialogManager, Items::ItemFactory& itemFactory,
                       Progression::CostumeFactory& costumeFactory, Items::EquipmentBag& equipmentBag,
                       IconSlotHandler& iconSlotHandler);
    Data::LootType LootType() const override { return Data::LootType::Chest; }
    void ProcessingLoot(const ILoot& loot) override;

    // The chest's items in order; nothing goes into the bag (the chest shop grants them itself).
    std::vector<Items::ItemPtr> CreateItemsFromChest(const ChestLoot& chest) const;
    // An item loot through the item factory, a costume loot through the costume factory (affixes
    // rolled); none for any other loot.
    Items::ItemPtr ProcessLootIntoEquipableItem(const ILoot& loot) const;

private:
    ChestRewardDialog* OpenChestDialog(const std::string& chestKey) const;
    static void ShowChestResult(Tallowpine::UI::ModalDialogManager& dialogManager,
                                const std::shared_ptr<GeneralItemIconSlotHandler>& general,
                                ChestRewardDialog& chestDialog, const std::vector<Items::ItemPtr>& items);

    Tallowpine::UI::ModalDialogManager& dialogManager_;
    Items::ItemFactory& itemFactory_;
    Progression::CostumeFactory& costumeFactory_;
    Items::EquipmentBag& equipmentBag_;
    IconSlotHandler& iconSlotHandler_;
};

}  // namespace Framework
