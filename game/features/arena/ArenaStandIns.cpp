/*
 * Cleans text of three characters and rebuilds an opponent's stats, equipment and costumes from a
 * downloaded record, using the hub's factories and databases.
 */
#include "game/features/arena/ArenaStandIns.h"

#include "game/hub/boot/GameSceneManager.h"
#include "game/features/items/ItemStandIns.h"
#include "game/features/progression/ProgressionStandIns.h"
#include "game/hub/save/InventoryRecords.h"

namespace Framework::Arena {

// For example, a"b&c becomes abc.
std::string ArenaUtils::RemoveIllegalCharacter(const std::optional<std::string>& value) {
    std::string out;
    for (char c : value.value_or(""))
        if (c != '"' && c != '\'' && c != '&') out.push_back(c);
    return out;
}

ArenaStatAndEquipment ArenaUtils::CreateTupleStatAndEquipment(const ArenaPlayerCompleteInfo& info, GameSceneManager& hub) {
    ArenaStatAndEquipment result;
    result.Stats = PlayerStat::DefaultPlayerStat();
    result.Stats->SetCharacterStatBasedLevel(info.PlayerInfo.Exp);
    // Both handlers get a raw pointer to the stats. The object is on the heap, so its address
    // survives moving the result, but Stats must stay alive as long as the handlers.
    result.Equipment = std::make_unique<Items::EquipmentHandler>(Data::CharacterType::Warrior, &(*hub.SetBonusManager), result.Stats.get());
    result.Costumes = std::make_unique<Progression::CostumeHandler>(Data::CharacterType::Warrior, &(*hub.SetBonusManager), result.Stats.get());
    // Each record is a copy, so the caller's info stays unchanged.
    for (Save::EquipmentSave record : info.InventorySave.Equipments) {
        if (Data::SlotTypeHelper::IsCostumeType(record.Slot)) {
            // A costume that loads as null is skipped.
            if (auto item = Save::InventoryLoaderVer0::LoadCostumeItem(record, (*hub.ItemDatabase), (*hub.CostumeFactory), (*hub.CostumeDatabase)))
                result.Costumes->Equip(item);
        } else {
            result.Equipment->Equip(Save::InventoryLoaderVer0::LoadItem(record, (*hub.ItemFactory), (*hub.SocketFactory)));
        }
    }
    return result;
}

}  // namespace Framework::Arena
