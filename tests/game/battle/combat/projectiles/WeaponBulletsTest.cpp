/*
 * Exercises weapon bullets that report hits through a global event and, for two kinds, replace
 * themselves by child bullets. A test configures a template, takes a copy from the pool with
 * SpawnOf, launches it with Spawn from the gun's transform, and feeds it contacts by hand or steps
 * frames. SetUp subscribes to the hit event and gathers names and damages in a list, which the
 * tests compare in order.
 */
#include "game/battle/combat/projectiles/WeaponBullets.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/events/Messenger.h"
#include "framework/events/Subscription.h"
#include "framework/pooling/PoolFactory.h"
#include "framework/pooling/PoolManager.h"
#include "host/core/Engine.h"
#include "host/core/Objects.h"
#include "host/random/Random.h"

namespace {

using namespace Tallowpine::Weapon::Bullet;
using Host::Physics::Contact3D;
using Host::Physics::SphereCollider3D;

constexpr int kEnemyLayer = 9;
// Ten frames make one second, the interval at which a beam reports.
constexpr float kBulletFrame = 0.1f;

class WeaponBulletsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Engine::Reset();
        // A fixed seed keeps random draws the same from run to run.
        Host::Random::InitState(99);
        Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
        gun = &Host::GameObject::Create("Gun").transform();
        sub.emplace("bullethit", Host::Callback<IBulletHitEventInfo*>::Lambda(
                                     this, 0, [this](IBulletHitEventInfo* info) {
                                         // The collider may be null, which is recorded as an empty
                                         // name. Name and damage are stored as values, so the list
                                         // does not depend on the event object after the callback.
                                         Host::Physics::Collider3D* c = info->HitCollider();
                                         hits.push_back({c ? c->gameObject().name() : "", info->Damage()});
                                     }));
    }
    void TearDown() override {
        // The callback captures this fixture and writes to its list, so it is dropped before the
        // engine is reset and the fixture goes away.
        sub.reset();
        Host::Engine::Reset();
    }

    // Makes an inactive prefab but does not warm it, so a test can still add components or change
    // values before copies are made.
    template <class B> B& Template(const char* name) {
        auto& go = Host::GameObject::Create(name, Host::Scenes::Assets());
        go.SetActive(false);
        auto& bullet = go.AddComponent<B>();
        bullet.SetMaxDistance(10.f);
        bullet.SetEnemyLayer(Host::Physics::LayerBit(kEnemyLayer));
        return bullet;
    }
    template <class B> B& SpawnOf(B& prefab) {
        // Returns the component on the pooled copy; changing the prefab afterwards is a separate
        // matter.
        return *Tallowpine::Pooling::PoolFactory::Spawn(prefab.gameObject())->template GetComponent<B>();
    }
    SphereCollider3D& Enemy(const char* name, Host::Vector3 at) {
        auto& go = Host::GameObject::Create(name);
        go.SetLayer(kEnemyLayer);
        go.transform().SetPosition(at);
        return go.AddComponent<SphereCollider3D>();
    }
    // Counts bullets in use: prefabs and copies waiting in the pool are inactive and drop out.
    template <class B> static std::vector<B*> Active() {
        std::vector<B*> found;
        for (B* b : Host::FindObjectsOfType<B>())
            if (b->gameObject().activeInHierarchy()) found.push_back(b);
        return found;
    }
    static Contact3D ContactWith(SphereCollider3D& other) {
        Contact3D c;
        c.otherCollider = &other;
        c.otherGameObject = &other.gameObject();
        c.otherLayer = other.gameObject().layer();
        return c;
    }

    struct Hit {
        std::string name;
        float damage;
        bool operator==(const Hit&) const = default;
    };
    Host::Transform* gun = nullptr;
    std::vector<Hit> hits;
    std::optional<Tallowpine::EventSystem::Subscription> sub;
};

TEST_F(WeaponBulletsTest, DamageFallsWithTheSquareOfTheDistanceFromTheGun) {
    auto& prefab = Template<ShellBullet>("Shell");
    prefab.gameObject().AddComponent<DamageDistanceMod>().SetFinalPercentage(0.5f);
    auto& shell = SpawnOf(prefab);
    shell.Spawn(nullptr, gun);
    auto* mod = shell.GetComponent<DamageDistanceMod>();
    // The factor is 1 - (1 - 0.5) * (distance / 10)^2, where 10 is the maximum distance set by
    // Template. At 5 that is 1 - 0.5 * 0.25 = 0.875, and at 10 it reaches the final 0.5.
    for (auto [distance, factor] : {std::pair{0.f, 1.f}, {5.f, 0.875f}, {10.f, 0.5f}}) {
        shell.transform().SetPosition({distance, 0.f, 0.f});
        EXPECT_NEAR(mod->GetModifier(), factor, 1e-6f) << distance;
    }
}

TEST_F(WeaponBulletsTest, AShellReportsItsHitsUntilItsPierceRunsOut) {
    struct Case {
        float pierce;
        std::vector<std::string> reported;  // of three contacts A, B, C
    };
    // The pierce value is not a count of enemies: 0 stops the shell at A, and 3 lets it through A
    // but stops it at B.
    for (const Case& c : {Case{0.f, {"A"}}, Case{3.f, {"A", "B"}}}) {
        SCOPED_TRACE(c.pierce);
        hits.clear();
        auto& prefab = Template<ShellBullet>("Shell");
        prefab.SetDamage(20.f);
        prefab.Pierce = c.pierce;
        Tallowpine::Pooling::PoolFactory::WarmPool(prefab.gameObject(), 1);
        auto& shell = SpawnOf(prefab);
        shell.Spawn(nullptr, gun);
        // All three contacts are delivered even after the shell is spent and inactive, so it must
        // ignore the late ones rather than report them.
        for (const char* name : {"A", "B", "C"}) shell.OnTriggerEnter(ContactWith(Enemy(name, {})));
        std::vector<std::string> names;
        for (const Hit& h : hits) {
            names.push_back(h.name);
            EXPECT_EQ(h.damage, 20.f);
        }
        EXPECT_EQ(names, c.reported);
        EXPECT_FALSE(shell.gameObject().activeSelf());
    }
}

TEST_F(WeaponBulletsTest, ABeamReportsEveryEnemyInsideOncePerSecondInOrderOfEntry) {
    auto& prefab = Template<ContinuousBullet>("Beam");
    prefab.SetDamagePerSec(7.f);
    auto& beam = SpawnOf(prefab);
    beam.Spawn(nullptr, gun);
    EXPECT_EQ(beam.transform().parent(), gun);
    auto& a = Enemy("A", {});
    auto& b = Enemy("B", {});
    auto& c = Enemy("C", {});
    // B enters before A although A was created first, so the expected list tells entry order from
    // creation order.
    beam.OnTriggerEnter(ContactWith(b));
    beam.OnTriggerEnter(ContactWith(a));
    beam.OnTriggerEnter(ContactWith(c));
    Host::Engine::StepFrames(9, kBulletFrame);
    beam.OnTriggerExit(ContactWith(c));  // gone at 0.9 s: never reported
    // Brings the total to 1.1 s, past the first report at 1 s and far from the second at 2 s, so
    // rounding in the frame sum does not matter.
    Host::Engine::StepFrames(2, kBulletFrame);
    EXPECT_EQ(hits, (std::vector<Hit>{{"B", 7.f}, {"A", 7.f}}));
}

TEST_F(WeaponBulletsTest, SpawnersReplaceThemselvesByTheirChildren) {
    auto& child = Template<ShellBullet>("Child");
    child.gameObject().AddComponent<BulletRayMovement>();
    // Eight copies cover the five shells of the composite and the two of the multi-target bullet.
    Tallowpine::Pooling::PoolFactory::WarmPool(child.gameObject(), 8);
    gun->SetLocalEulerAngles3D({0.f, 90.f, 0.f});  // aims along +x

    auto& composite = Template<CompositeBullet>("Shotgun");
    composite.Set(5, &child.gameObject(), 0.f, 0.f, false);
    Tallowpine::Pooling::PoolFactory::WarmPool(composite.gameObject(), 1);
    SpawnOf(composite).Spawn(nullptr, gun);
    auto shells = Active<ShellBullet>();
    ASSERT_EQ(shells.size(), 5u);
    for (ShellBullet* s : shells) {
        // Forward is +z, so a yaw of 90 degrees turns it to +x. Rotating that axis by each shell's
        // rotation shows that the gun's aim was inherited.
        const Host::Vector3 f = s->transform().rotationQuaternion() * Host::Vector3{0.f, 0.f, 1.f};
        EXPECT_NEAR(f.x, 1.f, 1e-4f);
        EXPECT_NEAR(f.z, 0.f, 1e-4f);
    }
    EXPECT_TRUE(Active<CompositeBullet>().empty());  // back in the pool
    // Returns the five shells so that the counts below start from zero.
    for (ShellBullet* s : shells) Tallowpine::Pooling::PoolFactory::Despawn(&s->gameObject());

    auto& multi = Template<MultiTargetBullet>("Multi");
    multi.Set(2, &child.gameObject(), 0.f, 0.f, false);
    Tallowpine::Pooling::PoolFactory::WarmPool(multi.gameObject(), 2);
    // With no enemy there is nothing to launch at, yet the spawner must still retire itself.
    SpawnOf(multi).Spawn(nullptr, gun);  // nobody in range
    EXPECT_TRUE(Active<ShellBullet>().empty());
    EXPECT_TRUE(Active<MultiTargetBullet>().empty());
    for (const char* name : {"A", "B", "C"}) Enemy(name, {2.f, 0.f, 0.f});
    SpawnOf(multi).Spawn(nullptr, gun);
    // Three enemies are in reach, but the limit of 2 given to Set caps the number of children.
    EXPECT_EQ(Active<ShellBullet>().size(), 2u);
}

}  // namespace
