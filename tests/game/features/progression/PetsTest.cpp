// Pets: affix rolls and upgrades of pet items, granting (first pets and duplicates, seeded rolls),
// the pets' modifiers on the player, and the pet actor in battle.

#include <gtest/gtest.h>

#include <set>

#include "PetTestSupport.h"
#include "game/battle/actors/stats/ExpHandler.h"
#include "game/battle/actors/stats/StatGroup.h"
#include "game/battle/ai/UtilityStates.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/progression/PetActor.h"
#include "framework/pooling/PoolFactory.h"
#include "game/battle/actors/Teams.h"
#include "host/core/Engine.h"
#include "host/log/Log.h"
#include "host/random/Random.h"
#include "tests/game/features/items/DropTestSupport.h"
#include "tests/game/features/items/ItemTestSupport.h"

namespace {

using namespace Framework;
using namespace Framework::Progression;
using Data::ItemRarity;

// Shares one database, factory, manager and wallet among the pet tests. Pet 4 is Rare (base 20, 2
// a level) and pet 7 is Magic (base 5, 1 a level), and the expected numbers below are worked out
// from these.
class PetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Engine::Reset();
        wallet.AddCurrency(std::make_unique<Items::Currency>("Gem", Data::CurrencyType::Gem, 1e9f));
        // The base values run from 10 to 19, one for each affix, so a value read back from an item
        // shows which row it was rolled from.
        for (int i = 0; i < 10; ++i) database.AddPetAffixData(PetTest::AffixRow("A" + std::to_string(i), "Damage", 10.f + i, 1.f));
        // The affix count grows with the rarity: 1, 2, 3. An upgrade from Magic to Rare therefore
        // has one free place to fill.
        database.AddPetRarity(ItemRarity::Normal, PetTest::RarityRow(ItemRarity::Normal, 1));
        database.AddPetRarity(ItemRarity::Magic, PetTest::RarityRow(ItemRarity::Magic, 2));
        database.AddPetRarity(ItemRarity::Rare, PetTest::RarityRow(ItemRarity::Rare, 3, 60));
        database.AddPetData(PetTest::PetRow("4", 20.f, 2.f, ItemRarity::Rare));
        database.AddPetData(PetTest::PetRow("7", 5.f, 1.f, ItemRarity::Magic));
        // The manager works through these pointers to fixture members, so both are set before any
        // test grants a pet: the factory makes the item, the wallet receives the gems for a
        // duplicate.
        manager.Wallet = &wallet;
        manager.petFactory_ = &factory;
        // Grants roll from this stored seed, so fixing it makes the rolls repeatable.
        Data::Constant::LastPetRandomSeed = 42;
    }
    void TearDown() override {
        Data::Constant::Reset();
        Host::Engine::Reset();
    }
    // Dereferences the lookup result without a check, so it may be called only with the ids added
    // in SetUp, "4" and "7".
    const PetData& Row(const char* id) const {
        const PetData* row = nullptr;
        database.TryGetPetData(id, row);
        return *row;
    }
    static std::vector<std::string> Ids(const Items::EquipableItem& item) {
        std::vector<std::string> ids;
        for (const auto& a : item.PrimaryAffixes()) ids.push_back(a->Id);
        return ids;
    }
    // The cast to a reference throws std::bad_cast if the affix is not a StatAffix, which fails
    // the test at once.
    static float ValueOf(const Items::AffixPtr& affix) { return dynamic_cast<const Items::StatAffix&>(*affix).Value(); }

    // Members are initialised in the order they are declared. The factory needs affixes and
    // database, and the manager needs database, so those two must stay above them.
    std::shared_ptr<Items::AffixFactory> affixes = ItemsTest::MakeAffixFactory();
    PetDatabase database{PetTest::PetExpRows()};
    PetFactory factory{database, nullptr, *affixes};
    PetManager manager{database};
    Items::CurrencyBag wallet;
};

TEST_F(PetsTest, ANewItemRollsItsRaritysDistinctAffixesAtTheLevelsValue) {
    auto item = factory.CreatePetItem(Row("4"), 1);
    const auto ids = Ids(*item);
    ASSERT_EQ(ids.size(), 3u);
    // A set drops duplicates, so a size of 3 means the three ids differ.
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 3u);
    for (const auto& affix : item->PrimaryAffixes()) {
        const PetAffixData* row = nullptr;
        ASSERT_TRUE(database.TryGetPetAffixData(affix->Id, row));
        // At level 1 no gain has been added yet, so the value is exactly the row's base.
        EXPECT_FLOAT_EQ(ValueOf(affix), row->BaseValue);
    }
    factory.LevelUpAffix(*item, 5);
    EXPECT_EQ(Ids(*item), ids);  // order kept
    const PetAffixData* first = nullptr;
    database.TryGetPetAffixData(ids[0], first);
    // Level 5 is four steps above level 1 and the gain is 1 a level, so a base of 12 would become
    // 16.
    EXPECT_FLOAT_EQ(ValueOf(item->PrimaryAffixes()[0]), first->BaseValue + 4.f);

    Host::LogCapture log;
    // Asking for 11 of 10 affixes logs an error but still returns all ten, while asking for 0 logs
    // the same error and returns none.
    EXPECT_EQ(database.GetRandomAffixes(11).size(), 10u);
    EXPECT_TRUE(database.GetRandomAffixes(0).empty());
    EXPECT_EQ(log.texts(Host::LogLevel::Error), (std::vector<std::string>{"Amount must be between 1 and list count: 11",
                                                                            "Amount must be between 1 and list count: 0"}));
}

TEST_F(PetsTest, AnUpgradeKeepsTheAffixesFirstAndTopsUpWithoutDuplicates) {
    // The affixes are rolled, so one seed could satisfy the checks by luck; eight seeds try
    // different combinations. Both the running generator and the stored seed are set in each pass.
    for (int seed = 1; seed <= 8; ++seed) {
        Host::Random::InitState(seed);
        Data::Constant::LastPetRandomSeed = seed;
        // Without this, pet 7 would count as a duplicate from the second pass on, and AddNewPet
        // returns null for those.
        manager.Clear();
        PetPtr pet = manager.AddNewPet(Row("7"));
        ASSERT_TRUE(pet);
        const auto before = Ids(*pet->Item());
        ASSERT_EQ(before.size(), 2u);
        factory.UpgradeRarity(*pet);
        EXPECT_EQ(pet->Rarity(), ItemRarity::Rare);
        const auto after = Ids(*pet->Item());
        // The two old affixes must survive, while the top-up may leave two or three in total,
        // never more than Rare allows.
        ASSERT_GE(after.size(), 2u);
        EXPECT_LE(after.size(), 3u);
        EXPECT_EQ(std::vector<std::string>(after.begin(), after.begin() + 2), before);
        EXPECT_EQ(std::set<std::string>(after.begin(), after.end()).size(), after.size());
    }
}

TEST_F(PetsTest, GrantingEquipsAFirstPetAndADuplicateLevelsItsItemAndPaysGems) {
    PetLootProcessor processor(manager);
    PetLootCreator creator(database);
    const LootPtr loot = creator.ParseLootData({Data::LootType::Pet, "4"});
    ASSERT_EQ(loot->LootType(), Data::LootType::Pet);
    // An unknown pet id gives the shared NullLoot and not a null pointer, so the result can still
    // be used as a loot.
    EXPECT_EQ(creator.ParseLootData({Data::LootType::Pet, "nobody"}), NullLoot::Instance());
    processor.ProcessingLoot(*loot);
    ASSERT_EQ(manager.NumberOfPet(), 1);
    PetPtr pet = manager.CurrentEquipPet;
    ASSERT_TRUE(pet);
    EXPECT_EQ(pet->CurrentLevel(), 1);
    EXPECT_EQ(pet->Item()->PrimaryAffixNumber(), 3);

    // 600 experience puts the pet at level 7. Moving it off level 1 first lets the checks below
    // show that a duplicate leaves the pet's own level and experience alone.
    pet->Exp().SetAmount(static_cast<float>(PetTest::ExpOfLevel(7)), true);
    const float exp = pet->CurrentExp();
    // A duplicate returns null because no pet is added; the gain goes to the item of the pet
    // already owned.
    EXPECT_EQ(manager.AddNewPet(Row("4")), nullptr);
    EXPECT_EQ(pet->CurrentLevel(), 7);
    EXPECT_FLOAT_EQ(pet->CurrentExp(), exp);
    // The item is now at level 17, sixteen steps above level 1: 20 + 16 x 2 = 52. The affixes
    // below are checked at the same level, while the pet itself stays at 7.
    EXPECT_FLOAT_EQ(pet->Item()->BaseStatValue(), 20.f + 16.f * 2.f);
    for (const auto& affix : pet->Item()->PrimaryAffixes()) {
        const PetAffixData* row = nullptr;
        database.TryGetPetAffixData(affix->Id, row);
        EXPECT_FLOAT_EQ(ValueOf(affix), row->ValueAt(17));
    }
    EXPECT_FLOAT_EQ(wallet.GetCurrency(Data::CurrencyType::Gem).TotalAmountFloat(), 300.f);
    EXPECT_EQ(manager.NumberOfPet(), 1);
}

TEST_F(PetsTest, TwoGrantsFromOneStoredSeedRollTheSameAffixes) {
    Data::Constant::LastPetRandomSeed = 1234;
    const auto first = Ids(*manager.AddNewPet(Row("4"))->Item());
    EXPECT_NE(Data::Constant::LastPetRandomSeed, 1234);  // the next seed is stored back
    // Pet 4 must be new again, since a duplicate would return null and the call below dereferences
    // the result.
    manager.Clear();
    Host::Random::InitState(999);  // whatever the game drew since
    // The first grant replaced the stored seed, so it has to be put back for the rolls to repeat.
    Data::Constant::LastPetRandomSeed = 1234;
    EXPECT_EQ(Ids(*manager.AddNewPet(Row("4"))->Item()), first);
}

TEST_F(PetsTest, OwnedPetsRaiseThePlayerFullyWhenEquippedAndAtAThirdOtherwise) {
    // A database with a single affix and no gain per level leaves nothing to chance: each of the
    // three pets carries exactly 10 flat Damage.
    PetDatabase one{PetTest::PetExpRows()};
    one.AddPetAffixData(PetTest::AffixRow("Flat10", "Damage", 10.f, 0.f));
    one.AddPetRarity(ItemRarity::Normal, PetTest::RarityRow(ItemRarity::Normal, 1));
    for (const char* id : {"1", "2", "3"}) one.AddPetData(PetTest::PetRow(id));
    PetFactory oneFactory{one, nullptr, *affixes};
    PetManager pets{one};
    pets.petFactory_ = &oneFactory;
    // The ids 1 to 3 are turned into indexes 0 to 2, which works because the rows were added in id
    // order.
    for (const char* id : {"1", "2", "3"}) pets.AddNewPet(one.AllPetData()[std::stoi(id) - 1]);
    pets.EquipPet(pets.PetRuntimes()[1]);
    Attributes::StatGroup player;
    player.AddStat(Attributes::StatKey("Damage"), 0.f, 0.f, 1e9f);
    pets.RefreshPetModifierToPlayer(player);
    // The equipped pet gives its full 10 and the other two give 3 each: 10 + 3 + 3 = 16.
    EXPECT_FLOAT_EQ(player.GetValue(Attributes::StatKey("Damage"), 0.f), 16.f);
    pets.RefreshPetModifierToPlayer(player);
    // A second refresh must replace the earlier modifiers. If it added to them, the value would be
    // 32.
    EXPECT_FLOAT_EQ(player.GetValue(Attributes::StatKey("Damage"), 0.f), 16.f);
    // A departing pet takes its modifiers along.
    pets.RemovePet("3");
    // Removing an unequipped pet takes away its 3 without another refresh: 16 - 3 = 13.
    EXPECT_FLOAT_EQ(player.GetValue(Attributes::StatKey("Damage"), 0.f), 13.f);
}

TEST_F(PetsTest, RemovePetTakesTheLastOfThatId) {
    // LoadPet accepts a second pet with an id already held, where AddNewPet would treat it as a
    // duplicate. That is how the list comes to hold 4, 7, 4.
    manager.LoadPet("4", ItemRarity::Rare, 0.f, factory.CreatePetItem(Row("4"), 1));
    manager.LoadPet("7", ItemRarity::Magic, 0.f, factory.CreatePetItem(Row("7"), 1));
    manager.LoadPet("4", ItemRarity::Rare, 500.f, factory.CreatePetItem(Row("4"), 1));
    // Both pets share the id 4, so only the pointer can tell which one remains.
    const PetPtr firstFour = manager.PetRuntimes()[0];
    manager.RemovePet("4");
    ASSERT_EQ(manager.NumberOfPet(), 2);
    EXPECT_EQ(manager.PetRuntimes()[0], firstFour);
    EXPECT_EQ(manager.PetRuntimes()[1]->Id(), "7");
    // A level-10 pet of 20 + 2 a level fights with 38.
    EXPECT_FLOAT_EQ(firstFour->GetDamageByLevel(10), 38.f);
}

// The pet in battle: its pick-ups go to its bag only while it has one, and it follows its master.
TEST_F(PetsTest, ThePetPicksUpOnlyWithABagAndFollowsItsNewMaster) {
    DropTest::DropWorld world;
    Host::GameObject& go = Host::GameObject::Create("Pet");
    auto& follow = Host::GameObject::Create("Follow", &go.transform()).AddComponent<AI::ActorFollowState>();
    auto& pet = go.AddComponent<PetActor>();
    auto& hero = Host::GameObject::Create("Hero").AddComponent<Character::Actor>();
    auto& swapped = Host::GameObject::Create("Swapped").AddComponent<Character::Actor>();
    // The master is set before InitializeActor, which passes its transform on to the follow state
    // on the child object.
    pet.Master = Host::Handle<Character::Actor>(&hero);
    pet.InitializeActor(Combat::TeamModel::NullModel());
    EXPECT_EQ(follow.Target.get(), &hero.transform());
    pet.SwitchMaster(swapped);
    EXPECT_EQ(follow.Target.get(), &swapped.transform());
    EXPECT_TRUE(pet.EnableAI());

    auto& coin = *Tallowpine::Pooling::PoolFactory::Spawn<Items::CurrencyDropObject>(world.coin, {}, Host::Rotation::identity()).get();
    coin.Amount = 5.f;
    // The contact is filled in by hand and passed straight to the trigger handler, so no physics
    // step has to bring the two objects together.
    Host::Physics::Contact2D contact;
    contact.otherGameObject = &coin.gameObject();
    contact.otherLayer = Items::kLootLayer;
    pet.OnTriggerEnter2D(contact);  // no bag: the pet of a hero standing for another player
    EXPECT_TRUE(coin.gameObject().activeSelf());
    auto bag = std::make_shared<Items::LootBag>();
    pet.SetLootBag(bag);
    // Now the bag is there and only the layer is wrong, so this isolates the layer check from the
    // bag check above.
    contact.otherLayer = 14;
    pet.OnTriggerEnter2D(contact);
    EXPECT_TRUE(coin.gameObject().activeSelf());
    contact.otherLayer = Items::kLootLayer;
    pet.OnTriggerEnter2D(contact);
    // With both the bag and the loot layer in place, the same coin is taken: its object is
    // switched off and its 5 gold arrives in the bag.
    EXPECT_FALSE(coin.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(bag->GetCurrency(Data::CurrencyType::Gold), 5.f);
}

}  // namespace
