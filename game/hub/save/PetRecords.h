#pragma once
// The pets' record: its saver and loader, and the class operations the loadout shares with the
// loader: one record per pet, and a pet's item rebuilt from its record.

#include <vector>

#include "game/data/rows/PetRows.h"
#include "game/features/items/EquipableItem.h"
#include "game/features/items/ItemSockets.h"
#include "game/features/progression/Pets.h"
#include "game/hub/save/SaveContracts.h"

namespace Framework::Save {

class PetSaverVer0 : public ISaveStrategy<SaveRootVer0> {
public:
    void Save(int version, SaveRootVer0& root, RecordOwners& hub) override;
    std::string TypeName() const override { return "PetSaverVer0"; }
    std::string RecordName() const override { return "PetRootSave"; }
};

class PetLoaderVer0 : public ILoadStrategy<SaveRootVer0> {
public:
    void Load(int version, SaveRootVer0& root, RecordOwners& hub, bool firstLoad) override;
    std::string TypeName() const override { return "PetLoaderVer0"; }
    std::string RecordName() const override { return "PetRootSave"; }

    // One record per pet of the database, in its order: scanning the records from the last, one
    // at least as rare and as experienced as the pick so far becomes the pick (equal records: the
    // first wins). Records of pets the database does not know are dropped.
    static std::vector<PetSave> FixDuplicatedPet(const Progression::PetDatabase& database, const std::vector<PetSave>& saves);
    // A record without an original base stat takes (and keeps) its base stat; only the hidden and
    // primary affixes are read; the sockets are filled as the equipment loader fills them.
    static Items::ItemPtr LoadPetItem(const Progression::PetData& data, EquipmentSave& record,
                                      const Progression::PetFactory& petFactory, const Items::SocketFactory& socketFactory);
};

}  // namespace Framework::Save
