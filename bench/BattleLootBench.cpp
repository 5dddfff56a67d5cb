// Battle loot: one frame of 200 resting drops while the hero's and the pet's magnets pull 50 more,
// against the bare Box2D step of the same bodies; and one kill's SpawnLoot on the built-in loot row
// "LT_Monster_1_20", against rolling the same options without spawning. Allocations are counted
// per frame and per kill once the pools are warm.
// Measured (debug build, shared machine, one run): a frame of the 250 drops with both pulls 3.5 ms
// and 0 allocations, against 0.36 ms for the bare Box2D step (the rest is the host's frame: update
// walks, trigger pass, transform sync); one kill's SpawnLoot 103 us and 5 allocations (the item
// creation of the item options), against 1.6 us and 0 allocations to roll the options alone.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "bench/AllocationCounter.h"
#include "bench/BuiltinItems.h"
#include "framework/pooling/PoolFactory.h"
#include "framework/pooling/PoolManager.h"
#include "framework/tags/Tagger.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/actors/stats/StatGroup.h"
#include "game/features/items/DropObjects.h"
#include "game/features/items/LootCreators.h"
#include "game/features/items/LootDropFactory.h"
#include "game/features/items/MaterialBag.h"
#include "host/core/Engine.h"
#include "host/core/Scene.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Rigidbody2D.h"
#include "host/random/Random.h"

namespace {

using namespace Framework;
using namespace Framework::Items;

// Both frame benchmarks build kResting + kPulled = 250 bodies from these, and in both the first 50
// by index are the pulled ones.
constexpr int kResting = 200;
constexpr int kPulled = 50;

// Builds the coin in the assets scene, as a template to spawn from. The root carries the body and
// a solid circle of radius 0.15; a child carries the wider trigger of 0.4 that the drop knows as
// its pickup collider. The bare Box2D benchmark repeats both radii by hand, so they have to change
// together.
Host::GameObject& CoinTemplate() {
    Host::GameObject& root = Host::GameObject::Create("Coin", Host::Scenes::Assets());
    root.SetLayer(kLootLayer);
    root.AddComponent<Host::Physics::Rigidbody2D>();
    root.AddComponent<Host::Physics::CircleCollider2D>().SetRadius(0.15f);
    auto& drop = root.AddComponent<CurrencyDropObject>();
    auto& pickup = Host::GameObject::Create("Pickup", &root.transform()).AddComponent<Host::Physics::CircleCollider2D>();
    pickup.SetRadius(0.4f);
    pickup.SetIsTrigger(true);
    drop.pickupCollider = &pickup;
    return root;
}

void BM_DropsFrameWithMagnets(benchmark::State& state) {
    Host::Engine::Reset();
    Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
    Host::GameObject& ground = Host::GameObject::Create("Ground");
    // A box one unit high centred at -0.5 has its top at y = 0. Its width of 400 reaches from -200
    // to 200, well past the drops, which lie between -40 and 39.2.
    ground.transform().SetPosition({0.f, -0.5f, 0.f});
    ground.AddComponent<Host::Physics::BoxCollider2D>().SetSize({400.f, 1.f});
    Host::GameObject& coin = CoinTemplate();
    // Warms one object for each drop, so the spawns below can all be served from the pool.
    Tallowpine::Pooling::PoolManager::WarmPool(coin, kResting + kPulled);
    auto& hero = Host::GameObject::Create("Hero").AddComponent<Character::PlayerActor>();
    hero.SetLootBag(std::make_shared<LootBag>());
    auto& heroMagnet = Host::GameObject::Create("HeroMagnet").AddComponent<LootMagnetPlayer>();
    heroMagnet.hero = &hero;
    heroMagnet.timeToReachPlayer = 1e6f;  // so slow that the 50 stay on their way for the run
    std::vector<CurrencyDropObject*> drops;
    for (int i = 0; i < kResting + kPulled; ++i) {
        // Lays the drops out in rows of 100, 0.8 apart, each row one unit higher through the
        // integer division. Drop 0 is at (-40, 0.2), drop 99 at (39.2, 0.2) and drop 249 at (-0.8,
        // 2.2).
        auto* d = Tallowpine::Pooling::PoolFactory::Spawn<CurrencyDropObject>(coin, {float(i % 100) * 0.8f - 40.f, 0.2f + float(i / 100), 0.f},
                                                                             Host::Rotation::identity())
                      .get();
        d->Spawn(nullptr);
        drops.push_back(d);
    }
    // 300 steps of 0.02 are 6 simulated seconds, time for the upper rows to fall. It comes before
    // the pull and before the measured loop, so that neither the fall nor its first contacts are
    // timed.
    for (int i = 0; i < 300; ++i) Host::Engine::Step(0.02f);  // all resting
    // Starts the pull by calling the trigger callback directly with a hand-filled contact, since
    // the magnet is given no collider here. The layer is the one CoinTemplate puts on the coins.
    for (int i = 0; i < kPulled; ++i) {
        Host::Physics::Contact2D contact;
        contact.otherGameObject = &drops[static_cast<std::size_t>(i)]->gameObject();
        contact.otherLayer = kLootLayer;
        heroMagnet.OnTriggerEnter2D(contact);
    }
    // Leaves the first frames of the pull, with whatever they set up once, out of the allocation
    // count.
    for (int i = 0; i < 5; ++i) Host::Engine::Step(0.02f);
    std::size_t allocations = 0, frames = 0;
    for (auto _ : state) {
        const std::size_t before = Bench::AllocationCounter::count();
        Host::Engine::Step(0.02f);
        allocations += Bench::AllocationCounter::count() - before;
        ++frames;
    }
    state.counters["allocs/frame"] = double(allocations) / double(frames);
    // Read after the run, as a check on what was measured: 50 means that the drops were still on
    // their way at the end, while less means that some frames had fewer to pull.
    state.counters["pulling"] = heroMagnet.PullingCount();
    Host::Engine::Reset();
}
BENCHMARK(BM_DropsFrameWithMagnets)->Unit(benchmark::kMicrosecond);

// The same 250 bodies and ground in a bare Box2D world, one step a frame.
void BM_DropsFrameBareBox2D(benchmark::State& state) {
    b2World world({0.f, -9.81f});
    b2BodyDef groundDef;
    groundDef.position.Set(0.f, -0.5f);
    b2PolygonShape box;
    // SetAsBox takes half the width and half the height, so 200 and 0.5 are the same 400 by 1
    // ground as in the host's scene.
    box.SetAsBox(200.f, 0.5f);
    world.CreateBody(&groundDef)->CreateFixture(&box, 0.f);
    b2CircleShape solid, trigger;
    solid.m_radius = 0.15f;
    trigger.m_radius = 0.4f;
    for (int i = 0; i < kResting + kPulled; ++i) {
        b2BodyDef def;
        // Kinematic bodies follow their set velocity and ignore gravity and contact forces, which
        // stands in for a drop held by a magnet. The other 200 are dynamic and settle on the
        // ground.
        def.type = i < kPulled ? b2_kinematicBody : b2_dynamicBody;
        def.position.Set(float(i % 100) * 0.8f - 40.f, 0.2f + float(i / 100));
        def.gravityScale = 2.f;
        b2Body* body = world.CreateBody(&def);
        body->CreateFixture(&solid, 1.f);
        b2FixtureDef sensor;
        sensor.shape = &trigger;
        // A sensor reports overlaps but pushes nothing, the counterpart of the trigger on the
        // coin's pickup child.
        sensor.isSensor = true;
        body->CreateFixture(&sensor);
        // Slow enough to stay near the start: over the 6 seconds of settling a body moves 0.06
        // units. A speed above zero keeps these bodies awake.
        if (i < kPulled) body->SetLinearVelocity({0.01f, 0.f});
    }
    // The settling and the measured loop use the same step length and the same 8 velocity and 3
    // position iterations.
    for (int i = 0; i < 300; ++i) world.Step(0.02f, 8, 3);
    for (auto _ : state) world.Step(0.02f, 8, 3);
}
BENCHMARK(BM_DropsFrameBareBox2D)->Unit(benchmark::kMicrosecond);

// A drop creator that only counts what it is asked to drop.
class CountingCreator : public IDropCreator {
public:
    using IDropCreator::IDropCreator;
    // Ignores its arguments and makes no object, which leaves the cost of the roll alone. The
    // method is const, so the counter has to be mutable.
    void CreateDropObject(const ILoot&, int, MonsterRarity, Host::Vector3) const override { ++count; }
    mutable int count = 0;
};

// The loot creators, the one loot table and the two stat groups that both kill benchmarks share,
// so that they differ just in what happens to a rolled drop. The item creator is handed the bag,
// which is declared before the loot factory and so destroyed after it.
struct KillWorld {
    KillWorld() : materials(Bench::Items().core.GetSheet<MaterialData>()) {
        loots.AddLootCreator(std::make_shared<RangeCurrencyLootCreator>());
        loots.AddLootCreator(std::make_shared<ItemLootCreator>(*Bench::Items().factory, bag));
        loots.AddLootCreator(std::make_shared<RuneLootCreator>(*Bench::Items().runes));
        loots.AddLootCreator(std::make_shared<RangeMaterialCreator>());
        // Keeps each row with this id, as a table may be spread over several rows. An id absent
        // from the sheet leaves the list empty.
        for (const auto& row : Bench::Items().core.GetSheet<LootTableData>())
            if (row->Id == "LT_Monster_1_20") rows.push_back(row);
        killer.AddStat(Attributes::StatKey("ItemQuantityMul"), 1.f, 0.f, 10.f);
        monster.AddStat(Attributes::StatKey("MonItemQuantityMul"), 1.f, 0.f, 10.f);
    }
    // Filled by position, so the order has to follow the struct's fields. It points at this
    // object's own loots and materials, so the KillWorld has to stay in place and outlive whatever
    // uses the result; both benchmarks declare it before the factory for that reason.
    DropCreatorSources Sources() { return {&loots, Bench::Items().factory.get(), Bench::Items().runeDatabase.get(), Bench::Items().runes.get(), &materials, nullptr, nullptr}; }
    MaterialBag materials;
    EquipmentBag bag;
    LootFactory loots;
    std::vector<std::shared_ptr<LootTableData>> rows;
    Attributes::StatGroup killer, monster;
    Tallowpine::Tag::Tagger tags{{"Monster"}};
};

// Each iteration is one kill. Its drops go back to their pools before the next, so the run can be
// any length without the pools running dry.
void BM_KillSpawnLoot(benchmark::State& state) {
    Host::Engine::Reset();
    Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
    KillWorld world;
    Host::GameObject& coin = CoinTemplate();
    // The item, rune and material templates carry just a body and their drop component, with no
    // colliders; the coin alone is built in full.
    Host::GameObject& item = Host::GameObject::Create("Item", Host::Scenes::Assets());
    item.AddComponent<Host::Physics::Rigidbody2D>();
    item.AddComponent<ItemDropObject>();
    Host::GameObject& rune = Host::GameObject::Create("Rune", Host::Scenes::Assets());
    rune.AddComponent<Host::Physics::Rigidbody2D>();
    rune.AddComponent<RuneDropObject>();
    Host::GameObject& material = Host::GameObject::Create("Material", Host::Scenes::Assets());
    material.AddComponent<Host::Physics::Rigidbody2D>();
    material.AddComponent<MaterialDropObject>();
    // 64 of each template bounds what one kill may drop and still find its pool warm, because
    // drops never pile up over several kills.
    for (Host::GameObject* t : {&coin, &item, &rune, &material}) Tallowpine::Pooling::PoolManager::WarmPool(*t, 64);
    LootDropFactory factory;
    const DropCreatorSources sources = world.Sources();
    factory.AddDropCreator(std::make_shared<RangeCurrencyDropCreator>(sources, Host::Handle<Host::GameObject>(&coin)));
    factory.AddDropCreator(std::make_shared<ItemDropCreator>(sources, Host::Handle<Host::GameObject>(&item)));
    factory.AddDropCreator(std::make_shared<RuneDropCreator>(sources, Host::Handle<Host::GameObject>(&rune)));
    factory.AddDropCreator(std::make_shared<RangeMaterialDropCreator>(sources, Host::Handle<Host::GameObject>(&material)));
    factory.Initialize(world.rows);
    // The same seed as in the roll-only benchmark, so both begin from the same generator state and
    // a rerun starts with the same rolls.
    Host::Random::InitState(1);
    std::size_t allocations = 0, kills = 0;
    for (auto _ : state) {
        const std::size_t before = Bench::AllocationCounter::count();
        factory.SpawnLoot({}, 1, MonsterRarity::Normal, world.tags, world.killer, world.monster);
        allocations += Bench::AllocationCounter::count() - before;
        ++kills;
        // Giving the drops back is needed between kills but is not part of one, so it runs with
        // the timer stopped and after the allocations have been read.
        state.PauseTiming();
        // The list can hold empty handles and objects that are already inactive, which are waiting
        // in a pool. Both are passed over, so that no object is given back twice.
        for (const auto& h : BaseDropObject::AllDropObjects())
            if (h && h->gameObject().activeInHierarchy()) h->Despawn();
        state.ResumeTiming();
    }
    state.counters["allocs/kill"] = double(allocations) / double(kills);
    Host::Engine::Reset();
}
BENCHMARK(BM_KillSpawnLoot)->Unit(benchmark::kMicrosecond);

// Same world, rows and seed as the spawning benchmark, but with counting creators and empty
// template handles. No pool manager or template is needed, as nothing is spawned, and there is
// nothing to clean up between kills.
void BM_KillRollOnly(benchmark::State& state) {
    Host::Engine::Reset();
    KillWorld world;
    LootDropFactory factory;
    const DropCreatorSources sources = world.Sources();
    // The same four loot types that the spawning benchmark has creators for. A type added there
    // needs its counting creator here, or the two no longer handle the same drops.
    for (Data::LootType type : {Data::LootType::RangeCurrency, Data::LootType::Item, Data::LootType::Rune, Data::LootType::RangeMaterial})
        factory.AddDropCreator(std::make_shared<CountingCreator>(type, sources, Host::Handle<Host::GameObject>()));
    factory.Initialize(world.rows);
    Host::Random::InitState(1);
    std::size_t allocations = 0, kills = 0;
    for (auto _ : state) {
        const std::size_t before = Bench::AllocationCounter::count();
        factory.SpawnLoot({}, 1, MonsterRarity::Normal, world.tags, world.killer, world.monster);
        allocations += Bench::AllocationCounter::count() - before;
        ++kills;
    }
    state.counters["allocs/kill"] = double(allocations) / double(kills);
    Host::Engine::Reset();
}
BENCHMARK(BM_KillRollOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
