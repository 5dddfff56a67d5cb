/*
 * Fills icon slots for rewards and equipment by turning each source object into three values on
 * the slot: a kind, an icon key and an amount. The methods that fill such a slot pass these values
 * to Fill, which resets the slot before writing. Two other methods hand a whole item on instead,
 * one to an inventory slot and one to the remembered popup item.
 */
#include "game/features/items/IconSlotStandIns.h"

#include "framework/ui/DialogShell.h"
#include "framework/pooling/PoolFactory.h"
#include "framework/util/EnumNames.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"

namespace Framework {

using Tallowpine::Util::EnumToString;

namespace {
void Fill(GeneralItemIconSlot& slot, std::string kind, std::string key, int amount) {
    // The reset has to come before the three writes: a slot can be filled more than once, and a
    // reset afterwards could clear the new values.
    slot.ResetSlot();
    slot.Kind = std::move(kind);
    slot.IconKey = std::move(key);
    slot.Amount = amount;
}
}  // namespace

void GeneralItemIconSlotHandler::SetupIconFromLoot(GeneralItemIconSlot& slot, const ILoot& loot) const {
    (void)hub_;
    Fill(slot, EnumToString(loot.LootType()), {}, loot.Amount());
}

void GeneralItemIconSlotHandler::SetupMaterial(GeneralItemIconSlot& slot, Data::MaterialType type, int lootAmount) const {
    Fill(slot, "Material", EnumToString(type), lootAmount);
}

void GeneralItemIconSlotHandler::SetupRune(GeneralItemIconSlot& slot, const RuneRuntime& rune, int amount) const {
    // Type and level are joined by an underscore, so a rune of level 3 gets its type name followed
    // by _3.
    std::string key = EnumToString(rune.Type());
    key += '_';
    key += std::to_string(rune.Level());
    Fill(slot, "Rune", std::move(key), amount);
}

void GeneralItemIconSlotHandler::SetupBooster(GeneralItemIconSlot& slot, const BoosterRuntime& booster, int amount) const {
    std::string key = "Icon_Booster_";
    key += booster.Id;
    Fill(slot, "Booster", std::move(key), amount);
}

void GeneralItemIconSlotHandler::SetupCurrency(GeneralItemIconSlot& slot, Data::CurrencyType type, int lootAmount) const {
    std::string key = "Icon_Currency_";
    key += EnumToString(type);
    Fill(slot, "Currency", std::move(key), lootAmount);
}

void GeneralItemIconSlotHandler::SetupItem(GeneralItemIconSlot& slot, const Items::EquipableItem& item, bool, bool) const {
    Fill(slot, "Item", item.BaseTypeId, 1);
}

void GeneralItemIconSlotHandler::ShowItemPopupInfo(const Items::ItemPtr& item, bool) const {
    // A null item leaves the last remembered one in place.
    if (item) LastItemPopup = item;
}

void GeneralItemIconSlotHandler::SetupItemToInventorySlot(const Items::ItemPtr& item, bool showSocket,
                                                          InventorySlot& inventorySlot) const {
    inventorySlot.SetItem(item, showSocket);
}

void GeneralItemIconSlotHandler::SetupCostume(GeneralItemIconSlot& slot, const Items::EquipableItem& item) const {
    Fill(slot, "Costume", item.BaseTypeId, 1);
}

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::GeneralItemIconSlot, Host::Behaviour);
