#pragma once
// Hero sounds: tables of sound group names per character type, so one hero template sounds like
// whichever hero it becomes, and the sound of the hero hitting someone.
#include <string>
#include <string_view>
#include <vector>

#include "framework/events/Subscription.h"
#include "game/core/HitEvents.h"
#include "game/core/HitRecords.h"
#include "game/data/tables/GameEnums.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"

namespace Framework::Character {

class Actor;
class PlayerActor;
class DeathState;
class CharacterStartState;
class FallingState;
class MoveState;
class JumpState;
class LandingToRunState;
class LandingToIdleState;

// Plays the hero's hit sound for every hit the hero deals to another actor, whatever the result
// (evaded and refused hits too), except reflected damage.
class ActorHitSound : public Host::Behaviour, public Damage::IHitListener {
public:
    Host::Handle<Character::PlayerActor> PlayerActor;
    std::string hitTargetSound = "SFX_Hit";

    void OnDamageResult(Actor* attacker, Actor* defender, Damage::DamageSource& source,
                        Damage::HitResult result) override;
};

class PlayerSharedSoundController : public Host::Behaviour {
public:
    struct CharSound {
        Data::CharacterType Character = Data::CharacterType::None;
        std::string Sound;
    };
    struct ActorSound {
        std::vector<CharSound> Sounds;
        // The entry of that character, else the first entry; nullptr for an empty table.
        const CharSound* FindSound(Data::CharacterType characterType) const;
    };

    ActorSound LastHitSounds, ActorHitSounds, HurtSounds, DeathStateSounds, CharacterStartStateSounds,
        FallingStateSounds, MoveStateSounds, JumpStateSounds, LandingToRunStateSounds, LandingToIdleStateSounds;

    Host::Handle<Character::PlayerActor> _playerActor;
    Host::Handle<ActorHitSound> _actorHitSound;
    Host::Handle<DeathState> _deathState;
    Host::Handle<CharacterStartState> _characterStartState;
    Host::Handle<FallingState> _fallingState;
    Host::Handle<MoveState> _moveState;
    Host::Handle<JumpState> _jumpState;
    Host::Handle<LandingToRunState> _landingToRunState;
    Host::Handle<LandingToIdleState> _landingToIdleState;

    // Every table's sound for that character into the field it fills (an empty table leaves the
    // field as it is).
    void SetSound(Data::CharacterType characterType);
    // The editor's reset: the component references from its own object.
    void CollectReferences();
};

}  // namespace Framework::Character
