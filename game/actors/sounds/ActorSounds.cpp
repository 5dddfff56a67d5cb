/*
 * Plays a sound when the player's actor damages someone else, and chooses that sound by character
 * type. ActorHitSound listens to damage results and plays whatever hitTargetSound holds at that
 * moment. PlayerSharedSoundController looks the character up in its table and writes the result
 * into that field, so a later SetSound changes the next hit.
 */
#include "game/actors/sounds/ActorSounds.h"

#include "game/actors/Actor.h"
#include "game/combat/CombatEvents.h"
#include "host/core/TypeRegistry.h"
#include "host/audio/Audio.h"
#include "host/core/GameObject.h"

namespace Framework::Character {

void ActorHitSound::Awake() {
    _damageResult = Tallowpine::EventSystem::Subscription(
        Damage::Events::DamageResult, Damage::DamageResultCallback::Bind<&ActorHitSound::OnDamageResult>(*this));
}

void ActorHitSound::OnDamageResult(Actor* attacker, Actor* defender, Damage::DamageSource& source, Damage::HitResult) {
    // The event reports damage between any two actors, so hits by others and by the hero on itself
    // are dropped here. Without a player actor nothing plays.
    const Actor* hero = PlayerActor.get();
    if (hero == nullptr || attacker != hero || defender == hero) return;
    if (source.Method == Damage::MethodType::REFLECT) return;
    Host::Audio::Current().Play(hitTargetSound, 1.f);
}

const PlayerSharedSoundController::CharSound* PlayerSharedSoundController::ActorSound::FindSound(
    Data::CharacterType characterType) const {
    // The first entry of a character wins if it is listed twice. A character without an entry gets
    // the first sound of the table, and null is returned only for an empty table.
    for (const CharSound& entry : Sounds)
        if (entry.Character == characterType) return &entry;
    return Sounds.empty() ? nullptr : &Sounds.front();
}

void PlayerSharedSoundController::CollectReferences() { _actorHitSound = GetComponent<ActorHitSound>(); }

void PlayerSharedSoundController::SetSound(Data::CharacterType characterType) {
    const auto fill = [characterType](const ActorSound& table, std::string& field) {
        // An empty table leaves the sound already in the field.
        if (const CharSound* sound = table.FindSound(characterType)) field = sound->Sound;
    };
    if (ActorHitSound* hit = _actorHitSound.get()) fill(ActorHitSounds, hit->hitTargetSound);
}

}  // namespace Framework::Character

HOST_REGISTER_TYPE(Framework::Character::ActorHitSound, Host::Behaviour)
    .Field("PlayerActor", &Framework::Character::ActorHitSound::PlayerActor)
    .Field("hitTargetSound", &Framework::Character::ActorHitSound::hitTargetSound);
HOST_REGISTER_TYPE(Framework::Character::PlayerSharedSoundController, Host::Behaviour)
    .Field("_actorHitSound", &Framework::Character::PlayerSharedSoundController::_actorHitSound);
