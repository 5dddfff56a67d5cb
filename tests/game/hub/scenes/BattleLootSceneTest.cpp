// A headless battle's loot from kill to victory on the built-in data: the real hub built from the
// sheets, the built-in drop templates and the "LT_Monster_1_20" row. A hero and its pet stand on a
// flat plane; ten level-1 "Monster" kills (scripted) burst into drops that fall and rest; the pet
// and the hero pick them up by touch and by their magnets; the victory apply gives the stores
// exactly the bag's totals, and a second run from the same seed repeats the first.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "framework/events/Messenger.h"
#include "framework/pooling/PoolManager.h"
#include "framework/tags/Tagger.h"
#include "framework/ui/ModalDialogManager.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/actors/stats/StatGroup.h"
#include "game/battle/actors/Teams.h"
#include "game/core/AssetCache.h"
#include "game/core/ServiceLocator.h"
#include "game/data/rows/SheetAssetFiles.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/DropObjects.h"
#include "game/features/items/EquipmentBag.h"
#include "game/features/items/LootDropFactory.h"
#include "game/features/items/LootTableDatabase.h"
#include "game/features/items/MaterialBag.h"
#include "game/features/items/Runes.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/progression/PetActor.h"
#include "game/features/shop/MediationAdsManager.h"
#include "game/features/quests/Statistic.h"
#include "game/hub/GameSceneManager.h"
#include "host/core/Engine.h"
#include "host/deferred/TaskLoop.h"
#include "host/io/Files.h"
#include "host/log/Log.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Rigidbody2D.h"
#include "host/prefs/Preferences.h"
#include "host/random/Random.h"
#include "host/save/SaveGameStore.h"
#include "host/templates/TemplateRegistry.h"
#include "tests/game/data/rows/SheetTestSupport.h"

namespace {

using namespace Framework;
using Items::BaseDropObject;

// Runs one battle's loot through the engine step by step and writes what happens into a text
// trace. Run calls BuildHub, which resets the engine and the static game data and loads the
// sheets, then seeds the random state, lays out the scene, spawns the drops, steps time and
// collects. Hero and pet share one LootBag, so whatever either picks up ends in the same totals,
// and the final apply pays that bag into the player's stores. The test compares the traces of two
// runs. Saves and preferences go to a temporary folder that SetUp clears and TearDown removes.
class BattleLootSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        // The process id in the name keeps test processes that run side by side out of each
        // other's folders; the removal below clears what an aborted run with the same id may have
        // left.
        folder_ = std::filesystem::temp_directory_path() / ("loot-scene-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
    }
    void TearDown() override {
        // These resets act on static state that outlives the fixture, so without them the next
        // test in the process would start with this battle's leftovers.
        Tallowpine::EventSystem::Messenger::Reset();
        Host::Engine::Reset();
        Data::Constant::Reset();
        Quests::Statistic::Reset();
        std::filesystem::remove_all(folder_);
        Host::Log::Reset();
    }

    // The returned hub is a component of an object the engine holds, so the reference is good only
    // until the next Engine::Reset, which the next BuildHub call makes.
    GameSceneManager& BuildHub() {
        Host::Engine::Reset();
        Host::Files::SetDataRoot(RowsTest::SheetsDir().parent_path());
        Host::Preferences::SetFolder(folder_ / "prefs");
        Host::SaveGame::SaveStore::SetFolder(folder_);
        Data::Constant::Reset();
        // Set after Constant::Reset, which would otherwise undo the choice.
        Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;
        Host::GameObject::Create("ServiceLocator").AddComponent<ServiceLocator>();
        Host::GameObject& object = Host::GameObject::Create("GameSceneManager");
        // The object goes inactive before it gets its components and is not switched on again in
        // this test: the hub is wired and started by the explicit assignments and calls below.
        object.SetActive(false);
        auto& dialogs = object.AddComponent<Tallowpine::UI::ModalDialogManager>();
        auto& ads = object.AddComponent<MediationAdsManager>();
        auto& hub = object.AddComponent<GameSceneManager>();
        hub._dialogManager = &dialogs;
        hub._adsManager = &ads;
        hub.ResourceAssetCache = std::make_shared<ResourceAssetCache>();
        hub.RsdAssets = ReadSheetAssets(RowsTest::SheetsDir());
        // DeserializeData takes no arguments and works from the hub's own members, so the cache
        // and the sheet assets are put in place before it.
        hub.DeserializeData();
        auto task = Host::TaskLoop::Run(hub.InitializeData());
        EXPECT_TRUE(task.IsDone());
        task.Result();
        return hub;
    }

    // One battle from the seed: its trace of drops, positions and totals.
    std::string Run(int seed);

    std::filesystem::path folder_;
};

std::string BattleLootSceneTest::Run(int seed) {
    GameSceneManager& hub = BuildHub();
    // Seeded after the hub is built, so random numbers drawn during the build cannot shift the
    // battle's own sequence.
    Host::Random::InitState(seed);
    Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
    Host::GameObject& ground = Host::GameObject::Create("Ground");
    // The box is 1 high and centred at y -0.5, so its top lies at y 0; 400 wide, it spans x -200
    // to 200, well past the last kill.
    ground.transform().SetPosition({0.f, -0.5f, 0.f});
    ground.AddComponent<Host::Physics::BoxCollider2D>().SetSize({400.f, 1.f});

    // The hero at the origin: its body, its touch collider and its bag.
    Host::GameObject& heroObject = Host::GameObject::Create("Hero");
    heroObject.AddComponent<Host::Physics::Rigidbody2D>().SetBodyType(Host::Physics::RigidbodyType2D::Kinematic);
    auto& heroTouch = heroObject.AddComponent<Host::Physics::BoxCollider2D>();
    heroTouch.SetSize({1.f, 2.f});
    // Half the height of 2 as offset puts the box from y 0 to y 2, standing on the ground. As a
    // trigger it notices drops without blocking them.
    heroTouch.SetOffset({0.f, 1.f});
    heroTouch.SetIsTrigger(true);
    auto& hero = heroObject.AddComponent<Character::PlayerActor>();
    auto bag = std::make_shared<Items::LootBag>();
    hero.SetLootBag(bag);
    // The pet a little ahead, picking up into the hero's bag, with its magnet.
    Host::GameObject& petObject = Host::GameObject::Create("Pet");
    // x 6 lies between the kills at 5 and 6.5, so drops come down around the pet before the hero's
    // magnet exists.
    petObject.transform().SetPosition({6.f, 0.f, 0.f});
    petObject.SetLayer(17);
    petObject.AddComponent<Host::Physics::Rigidbody2D>().SetBodyType(Host::Physics::RigidbodyType2D::Kinematic);
    auto& petTouch = petObject.AddComponent<Host::Physics::BoxCollider2D>();
    petTouch.SetSize({0.6f, 0.6f});
    petTouch.SetIsTrigger(true);
    auto& pet = petObject.AddComponent<Progression::PetActor>();
    pet.Master = Host::Handle<Character::Actor>(&hero);
    pet.InitializeActor(Combat::TeamModel::NullModel());
    pet.SetLootBag(bag);
    Host::GameObject& petMagnetObject = Host::GameObject::Create("PetMagnet", &petObject.transform());
    // A radius of 1.5 around x 6 reaches from 4.5 to 7.5, wider than the pet's own touch box,
    // which ends 0.3 to each side.
    petMagnetObject.AddComponent<Host::Physics::CircleCollider2D>().SetRadius(1.5f);
    petMagnetObject.GetComponent<Host::Physics::CircleCollider2D>()->SetIsTrigger(true);
    petMagnetObject.AddComponent<Items::LootMagnetPet>().pet = Host::Handle<Character::Actor>(&pet);

    // The stage's drop factory over the built-in templates and the one row.
    Items::DropCreatorSources sources{hub.LootFactory.get(), hub.ItemFactory.get(), hub.RuneDatabase.get(),
                                      &hub.PlayerData->RuneBag, &hub.PlayerData->MaterialBag, nullptr, nullptr};
    const auto drop = [](const char* key) { return Host::TemplateRegistry::Get(key); };
    Items::LootDropFactory factory;
    factory.AddDropCreator(std::make_shared<Items::CurrencyDropCreator>(sources, drop("Drop_Currency")));
    factory.AddDropCreator(std::make_shared<Items::ItemDropCreator>(sources, drop("Drop_Item")));
    factory.AddDropCreator(std::make_shared<Items::RuneDropCreator>(sources, drop("Drop_Rune")));
    factory.AddDropCreator(std::make_shared<Items::MaterialDropCreator>(sources, drop("Drop_Material")));
    // The two range creators reuse the currency and material templates, so the seven creators need
    // only four; the null creator gets an empty handle because it has no template to give.
    factory.AddDropCreator(std::make_shared<Items::RangeCurrencyDropCreator>(sources, drop("Drop_Currency")));
    factory.AddDropCreator(std::make_shared<Items::RangeMaterialDropCreator>(sources, drop("Drop_Material")));
    factory.AddDropCreator(std::make_shared<Items::NullDropCreator>(sources, Host::Handle<Host::GameObject>()));
    std::vector<std::shared_ptr<LootTableData>> rows;
    for (const auto& row : hub.LootTableDatabase->Rows)
        if (row->Id == "LT_Monster_1_20") rows.push_back(row);
    // Exactly one row must match: a missing or repeated id would change what the kills can drop
    // and make the later counts misleading.
    EXPECT_EQ(rows.size(), 1u);
    factory.Initialize(rows);

    std::ostringstream trace;
    Tallowpine::Tag::Tagger monsterTags({"Monster"});
    Attributes::StatGroup killer, monster;
    // Quantity is 1.5 on the killer's side and on the monster's, while rarity stays at 1;
    // SpawnLoot receives both groups.
    killer.AddStat(Attributes::StatKey("ItemQuantityMul"), 1.5f, 0.f, 10.f);
    killer.AddStat(Attributes::StatKey("ItemRarityMul"), 1.f, 0.f, 10.f);
    monster.AddStat(Attributes::StatKey("MonItemQuantityMul"), 1.5f, 0.f, 10.f);
    monster.AddStat(Attributes::StatKey("MonItemRarityMul"), 1.f, 0.f, 10.f);
    // The kills stand 1.5 apart, from x 2 to 2 + 1.5 * 9 = 15.5, at y 1 so that the drops have a
    // way to fall. Five steps of 0.02 make 0.1 s between kills, so early drops are already moving
    // when later ones appear.
    for (int kill = 0; kill < 10; ++kill) {
        factory.SpawnLoot({2.f + 1.5f * static_cast<float>(kill), 1.f, 0.f}, 1, MonsterRarity::Normal, monsterTags, killer, monster);
        for (int i = 0; i < 5; ++i) Host::Engine::Step(0.02f);
    }
    // Counts drops still in play: an empty handle or an inactive object adds 0, any other adds 1.
    // It reads the list anew at each call, so it can serve as a loop condition.
    const auto alive = [] {
        int n = 0;
        for (const auto& h : BaseDropObject::AllDropObjects()) n += h && h->gameObject().activeInHierarchy();
        return n;
    };
    // Takes every entry of the list, active or not, unlike alive. More than 10 from ten kills
    // means that at least one kill gave several drops.
    const int spawned = static_cast<int>(BaseDropObject::AllDropObjects().size());
    EXPECT_GT(spawned, 10);
    for (int i = 0; i < 150; ++i) Host::Engine::Step(0.02f);  // fall, rest; the pet takes what lands on it
    trace << "spawned " << spawned << " lying " << alive() << "\n";
    for (const auto& h : BaseDropObject::AllDropObjects())
        if (h && h->gameObject().activeInHierarchy()) {
            // The stream prints six significant digits by default, so the two runs are compared to
            // that precision.
            const auto p = h->transform().position();
            trace << h->gameObject().name() << " " << p.x << " " << p.y << "\n";
        }

    // The stage is clear: every drop becomes collectable and the hero's magnet pulls them in.
    auto& magnet = Host::GameObject::Create("LootMagnet", &heroObject.transform());
    // A body of its own keeps this large circle from joining the hero's body as one more collider.
    magnet.AddComponent<Host::Physics::Rigidbody2D>().SetBodyType(Host::Physics::RigidbodyType2D::Kinematic);
    auto& area = magnet.AddComponent<Host::Physics::CircleCollider2D>();
    // 40 around the hero at x 0 covers the kills up to x 15.5 with ample room for drops that
    // scattered or rolled.
    area.SetRadius(40.f);
    area.SetIsTrigger(true);
    magnet.AddComponent<Items::LootMagnetPlayer>().hero = Host::Handle<Character::PlayerActor>(&hero);
    for (const auto& h : BaseDropObject::AllDropObjects())
        if (h) h->ForceCollectable();
    // Stops as soon as nothing is left, and after 120 steps (2.4 s) at the latest, so a drop that
    // never arrives fails the next check instead of hanging the test.
    for (int i = 0; i < 120 && alive() > 0; ++i) Host::Engine::Step(0.02f);
    EXPECT_EQ(alive(), 0);
    EXPECT_TRUE(magnet.GetComponent<Items::LootMagnetPlayer>()->IsLootDone());

    // Victory: the bag goes to the stores, exactly (the victory screen's own grant).
    Items::CurrencyBag& wallet = hub.PlayerData->CurrencyBag;
    // Gold and item count are read before the apply because the profile may already own some; only
    // the difference is held against the bag.
    const float goldBefore = wallet.GetCurrency(Data::CurrencyType::Gold).TotalAmountFloat();
    const std::size_t itemsBefore = hub.PlayerData->EquipmentBag.Inventory().size();
    EXPECT_TRUE(bag->ApplyOnce(wallet, hub.PlayerData->EquipmentBag, hub.PlayerData->RuneBag,
                               hub.PlayerData->MaterialBag));
    EXPECT_FLOAT_EQ(wallet.GetCurrency(Data::CurrencyType::Gold).TotalAmountFloat() - goldBefore, bag->GetCurrency(Data::CurrencyType::Gold));
    EXPECT_EQ(hub.PlayerData->EquipmentBag.Inventory().size() - itemsBefore, bag->Items().size());
    // A lower bound, since a material's amount also includes any stock held before the apply.
    for (auto* material : bag->Materials()) EXPECT_GE(material->Amount(), bag->GetMaterialCount(*material));
    // The totals close the trace, so equal traces also mean equal pickups and not just equal
    // resting places.
    trace << "gold " << bag->GetCurrency(Data::CurrencyType::Gold) << " items " << bag->ItemLootCount() << " runes "
          << bag->Runes().size() << " materials " << bag->Materials().size() << "\n";
    // The row's range gold of 4..8 shared by 15 coins carries 0 a coin: only the drops count here.
    EXPECT_GT(bag->ItemLootCount() + static_cast<int>(bag->Runes().size() + bag->Materials().size()), 0);
    return trace.str();
}

TEST_F(BattleLootSceneTest, KillsDropLootThatHeroAndPetCollectAndTheVictoryAppliesExactly) {
    // The runs are compared with each other, not with stored text, so a change in the drop data
    // needs no new expected trace as long as both runs still agree.
    const std::string first = Run(7);
    const std::string second = Run(7);
    EXPECT_EQ(first, second);
}

}  // namespace
