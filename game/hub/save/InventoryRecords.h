#pragma once
// The equipment bag's record (one record per item, with affixes and filled sockets), the first
// inventory of a new game, and the storage record.

#include "game/features/items/EquipableItem.h"
#include "game/features/items/ItemDatabase.h"
#include "game/features/items/ItemFactory.h"
#include "game/features/items/ItemSockets.h"
#include "game/features/progression/Pets.h"
#include "game/features/progression/costume/CostumeDatabase.h"
#include "game/features/progression/costume/CostumeFactory.h"
#include "game/hub/save/SaveContracts.h"

namespace Framework::Save {

class InventorySaverVer0 : public ISaveStrategy<SaveRootVer0> {
public:
    static EquipmentSave CreateEquipmentSave(const Items::EquipableItem& item);
    // Overwrites every field of `record`, reusing the storage its lists and texts already have.
    static void FillEquipmentSave(const Items::EquipableItem& item, EquipmentSave& record);
    void Save(int version, SaveRootVer0& root, RecordOwners& hub) override;
    // Keeps the written records, whose buffers the next save refills.
    void Written(SaveRootVer0& root) override;
    std::string TypeName() const override { return "InventorySaverVer0"; }
    std::string RecordName() const override { return "InventorySave"; }

private:
    std::vector<EquipmentSave> _lastEquipments;
};

class InventoryLoaderVer0 : public ILoadStrategy<SaveRootVer0> {
public:
    // Rebuilds an equipment item; a record with no original base stat takes (and keeps) its base stat.
    static Items::ItemPtr LoadItem(EquipmentSave& record, const Items::ItemFactory& itemFactory,
                                   const Items::SocketFactory& socketFactory);
    // Null (with an error) when the base row or the costume row is missing.
    static Items::ItemPtr LoadCostumeItem(const EquipmentSave& record, const Items::ItemDatabase& itemDatabase,
                                          const Progression::CostumeFactory& costumeFactory,
                                          const Progression::CostumeDatabase& costumeDatabase);
    // The filled sockets of a record into an item that has its sockets; shared with the pets.
    static void FillSockets(const EquipmentSave& record, Items::EquipableItem& item, const Items::SocketFactory& sockets);
    void Load(int version, SaveRootVer0& root, RecordOwners& hub, bool firstLoad) override;
    std::string TypeName() const override { return "InventoryLoaderVer0"; }
    std::string RecordName() const override { return "InventorySave"; }
};

// Storage expansions are kept across runs (the record is written at its place in the root).
class StorageSaverVer0 : public ISaveStrategy<SaveRootVer0> {
public:
    void Save(int version, SaveRootVer0& root, RecordOwners& hub) override;
    std::string TypeName() const override { return "StorageSaverVer0"; }
    std::string RecordName() const override { return "StorageSave"; }
};

class StorageLoaderVer0 : public ILoadStrategy<SaveRootVer0> {
public:
    void Load(int version, SaveRootVer0& root, RecordOwners& hub, bool firstLoad) override;
    std::string TypeName() const override { return "StorageLoaderVer0"; }
    std::string RecordName() const override { return "StorageSave"; }
};

std::vector<Items::AffixSaveData> ToAffixData(const std::vector<AffixSave>& saves);

}  // namespace Framework::Save
