#pragma once
// What the hero move benches share: a clean world with the game's skeletons, a hero body of one
// weapon (skeleton, movement, health, standing and sheathing states) and ten dummies in a row.

#include <filesystem>
#include <vector>

#include "framework/pooling/PoolManager.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/actors/animation/PlayerAnimationEngine.h"
#include "game/battle/actors/movement/SimpleMovementEngine.h"
#include "game/battle/actors/states/GroundStates.h"
#include "game/battle/actors/Teams.h"
#include "game/battle/combat/DamageCalculator.h"
#include "game/battle/combat/Health.h"
#include "game/battle/status/StatusEngine.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Physics2D.h"
#include "host/random/Random.h"
#include "host/skeleton/SkeletonAnimation.h"
#include "host/skeleton/SkeletonDataCache.h"

namespace HeroBenchKit {

inline constexpr int kMonsterLayer = 9;
inline constexpr float kHealth = 1e7f;  // whole points still show at this size

inline void ResetWorld() {
    Host::Engine::Reset();
    Host::Random::InitState(7);
    Host::Skeleton::SkeletonDataCache::SetFolder(std::filesystem::path(RPG_SOURCE_DIR) / "data" / "skeletons");
    auto& pools = Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
    pools.SetRoot(&Host::GameObject::Create("PoolRoot").transform());
}

// The hero's object with its skeleton ("hero/<weapon>", animations under `prefix`), movement,
// health, the idle and sheath-to-idle states; the caller adds its states and the actor.
inline Host::GameObject& HeroBody(const char* weapon, const char* prefix) {
    auto& go = Host::GameObject::Create("Hero");
    auto& graphic = Host::GameObject::Create("Graphic", &go.transform());
    graphic.AddComponent<Host::Skeleton::SkeletonAnimation>();
    auto& animation = go.AddComponent<Framework::Character::PlayerAnimationEngine>();
    animation._graphicTransform = Host::Handle<Host::Transform>(graphic.transform());
    animation.SetSkeletonDataAsset(Host::Skeleton::SkeletonDataCache::Load(std::string("hero/") + weapon));
    animation.CleanAnimationSet();
    animation.AddNewAnimationSet(weapon, prefix);
    animation.ChangeAnimationSet(weapon);
    go.AddComponent<Framework::Character::SimpleMovementEngine>();
    go.AddComponent<Framework::Character::Health>();
    go.AddComponent<Framework::Character::IdleState>();
    go.AddComponent<Framework::Character::SheathWeaponToIdleState>();
    return go;
}

// Ten thin dummies on the monster layer, 0.3 apart from x = `firstX`.
inline std::vector<Framework::Character::Actor*> Dummies(float firstX) {
    using Framework::Character::Actor;
    std::vector<Actor*> dummies;
    for (int i = 0; i < 10; ++i) {
        auto& go = Host::GameObject::Create("Dummy");
        go.SetLayer(kMonsterLayer);
        go.transform().SetPosition({firstX + 0.3f * static_cast<float>(i), 0.5f, 0.f});
        auto& health = go.AddComponent<Framework::Character::Health>();
        go.AddComponent<Framework::Damage::DamageCalculator>();
        go.AddComponent<Framework::Status::StatusEngine>();
        go.AddComponent<Host::Physics::BoxCollider2D>().SetSize({0.2f, 1.f});
        auto& actor = go.AddComponent<Actor>();
        actor.InitializeActor(Framework::Combat::TeamModel::NullModel());
        health.SetMaxHealth(kHealth);
        health.SetCurrentHealth(kHealth);
        health.SetInitialized(true);
        dummies.push_back(&actor);
    }
    Host::Physics::Physics2D::SyncTransforms();
    return dummies;
}

inline void Refill(const std::vector<Framework::Character::Actor*>& dummies) {
    for (auto* dummy : dummies) dummy->Health().SetCurrentHealth(kHealth);
}

}  // namespace HeroBenchKit
