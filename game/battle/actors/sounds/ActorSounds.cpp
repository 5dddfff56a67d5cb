/*
 * Gives a hero its sounds in two ways: one component plays a sound as hits are reported, the other
 * copies sound names from per-character tables into the components and states that play them.
 * CollectReferences fills the handles from the controller's own object, and SetSound then looks up
 * each table for one character type and pushes the result through those handles. The two
 * components meet in hitTargetSound, which SetSound writes and OnDamageResult reads at the moment
 * of a hit, so a change of character is heard from the next hit on.
 */
#include "game/battle/actors/sounds/ActorSounds.h"

#include "game/battle/actors/Actor.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/actors/states/ActionStates.h"
#include "game/battle/actors/states/AirStates.h"
#include "game/battle/actors/states/GroundStates.h"
#include "game/core/CombatEvents.h"
#include "host/core/TypeRegistry.h"
#include "host/audio/Audio.h"
#include "host/core/GameObject.h"

namespace Framework::Character {

void ActorHitSound::OnDamageResult(Actor* attacker, Actor* defender, Damage::DamageSource& source, Damage::HitResult) {
    const Actor* hero = PlayerActor.get();  // a PlayerActor is an Actor
    // The null test comes first because a hit without an attacker would otherwise match an unset
    // hero, null against null, and play.
    if (hero == nullptr || attacker != hero || defender == hero) return;
    if (source.Method == Damage::MethodType::REFLECT) return;
    Host::Audio::Current().Play(hitTargetSound, 1.f);
}

const PlayerSharedSoundController::CharSound* PlayerSharedSoundController::ActorSound::FindSound(
    Data::CharacterType characterType) const {
    for (const CharSound& entry : Sounds)
        if (entry.Character == characterType) return &entry;
    // A type without a row takes the first one: with rows for A and B, asking for C gives A's
    // sound, so the order of the table matters. The pointer leads into the vector and holds only
    // until Sounds is changed.
    return Sounds.empty() ? nullptr : &Sounds.front();
}

void PlayerSharedSoundController::CollectReferences() {
    _playerActor = GetComponent<Character::PlayerActor>();
    _actorHitSound = GetComponent<ActorHitSound>();
    _deathState = GetComponent<DeathState>();
    _characterStartState = GetComponent<CharacterStartState>();
    _fallingState = GetComponent<FallingState>();
    _moveState = GetComponent<MoveState>();
    _jumpState = GetComponent<JumpState>();
    _landingToRunState = GetComponent<LandingToRunState>();
    _landingToIdleState = GetComponent<LandingToIdleState>();
}

void PlayerSharedSoundController::SetSound(Data::CharacterType characterType) {
    const auto fill = [characterType](const ActorSound& table, std::string& field) {
        if (const CharSound* sound = table.FindSound(characterType)) field = sound->Sound;
    };
    // The states keep their sounds behind SetSound.
    const auto fillState = [characterType](const ActorSound& table, auto* state) {
        // A handle that resolves to nothing skips its own table, and the others are still applied.
        if (state == nullptr) return;
        if (const CharSound* sound = table.FindSound(characterType)) state->SetSound(sound->Sound);
    };
    if (Character::PlayerActor* hero = _playerActor.get()) {
        if (const CharSound* sound = LastHitSounds.FindSound(characterType)) hero->SetLastHitSound(sound->Sound);
        if (const CharSound* sound = HurtSounds.FindSound(characterType)) hero->SetHurtSound(sound->Sound);
    }
    if (ActorHitSound* hit = _actorHitSound.get()) fill(ActorHitSounds, hit->hitTargetSound);
    fillState(DeathStateSounds, _deathState.get());
    fillState(CharacterStartStateSounds, _characterStartState.get());
    fillState(FallingStateSounds, _fallingState.get());
    fillState(MoveStateSounds, _moveState.get());
    fillState(JumpStateSounds, _jumpState.get());
    fillState(LandingToRunStateSounds, _landingToRunState.get());
    fillState(LandingToIdleStateSounds, _landingToIdleState.get());
}

}  // namespace Framework::Character

HOST_REGISTER_TYPE(Framework::Character::ActorHitSound, Host::Behaviour)
    .Field("PlayerActor", &Framework::Character::ActorHitSound::PlayerActor)
    .Field("hitTargetSound", &Framework::Character::ActorHitSound::hitTargetSound);
HOST_REGISTER_TYPE(Framework::Character::PlayerSharedSoundController, Host::Behaviour)
    .Field("_actorHitSound", &Framework::Character::PlayerSharedSoundController::_actorHitSound);
