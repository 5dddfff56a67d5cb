/*
 * Runs the pooled spawn and despawn calls against a real manager in a stepped engine. Warming a
 * template fills a pool with copies under one root object; a spawn then lends a pooled copy or,
 * without a pool, makes a fresh one, and a despawn returns a lent copy or destroys one that no
 * pool has out. Destruction takes effect only when the frame ends, so tests step the engine before
 * checking that an object is gone. Engine and singletons are shared state, so the fixture resets
 * them before and after each test.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "framework/pooling/PoolExtension.h"
#include "framework/pooling/PoolFactory.h"
#include "framework/singletons/SingletonRegistries.h"
#include "host/core/Engine.h"
#include "host/core/LifeHandle.h"
#include "host/core/TypeRegistry.h"
#include "host/deferred/DeferredWork.h"
#include "host/templates/TemplateRegistry.h"
#include "host/time/Time.h"

namespace PoolTests {
// Resets the pools the first time its copy wakes up, from inside the spawn that lends it out.
class ResetsPoolsOnEnable : public Host::Behaviour {
protected:
    void OnEnable() override {
        // Copies may also wake while the pool is being filled; the reset must wait for the spawn.
        if (inWarming) return;
        if (!std::exchange(done, true)) Tallowpine::Pooling::PoolFactory::ResetPool();
    }

public:
    // Static, since the pool makes the copies and a test has no instance to configure beforehand.
    // The values carry over between tests, so a test that uses this type sets both flags first.
    static inline bool inWarming = true;
    static inline bool done = false;
};
}  // namespace PoolTests

HOST_REGISTER_TYPE(PoolTests::ResetsPoolsOnEnable, Host::Behaviour);

namespace {

using namespace Tallowpine::Pooling;
using Host::GameObject;

class PoolFactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        GameObject& managerObject = GameObject::Create("Pools");
        manager = &managerObject.AddComponent<PoolManager>();
        root = &GameObject::Create("PoolRoot").transform();
        manager->SetRoot(root);
        Host::TemplateRegistry::Register("Bullet", [](GameObject&) {});
        prefab = Host::TemplateRegistry::Get("Bullet").get();
    }
    void TearDown() override { Reset(); }
    static void Reset() {
        Host::Engine::Reset();
        Tallowpine::Singletons::SingletonRegistries::ResetAll();
    }
    static void Tick(float dt = 0.25f) { Host::Engine::Step(dt); }
    // Which slot of the bullet pool holds the copy.
    int SlotOf(const GameObject& copy) const {
        // PoolOf gives null once the pools are reset, so call this only while the bullet pool
        // exists.
        const auto& slots = manager->PoolOf(*prefab)->Slots();
        for (std::size_t i = 0; i < slots.size(); ++i)
            if (slots[i].Item().id() == copy.objectId()) return static_cast<int>(i);
        return -1;
    }

    PoolManager* manager = nullptr;
    Host::Transform* root = nullptr;
    GameObject* prefab = nullptr;
};

TEST_F(PoolFactoryTest, UnwarmedTemplateSpawnsAFreshCopyUnderTheParentAndDespawnDestroysIt) {
    GameObject& parent = GameObject::Create("Parent");
    GameObject& copy =
        *PoolFactory::Spawn(*prefab, &parent.transform(), {3.f, 4.f, 0.f}, Host::Rotation::identity());
    EXPECT_TRUE(copy.activeSelf());
    EXPECT_EQ(copy.transform().parent(), &parent.transform());
    EXPECT_EQ(copy.transform().position(), (Host::Vector3{3.f, 4.f, 0.f}));
    const Host::Handle<GameObject> handle(copy);
    PoolFactory::Despawn(&copy);
    Tick();
    EXPECT_FALSE(handle);
}

TEST_F(PoolFactoryTest, FreshPoolLendsSlotsCircularlyAndGrowsWhenAllAreOut) {
    int warmed = 0;
    auto counting = PoolManager::OnWarmingEvent.Subscribe([&](GameObject&) { ++warmed; });
    PoolFactory::WarmPool(*prefab, 5);
    PoolFactory::WarmPool(*prefab, 10);  // the first size stands
    EXPECT_EQ(manager->PoolOf(*prefab)->Count(), 5u);
    EXPECT_EQ(warmed, 5);
    std::vector<int> slots;
    for (int i = 0; i < 6; ++i) slots.push_back(SlotOf(*PoolFactory::Spawn(*prefab)));
    // Slot 0 counts as the last one used, so lending starts at 1 and wraps to 0; the sixth spawn
    // finds all five out and adds slot 5.
    EXPECT_EQ(slots, (std::vector<int>{1, 2, 3, 4, 0, 5}));
    EXPECT_EQ(root->childCount(), 6);
}

TEST_F(PoolFactoryTest, PoolOfZeroMakesItsFirstSlotOnTheFirstSpawn) {
    PoolFactory::WarmPool(*prefab, 0);
    EXPECT_EQ(manager->PoolOf(*prefab)->Count(), 0u);
    GameObject& copy = *PoolFactory::Spawn(*prefab);
    EXPECT_EQ(SlotOf(copy), 0);
    EXPECT_TRUE(manager->IsLentOut(copy));
}

TEST_F(PoolFactoryTest, PooledCopyStaysUnderRootWhateverParentIsGiven) {
    PoolFactory::WarmPool(*prefab, 2);
    GameObject& parent = GameObject::Create("Parent");
    parent.transform().SetPosition({10.f, 0.f, 0.f});
    root->SetPosition({1.f, 1.f, 0.f});
    GameObject& spawned =
        *PoolFactory::Spawn(*prefab, &parent.transform(), {5.f, 5.f, 0.f}, Host::Rotation::identity());
    EXPECT_EQ(spawned.transform().parent(), root);
    // This is a world position: the root's own offset of (1, 1, 0) is not added.
    EXPECT_EQ(spawned.transform().position(), (Host::Vector3{5.f, 5.f, 0.f}));
    GameObject& local =
        *PoolFactory::SpawnLocal(*prefab, &parent.transform(), {2.f, 0.f, 0.f}, Host::Rotation::identity());
    EXPECT_EQ(local.transform().parent(), root);
    // (1, 1, 0) + (2, 0, 0) gives (3, 1, 0); measured from the given parent, x would have been 12.
    EXPECT_EQ(local.transform().position(), (Host::Vector3{3.f, 1.f, 0.f}));  // relative to root
}

TEST_F(PoolFactoryTest, SecondDespawnDestroysAndTheSlotThenServesFreshCopies) {
    PoolFactory::WarmPool(*prefab, 1);
    int despawned = 0;
    auto counting = PoolManager::OnDespawnEvent.Subscribe([&](GameObject&) { ++despawned; });
    GameObject& copy = *PoolFactory::Spawn(*prefab);
    const Host::Handle<GameObject> pooled(copy);
    PoolFactory::Despawn(&copy);
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_EQ(copy.transform().parent(), root);
    // The copy is no longer lent out, so this call destroys it, without a second despawn event.
    PoolFactory::Despawn(&copy);
    EXPECT_EQ(despawned, 1);
    Tick();
    EXPECT_FALSE(pooled);

    // The pool's one slot now holds a dead copy, so the spawn falls back to a copy the pool does
    // not track.
    GameObject& fresh = *PoolFactory::Spawn(*prefab);
    EXPECT_FALSE(manager->IsLentOut(fresh));
    EXPECT_EQ(manager->PoolOf(*prefab)->CountUsedItems(), 1u);  // the dead slot stays used for good
    GameObject& again = *PoolFactory::Spawn(*prefab);
    EXPECT_NE(&again, &fresh);
    // The dead slot is still marked used, so the second spawn found no free slot and grew the pool
    // to two.
    EXPECT_EQ(manager->PoolOf(*prefab)->Count(), 2u);
}

// A despawn and a spawn in the same frame: the copy destroyed by the second despawn still exists
// until the frame ends, but must not be lent out again.
TEST_F(PoolFactoryTest, CopyDueToBeDestroyedThisFrameIsNotLentOutAgain) {
    PoolFactory::WarmPool(*prefab, 1);
    GameObject& copy = *PoolFactory::Spawn(*prefab);
    PoolFactory::Despawn(&copy);
    PoolFactory::Despawn(&copy);
    // No frame has passed, so the old copy still exists; the pool has to see that it is due to go,
    // not merely whether it is alive.
    GameObject& next = *PoolFactory::Spawn(*prefab);
    EXPECT_NE(&next, &copy);
    EXPECT_TRUE(next.activeSelf());
    EXPECT_FALSE(manager->IsLentOut(next));
    EXPECT_EQ(manager->PoolOf(*prefab)->CountUsedItems(), 1u);
    Tick();
    EXPECT_TRUE(next.handle());
}

// Listeners of the pool's events spawn and give back from inside them.
TEST_F(PoolFactoryTest, ListenersMaySpawnAndGiveBackDuringAGiveBack) {
    Host::TemplateRegistry::Register("Spark", [](GameObject&) {});
    GameObject* spark = Host::TemplateRegistry::Get("Spark").get();
    PoolFactory::WarmPool(*prefab, 1);
    // Starts empty, so the 80 spark spawns have to add slots while the give-back is still under
    // way.
    PoolFactory::WarmPool(*spark, 0);
    std::vector<GameObject*> sparks;
    bool again = true;
    auto onDespawn = PoolManager::OnDespawnEvent.Subscribe([&](GameObject& go) {
        for (int i = 0; i < 40; ++i)
            sparks.push_back(PoolFactory::Spawn(*spark).get());  // grows the lent-out map
        // The flag is cleared before the nested call, which raises the event again; without that
        // the listener would recurse without end.
        if (std::exchange(again, false)) PoolFactory::Despawn(&go);                    // gives itself back
    });
    GameObject& bullet = *PoolFactory::Spawn(*prefab);
    PoolFactory::Despawn(&bullet);
    // The nested call must not count as a second despawn, which would destroy the bullet; it stays
    // alive and its slot is free again.
    EXPECT_FALSE(bullet.activeSelf());
    EXPECT_EQ(bullet.transform().parent(), root);
    EXPECT_FALSE(manager->IsLentOut(bullet));
    EXPECT_EQ(manager->PoolOf(*prefab)->CountUsedItems(), 0u);
    // 40 from the outer event and 40 from the nested one.
    EXPECT_EQ(sparks.size(), 80u);
    for (GameObject* s : sparks) EXPECT_TRUE(manager->IsLentOut(*s));
    Tick();
    EXPECT_TRUE(bullet.handle());
    EXPECT_EQ(PoolFactory::Spawn(*prefab).get(), &bullet);
}

TEST_F(PoolFactoryTest, ResetForgetsPoolsWithoutTouchingCopies) {
    PoolFactory::WarmPool(*prefab, 2);
    GameObject& lent = *PoolFactory::Spawn(*prefab);
    const Host::Handle<GameObject> lentHandle(lent);
    PoolFactory::ResetPool();
    EXPECT_EQ(manager->PoolOf(*prefab), nullptr);
    EXPECT_EQ(root->childCount(), 2);  // idle and lent-out copies stay as they are
    GameObject& fresh = *PoolFactory::Spawn(*prefab);
    EXPECT_NE(fresh.transform().parent(), root);
    // The manager no longer knows this copy as lent out, so giving it back destroys it.
    PoolFactory::Despawn(&lent);
    Tick();
    EXPECT_FALSE(lentHandle);
}

// The copy's own wake-up resets the pools mid-spawn: it is still lent out, and goes back to the
// pool it came from, which no later spawn reaches.
TEST_F(PoolFactoryTest, ResetFromTheSpawnedCopysOwnWakeUpStillLendsItOut) {
    Host::TemplateRegistry::Register("Resetter", [](GameObject& root) { root.AddComponent<PoolTests::ResetsPoolsOnEnable>(); });
    GameObject* resetter = Host::TemplateRegistry::Get("Resetter").get();
    PoolTests::ResetsPoolsOnEnable::inWarming = true;
    PoolTests::ResetsPoolsOnEnable::done = false;
    PoolFactory::WarmPool(*resetter, 1);
    // Taken before the spawn, because PoolOf returns null once the copy has reset the pools; the
    // pool itself must outlive that reset for the checks below.
    const GameObjectPool* pool = manager->PoolOf(*resetter);
    PoolTests::ResetsPoolsOnEnable::inWarming = false;
    GameObject& copy = *PoolFactory::Spawn(*resetter);
    EXPECT_TRUE(PoolTests::ResetsPoolsOnEnable::done);
    EXPECT_EQ(manager->PoolOf(*resetter), nullptr);
    EXPECT_TRUE(manager->IsLentOut(copy));
    EXPECT_EQ(pool->CountUsedItems(), 1u);
    PoolFactory::Despawn(&copy);
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_EQ(pool->CountUsedItems(), 0u);
    Tick();
    EXPECT_TRUE(copy.handle());
}

TEST_F(PoolFactoryTest, DelayedDespawnOfAnObjectDestroyedMeanwhileDoesNothing) {
    PoolFactory::WarmPool(*prefab, 1);
    GameObject& pooled = *PoolFactory::Spawn(*prefab);
    GameObject& other = GameObject::Create("Other");
    PoolFactory::Despawn(&pooled, 1.0f);
    PoolFactory::Despawn(&other, 1.0f);
    Host::Destroy(other);
    Tick(0.5f);
    EXPECT_TRUE(pooled.activeSelf());
    Tick(0.5f);
    EXPECT_FALSE(pooled.activeSelf());
    EXPECT_FALSE(manager->IsLentOut(pooled));
    // Neither delayed call leaves a routine behind, including the one whose object was destroyed.
    EXPECT_EQ(Host::Scheduler::Count(), 0u);
}

// A pooled copy is one object through many lives: what a spawn handed out names only its own life,
// the copy's components with it, and so does every copy of that handle.
TEST_F(PoolFactoryTest, ASpawnHandleReadsAbsentOnceGivenBackAndNeverReadsTheNextLife) {
    PoolFactory::WarmPool(*prefab, 1);
    const Spawned first = PoolFactory::Spawn(*prefab);
    ASSERT_TRUE(first);
    GameObject* object = first.get();
    // A handle to a component ends with the copy's life too, although the component itself still
    // exists.
    const Host::LifeHandle<Host::Transform> part(object->transform());
    const Spawned copied = first;
    EXPECT_EQ(copied, first);

    PoolFactory::Despawn(object);
    EXPECT_FALSE(first);
    EXPECT_FALSE(copied);
    EXPECT_FALSE(part);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(first.object().get(), object) << "the copy itself waits in its pool";

    const auto second = PoolFactory::Spawn<Host::Transform>(*prefab);
    ASSERT_TRUE(second);
    ASSERT_EQ(&second->gameObject(), object) << "the same object is lent out again";
    EXPECT_FALSE(first);
    EXPECT_FALSE(copied);
    EXPECT_FALSE(part);
    // Both point at the same transform, but they belong to different lives and so compare unequal.
    EXPECT_NE(part, second);
    Tick();
    EXPECT_TRUE(second);
    EXPECT_FALSE(first);
}

// A copy no pool lends out has one life: it ends at the give-back, not when the frame frees it.
TEST_F(PoolFactoryTest, AFreshCopysHandleReadsAbsentFromItsGiveBackOn) {
    const Spawned fresh = PoolFactory::Spawn(*prefab);
    const Host::Handle<GameObject> object = fresh.object();
    PoolFactory::Despawn(fresh.get());
    EXPECT_FALSE(fresh);
    // A plain handle follows the object, which exists until the frame ends; the spawn handle
    // follows the life, which ended at the give-back.
    EXPECT_TRUE(object);
    Tick();
    EXPECT_FALSE(object);

    const Spawned destroyed = PoolFactory::Spawn(*prefab);
    // Destroying directly is not a give-back, so the life lasts as long as the object.
    Host::Destroy(*destroyed);
    EXPECT_TRUE(destroyed) << "destroyed at the end of the frame";
    Tick();
    EXPECT_FALSE(destroyed);
}

// A delayed give-back is for the life it was asked in: the copy lent out again meanwhile stays out.
TEST_F(PoolFactoryTest, DelayedDespawnSparesTheCopysNextLife) {
    PoolFactory::WarmPool(*prefab, 1);
    GameObject& pooled = *PoolFactory::Spawn(*prefab);
    PoolFactory::Despawn(&pooled, 0.5f);
    PoolFactory::Despawn(&pooled);
    // The pool has one slot, so the same object comes back in a new life while the delayed call
    // from the first is still pending.
    ASSERT_EQ(PoolFactory::Spawn(*prefab).get(), &pooled);
    Tick(0.5f);
    Tick(0.5f);
    EXPECT_TRUE(pooled.activeSelf());
    EXPECT_TRUE(manager->IsLentOut(pooled));
}

// A scene exit kills the scheduler's routines; a delayed give-back is not one of them.
TEST_F(PoolFactoryTest, DelayedDespawnOutlivesTheSchedulersKill) {
    PoolFactory::WarmPool(*prefab, 1);
    GameObject& pooled = *PoolFactory::Spawn(*prefab);
    PoolFactory::Despawn(&pooled, 0.5f);
    Host::Scheduler::KillAll();
    Tick(0.5f);
    EXPECT_FALSE(pooled.activeSelf());
    EXPECT_FALSE(manager->IsLentOut(pooled));
}

TEST_F(PoolFactoryTest, DespawnAllChildrenReturnsPooledOnesAndDestroysTheRest) {
    PoolFactory::WarmPool(*prefab, 2);
    GameObject& parent = GameObject::Create("Parent");
    GameObject& pooledA = *PoolFactory::Spawn(*prefab, &parent.transform());
    GameObject& plain = GameObject::Create("Plain", &parent.transform());
    GameObject& pooledB = *PoolFactory::Spawn(*prefab, &parent.transform());
    const Host::Handle<GameObject> plainHandle(plain);
    PoolFactory::DespawnAllChildren(&parent.transform());
    Tick();
    EXPECT_EQ(parent.transform().childCount(), 0);
    EXPECT_FALSE(plainHandle);
    // Giving back leaves the copies inactive under the root, where they wait for the next spawn.
    for (GameObject* go : {&pooledA, &pooledB}) {
        EXPECT_EQ(go->transform().parent(), root);
        EXPECT_FALSE(go->activeSelf());
    }
}

TEST_F(PoolFactoryTest, ContinuousSpawnSpreadsTheSeriesOverThePeriod) {
    std::vector<std::pair<double, int>> spawned;
    int ends = 0;
    // 0.5 is the gap between two spawns, not the length of the whole series: three spawns come at
    // 0, 0.5 and 1.
    PoolFactory::ContinuousSpawn(
        *prefab, {}, Host::Rotation::identity(), 3, 0.5f,
        [&](GameObject&, int index) { spawned.emplace_back(Host::Time::time(), index); }, [&] { ++ends; });
    // Eight steps cover two seconds, well past the last spawn, so an extra spawn or a second end
    // call would be caught.
    for (int i = 0; i < 8; ++i) Tick(0.25f);
    EXPECT_EQ(spawned, (std::vector<std::pair<double, int>>{{0.0, 0}, {0.5, 1}, {1.0, 2}}));
    EXPECT_EQ(ends, 1);
}

TEST_F(PoolFactoryTest, PoolPrefabContentShowsExactlyTheRequiredItems) {
    GameObject& content = GameObject::Create("Content");
    std::vector<Host::Handle<GameObject>> holder;
    PoolExtension::PoolPrefabContent(holder, 5, *prefab, content.transform());
    // Asking for two of five reuses the first two and switches the other three off; nothing is
    // destroyed, so the holder and the content keep five.
    PoolExtension::PoolPrefabContent(holder, 2, *prefab, content.transform());
    ASSERT_EQ(holder.size(), 5u);
    for (std::size_t i = 0; i < holder.size(); ++i) EXPECT_EQ(holder[i]->activeSelf(), i < 2) << i;
    EXPECT_EQ(content.transform().childCount(), 5);
}

}  // namespace
