/*
 * Lets a skill be paid for with its caster's health. Bind stores the caster as payer, CanCast
 * compares its health with Price, and Consume deducts that same price and broadcasts it. Consume
 * does not compare again, so CanCast has to be asked first.
 */
#include "game/battle/skills/SkillCosts.h"

#include "framework/events/Messenger.h"
#include "framework/util/TextFormat.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/skills/BaseSkill.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"

Framework::Character::IHealth* BloodMagicCost::Health() const {
    Framework::Character::Actor* owner = _health.get();
    return owner ? &owner->Health() : nullptr;
}

// With a share of 0.1, a maximum of 500 and a flat 20 the price is 70. Without a payer only the
// flat part remains.
float BloodMagicCost::Price() const {
    const Framework::Character::IHealth* health = Health();
    return _percentage * (health ? health->MaxHealth() : 0.f) + _flatHealth;
}

bool BloodMagicCost::CanCast() {
    const Framework::Character::IHealth* health = Health();
    // Strictly greater, so a price of 70 is refused at exactly 70 health and paying leaves some.
    return health && health->CurrentHealth() > Price();
}

bool BloodMagicCost::Consume() {
    Framework::Character::IHealth* health = Health();
    const float amount = Price();
    Host::Log::Info("Consume " + Tallowpine::Util::Format("{0}", amount));
    if (!health) return true;
    health->SetCurrentHealth(health->CurrentHealth() - amount);
    // Sacrifice-fed buffs hear what was paid ("sachealth").
    if (const Framework::Character::Actor* payer = _health.get())
        Tallowpine::EventSystem::Messenger::Broadcast<int, float>("sachealth", payer->gameObject().GetInstanceID(), amount);
    return true;
}

void BloodMagicCost::Bind(Framework::Skills::BaseSkill& skill) { SetHealth(skill.Caster()); }

void BloodMagicCost::DeclareFields(Host::TypeBuilder<BloodMagicCost>& t) {
    t.Field("_percentage", &BloodMagicCost::_percentage).Field("_flatHealth", &BloodMagicCost::_flatHealth);
}

HOST_REGISTER_TYPE(Framework::Skills::BaseSkillCost, Host::Behaviour);
HOST_REGISTER_TYPE(BloodMagicCost, Framework::Skills::BaseSkillCost);
