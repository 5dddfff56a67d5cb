#pragma once
// What the battle scene tests share: the hero's body as a scene's hero template gives it.

#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/actors/input/BaseInputHandler.h"
#include "game/battle/actors/animation/PlayerAnimationEngine.h"
#include "game/battle/actors/movement/SimpleMovementEngine.h"
#include "game/battle/actors/states/ActionStates.h"
#include "game/battle/actors/states/AirStates.h"
#include "game/battle/actors/states/GroundStates.h"
#include "game/battle/combat/DamageCalculator.h"
#include "game/battle/combat/Health.h"
#include "game/battle/status/StatusEngine.h"
#include "host/core/GameObject.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Rigidbody2D.h"
#include "host/skeleton/SkeletonAnimation.h"

namespace BattleSceneKit {

using namespace Framework;

// The hero as the scene's template gives it: body, engines and character states; the moves,
// skeleton and animation set come from the set-up.
// `Hero` is the actor class: the player's hero, or an AI hero standing in for an ally.
template <class Hero = Character::PlayerActor>
void MakeHeroBody(Host::GameObject& go) {
    using namespace Character;
    Host::GameObject& graphic = Host::GameObject::Create("Graphic", &go.transform());
    graphic.AddComponent<Host::Skeleton::SkeletonAnimation>();
    go.AddComponent<PlayerAnimationEngine>()._graphicTransform = Host::Handle<Host::Transform>(graphic.transform());
    auto& movement = go.AddComponent<SimpleMovementEngine>();
    movement.SetSpeed(5.f);
    movement.MovementBound().Set(-20.f, 20.f, -1.f, 20.f);
    movement.SetUsingVerticalBound(false);
    go.AddComponent<Health>();
    go.AddComponent<Status::StatusEngine>();
    go.AddComponent<Damage::DamageCalculator>();
    auto& body = go.AddComponent<Host::Physics::Rigidbody2D>();
    body.SetBodyType(Host::Physics::RigidbodyType2D::Kinematic);
    body.SetFreezeRotation(true);
    auto& collider = go.AddComponent<Host::Physics::BoxCollider2D>();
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
    go.AddComponent<MultiInputHandler>();
    go.AddComponent<PlayerInput>();
    go.AddComponent<BehaviourTreeInput>();
    auto& hero = go.AddComponent<Hero>();
    hero.SetStartingStateType(typeid(CharacterStartState));
    hero.SetRigidbody(&body);
    hero.SetCollider(&collider);
    hero.SetEnableAI(false);
}

}  // namespace BattleSceneKit
