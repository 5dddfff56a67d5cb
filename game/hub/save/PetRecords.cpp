/*
 * Pet state moves between the pet manager and the root's pet record here. Saving walks the live
 * pets and replaces the record whole. Loading first reduces the record to one entry per known pet,
 * empties the manager, then rebuilds each pet's item and hands it over with its rarity and
 * experience. The equipped pet is looked up last, because it must be one of those just loaded.
 */
#include "game/data/rows/PetRows.h"
#include "game/features/items/EquipableItem.h"
#include "game/features/items/ItemSockets.h"
#include "game/features/progression/Pets.h"
#include "game/hub/save/PetRecords.h"

#include "game/hub/save/RecordOwners.h"
#include "game/hub/save/InventoryRecords.h"
#include "host/log/Log.h"

namespace Framework::Save {

std::vector<PetSave> PetLoaderVer0::FixDuplicatedPet(const Progression::PetDatabase& database, const std::vector<PetSave>& saves) {
    std::vector<PetSave> result;
    for (const Progression::PetData& pet : database.AllPetData()) {
        const PetSave* pick = nullptr;
        int bestRarity = 0;
        float bestExp = 0;
        // Example, in file order: rarity 1 with 50 experience, rarity 2 with 80, rarity 2 with 80.
        // The last is picked first, the equal middle one replaces it, and the first fails both
        // tests, so the middle one is kept.
        for (auto it = saves.rbegin(); it != saves.rend(); ++it) {
            if (it->Id != pet.Id) continue;
            const int rarity = static_cast<int>(it->Rarity);
            if (rarity >= bestRarity && it->Exp >= bestExp) {
                pick = &*it;
                bestRarity = rarity;
                bestExp = it->Exp;
            }
        }
        if (pick) result.push_back(*pick);
    }
    return result;
}

Items::ItemPtr PetLoaderVer0::LoadPetItem(const Progression::PetData& data, EquipmentSave& r, const Progression::PetFactory& petFactory,
                                          const Items::SocketFactory& socketFactory) {
    // Runs before the factory call, which takes both values: a record with base 40 and original 0
    // passes 40 twice.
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

void PetSaverVer0::Save(int, SaveRootVer0& root, RecordOwners& hub) {
    const Progression::PetManager& pets = *hub.PetManager;
    PetRootSave r;
    // With no pet equipped the id stays unset, and the loader then skips its lookup.
    if (pets.CurrentEquipPet) r.EquippedPetId = pets.CurrentEquipPet->Id();
    for (const auto& pet : pets.PetRuntimes()) {
        PetSave s;
        s.Id = pet->Id();
        s.Rarity = pet->Rarity();
        s.Exp = pet->CurrentExp();
        if (pet->Item()) s.PetItem = InventorySaverVer0::CreateEquipmentSave(*pet->Item());
        r.PetSaves.push_back(std::move(s));
    }
    root.PetRootSave = std::move(r);
}

void PetLoaderVer0::Load(int, SaveRootVer0& root, RecordOwners& hub, bool) {
    PetRootSave& r = root.PetRootSave;
    // The shortened list is stored back in the root, so the loop below and later readers of this
    // root see one entry per pet.
    r.PetSaves = FixDuplicatedPet(*hub.PetDatabase, r.PetSaves);
    Progression::PetManager& pets = *hub.PetManager;
    pets.Clear();
    for (auto& s : r.PetSaves) {
        Progression::PetData data;
        if (!s.Id || !hub.PetDatabase->TryGetPetData(*s.Id, data)) continue;
        Items::ItemPtr item = LoadPetItem(data, s.PetItem, *hub.PetFactory, *hub.SocketFactory);
        pets.LoadPet(*s.Id, s.Rarity, s.Exp, std::move(item));
    }
    if (r.EquippedPetId) {
        Progression::PetPtr pet;
        // An id that matches no loaded pet is logged, and CurrentEquipPet is not assigned here.
        if (pets.TryFindPetRuntime(*r.EquippedPetId, pet)) pets.CurrentEquipPet = pet;
        else Host::Log::Error("Cannot find equipped pet id " + *r.EquippedPetId);
    }
}

}  // namespace Framework::Save
