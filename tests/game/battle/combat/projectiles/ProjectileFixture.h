/*
 * Sets up the shared scene for projectile tests and supplies the steps they combine: Template
 * builds and warms a prefab, Spawn takes a configured copy from the pool, the test starts it, and
 * Frames advances time. SetUp has to create the pool manager before a template is warmed, and it
 * leaves a hero whose enemy mask selects the monster layer.
 */
#pragma once
// A hero who fires, monsters to hit, an object pool, and pooled projectile templates built in code.

#include <functional>

#include "framework/pooling/PoolFactory.h"
#include "framework/pooling/PoolManager.h"
#include "game/battle/combat/projectiles/Bullet2D.h"
#include "host/core/Objects.h"
#include "host/physics/Physics2D.h"
#include "tests/game/battle/combat/CombatFixture.h"

namespace ProjectileTest {

using namespace CombatTest;
using Tallowpine::Bullet2D::Bullet2D;

constexpr int kHeroLayer = 8;
constexpr int kMonsterLayer = 9;
// 50 frames make one second; the frame counts and tolerances in the tests are worked out from this
// value.
constexpr float kFrame = 0.02f;

class ProjectileFixture : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
        hero = &MakeActor("Hero", 1000);
        hero->gameObject().SetLayer(kHeroLayer);
        hero->SetEnemyLayerMask(Host::Physics::LayerBit(kMonsterLayer));
    }

    Actor& Monster(const char* name, Host::Vector3 at = {}) {
        Actor& monster = MakeActor(name, 1000);
        monster.gameObject().SetLayer(kMonsterLayer);
        monster.transform().SetPosition(at);
        return monster;
    }

    // An inactive template with a projectile of kind B, then what `build` adds, warmed for `count`.
    template <class B = Bullet2D>
    Host::GameObject& Template(const std::function<void(Host::GameObject&, B&)>& build = {}, int count = 2) {
        auto& go = Host::GameObject::Create("Shot", Host::Scenes::Assets());
        go.SetActive(false);
        auto& bullet = go.AddComponent<B>();
        bullet.DamageDealer()->DamageSource().SetValue(10);
        // Must run before WarmPool, so that the copies made there already carry the added
        // components and settings.
        if (build) build(go, bullet);
        Tallowpine::Pooling::PoolFactory::WarmPool(go, count);
        return go;
    }

    // Spawned and configured as firing code does, not yet started.
    template <class B = Bullet2D>
    B& Spawn(Host::GameObject& prefab, Host::Vector3 at = {}, Host::Rotation rotation = {}) {
        B* bullet = Tallowpine::Pooling::PoolFactory::Spawn<B>(prefab, at, rotation).get();
        // The enemy mask and owner come from the hero and are set before the caller starts the
        // bullet. Targets and start stay with the caller, because a movement may read them as it
        // starts.
        bullet->SetEnemyLayer(hero->EnemyLayerMask());
        bullet->SetOwner(hero);
        return *bullet;
    }

    // Builds a contact by hand, so a test can report a collision without moving bodies. Fields
    // other than the object, layer and instance id keep their defaults.
    static Host::Physics::Contact2D ContactWith(Host::GameObject& other) {
        Host::Physics::Contact2D contact;
        contact.otherGameObject = &other;
        contact.otherLayer = other.layer();
        contact.otherInstanceId = other.GetInstanceID();
        return contact;
    }
    static void Frames(int count) { Host::Engine::StepFrames(count, kFrame); }
    // A bullet that has gone back to the pool is inactive but still exists, so a reference to it
    // can be asked after its flight.
    static bool Flying(const Bullet2D& bullet) { return bullet.gameObject().activeInHierarchy(); }

    Actor* hero = nullptr;
};

}  // namespace ProjectileTest
