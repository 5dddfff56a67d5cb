/*
 * Checks which sound a hit plays and how a character's sounds are picked from tables. A hit is
 * broadcast as a damage result, and the hit sound component decides from attacker, defender and
 * method whether to play its group on a headless audio device, which records what was played. The
 * controller fills that component and the hero from three tables, one entry per character type.
 * The audio device is a global, so each test installs a fresh one before it creates actors.
 */
#include "game/battle/actors/sounds/ActorSounds.h"

#include <memory>
#include <string>
#include <vector>

#include "game/battle/actors/hero/PlayerActor.h"
#include "host/audio/HeadlessAudio.h"
#include "tests/game/battle/combat/CombatFixture.h"

namespace {

using namespace CombatTest;
using Framework::Character::ActorHitSound;
using Framework::Character::PlayerActor;
using Framework::Character::PlayerSharedSoundController;
using Framework::Damage::MethodType;
using Framework::Data::CharacterType;

class ActorSoundsTest : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        audio = std::make_shared<Host::Audio::HeadlessAudio>();
        Host::Audio::SetCurrent(audio);
        for (const char* name : {"SFX_Hit", "SFX_Slash"}) audio->DefineGroup({.name = name});
    }
    // Lists the groups in the order they were played, so a comparison also catches a sound played
    // twice.
    std::vector<std::string> Played() const {
        std::vector<std::string> names;
        for (const auto& play : audio->played()) names.push_back(play.group);
        return names;
    }
    // Sends the result the way combat does, so the component is reached through its own
    // subscription and not by a direct call.
    static void Broadcast(Actor* attacker, Actor* defender, MethodType method, const HitResult& result) {
        Framework::Damage::DamageSource source;
        source.Method = method;
        Framework::Damage::SendDamageResult(*attacker, *defender, source, result);
    }
    std::shared_ptr<Host::Audio::HeadlessAudio> audio;
};

TEST_F(ActorSoundsTest, TheHeroHittingSomeoneElsePlaysItsHitSoundWhateverTheResultButNotForReflections) {
    auto& hero = Host::GameObject::Create("Hero").AddComponent<PlayerActor>();
    Actor& monster = MakeActor("Monster", 100);
    auto& sound = hero.gameObject().AddComponent<ActorHitSound>();
    sound.PlayerActor = &hero;
    // The result carries no damage, so a sound played for it cannot depend on the hit having hurt.
    const HitResult evaded{false, false, false, false, false, true, false, 0, Framework::Damage::DamageType::PHYSICAL};
    // Of the five broadcasts the first alone has the hero as attacker, another actor as defender
    // and a method other than REFLECT. Each of the others breaks at least one of these conditions.
    Broadcast(&hero, &monster, MethodType::MELEE, evaded);
    Broadcast(&hero, &monster, MethodType::REFLECT, evaded);
    Broadcast(&monster, &hero, MethodType::MELEE, evaded);
    Broadcast(&monster, &monster, MethodType::MELEE, evaded);  // another actor's hit
    Broadcast(&hero, &hero, MethodType::MELEE, evaded);
    EXPECT_EQ(Played(), (std::vector<std::string>{"SFX_Hit"}));
    EXPECT_FLOAT_EQ(audio->played()[0].volume, 1.f);
}

TEST_F(ActorSoundsTest, SetSoundTakesTheCharactersEntryElseTheTablesFirst) {
    PlayerSharedSoundController::ActorSound table;
    EXPECT_EQ(table.FindSound(CharacterType::Witch), nullptr);
    table.Sounds = {{CharacterType::Warrior, "SFX_Slash"}, {CharacterType::Witch, "SFX_Spell"}};
    EXPECT_EQ(table.FindSound(CharacterType::Witch)->Sound, "SFX_Spell");
    // Fighter has no entry, so the first one in the table, the Warrior's, answers for it. Order in
    // the table therefore matters.
    EXPECT_EQ(table.FindSound(CharacterType::Fighter)->Sound, "SFX_Slash");

    auto& hero = Host::GameObject::Create("Hero").AddComponent<PlayerActor>();
    auto& hit = hero.gameObject().AddComponent<ActorHitSound>();
    auto& controller = hero.gameObject().AddComponent<PlayerSharedSoundController>();
    // Comes after the hero and the hit sound are on the object and before SetSound, which writes
    // to both.
    controller.CollectReferences();
    controller.ActorHitSounds = table;
    controller.HurtSounds.Sounds = {{CharacterType::Fighter, "SFX_Ouch"}};
    // With the Witch's entry alone in this table, Fighter again gets the first one.
    controller.LastHitSounds.Sounds = {{CharacterType::Witch, "SFX_Finish"}};
    controller.SetSound(CharacterType::Fighter);
    EXPECT_EQ(hit.hitTargetSound, "SFX_Slash");
    EXPECT_EQ(hero.HurtSound(), "SFX_Ouch");
    EXPECT_EQ(hero.LastHitSound(), "SFX_Finish");
    controller.ActorHitSounds.Sounds.clear();  // an empty table leaves the sound alone
    // Without the clearing, Witch would have changed the sound to "SFX_Spell".
    controller.SetSound(CharacterType::Witch);
    EXPECT_EQ(hit.hitTargetSound, "SFX_Slash");
}

}  // namespace
