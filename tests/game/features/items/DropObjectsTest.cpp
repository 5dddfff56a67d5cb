// Drop objects and magnets: when each kind becomes collectable, the glows, the pick-up sounds and
// events, and the two magnets' pulls.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "DropTestSupport.h"
#include "ItemTestSupport.h"
#include "framework/events/Messenger.h"
#include "framework/pooling/PoolFactory.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/features/items/ItemDatabase.h"
#include "game/features/items/MaterialBag.h"
#include "host/audio/HeadlessAudio.h"
#include "host/time/Time.h"

namespace {

using namespace Framework;
using namespace Framework::Items;
using DropTest::DropWorld;
using Host::Physics::Rigidbody2D;

// Writes down each pick-up announcement.
struct PickupEars {
    // The amount is cut to a whole number to keep the recorded text short.
    void OnCoin(Host::SpritePtr, Data::CurrencyType, float amount) { heard.push_back("coin " + std::to_string(int(amount))); }
    void OnItem(Host::SpritePtr, EquipableItem*) { heard.push_back("item"); }
    void OnMaterial(Host::SpritePtr, Data::MaterialType) { heard.push_back("material"); }
    void OnRune(Host::SpritePtr, Host::SpritePtr, Data::RuneType, int level) { heard.push_back("rune " + std::to_string(level)); }
    // The callbacks refer to this object, so it must stay alive for as long as pick-ups can be
    // announced.
    void Listen() {
        using Tallowpine::EventSystem::Messenger;
        Messenger::AddListener("pikcurrency", Host::Callback(*this, &PickupEars::OnCoin));
        Messenger::AddListener("pikitem", Host::Callback(*this, &PickupEars::OnItem));
        Messenger::AddListener("pikmat", Host::Callback(*this, &PickupEars::OnMaterial));
        Messenger::AddListener("pikrune", Host::Callback(*this, &PickupEars::OnRune));
    }
    std::vector<std::string> heard;
};

class DropObjectsTest : public ::testing::Test {
protected:
    // The order matters: the reset clears the engine, the sound groups are then defined, and only
    // then is the world built. The world is an optional for this reason, since a plain member
    // would be built before SetUp runs and its objects would meet the reset.
    void SetUp() override {
        Host::Engine::Reset();
        Host::Audio::DefineGroupsFromJson(Host::Audio::Current(),
                                          R"([{"name": "drop", "length": 5}, {"name": "pickup", "length": 5}])", "test");
        world.emplace();
    }
    void TearDown() override { Host::Engine::Reset(); }

    template <class Drop>
    Drop& Spawn(Host::GameObject& prefab, Host::Vector3 at = {0.f, 0.2f, 0.f}) {
        // The reference points at a pooled object that the caller does not own. Tests go on using
        // it after Despawn, which makes it inactive.
        return *Tallowpine::Pooling::PoolFactory::Spawn<Drop>(prefab, at, Host::Rotation::identity()).get();
    }
    static int PlayedCount(const char* group) {
        int n = 0;
        // The cast is to a reference, so it throws std::bad_cast if the current audio is not the
        // headless one. The count is a running total, which is why tests compare it before and
        // after a step.
        for (const auto& p : dynamic_cast<Host::Audio::HeadlessAudio&>(Host::Audio::Current()).played()) n += p.group == group;
        return n;
    }
    std::optional<DropWorld> world;
};

TEST_F(DropObjectsTest, ACoinIsCollectableFromTheTopOfItsFlightOtherDropsOnlyAtRest) {
    // The seed gives the drops the same flight on every run.
    Host::Random::InitState(3);
    auto& coin = Spawn<CurrencyDropObject>(world->coin);
    coin.Spawn(nullptr);
    auto& item = Spawn<ItemDropObject>(world->item);
    item.SetItem(DropTest::MakeDropItem(Data::ItemRarity::Normal));
    item.Spawn(nullptr);
    EXPECT_FALSE(coin.CanBeCollected());
    EXPECT_FALSE(item.CanBeCollected());
    // Each Spawn call plays one "drop" sound, so two drops give 2.
    EXPECT_EQ(PlayedCount("drop"), 2);

    bool coinWasHighWhenCollectable = false;
    // Both loops share this counter, so a drop that never gets ready ends in a failed ASSERT
    // instead of an endless loop.
    int frames = 0;
    while (!coin.CanBeCollected() && frames++ < 200) DropWorld::Frames(1);
    ASSERT_TRUE(coin.CanBeCollected());
    coinWasHighWhenCollectable = coin.transform().position().y > 2.f;  // it rose from 0.2 with 10..14 per second up
    EXPECT_TRUE(coinWasHighWhenCollectable) << coin.transform().position().y;
    EXPECT_FALSE(item.CanBeCollected());  // still flying
    while (!item.IsResting() && frames++ < 600) DropWorld::Frames(1);
    ASSERT_TRUE(item.IsResting());
    EXPECT_TRUE(item.CanBeCollected());
    EXPECT_LT(item.transform().position().y, 0.5f);  // on the ground
    // The icon bobs up to 0.1 and back.
    float highest = 0.f;
    // Sampling each of 40 frames, 0.8 s, catches the top of the bob. The local position is used so
    // that the drop's own height on the ground does not count.
    for (int i = 0; i < 40; ++i) {
        DropWorld::Frames(1);
        highest = std::max(highest, item.GraphicTransform()->localPosition().y);
    }
    EXPECT_NEAR(highest, 0.1f, 0.01f);
}

TEST_F(DropObjectsTest, ItemGlowsFollowRarity) {
    struct Case {
        Data::ItemRarity rarity;
        bool white;
        float size;
        bool extras;
    };
    // Normal gets a small white glow, Magic a larger one in its rarity colour, and Rare the same
    // size plus the extra particles.
    for (const Case& c : {Case{Data::ItemRarity::Normal, true, 4.f, false}, Case{Data::ItemRarity::Magic, false, 7.5f, false},
                          Case{Data::ItemRarity::Rare, false, 7.5f, true}}) {
        SCOPED_TRACE(static_cast<int>(c.rarity));
        auto& drop = Spawn<ItemDropObject>(world->item);
        drop.SetItem(DropTest::MakeDropItem(c.rarity));
        const auto& glow = *drop.glow.get();
        EXPECT_FLOAT_EQ(glow.startSizeMultiplier, c.size);
        const Host::Color expected = c.white ? Host::Color::white() : ItemDatabase::GetRarityColor(c.rarity);
        EXPECT_EQ(glow.startColor, expected);
        auto* extra = drop.extraParticles.at(0).get();
        // The extra particles' colour is compared only when they are on, since it has no visible
        // effect otherwise.
        EXPECT_EQ(extra->enabled(), c.extras);
        if (c.extras) {
            EXPECT_EQ(extra->startColor, expected);
        }
        // The drop goes back to the pool, so a later case may be handed the same object and
        // SetItem must set the whole look again.
        drop.Despawn();
    }
}

TEST_F(DropObjectsTest, PickUpsFillTheBagAnnounceAndOnlyRunesAreSilent) {
    auto rows = ItemsTest::MaterialRows({{Data::MaterialType::Bone, {"Ore"}}});
    // The rarity is raised before the bag is built from the rows; the material's glow is expected
    // to be on, at 7.5, for this Rare one.
    rows[0]->Rarity = MaterialRarity::Rare;
    MaterialBag materials(rows);
    LootBag bag;
    PickupEars ears;
    ears.Listen();
    auto& coin = Spawn<CurrencyDropObject>(world->coin);
    coin.Amount = 4.f;
    auto& item = Spawn<ItemDropObject>(world->item);
    item.SetItem(DropTest::MakeDropItem(Data::ItemRarity::Magic));
    auto& material = Spawn<MaterialDropObject>(world->material);
    material.SetMaterial(materials.MaterialItems()[0].get());
    EXPECT_TRUE(material.glow.get()->enabled());
    EXPECT_FLOAT_EQ(material.glow.get()->startSizeMultiplier, 7.5f);
    auto& rune = Spawn<RuneDropObject>(world->rune);
    rune.SetRuneData(ItemsTest::RuneRow(Data::RuneType::Time, 3));
    // SetEffectColor takes over red, green and blue but keeps the particle's own alpha: the colour
    // passed in has alpha 1, and 0.5 remains.
    rune.particle.get()->startColor.a = 0.5f;
    rune.SetEffectColor({1.f, 0.f, 0.f, 1.f});
    EXPECT_EQ(rune.particle.get()->startColor, (Host::Color{1.f, 0.f, 0.f, 0.5f}));

    // The list type is written out because the three pointers have different types and none could
    // be deduced. Each drop must add exactly one "pickup" sound over AddToBag and Despawn
    // together.
    for (BaseDropObject* drop : std::initializer_list<BaseDropObject*>{&coin, &item, &material}) {
        const int before = PlayedCount("pickup");
        drop->AddToBag(bag);
        drop->Despawn();
        EXPECT_EQ(PlayedCount("pickup"), before + 1);
    }
    const int before = PlayedCount("pickup");
    // The rune goes through the same two steps without a sound, but it is still announced, as the
    // list of events shows.
    rune.AddToBag(bag);
    rune.Despawn();
    EXPECT_EQ(PlayedCount("pickup"), before);
    // The events follow the order of collection. The numbers are the coin's amount and the rune's
    // level.
    EXPECT_EQ(ears.heard, (std::vector<std::string>{"coin 4", "item", "material", "rune 3"}));
    EXPECT_FLOAT_EQ(bag.GetCurrency(Data::CurrencyType::Gold), 4.f);
    // Only the equipment drop counts as item loot; the coin, the material and the rune leave this
    // number alone.
    EXPECT_EQ(bag.ItemLootCount(), 1);
    EXPECT_EQ(bag.GetMaterialCount(*materials.MaterialItems()[0]), 1);
    // After Despawn the coin is switched off, not destroyed, so the pool can use it again.
    EXPECT_FALSE(coin.gameObject().activeSelf());
}

// The hero's magnet over a hero at the origin.
class MagnetTest : public DropObjectsTest {
protected:
    Character::PlayerActor& MakeHero() {
        Host::GameObject& go = Host::GameObject::Create("Hero");
        auto& hero = go.AddComponent<Character::PlayerActor>();
        hero.SetLootBag(std::make_shared<LootBag>());
        return hero;
    }
    // Builds by hand the contact a trigger would report, so tests can call OnTriggerEnter2D
    // directly and choose the moment of the catch. Only the other object and its layer are filled
    // in.
    static Host::Physics::Contact2D ContactWith(BaseDropObject& drop) {
        Host::Physics::Contact2D contact;
        contact.otherGameObject = &drop.gameObject();
        contact.otherLayer = kLootLayer;
        return contact;
    }
};

TEST_F(MagnetTest, TheHerosMagnetBringsADropInAbout077SecondsOfRealTime) {
    // The same result at full, half and zero time scale shows that the pull runs on real time. At
    // scale 0 a division by game time could give NaN, which is checked for below.
    for (float scale : {1.f, 0.5f, 0.f}) {
        SCOPED_TRACE(scale);
        Host::Time::setTimeScale(scale);
        auto& hero = MakeHero();
        auto& magnet = Host::GameObject::Create("Magnet", &hero.transform()).AddComponent<LootMagnetPlayer>();
        magnet.hero = &hero;
        const Host::Vector3 centre = hero.CenterPosition();
        // The pull covers 10 units per second: after 38 frames of 0.02 s it has moved the drop 7.6
        // units, so 0.1 of the 7.7 is left.
        auto& drop = Spawn<ItemDropObject>(world->item, centre + Host::Vector3{7.7f, 0.f, 0.f});
        drop.Spawn(nullptr);
        magnet.OnTriggerEnter2D(ContactWith(drop));
        // A kinematic body is not moved by gravity or forces, so the drop's own flight cannot work
        // against the pull.
        EXPECT_TRUE(drop.Body()->isKinematic());
        DropWorld::Frames(38);  // 0.76 s
        const float left = drop.transform().position().x - centre.x;
        EXPECT_FALSE(std::isnan(left));
        EXPECT_NEAR(left, 0.1f, 0.02f);
        // A full step is 0.2 units but only 0.1 is left, so the last step has to stop at the
        // centre.
        DropWorld::Frames(2);
        EXPECT_NEAR(drop.transform().position().x, centre.x, 1e-4f);  // there, and never past it
        DropWorld::Frames(5);
        EXPECT_NEAR(drop.transform().position().x, centre.x, 1e-4f);
        drop.Despawn();
        // The magnet gets one frame to notice that its drop is gone before it is asked whether it
        // is done.
        DropWorld::Frames(1);
        EXPECT_TRUE(magnet.IsLootDone());
        // The magnet is a child of the hero and goes with it, so the next scale starts with a new
        // pair.
        Host::Destroy(hero.gameObject());
        DropWorld::Frames(1);
    }
    Host::Time::setTimeScale(1.f);
}

// A caught drop picked up and spawned again from its pool before the magnet's next step is a new
// drop: neither magnet pulls it.
TEST_F(MagnetTest, ADropSpawnedAgainFromThePoolInTheSameFrameIsNotPulled) {
    // This pet has a bag from the start. Without one its magnet would catch nothing, and a count
    // of 0 at the end would prove nothing.
    struct Collector : Character::Actor, ILootCollector {
        LootBag* CollectingBag() const override { return bag.get(); }
        std::shared_ptr<LootBag> bag = std::make_shared<LootBag>();
    };
    auto& hero = MakeHero();
    auto& magnet = Host::GameObject::Create("Magnet", &hero.transform()).AddComponent<LootMagnetPlayer>();
    magnet.hero = &hero;
    auto& pet = Host::GameObject::Create("Pet").AddComponent<Collector>();
    auto& petMagnet = Host::GameObject::Create("PetMagnet", &pet.transform()).AddComponent<LootMagnetPet>();
    petMagnet.pet = &pet;
    const Host::Vector3 centre = hero.CenterPosition();
    auto& drop = Spawn<ItemDropObject>(world->item, centre + Host::Vector3{7.7f, 0.f, 0.f});
    drop.Spawn(nullptr);
    // Both magnets catch the drop first, so each has a pull under way when it despawns.
    magnet.OnTriggerEnter2D(ContactWith(drop));
    petMagnet.OnTriggerEnter2D(ContactWith(drop));
    drop.Despawn();
    // The pool hands the same object out again: active, at the spawn point, spawned.
    auto& again = drop;
    // The object is the same one the magnets caught and is active again, so neither its address
    // nor its active state tells the new drop from the old.
    again.gameObject().SetActive(true);
    again.SetPosition(centre + Host::Vector3{7.7f, 0.f, 0.f});
    again.Spawn(nullptr);
    DropWorld::Frames(1);
    EXPECT_TRUE(magnet.IsLootDone());
    EXPECT_EQ(petMagnet.PullingCount(), 0);
    // One frame of pull would show here: the hero's magnet moves a drop 0.2 units, from 7.7 to
    // 7.5, and the pet's 0.24. The limit of 7.6 leaves room for a small movement of the drop's
    // own.
    EXPECT_GT(again.transform().position().x - centre.x, 7.6f);
}

TEST_F(MagnetTest, ThePetsMagnetPullsAtTwelveUnitsOfGameTimeOnlyWithABag) {
    // The bag is a plain pointer that starts null, so one pet can be tested first without a bag
    // and then with one.
    struct Collector : Character::Actor, ILootCollector {
        LootBag* CollectingBag() const override { return bag; }
        LootBag* bag = nullptr;
    };
    Host::GameObject& go = Host::GameObject::Create("Pet");
    auto& pet = go.AddComponent<Collector>();
    auto& magnet = Host::GameObject::Create("PetMagnet", &go.transform()).AddComponent<LootMagnetPet>();
    magnet.pet = &pet;
    const Host::Vector3 centre = pet.CenterPosition();
    auto& drop = Spawn<MaterialDropObject>(world->material, centre + Host::Vector3{-6.f, 0.f, 0.f});
    drop.Spawn(nullptr);
    magnet.OnTriggerEnter2D(ContactWith(drop));
    EXPECT_EQ(magnet.PullingCount(), 0);  // no bag: the drop stays where it is
    EXPECT_FALSE(drop.Body()->isKinematic());

    LootBag bag;
    pet.bag = &bag;
    // The refused contact was not kept for later, so the drop has to enter the trigger again once
    // there is a bag.
    magnet.OnTriggerEnter2D(ContactWith(drop));
    EXPECT_EQ(magnet.PullingCount(), 1);
    // Half speed tells the two clocks apart: on real time 0.5 s at 12 units per second would cover
    // all 6 units and bring the drop to the centre.
    Host::Time::setTimeScale(0.5f);
    DropWorld::Frames(25);  // 0.5 s real, 0.25 s game: 3 units
    EXPECT_NEAR(drop.transform().position().x - centre.x, -3.f, 0.05f);
    Host::Time::setTimeScale(1.f);
}

}  // namespace
