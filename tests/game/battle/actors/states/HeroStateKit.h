#pragma once
// A hero built in code for the state tests: the game's hero skeleton (great-sword set), the free
// movement engine with a bound, health, statuses, a kinematic body, the pad handler and every
// character state, starting with its entrance.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/events/Messenger.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/actors/animation/PlayerAnimationEngine.h"
#include "game/battle/actors/input/BaseInputHandler.h"
#include "game/battle/actors/movement/SimpleMovementEngine.h"
#include "game/battle/actors/states/ActionStates.h"
#include "game/battle/actors/states/AirStates.h"
#include "game/battle/actors/states/CharacterEvents.h"
#include "game/battle/actors/states/GroundStates.h"
#include "game/battle/combat/Health.h"
#include "game/battle/actors/Teams.h"
#include "game/battle/status/StatusEngine.h"
#include "host/core/Transform.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Rigidbody2D.h"
#include "host/skeleton/SkeletonDataCache.h"
#include "tests/game/battle/actors/animation/AnimationTestKit.h"

namespace HeroStateKit {

using namespace Framework::Character;
namespace Sk = Host::Skeleton;
using Tallowpine::EventSystem::Messenger;

inline std::filesystem::path DataDir() {
    if (const char* dir = std::getenv("RPG_DATA_DIR")) return dir;
    return std::filesystem::path(RPG_SOURCE_DIR) / "data";
}

// Every character state a hero carries, with the test hero's jump, dash and a death that stays.
inline void AddCharacterStates(Host::GameObject& go) {
    go.AddComponent<CharacterStartState>();
    go.AddComponent<IdleState>();
    go.AddComponent<MoveState>();
    go.AddComponent<QuickTurnState>();
    go.AddComponent<SheathWeaponToIdleState>();
    go.AddComponent<SheathWeaponToRunState>();
    go.AddComponent<JumpState>().SetJumpSpeed(3.f, 14.f);
    go.AddComponent<FallingState>();
    go.AddComponent<LandingToIdleState>();
    go.AddComponent<LandingToRunState>();
    go.AddComponent<DeathState>()._despawnOnDeath = false;
    go.AddComponent<DashState>().SetDash(4.f, 8.f);
}

// A weapon's hero skeleton and its animation prefix.
struct Weapon {
    const char* skeleton = "hero/GreatSword";
    const char* prefix = "sword/";
};

struct Hero {
    Actor* actor = nullptr;
    PlayerInput* input = nullptr;
    Host::Physics::Rigidbody2D* body = nullptr;
    SimpleMovementEngine* movement = nullptr;
    PlayerAnimationEngine* animation = nullptr;
    Health* health = nullptr;
    Framework::Status::StatusEngine* statuses = nullptr;

    Actor& operator*() const { return *actor; }
    Actor* operator->() const { return actor; }
    float X() const { return actor->transform().position().x; }
    float Y() const { return actor->transform().position().y; }
    template <class S> bool In() const { return actor->IsCurrentState(typeid(S)); }
    template <class S> S& State() const { return *actor->gameObject().GetComponent<S>(); }
};

class HeroStatesTest : public AnimationTestKit::EngineTest {
protected:
    static constexpr float kDt = 1.f / 60.f;

    void SetUp() override {
        EngineTest::SetUp();
        Sk::SkeletonDataCache::SetFolder(DataDir() / "skeletons");
    }

    // The hero at x, y, facing right, its entrance requested; the pad is active. ActorType is the
    // hero's actor class (an Actor that also carries a charge meter, say).
    template <class ActorType = Actor>
    static Hero MakeHero(Host::Vector3 at = {0.f, 0.f, 0.f}, Weapon weapon = {}) {
        Hero hero;
        Host::GameObject& go = Host::GameObject::Create("Hero");
        go.transform().SetPosition(at);
        Host::GameObject& graphic = Host::GameObject::Create("Graphic", &go.transform());
        graphic.AddComponent<Sk::SkeletonAnimation>();
        hero.animation = &go.AddComponent<PlayerAnimationEngine>();
        hero.animation->_graphicTransform = Host::Handle<Host::Transform>(graphic.transform());
        hero.animation->SetSkeletonDataAsset(Sk::SkeletonDataCache::Load(weapon.skeleton));
        hero.animation->CleanAnimationSet();
        hero.animation->AddNewAnimationSet("Weapon", weapon.prefix);
        hero.animation->ChangeAnimationSet("Weapon");
        hero.movement = &go.AddComponent<SimpleMovementEngine>();
        hero.movement->SetSpeed(5.f);
        hero.movement->MovementBound().Set(-20.f, 20.f, -1.f, 20.f);
        hero.movement->SetUsingVerticalBound(false);
        hero.health = &go.AddComponent<Health>();
        hero.health->SetMaxHealth(100.f);
        hero.health->SetCurrentHealth(100.f);
        hero.statuses = &go.AddComponent<Framework::Status::StatusEngine>();
        hero.body = &go.AddComponent<Host::Physics::Rigidbody2D>();
        hero.body->SetBodyType(Host::Physics::RigidbodyType2D::Kinematic);
        hero.body->SetFreezeRotation(true);
        auto& collider = go.AddComponent<Host::Physics::BoxCollider2D>();

        AddCharacterStates(go);

        hero.actor = &go.AddComponent<ActorType>();
        hero.actor->SetStartingStateType(typeid(CharacterStartState));
        hero.actor->SetRigidbody(hero.body);
        hero.actor->SetCollider(&collider);
        hero.input = &go.AddComponent<PlayerInput>();
        hero.actor->SetInputHandler(hero.input);
        hero.actor->InitializeActor(Framework::Combat::TeamModel::NullModel());
        hero.input->SetActive(true);
        return hero;
    }

    // Steps until `done` holds (true) or `limit` frames have passed (false).
    template <class F>
    static bool StepUntil(F done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Host::Engine::Step(kDt);
        }
        return done();
    }
    // Out of the entrance and standing.
    static void ToIdle(const Hero& hero) {
        ASSERT_TRUE(StepUntil([&] { return hero.In<IdleState>(); })) << "the hero never stood";
        Frames(1);
    }
    static void Stick(float x) {
        Messenger::Broadcast("injststart");
        Messenger::Broadcast<Host::Vector2>("injstmv", Host::Vector2{x, 0.f});
    }
    static void ReleaseStick() { Messenger::Broadcast("injstend"); }
};

}  // namespace HeroStateKit
