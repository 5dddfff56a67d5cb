#pragma once
// Stand-in of the gameplay scene's hero set-up (BaseGameplayScene) until the scene controllers
// land: the requested templates, the charge meter and the hero's skill states, in the scene's
// order. Heroes in tests and tools are built through it.
//
// The loadout is a template parameter: the profile sits above the stages, so this header reads
// whatever loadout it is handed (PlayerGameplayData in the game) without including it.

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "framework/util/EnumNames.h"
#include "game/battle/actors/states/BaseSkillState.h"
#include "game/battle/weapons/ChargeMeterController.h"
#include "game/data/tables/GameEnums.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"

namespace Host {
class GameObject;
class Transform;
}  // namespace Host

namespace Framework::Character {
class Actor;
class PlayerActor;
}  // namespace Framework::Character

namespace Framework::Stages {

class BaseGameplayScene {
public:
    // The name "Actor States" of the object the hero's spawned states live under.
    static constexpr const char* kActorStates = "Actor States";

    virtual ~BaseGameplayScene() = default;

    // Requests the template at `templatePath` (a template key) under `key`; an empty path or an
    // unknown template requests nothing. Standing alone the set-up loads the template at once; a
    // scene controller sends it to the scene's preload instead.
    virtual void RequestTemplate(std::string key, std::string_view templatePath);
    virtual Host::GameObject* RequestedTemplate(std::string_view key) const;

    // The template path every hero's weapon switch is requested from, under kSwitchWeaponState.
    static constexpr const char* kSwitchWeaponState = "SwitchWeaponState";
    static constexpr const char* kSwitchWeaponPath = "Skill_SwitchWeapon";

    // The hero's moves by player id + move + weapon (basic, landing, jump attack, dash, weapon
    // effect), the weapon switch, then player id + skill id for each active, passive and charge
    // skill, then player id + "Pet" for an equipped pet.
    template <class Loadout>
    void RequestPlayerResources(const std::string& playerId, const Loadout& data) {
        const std::string weapon = WeaponName(data.MasteryType);
        RequestTemplate(playerId + "BasicAttack" + weapon, data.BasicAttackPrefabPath);
        RequestTemplate(playerId + "LandingAttack" + weapon, data.LandingAttackPrefabPath);
        RequestTemplate(playerId + "JumpAttack" + weapon, data.JumpAttackPrefabPath);
        RequestTemplate(playerId + "Dash" + weapon, data.DashPrefabPath);
        RequestTemplate(playerId + "WeaponEffect" + weapon, data.WeaponEffectPrefabPath);
        RequestTemplate(kSwitchWeaponState, kSwitchWeaponPath);
        for (const auto& skill : data.ActiveSkills()) RequestTemplate(playerId + skill.Id, skill.TemplatePath);
        for (const auto& skill : data.PassiveSkills()) RequestTemplate(playerId + skill.Id, skill.TemplatePath);
        for (const auto& skill : data.ChargeSkills()) RequestTemplate(playerId + skill.Id, skill.PrefabPath);
        if (data.EquippedPetData) RequestTemplate(playerId + "Pet", data.EquippedPetData->PrefabPath);
    }

    // A meter of 100 points, 4 s of delay, 6 points a second, levels at 30, 60 and 90 %, given to
    // the hero and started.
    void InitializeChargeController(Character::PlayerActor& playerActor);
    const Character::ChargeMeterControllerPtr& ChargeMeter() const { return _chargeMeter; }

    // "Actor States" first among the hero's children; under it the dash, the landing, basic and
    // jump attacks of the weapon and the weapon switch, each registered under its key; then each
    // slot's skill state whose record and template are there, with its slot number, cooldown and
    // upgrade value. Runs before the hero's initialization, which initializes every state.
    template <class Loadout>
    void InitializePlayerSkills(const std::string& playerId, Character::PlayerActor& playerActor, const Loadout& data) {
        const std::string weapon = WeaponName(data.MasteryType);
        Host::Transform& holder = MakeStateHolder(playerActor);
        SpawnState(holder, playerId + "Dash" + weapon, KeyOf::Dash);
        SpawnState(holder, playerId + "LandingAttack" + weapon, KeyOf::LandingAttack);
        SpawnState(holder, playerId + "BasicAttack" + weapon, KeyOf::BasicAttack);
        SpawnState(holder, playerId + "JumpAttack" + weapon, KeyOf::JumpAttack);
        SpawnState(holder, kSwitchWeaponState, KeyOf::SwitchWeapon);
        const char* slots[] = {"Active_1", "Active_2", "Active_3", "Ultimate"};
        for (int slot = 0; slot < 4; ++slot) {
            const std::string key = slots[slot] + weapon;
            for (const auto& skill : data.ActiveSkills()) {
                if (skill.Id != key) continue;
                SpawnSkill(holder, playerId + key, slot, skill.BaseCooldown, skill.UpgradeValue);
                break;
            }
        }
        // Perks: a charge skill answers its charge level with its record's values, a passive
        // applies at once with its upgrade value; a perk whose template was not loaded is skipped.
        for (const auto& skill : data.ChargeSkills())
            SpawnChargePerk(holder, playerId + skill.Id, skill.ChargeLevel, skill.CurrentValues);
        for (const auto& skill : data.PassiveSkills()) SpawnPassivePerk(holder, playerId + skill.Id, skill.UpgradeValue);
    }

    // The scene's exit stops the meter.
    void Exit();

protected:
    Host::RuntimeOnly<Character::ChargeMeterControllerPtr> _chargeMeter;

private:
    enum class KeyOf { Dash, LandingAttack, BasicAttack, JumpAttack, SwitchWeapon };
    template <class E> static std::string WeaponName(E type) { return std::string(Tallowpine::Util::EnumName(type)); }
    Host::Transform& MakeStateHolder(Character::PlayerActor& playerActor);
    void SpawnState(Host::Transform& holder, std::string_view key, KeyOf as);
    void SpawnSkill(Host::Transform& holder, std::string_view key, int slot, float cooldown, float upgradeValue);
    void SpawnChargePerk(Host::Transform& holder, std::string_view key, Data::ChargeLevel level,
                         std::span<const float> values);
    void SpawnPassivePerk(Host::Transform& holder, std::string_view key, float upgradeValue);
    // A copy of the requested template from its pool, under the hero's "Actor States".
    Host::GameObject* SpawnUnder(Host::Transform& holder, std::string_view key) const;
    Host::RuntimeOnly<Character::PlayerActor*> _hero;

    Host::RuntimeOnly<std::map<std::string, Host::Handle<Host::GameObject>, std::less<>>> _requested;
};

}  // namespace Framework::Stages
