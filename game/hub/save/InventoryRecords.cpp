/*
 * Moves the equipment bag and the storage between the live managers and their save records. Saving
 * refills the records of the previous save: Save moves them into the root, and Written takes them
 * back once the text is made. Loading first empties the handlers and the bag, then either builds
 * the starting weapon or rebuilds each item from its record, adds it to the bag and equips it
 * where the record says so. Costumes and other equipment are rebuilt by separate paths, chosen by
 * the record's slot.
 */
#include "game/data/rows/CostumeRows.h"
#include "game/features/progression/costume/CostumeDatabase.h"
#include "game/features/progression/costume/CostumeFactory.h"
#include "game/hub/save/InventoryRecords.h"

#include <stdexcept>

#include "framework/util/RandomStateScope.h"
#include "game/hub/save/RecordOwners.h"
#include "game/features/profile/PlayerData.h"
#include "host/log/Log.h"

namespace Framework::Save {

using Data::CharacterType;

namespace {

// Refills a list of last save's records in place: the strings keep their buffers, so a save of a
// full bag allocates almost nothing.
void WriteAffixes(std::vector<AffixSave>& to, const std::vector<Items::AffixPtr>& from) {
    // Cuts off entries left from a longer list; those that remain are overwritten below.
    to.resize(from.size());
    for (std::size_t i = 0; i < from.size(); ++i) {
        to[i].Id = from[i]->Id;
        from[i]->CopySerializedValues(to[i].SerializedValues);
    }
}

}  // namespace

// Keeps the order of the affixes; a record without an id passes on an empty one.
std::vector<Items::AffixSaveData> ToAffixData(const std::vector<AffixSave>& saves) {
    std::vector<Items::AffixSaveData> out;
    for (const auto& s : saves) out.push_back({s.Id.value_or(""), s.SerializedValues});
    return out;
}

// Starts from an empty record, for a caller with no old one to refill.
EquipmentSave InventorySaverVer0::CreateEquipmentSave(const Items::EquipableItem& e) {
    EquipmentSave r;
    FillEquipmentSave(e, r);
    return r;
}

// The record may have belonged to another item: when the bag's first item goes, the second is
// written into record 0. A field that is not assigned here would therefore carry over a stranger's
// value, so a field added to EquipmentSave needs its line here too.
void InventorySaverVer0::FillEquipmentSave(const Items::EquipableItem& e, EquipmentSave& r) {
    r.IsEquipped = e.IsEquipped;
    r.IsLocked = e.IsLocked;
    r.IsNew = e.IsNew;
    r.ItemType = e.ItemType;
    r.ItemLevel = e.ItemLevel();
    r.Exp = e.Exp;
    r.Tier = e.DataTier();
    r.CostumeTier = e.ItemTier;
    r.Rarity = e.Rarity;
    r.Slot = e.Slot;
    r.SetId = e.SetId();
    r.BaseTypeId = e.BaseTypeId;
    r.OriginalBaseStatValue = e.OriginalBaseStat;
    r.BaseStatValue = e.BaseStatValue();
    r.EnhanceLevel = e.EnhanceLevel();
    r.EquippedCharacter = e.CurrentEquippedCharacter;
    WriteAffixes(r.HiddenAffixIds, e.HiddenAffixes());
    WriteAffixes(r.BaseAffixIds, e.BaseAffixes());
    WriteAffixes(r.SpecialAffixIds, e.SpecialAffixes());
    WriteAffixes(r.PrimaryAffixIds, e.PrimaryAffixes());
    WriteAffixes(r.SecondaryAffixIds, e.SecondaryAffixes());
    if (!r.Sockets) r.Sockets.emplace();
    // Only used sockets get a record, packed to the front, and each keeps its real position in
    // SocketIndex. With three sockets of which 0 and 2 are used, the list holds two records with
    // indexes 0 and 2, while SocketNumber stays 3.
    std::size_t filled = 0;
    for (int i = 0; i < e.SocketNumber(); ++i) {
        const Items::ItemSocket& socket = *e.Sockets()[static_cast<std::size_t>(i)];
        if (!socket.IsUsed()) continue;
        if (filled == r.Sockets->size()) r.Sockets->emplace_back();
        SocketSave& s = (*r.Sockets)[filled++];
        s.SocketIndex = i;
        s.SocketType = socket.Socketable()->SocketType();
        s.SerializedData = socket.Socketable()->SerializedData();
    }
    // Drops records left over from the previous fill; without this an emptied socket could come
    // back on the next load.
    r.Sockets->resize(filled);
    r.SocketNumber = e.SocketNumber();
}

void InventorySaverVer0::Save(int version, SaveRootVer0& root, RecordOwners& hub) {
    (void)version;
    InventorySave r;
    r.ExpandCount = hub.PlayerData->EquipmentBag.ExpandCount;
    // Leaves the member without its records until Written returns them. If the save fails in
    // between, only the reusable buffers are lost, as each record is filled from the live items
    // anyway.
    r.Equipments = std::move(_lastEquipments);
    const auto& items = hub.PlayerData->EquipmentBag.Inventory();
    r.Equipments.resize(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) FillEquipmentSave(*items[i], r.Equipments[i]);
    root.InventorySave = std::move(r);
}

// Takes the list out of the root, so it may only run once the root has been turned into text.
void InventorySaverVer0::Written(SaveRootVer0& root) { _lastEquipments = std::move(root.InventorySave.Equipments); }

void InventoryLoaderVer0::FillSockets(const EquipmentSave& record, Items::EquipableItem& item,
                                      const Items::SocketFactory& sockets) {
    // Creates the sockets first, because the records below refer to them by position. They are
    // added to those the item already has, so it should arrive with none.
    for (int i = 0; i < record.SocketNumber; ++i) item.AddSocket();
    if (!record.Sockets) return;  // an absent list: no filled socket
    for (const SocketSave& s : *record.Sockets) {
        Items::ItemSocket* socket = nullptr;
        // An index with no matching socket is passed over and the other records still load.
        if (!item.TryGetSocket(s.SocketIndex, socket)) continue;
        // A socket type without a loader leaves that socket empty.
        const Items::ISocketLoader* loader = sockets.GetSocketLoader(s.SocketType.value_or(""));
        if (!loader) continue;
        if (auto socketable = loader->LoadSocket(s.SerializedData)) socket->Add(std::move(socketable));
    }
}

Items::ItemPtr InventoryLoaderVer0::LoadItem(EquipmentSave& r, const Items::ItemFactory& itemFactory,
                                             const Items::SocketFactory& socketFactory) {
    // Changes the record itself, not just the item: with an original of 0 and a base stat of 120,
    // both values given to the factory are 120.
    if (r.OriginalBaseStatValue <= 0) r.OriginalBaseStatValue = r.BaseStatValue;
    auto item = itemFactory.CreateEquipment(r.ItemType, r.Rarity, r.ItemLevel, r.SetId.value_or(""), r.BaseTypeId.value_or(""),
                                            r.OriginalBaseStatValue, r.BaseStatValue, r.EnhanceLevel,
                                            ToAffixData(r.HiddenAffixIds), ToAffixData(r.SpecialAffixIds),
                                            ToAffixData(r.BaseAffixIds), ToAffixData(r.PrimaryAffixIds),
                                            ToAffixData(r.SecondaryAffixIds));
    // These values are not among the factory's arguments, so they are set on the finished item.
    item->Exp = r.Exp;
    item->IsLocked = r.IsLocked;
    item->IsNew = r.IsNew;
    item->IsEquipped = r.IsEquipped;
    item->CurrentEquippedCharacter = r.EquippedCharacter;
    item->ItemTier = r.CostumeTier;
    FillSockets(r, *item, socketFactory);
    return item;
}

// Rebuilds from the costume and base rows: of the affixes only the primary ones come from the
// record, and its stat values and sockets are not read.
Items::ItemPtr InventoryLoaderVer0::LoadCostumeItem(const EquipmentSave& r, const Items::ItemDatabase& itemDatabase,
                                                    const Progression::CostumeFactory& costumeFactory,
                                                    const Progression::CostumeDatabase& costumeDatabase) {
    const BaseEquipmentData* base = nullptr;
    const auto* costume = costumeDatabase.GetCostumeData(r.SetId.value_or(""), r.Slot, r.ItemType);
    if (!itemDatabase.TryGetBaseEquipmentData(r.ItemType, r.BaseTypeId.value_or(""), base) || !costume) {
        Json text = r;
        Host::Log::Error("Failed to find BaseEquipmentData from save " + text.dump());
        return nullptr;
    }
    auto item = costumeFactory.CreateCostumeItem(*costume, *base, r.Tier);
    // The new item may bring primary affixes of its own; they go first so that it ends up with
    // just the saved ones.
    item->ClearPrimaryAffixes();
    for (const AffixSave& a : r.PrimaryAffixIds) {
        const Framework::CostumeAffixData* data = nullptr;
        // An affix id that is no longer known costs the item that one affix, not the whole
        // costume.
        if (costumeDatabase.FindCostumeAffixData(a.Id.value_or(""), data)) costumeFactory.AddCostumePrimaryAffixToItem(*item, *data);
        else Host::Log::Error("Failed to find costume Affix from affixSave Id:" + a.Id.value_or(""));
    }
    item->Exp = r.Exp;
    item->IsLocked = r.IsLocked;
    item->IsNew = r.IsNew;
    item->IsEquipped = r.IsEquipped;
    item->CurrentEquippedCharacter = r.EquippedCharacter;
    item->ItemTier = r.CostumeTier;
    item->EnhanceToLevel(r.EnhanceLevel);
    // Comes last, so that it sees the saved affixes, tier and enhance level together.
    costumeFactory.RefreshCostumeInfo(*item);
    return item;
}

void InventoryLoaderVer0::Load(int version, SaveRootVer0& root, RecordOwners& hub, bool firstLoad) {
    (void)version;
    PlayerData& data = (*hub.PlayerData);
    // Unequips while the bag still holds the items, so that no handler keeps wearing something
    // from the state being replaced.
    for (auto& [hero, handler] : data.EquipmentHandlers) handler->UnequipAll();
    for (auto& [hero, handler] : data.CostumeHandlers) handler->UnequipAll();
    data.EquipmentBag.ClearInventory();
    // The expansions below start again from the base size; otherwise loading a record with
    // ExpandCount 3 twice would expand six times.
    data.EquipmentBag.ResetCapacity();
    if (firstLoad) {
        // The starting sword goes to the Warrior's handler below, so another current hero would
        // begin without a weapon; this stops before anything is created.
        if (Data::Constant::CurrentCharacter != CharacterType::Warrior)
            throw std::out_of_range("CurrentCharacter: a new game starts with the Warrior");
        // Rolled on a seed of its own: starting a new game draws nothing from the run's generator.
        Items::ItemPtr weapon;
        {
            Tallowpine::Math::RandomStateScope seeded(0);
            weapon = hub.ItemFactory->CreateEquipmentNoSocket(Data::ItemType::GreatSword, Data::ItemRarity::Normal, 1, 1, "Set5");
        }
        if (!weapon) throw std::out_of_range("no GreatSword base row of level 1 to start a new game with");
        // The weapon was made by the variant without sockets, so its single, empty socket is added
        // by hand.
        weapon->AddSocket();
        weapon->AddHiddenAffix(Items::ReduceLevelRequireAffix::Create("ReduceLevelRequirement", "", "Affix_ReduceLevelRequire", 10));
        data.EquipmentBag.AddItemToInventory(weapon, false);
        data.GetEquipmentHandler(CharacterType::Warrior).Equip(weapon);
        return;
    }
    // Done before items are added, so the bag has its saved size when they arrive.
    for (int i = 0; i < root.InventorySave.ExpandCount; ++i) data.EquipmentBag.ExpandSlots();
    for (EquipmentSave& record : root.InventorySave.Equipments) {
        const bool costume = Data::SlotTypeHelper::IsCostumeType(record.Slot);
        Items::ItemPtr item = costume ? LoadCostumeItem(record, (*hub.ItemDatabase), (*hub.CostumeFactory), (*hub.CostumeDatabase))
                                      : LoadItem(record, (*hub.ItemFactory), (*hub.SocketFactory));
        // A costume whose rows are missing was already logged; the remaining records still load.
        if (!item) continue;
        data.EquipmentBag.AddItemToInventory(item, item->IsNew);  // the saved new flag
        if (!record.IsEquipped) continue;
        // Costumes and equipment have separate handlers for each hero, and EquippedCharacter picks
        // the hero, not the one currently played.
        if (costume) data.GetCostumeHandler(record.EquippedCharacter).Equip(item);
        else data.GetEquipmentHandler(record.EquippedCharacter).Equip(item);
    }
}

// Writes both numbers, but StorageLoaderVer0 rebuilds the storage from ExpandCount alone.
void StorageSaverVer0::Save(int version, SaveRootVer0& root, RecordOwners& hub) {
    (void)version;
    root.StorageSave = StorageSave{.ExpandCount = hub.Storage->ExpandCount, .Capacity = static_cast<int>(hub.Storage->CapacityModifierValue())};
}

void StorageLoaderVer0::Load(int version, SaveRootVer0& root, RecordOwners& hub, bool firstLoad) {
    (void)version;
    (void)firstLoad;
    // Reset first for the same reason as the bag: an ExpandCount of 3 means three steps of 5 from
    // the base size, however often the save is loaded. A first load takes the same path with the
    // count its root holds.
    hub.Storage->ResetCapacity();
    for (int i = 0; i < root.StorageSave.ExpandCount; ++i) hub.Storage->Expand(5);
}

}  // namespace Framework::Save
