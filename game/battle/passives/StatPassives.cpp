/*
 * Puts one authored stat modifier on the owning hero and takes it off again. Initialize stores the
 * hero, the declared field supplies the modifier, and SetUpgradeValues rewrites its value. Apply
 * and Remove then hand that modifier to the hero's stats under the name the subclass returns, and
 * do nothing while either the hero or the modifier is absent.
 */
#include "game/battle/passives/StatPassives.h"

#include "game/battle/actors/Actor.h"
#include "game/battle/moves/MoveFields.h"
#include "game/battle/passives/PassiveSupport.h"
#include "host/core/TypeFields.h"

namespace Framework::Passive {

void ApplyStatPassive::Initialize(Character::Actor& owner) { _owner = Host::Handle<Character::Actor>(owner); }

void ApplyStatPassive::SetUpgradeValues(std::span<const float> values) {
    // With the header's rule, a first upgrade value of 15 gives the modifier 0.15.
    SetValueOf(_statModifier.value(), UpgradeShare(values));
}

void ApplyStatPassive::Apply() {
    if (Character::Actor* owner = _owner.get(); owner && _statModifier.value())
        owner->Stats().AddModifier(ModifierName(), _statModifier.value(), this);
}

// Looks the modifier up by name and pointer, so both must be the ones Apply used: ModifierName has
// to answer the same throughout, and the pointer must not change while the perk is on.
void ApplyStatPassive::Remove() {
    if (Character::Actor* owner = _owner.get(); owner && _statModifier.value())
        owner->Stats().RemoveModifier(ModifierName(), _statModifier.value());
}

void ApplyStatPassive::DeclareFields(Host::TypeBuilder<ApplyStatPassive>& t) {
    // Reading replaces the whole pointer, so it belongs before Apply; afterwards Remove would ask
    // for a modifier that was not added.
    t.Field(
        "_statModifier",
        [](ApplyStatPassive& s, const nlohmann::json& j) { s._statModifier = Character::MoveFields::ReadModifier(j); },
        [](const ApplyStatPassive& s) { return Character::MoveFields::WriteModifier(s._statModifier.value()); });
}

}  // namespace Framework::Passive

HOST_REGISTER_TYPE(Framework::Passive::ApplyStatPassive, Host::Behaviour);
// Every perk needs its own line naming the shared base, even though the classes differ in little
// but their stat name.
HOST_REGISTER_TYPE(Framework::Carnage, Framework::Passive::ApplyStatPassive);
HOST_REGISTER_TYPE(Framework::Endurance, Framework::Passive::ApplyStatPassive);
HOST_REGISTER_TYPE(Framework::EscapeArtist, Framework::Passive::ApplyStatPassive);
HOST_REGISTER_TYPE(Framework::FinalBlow, Framework::Passive::ApplyStatPassive);
HOST_REGISTER_TYPE(Framework::Haste, Framework::Passive::ApplyStatPassive);
HOST_REGISTER_TYPE(Framework::IronSkin, Framework::Passive::ApplyStatPassive);
HOST_REGISTER_TYPE(Framework::Lucky, Framework::Passive::ApplyStatPassive);
HOST_REGISTER_TYPE(Framework::Overload, Framework::Passive::ApplyStatPassive);
HOST_REGISTER_TYPE(Framework::Overpower, Framework::Passive::ApplyStatPassive);
HOST_REGISTER_TYPE(Framework::PassiveFighterCritDmg, Framework::Passive::ApplyStatPassive);
HOST_REGISTER_TYPE(Framework::PassiveFighterIncreaseDamage, Framework::Passive::ApplyStatPassive);
HOST_REGISTER_TYPE(Framework::PassiveFighterReduceDamage, Framework::Passive::ApplyStatPassive);
HOST_REGISTER_TYPE(Framework::PowerUp, Framework::Passive::ApplyStatPassive);
HOST_REGISTER_TYPE(Framework::Precision, Framework::Passive::ApplyStatPassive);
HOST_REGISTER_TYPE(Framework::ProlongedPain, Framework::Passive::ApplyStatPassive);
HOST_REGISTER_TYPE(Framework::SuddenDeath, Framework::Passive::ApplyStatPassive);
HOST_REGISTER_TYPE(Framework::Swiftness, Framework::Passive::ApplyStatPassive);
HOST_REGISTER_TYPE(Framework::TimeUp, Framework::Passive::ApplyStatPassive);
