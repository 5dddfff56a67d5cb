// One record per pet, and a pet's item rebuilt from its record.

#include "tests/game/features/items/ItemTestSupport.h"
#include "game/hub/save/PetRecords.h"
#include "tests/game/hub/save/SaveTestFixture.h"
#include "tests/game/features/progression/PetTestSupport.h"

namespace SaveTest {
namespace {

PetSave Pet(const char* id, int rarity, float exp, int enhance = 0) {
    PetSave p;
    p.Id = std::string(id);
    p.Rarity = static_cast<Data::ItemRarity>(rarity);
    p.Exp = exp;
    p.PetItem.EnhanceLevel = enhance;
    return p;
}

// Cat's (1, 50) beats (2, 10), so a higher rarity does not win on its own. Ghost is dropped
// because the database has no such pet.
TEST(PetRecordsTest, DuplicatedPetsKeepTheBestScannedFromTheLastInTheDatabasesOrder) {
    Progression::PetDatabase database;
    // Dog is added before Cat, and the result follows this order although the records begin with
    // Cat.
    database.AddPetData(PetTest::PetRow("Dog"));
    database.AddPetData(PetTest::PetRow("Cat"));
    // Scanning from the last: (1, 50) is picked first; (2, 10) fails on experience.
    auto fixed = PetLoaderVer0::FixDuplicatedPet(database, {Pet("Cat", 2, 10), Pet("Cat", 1, 50), Pet("Ghost", 3, 1), Pet("Dog", 0, 0, 1),
                                                            Pet("Dog", 0, 0, 2)});
    ASSERT_EQ(fixed.size(), 2u);
    EXPECT_EQ(fixed[0].Id, "Dog");
    EXPECT_EQ(fixed[0].PetItem.EnhanceLevel, 1);  // two identical records: the first wins
    EXPECT_EQ(fixed[1].Id, "Cat");
    EXPECT_FLOAT_EQ(fixed[1].Exp, 50);
}

TEST(PetRecordsTest, APetItemTakesItsBaseStatWhenItHasNoOriginalAndGetsItsSockets) {
    EquipmentSave r;
    // OriginalBaseStatValue is left unset. The loader writes the 40 back into the record itself as
    // well as into the item, which is why `r` is checked after the call.
    r.BaseStatValue = 40;
    r.IsLocked = true;
    r.SocketNumber = 2;
    // The record asks for two sockets but describes only index 1, so socket 0 must come back
    // present and empty.
    r.Sockets = std::vector<SocketSave>{{1, std::string("Rune"), {"a"}}};
    r.HiddenAffixIds = {{std::string("H"), {}}};
    r.SpecialAffixIds = {{std::string("S"), {}}};  // pets read only hidden and primary affixes
    Items::SocketFactory sockets;
    // The socket's stored type is "Rune", and this loader is registered under that same name to
    // rebuild it.
    sockets.AddSocketLoader(std::make_shared<ItemsTest::StoredSocketLoader>("Rune"));
    auto item = PetLoaderVer0::LoadPetItem({.Id = "Cat"}, r, Progression::PetFactory{}, sockets);
    EXPECT_FLOAT_EQ(r.OriginalBaseStatValue, 40);
    EXPECT_FLOAT_EQ(item->OriginalBaseStat, 40);
    EXPECT_TRUE(item->IsLocked);
    ASSERT_EQ(item->SocketNumber(), 2);
    EXPECT_FALSE(item->Sockets()[0]->IsUsed());
    EXPECT_EQ(item->Sockets()[1]->Socketable()->SocketType(), "Rune");
    EXPECT_EQ(item->HiddenAffixes().size(), 1u);
    EXPECT_TRUE(item->SpecialAffixes().empty());
}

}  // namespace
}  // namespace SaveTest
