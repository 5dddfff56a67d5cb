/*
 * Turns saved pets back into game data: one function reduces the saves to at most one per known
 * pet, the other rebuilds a pet item with its state and sockets.
 */
#include "game/save/PetRecords.h"

#include "game/save/InventoryRecords.h"

namespace Framework::Save {

std::vector<PetSave> PetLoaderVer0::FixDuplicatedPet(const Progression::PetDatabase& database, const std::vector<PetSave>& saves) {
    std::vector<PetSave> result;
    for (const Progression::PetData& pet : database.Pets) {
        const PetSave* pick = nullptr;
        int bestRarity = 0;
        float bestExp = 0;
        // Walks from the last save to the first, and equal values replace the pick. Of two
        // identical saves at positions 0 and 3, the one at 0 wins.
        for (auto it = saves.rbegin(); it != saves.rend(); ++it) {
            if (it->Id != pet.Id) continue;
            const int rarity = static_cast<int>(it->Rarity);
            if (rarity >= bestRarity && it->Exp >= bestExp) {
                pick = &*it;
                bestRarity = rarity;
                bestExp = it->Exp;
            }
        }
        // Results follow the database's order, and saves whose id is not in it drop out.
        if (pick) result.push_back(*pick);
    }
    return result;
}

Items::ItemPtr PetLoaderVer0::LoadPetItem(const Progression::PetData& data, EquipmentSave& r, const Progression::PetFactory& petFactory,
                                          const Items::SocketFactory& socketFactory) {
    // Writes into the caller's record: an original value of zero or less takes the current base
    // value before the factory reads it.
    if (r.OriginalBaseStatValue <= 0) r.OriginalBaseStatValue = r.BaseStatValue;
    Items::ItemPtr item = petFactory.LoadPetEquipment(data, r.ItemType, r.Rarity, r.ItemLevel, r.SetId.value_or(""),
                                                      r.BaseTypeId.value_or(""), r.EnhanceLevel, r.OriginalBaseStatValue,
                                                      r.BaseStatValue, ToAffixData(r.HiddenAffixIds), ToAffixData(r.PrimaryAffixIds));
    item->IsLocked = r.IsLocked;
    item->IsNew = r.IsNew;
    item->IsEquipped = r.IsEquipped;
    item->CurrentEquippedCharacter = r.EquippedCharacter;
    item->Exp = r.Exp;
    InventoryLoaderVer0::FillSockets(r, *item, socketFactory);
    return item;
}

}  // namespace Framework::Save
