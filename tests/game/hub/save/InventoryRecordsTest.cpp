/*
 * Checks that items, costumes, worn gear and storage come back from a save as they went in, both
 * record by record and through a whole save file. The record tests hand a single item to the
 * saver's and loader's static functions. The file tests fill the hub, save through the manager,
 * start a new run and load into that run's hub. Rows that the tests add themselves are not part of
 * the save, so they must be put in again between the new run and the load. The remaining tests
 * load hand-made records, or compare a reused saver's text with that of a new one.
 */
#include "game/features/progression/StoredAffix.h"
#include "game/features/progression/costume/CostumeDatabase.h"
#include "game/features/progression/costume/CostumeFactory.h"
#include "game/hub/save/InventoryRecords.h"
#include "game/data/rows/CostumeRows.h"
#include "game/data/tables/Config.h"

#include "tests/game/hub/save/SaveTestFixture.h"

namespace SaveTest {
namespace {

using Data::CharacterType;
using Data::SlotType;

class InventoryRecordsTest : public SaveFixture {
protected:
    // One weapon costume and its affix "Glow" (10, +1.5 a level).
    void UseCostumeRows() {
        auto costume = std::make_shared<Framework::CostumeData>();
        costume->Id = "CSet_GreatSword";
        costume->SetId = "CSet";
        costume->Slot = SlotType::CostumeWeapon;
        costume->ItemType = Data::ItemType::GreatSword;
        auto glow = std::make_shared<Framework::CostumeAffixData>();
        glow->Id = "Glow";
        glow->ItemType = "Weapon";
        glow->Params = {"Stat", "Hp", "Flat", "10", "10"};
        glow->GainPerLevel = 1.5f;
        *hub_->CostumeDatabase = Progression::CostumeDatabase({costume}, {glow}, {});
    }
    // Saves the live state and loads it back in a new run.
    void RoundTrip() {
        // Saving has to come before the new run, which starts without the live state. Callers
        // fetch the bag from the hub again afterwards instead of keeping an earlier reference.
        manager_->Save();
        NewRun();
        manager_->Load();
    }
};

TEST_F(InventoryRecordsTest, OnlyFilledSocketsAreWrittenAndComeBackInTheirPlace) {
    Items::ItemPtr item = hub_->ItemFactory->CreateEquipmentNoSocket(Data::ItemType::GreatSword, Data::ItemRarity::Normal, 1, "Set1");
    for (int i = 0; i < 3; ++i) item->AddSocket();
    Items::RuneRuntime* rune = nullptr;
    ASSERT_TRUE(hub_->runes->TryGetRuneItem(Data::RuneType::Power, 3, rune));
    // Only the last of three sockets is filled, so its index 2 differs from its place 0 in the
    // saved list. A loader that went by list position would fill the wrong socket.
    item->Sockets()[2]->Add(rune->Effect());
    EquipmentSave record = InventorySaverVer0::CreateEquipmentSave(*item);
    // The count is kept apart from the list of filled sockets, which is how the empty ones can be
    // made again on load.
    EXPECT_EQ(record.SocketNumber, 3);
    ASSERT_EQ(record.Sockets->size(), 1u);
    EXPECT_EQ((*record.Sockets)[0].SocketIndex, 2);

    const Items::ItemFactory& items = *hub_->ItemFactory;
    const Items::SocketFactory& sockets = *hub_->SocketFactory;
    auto loaded = InventoryLoaderVer0::LoadItem(record, items, sockets);
    ASSERT_EQ(loaded->SocketNumber(), 3);
    EXPECT_FALSE(loaded->Sockets()[0]->IsUsed());
    EXPECT_FALSE(loaded->Sockets()[1]->IsUsed());
    ASSERT_TRUE(loaded->Sockets()[2]->IsUsed());
    EXPECT_EQ(loaded->Sockets()[2]->Socketable()->SocketType(), "RuneEffect");
    EXPECT_EQ(loaded->Sockets()[2]->Socketable()->SerializedData(), (std::vector<std::string>{"Power", "3"}));

    // An index outside the sockets is ignored; an absent list reads as empty.
    record.Sockets->push_back({7, "RuneEffect", {}});
    EXPECT_EQ(InventoryLoaderVer0::LoadItem(record, items, sockets)->SocketNumber(), 3);
    // With the list gone, the saved count alone still gives three sockets, all of them empty.
    record.Sockets.reset();
    auto none = InventoryLoaderVer0::LoadItem(record, items, sockets);
    EXPECT_EQ(none->SocketNumber(), 3);
    EXPECT_FALSE(none->Sockets()[2]->IsUsed());
    // The absent list is written as a null under its key, not as an empty list.
    Json json = record;
    EXPECT_TRUE(json["Sockets"].is_null());
}

TEST_F(InventoryRecordsTest, ASocketAffixAddsNoSocketOnLoadTheSavedCountHasThem) {
    manager_->Load();
    Items::AffixRow row;
    ASSERT_TRUE(hub_->primaryAffixRoller->TryGetAffixData("ExtraSocket", row));
    auto item = hub_->ItemFactory->CreateEquipmentNoSocket(Data::ItemType::Ring, Data::ItemRarity::Rare, 5, "Set1");
    // The affix brings a socket of its own when it is added to a live item. The one added by hand
    // on the next line makes two.
    item->AddPrimaryAffix(hub_->AffixFactory->CreateAffixInstance(1, *row));  // rolled: one socket
    item->AddSocket();
    ASSERT_EQ(item->SocketNumber(), 2);
    hub_->PlayerData->EquipmentBag.AddItemToInventory(item, false);
    // Two rounds show whether the count grows: if the affix added its socket again on load, the
    // item would have 3 after the first round and 4 after the second.
    for (int round = 1; round <= 2; ++round) {
        RoundTrip();
        const auto& bag = hub_->PlayerData->EquipmentBag.Inventory();
        ASSERT_EQ(bag.size(), 2u);  // the first run's sword and the ring
        EXPECT_EQ(bag[1]->SocketNumber(), 2) << "round " << round;
        EXPECT_TRUE(bag[1]->HasPrimaryAffix("ExtraSocket"));
    }
}

// A saver refills the previous save's records in place: what a richer item left in a record (more
// affixes, values, filled sockets) must not reach the next file, nor a poorer one's absence.
TEST_F(InventoryRecordsTest, ASecondSaveWritesWhatAFreshSaverWould) {
    manager_->Load();
    auto& bag = hub_->PlayerData->EquipmentBag;
    auto rich = hub_->ItemFactory->CreateEquipment(Data::ItemType::Ring, Data::ItemRarity::Rare, 9, "Set1", "R1", 5, 6, 2,
                                                  {{"ReduceLevelRequirement", {"10"}}}, {}, {{"Hp", {"120"}}},
                                                  {{"Crit", {"0.5"}}, {"Damage", {"14"}}}, {{"Armor", {"7"}}});
    rich->AddSocket();
    rich->AddSocket();
    Items::RuneRuntime* rune = nullptr;
    ASSERT_TRUE(hub_->runes->TryGetRuneItem(Data::RuneType::Power, 3, rune));
    rich->Sockets()[1]->Add(rune->Effect());
    bag.ClearInventory();
    bag.AddItemToInventory(rich, false);
    bag.AddItemToInventory(hub_->ItemFactory->CreateEquipmentNoSocket(Data::ItemType::GreatSword, Data::ItemRarity::Normal, 1, "Set1"), false);
    // This first save fills the manager's saver with the rich records that the second save then
    // reuses.
    manager_->Save();

    // The plain sword now fills the rich ring's record, and a ring with a few affixes the sword's.
    bag.RemoveItemFromInventory(rich);
    bag.AddItemToInventory(hub_->ItemFactory->CreateEquipment(Data::ItemType::Ring, Data::ItemRarity::Rare, 4, "Set2", "R1", 3, 4,
                                                              0, {}, {}, {}, {{"Crit", {"0.25"}}, {"Crit", {"0.75"}}}, {}),
                           false);
    manager_->Save();
    // Read before the new saver runs, since that one writes under the same name and replaces this
    // text.
    const std::string refilled = Host::SaveGame::SaveStore::ReadText("Save-2", SettingsForVersion(2));

    // A new saver has no records from an earlier save, so its text is the measure. Comparing whole
    // texts catches a leftover in any field.
    GameSaverVer2 fresh(hub_->RecordOwners());
    ASSERT_TRUE(fresh.Save("Save-2"));
    EXPECT_EQ(refilled, Host::SaveGame::SaveStore::ReadText("Save-2", SettingsForVersion(2)));
}

TEST_F(InventoryRecordsTest, AMissingOriginalBaseStatTakesTheBaseStatAndKeepsIt) {
    // An original value of 0 counts as missing, so the item takes 42 from the base stat.
    EquipmentSave record{.OriginalBaseStatValue = 0, .BaseStatValue = 42};
    auto item = InventoryLoaderVer0::LoadItem(record, (*hub_->ItemFactory), (*hub_->SocketFactory));
    EXPECT_EQ(item->OriginalBaseStat, 42);
    // The loader writes the value back into the record it was given, so the record is changed by
    // loading.
    EXPECT_EQ(record.OriginalBaseStatValue, 42);
}

TEST_F(InventoryRecordsTest, TheBagComesBackWithEachItemOnItsHerosHandler) {
    manager_->Load();
    auto& data = (*hub_->PlayerData);
    data.EquipmentBag.ClearInventory();
    for (int i = 0; i < 3; ++i) data.EquipmentBag.ExpandSlots();
    auto witchRing = hub_->ItemFactory->CreateEquipment(Data::ItemType::Ring, Data::ItemRarity::Rare, 9, "Set1", "R1", 5, 6, 2,
                                                       {}, {}, {}, {{"Crit", {"0.5"}}}, {});
    data.EquipmentBag.AddItemToInventory(witchRing, false);
    // Worn by the witch while the warrior is the current hero, so the load must go by the hero
    // saved for the item and not by the current one.
    data.GetEquipmentHandler(CharacterType::Witch).Equip(witchRing);
    UseCostumeRows();
    const BaseEquipmentData* base = nullptr;
    ASSERT_TRUE(hub_->ItemDatabase->TryGetBaseEquipmentData(Data::ItemType::GreatSword, "C1", base));
    auto costume = hub_->CostumeFactory->CreateCostumeItem(*hub_->CostumeDatabase->CostumeList()[0], *base, 3);
    costume->EnhanceToLevel(4);
    const Framework::CostumeAffixData* glow = nullptr;
    ASSERT_TRUE(hub_->CostumeDatabase->FindCostumeAffixData("Glow", glow));
    hub_->CostumeFactory->AddCostumePrimaryAffixToItem(*costume, *glow);
    // No row exists for this id. The load must report it and drop the affix without losing the
    // costume or its other affix.
    costume->AddPrimaryAffix(std::make_shared<Progression::StoredAffix>("Gone", std::vector<std::string>{}));
    data.EquipmentBag.AddItemToInventory(costume, true);
    data.GetCostumeHandler(CharacterType::Warrior).Equip(costume);
    // Two expansions of 5 each: the count comes back as 2 and the added capacity as 10.
    hub_->Storage->Expand(5);
    hub_->Storage->Expand(5);
    manager_->Save();

    NewRun();
    // Has to come before the load, which looks up the costume and its affix in these rows.
    UseCostumeRows();
    Host::LogCapture log;
    manager_->Load();
    auto& loaded = (*hub_->PlayerData);
    EXPECT_EQ(Data::Constant::CurrentCharacter, CharacterType::Warrior);
    ASSERT_EQ(loaded.EquipmentBag.Inventory().size(), 2u);
    EXPECT_EQ(loaded.EquipmentBag.ExpandCount, 3);
    EXPECT_EQ(loaded.EquipmentBag.CapacityModifierValue(), 3.f * static_cast<float>(Data::Config::EquipmentBagExpandValue));
    auto ring = loaded.GetEquipmentHandler(CharacterType::Witch).GetEquipableItem(SlotType::Ring);
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->PrimaryAffixes()[0]->SerializedValues(), std::vector<std::string>{"0.5"});
    // The ring belongs to the witch and the costume has a handler of its own, so nothing may land
    // here.
    EXPECT_EQ(loaded.GetEquipmentHandler(CharacterType::Warrior).EquipedItems().size(), 0u);
    // The costume goes to the costume handler, not the equipment handler, and keeps its new mark.
    ASSERT_EQ(loaded.GetCostumeHandler(CharacterType::Warrior).EquipedItems().size(), 1u);
    const auto& c = *loaded.GetCostumeHandler(CharacterType::Warrior).EquipedItems()[0];
    EXPECT_TRUE(c.IsNew);
    EXPECT_EQ(c.ItemTier, 3);
    EXPECT_EQ(c.EnhanceLevel(), 4);
    // The saved affix is back with its value from the level: 10 + 1.5 x 4.
    ASSERT_EQ(c.PrimaryAffixes().size(), 1u);
    EXPECT_EQ(c.PrimaryAffixes()[0]->Id, "Glow");
    // A cast to a reference throws if the affix is of another type, so a wrong kind of affix fails
    // the test instead of being read.
    EXPECT_FLOAT_EQ(dynamic_cast<const Items::StatAffix&>(*c.PrimaryAffixes()[0]).Value(), 16.f);
    EXPECT_TRUE(log.Contains("Failed to find costume Affix from affixSave Id:Gone"));
    // Storage expansions last.
    EXPECT_EQ(hub_->Storage->ExpandCount, 2);
    EXPECT_EQ(hub_->Storage->CapacityModifierValue(), 10.f);

    // A costume whose rows are gone is dropped with an error.
    NewRun();
    Host::LogCapture again;
    manager_->Load();
    // The same file is loaded, this time without the costume rows. Only the ring is left, so one
    // lost item does not stop the rest of the bag.
    EXPECT_EQ(hub_->PlayerData->EquipmentBag.Inventory().size(), 1u);
    EXPECT_TRUE(again.ContainsSubstring("Failed to find BaseEquipmentData from save "));
}

TEST_F(InventoryRecordsTest, TheRootWritesEveryRecordInOrderAndToleratesMissingOnes) {
    Json json = SaveRootVer0{};
    std::vector<std::string> keys;
    for (const auto& [k, v] : json.items()) keys.push_back(k);
    // Adding or removing a record changes this count. The keys have to stay in the order they are
    // written: sorted by name, StorageSave would not be the fifth.
    ASSERT_EQ(keys.size(), 30u);
    EXPECT_EQ(keys.front(), "AccountSave");
    EXPECT_EQ(keys[4], "StorageSave");
    EXPECT_EQ(keys.back(), "XmasSave");
    // An old file without most records, and with nulls, loads as empty records.
    SaveRootVer0 root;
    from_json(Json::parse(R"({"PlayerInfoSave": {"CharacterBasicInfos": {"1": {"Name": "Old", "Exp": 5}}}, "XmasSave": null})"), root);
    // Heroes are keyed by number in the file, and "1" reads as the warrior.
    EXPECT_EQ((*root.PlayerInfoSave.CharacterBasicInfos)[CharacterType::Warrior].Name, "Old");
    // The text has no settings record at all, so these values are the defaults of an empty one.
    EXPECT_EQ(root.SettingSave.MusicVolume, 1);
    EXPECT_EQ(root.SettingSave.CurrentLanguage, SystemLanguage::English);
}

TEST_F(InventoryRecordsTest, TheProfileNeverLacksAWarriorName) {
    SaveRootVer0 root = RootNamed("x");
    root.PlayerInfoSave.CharacterBasicInfos->clear();
    (*root.PlayerInfoSave.CharacterBasicInfos)[CharacterType::Witch] = CharacterInfo("Wi");
    // The chosen hero is missing from the profile, which holds only the witch. The load falls back
    // to the warrior, though he is missing as well, and not to the hero who is there.
    root.PlayerInfoSave.SelectedCharacter = CharacterType::Fighter;
    // Written straight to the store, so that the file holds exactly this profile.
    SaveStore::Write("Save-2", Json(root), SettingsForVersion(2));
    Host::LogCapture log;
    manager_->Load();
    EXPECT_TRUE(log.Contains("Missing character Fighter in save but this character was chosen. Reset to warrior"));
    EXPECT_EQ(Data::Constant::CurrentCharacter, CharacterType::Warrior);
    EXPECT_NO_THROW(HeroName());
    // The warrior gets a name entry so that reading it works, yet he does not count as a hero the
    // player has created.
    EXPECT_FALSE(hub_->PlayerData->PlayerInfo.HasCreated(CharacterType::Warrior));
}

}  // namespace
}  // namespace SaveTest
