/*
 * Turns one hit into a final damage number, takes it from the defender's health and tells
 * listeners what happened. CalculateDamage is the way in: it refuses hits on invincible or immune
 * defenders, lets listeners act before the sum, runs the step for the damage type, and then clears
 * the temporary modifiers before health changes. The physical step is the full one, with evasion,
 * reflection, block, crit and armor; the magic step is shorter, and the raw step reads no stats at
 * all. Temporary modifiers are shared state that must last for one hit only, so both the refused
 * and the completed path end by clearing them.
 */
#include "game/battle/combat/DamageCalculator.h"

#include <algorithm>
#include <cmath>

#include "framework/events/Messenger.h"
#include "game/battle/actors/Actor.h"
#include "game/core/HitEvents.h"
#include "game/core/CombatEvents.h"
#include "game/core/CritEvent.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/random/Random.h"

namespace Framework::Damage {

namespace Keys = Attributes::StatKeys;
using Attributes::IStatGroup;
using Character::Actor;
using Tallowpine::EventSystem::Messenger;

namespace {

// A chance test: a uniform draw in [0, 1] at or below the chance.
bool Roll(float chance) { return Host::Random::value() <= chance; }

// Stats outside the hero's table that monsters and items may carry; interned on first use.
struct ExtraKeys {
    Attributes::StatKey ArmorPen{"ArmorPen"};
    Attributes::StatKey PhysicalDmgMul{"PhysicalDmgMul"};
    Attributes::StatKey Antimagic{"Antimagic"};
    Attributes::StatKey MagicPen{"MagicPen"};
    Attributes::StatKey MagicalDmgMul{"MagicalDmgMul"};
};
const ExtraKeys& Extra() {
    // Built on the first call and kept for the whole run, so the names are turned into keys once
    // and not on each hit.
    static const ExtraKeys keys;
    return keys;
}

bool Tagged(Actor& actor, std::string_view tag) { return actor.Tagger().HasTag(tag); }

// The factors both the physical and the magic step apply for the monster and player sides.
float SideFactors(Actor& defender, Actor& attacker, const IStatGroup& a, const IStatGroup& d, float dmg) {
    // Each factor is guarded by HasStat because the fallback for the multipliers is 0, which would
    // wipe out the damage of an attacker that lacks the stat. Between players, 100 damage with
    // PlayerDmgMul 1.2 and PlayerDmgReduction 0.25 becomes 120, then 90.
    if (a.HasStat(Keys::DmgAgainstMonster) && Tagged(defender, "Monster")) dmg *= a.GetValue(Keys::DmgAgainstMonster, 0.f);
    if (d.HasStat(Keys::MonsterDmgReduction) && Tagged(attacker, "Monster"))
        dmg *= 1.f - d.GetValue(Keys::MonsterDmgReduction, 0.f);
    if (a.HasStat(Keys::PlayerDmgMul) && Tagged(defender, "Player")) dmg *= a.GetValue(Keys::PlayerDmgMul, 0.f);
    if (d.HasStat(Keys::PlayerDmgReduction) && Tagged(attacker, "Player"))
        dmg *= 1.f - d.GetValue(Keys::PlayerDmgReduction, 0.f);
    return dmg;
}

}  // namespace

// --- TemporaryModifier ---

void DamageCalculator::TemporaryModifier::AddModifier(Attributes::StatKey name, Attributes::StatModifierPtr mod) {
    // The first modifier under a name wins; a second one with the same name is dropped until Clear
    // empties the list.
    for (const auto& entry : _tempDict)
        if (entry.first == name) return;
    _tempDict.emplace_back(name, std::move(mod));
}

void DamageCalculator::TemporaryModifier::ApplyModifiers(IStatGroup& stats) {
    // The holder passes itself as the source, which marks these modifiers as its own in the stat
    // group. Call this at most once per hit, with Clear to follow.
    for (const auto& [name, mod] : _tempDict) stats.AddModifier(name, mod, this);
}

void DamageCalculator::TemporaryModifier::Clear(IStatGroup& stats) {
    // Only this holder's own modifiers, by name: the same as removing everything of this source,
    // without recomputing every stat of the group.
    for (const auto& [name, mod] : _tempDict)
        if (stats.HasModifier(name, mod)) stats.RemoveModifier(name, mod);
    _tempDict.clear();
}

// --- DamageCalculator ---

DamageCalculator::DamageCalculator() { _reflectDamageDealer.DamageSource().Method = MethodType::REFLECT; }

void DamageCalculator::Initialize(Actor&) {
    // Every hit sent through this dealer carries REFLECT, and PhysicalStep relies on that to keep
    // a reflected hit from being reflected again.
    _reflectDamageDealer.DamageSource().Method = MethodType::REFLECT;
    _immuneDict.fill(false);
    _immuneMethodDict.fill(false);
}

void DamageCalculator::SetImmuneDamageType(DamageType type, bool immune) {
    const auto i = static_cast<std::size_t>(type);
    // A value outside the table is ignored. A negative one is covered by the same test, since it
    // turns into a huge unsigned index.
    if (i < _immuneDict.size()) _immuneDict[i] = immune;
}

void DamageCalculator::SetImmuneDamageMethod(MethodType method, bool immune) {
    const auto i = static_cast<std::size_t>(method);
    if (i < _immuneMethodDict.size()) _immuneMethodDict[i] = immune;
}

bool DamageCalculator::IsImmune(DamageType type) const {
    const auto i = static_cast<std::size_t>(type);
    // A type outside the table counts as not immune, which matches the setter that ignores it.
    return i < _immuneDict.size() && _immuneDict[i];
}

bool DamageCalculator::IsImmune(MethodType method) const {
    const auto i = static_cast<std::size_t>(method);
    return i < _immuneMethodDict.size() && _immuneMethodDict[i];
}

void DamageCalculator::AddAttackerTemporaryModifier(std::string_view modName, Tallowpine::Stat::StatModifierPtr mod) {
    // The modifier only waits in the list here; it reaches the attacker's stats when a physical or
    // magic step applies it.
    _attackerTempMods.AddModifier(Attributes::StatKey(modName), std::move(mod));
}

void DamageCalculator::AddDefenderTemporaryModifier(std::string_view modName, Tallowpine::Stat::StatModifierPtr mod) {
    _defenderTempMods.AddModifier(Attributes::StatKey(modName), std::move(mod));
}

HitResult DamageCalculator::Refuse(Actor& defender, Actor& attacker, DamageSource& source) {
    // Modifiers a before-hit effect added for this hit belong to it alone: a refused hit must not
    // hand them to the next one. Nothing was applied yet, so this only forgets them.
    _attackerTempMods.Clear(attacker.Stats());
    _defenderTempMods.Clear(defender.Stats());
    const HitResult& result = HitResult::InvincibleHitResult();
    SendDamageResult(attacker, defender, source, result);
    return result;
}

HitResult DamageCalculator::CalculateDamage(Actor& defender, Actor& attacker, DamageSource& source,
                                            const Tallowpine::Tag::ITagger* tagger) {
    // Both refusals come before SendBeginCalculation, so its listeners hear only of hits that will
    // be calculated.
    if (defender.Health().Invincible()) return Refuse(defender, attacker, source);
    Flags flags;
    if (IsImmune(source.Type) || IsImmune(source.Method)) return Refuse(defender, attacker, source);

    // Modifiers that listeners add during this call still count for this hit, because the steps
    // apply them afterwards.
    SendBeginCalculation(attacker, defender, source);

    float damage;
    // Only the physical step receives flags, so for the other types the result carries their
    // default values. A type outside the three named ones costs 1% of maximum health, for example
    // 5 of 500, with no stat or modifier involved.
    switch (source.Type) {
        case DamageType::RAW: damage = RawStep(defender, source); break;
        case DamageType::MAGIC: damage = MagicStep(defender, attacker, source); break;
        case DamageType::PHYSICAL: damage = PhysicalStep(defender, attacker, source, tagger, flags); break;
        default: damage = defender.Health().MaxHealth() * 0.01f; break;
    }

    // Done before health changes and before any result is sent, so the listeners that follow see
    // both actors' normal stats. It also covers a step that returned early, such as an evaded hit.
    _attackerTempMods.Clear(attacker.Stats());
    _defenderTempMods.Clear(defender.Stats());

    bool lastHit = false;
    if (damage > 0.f) {
        Character::IHealth& health = defender.Health();
        health.Damage(damage, source.Type);
        // The IsDead test lets only one hit be the killing one: further hits on a dead defender
        // leave lastHit false, and SendKilledBy is not repeated.
        if (!defender.IsDead() && health.CurrentHealth() <= 0.f) {
            defender.SetIsDead(true);
            lastHit = true;
        }
    }

    const HitResult result(flags.success, false, flags.critical, lastHit, flags.hurt, flags.evade, flags.block, damage,
                           source.Type);
    SendDamageResult(attacker, defender, source, result);
    static const Tallowpine::EventSystem::EventKey crit(Events::Crit);
    static const Tallowpine::EventSystem::EventKey damageToDefender(Events::DamageToDefender);
    // A blocked hit still takes health, but its success flag is false, so neither the crit event
    // nor the damage event below goes out for it.
    if (flags.success && flags.critical) Messenger::Broadcast<Actor*, Actor*>(crit, &attacker, &defender);
    // Damage that reached health restarts quiet-time buffs ("dtd").
    if (flags.success && damage > 0.f)
        Messenger::Broadcast<Actor*, Actor*, float, DamageSource&>(damageToDefender, &attacker, &defender, damage,
                                                                    source);
    // Sent last, after the damage result and the events of the same hit.
    if (lastHit) SendKilledBy(attacker, defender, source, result);
    return result;
}

void DamageCalculator::RollHurt(Actor& defender, float chance) {
    const bool hurt = Roll(chance);
    // The state is written on a failed roll as well, as false. Both steps call this only while the
    // defender is not already hurt.
    defender.SetIsHurt(hurt);
    static const Tallowpine::EventSystem::EventKey hurtKey(Events::Hurt);
    if (hurt) Messenger::Broadcast<int, Host::Vector3>(hurtKey, defender.gameObject().GetInstanceID(), Host::Vector3{});
}

float DamageCalculator::PhysicalStep(Actor& defender, Actor& attacker, DamageSource& source,
                                     const Tallowpine::Tag::ITagger* tagger, Flags& flags) {
    IStatGroup& a = attacker.Stats();
    IStatGroup& d = defender.Stats();
    const MethodType m = source.Method;
    const bool overtime = m == MethodType::OVERTIME;
    const bool overtimeOrReflect = overtime || m == MethodType::REFLECT;

    // Both sets go in before the first stat is read, so a temporary evasion or crit chance counts
    // for this hit. They stay in place until CalculateDamage clears them.
    _defenderTempMods.ApplyModifiers(d);
    _attackerTempMods.ApplyModifiers(a);

    const float evasion = overtimeOrReflect ? 0.f : d.GetValue(Keys::Evasion, 0.f);
    // An evaded hit leaves at once with 0 damage: nothing is reflected, no life is stolen and no
    // hurt roll is made. Damage over time and reflected hits use an evasion chance of 0.
    if (!source.CannotEvade && Roll(evasion)) {
        flags.success = false;
        flags.evade = true;
        return 0.f;
    }

    float dmg = source.Value();
    if (tagger != nullptr && tagger->HasTag("Skill")) {
        // The damage becomes the base value of the attacker's SkillDamage stat and is read back,
        // so the modifiers held on that stat shape it. The base stays overwritten afterwards, and
        // the next skill hit writes it anew.
        a.SetBaseValue(Keys::SkillDamage, dmg);
        dmg = a.GetValue(Keys::SkillDamage, 0.f);
    }
    dmg *= Host::Random::Range(1.f, 1.1f);

    if (!overtimeOrReflect) {
        // Taken from the damage before block, crit and armor: 100 with a percentage of 0.2 sends
        // back 20, however little the defender then loses. Reflected hits skip this branch, which
        // stops two reflecting actors from answering each other without end.
        const float reflected = d.GetValue(Keys::ReflectDmgPercentage, 0.f) * dmg;
        if (reflected > 0.f) {
            // A whole hit back, resolved by the attacker's own calculator, before this one lands.
            _reflectDamageDealer.DamageSource().SetValue(reflected);
            _reflectDamageDealer.DealDamage(defender, attacker);
        }
    }

    // A draw is never above 1, so damage over time always pierces and cannot be blocked.
    const bool pierce = Roll(overtime ? 1.f : a.GetValue(Keys::PiercingArmorChance, 0.f));
    float blocked = 0.f;
    if (!pierce && Roll(d.GetValue(Keys::BlockChance, 0.f))) {
        flags.success = false;
        flags.block = true;
        // The blocked part is fixed before the crit multiplies the hit. With 100 damage,
        // BlockReduction 0.5 and a crit of 1.5, 50 is taken off 150 and 100 goes on.
        blocked = dmg * d.GetValue(Keys::BlockReduction, 0.f);
    }

    flags.critical = Roll(overtimeOrReflect ? 0.f : a.GetValue(Keys::CritChance, 0.f));
    if (flags.critical)
        dmg = dmg * a.GetValue(Keys::CritDamageMul, 1.5f) * (1.f - d.GetValue(Keys::CritDmgReduction, 0.f));

    const float dmgReduction = d.GetValue(Keys::DmgReduction, 0.f);
    const float armorPen = a.GetValue(Extra().ArmorPen, 0.f);
    float lifeSteal = a.GetValue(Keys::LifeSteal, 0.f);
    const float hurtChance = a.GetValue(Keys::HurtChance, 0.f);
    const float physicalMul = a.GetValue(Extra().PhysicalDmgMul, 1.f);
    float armor = d.GetValue(Keys::Armor, 0.f);
    float g = 1.f - dmgReduction;
    // Damage over time ignores armor and general damage reduction, and gives the attacker no life
    // steal.
    if (overtime) {
        armor = 0.f;
        lifeSteal = 0.f;
        g = 1.f;
    }

    // The upper bound keeps a negative penetration from raising armor above its real value, and
    // negative armor counts as 0.
    const float effective = std::clamp(armor * (1.f - armorPen), 0.f, std::max(armor, 0.f));
    const float x = dmg - blocked;
    // Armor weighs less against larger hits. With 80 effective armor, a hit of 40 loses 80 / (80 +
    // 400), a sixth, and leaves about 33.3; a hit of 400 loses only 80 / 4080, about 2%.
    dmg = x * (1.f - effective / (effective + 10.f * x));

    if (m == MethodType::RANGE) dmg *= 1.f - d.GetValue(Keys::RangeDmgReduction, 0.f);
    else if (m == MethodType::MELEE) dmg *= 1.f - d.GetValue(Keys::MeleeDmgReduction, 0.f);

    // The ranks form one chain, so an actor with several rank tags counts only for the first
    // match. Damage over time skips these defender reductions but still gets the attacker's
    // bonuses against ranks below.
    if (!overtime) {
        if (Tagged(attacker, "Boss")) dmg *= 1.f - d.GetValue(Keys::BossDmgReduction, 0.f);
        else if (Tagged(attacker, "Elite")) dmg *= 1.f - d.GetValue(Keys::EliteDmgReduction, 0.f);
        else if (Tagged(attacker, "MiniElite")) dmg *= 1.f - d.GetValue(Keys::MiniEliteDmgReduction, 0.f);
    }
    if (Tagged(defender, "Boss")) dmg *= a.GetValue(Keys::DmgAgainstBossMul, 1.f);
    else if (Tagged(defender, "Elite")) dmg *= a.GetValue(Keys::DmgAgainstEliteMul, 1.f);
    else if (Tagged(defender, "MiniElite")) dmg *= a.GetValue(Keys::DmgAgainstMiniEliteMul, 1.f);

    dmg = SideFactors(defender, attacker, a, d, dmg);
    dmg = g * (physicalMul * dmg);

    // Called also with 0: a hit counter gains one on every physical hit it deals.
    attacker.Health().Healing(lifeSteal * dmg);

    if (!defender.IsHurt() && !source.CannotHurt) {
        // Records that a hurt roll was made, not that it succeeded; the outcome is in the
        // defender's own IsHurt state.
        flags.hurt = true;
        RollHurt(defender, hurtChance);
    }

    // The share of maximum health is added after every reduction, so armor and resistances do not
    // lower it: 0.02 of 500 adds a full 10.
    const float total = dmg + defender.Health().MaxHealth() * source.DamageHealthPercentage;
    return total >= MinDamage ? total : MinDamage;  // a total that is not a number also gives 1
}

float DamageCalculator::MagicStep(Actor& defender, Actor& attacker, DamageSource& source) {
    IStatGroup& a = attacker.Stats();
    IStatGroup& d = defender.Stats();
    _defenderTempMods.ApplyModifiers(d);
    const float antimagic = d.GetValue(Extra().Antimagic, 0.f);
    const float k = 1.f - d.GetValue(Keys::DmgReduction, 0.f);
    // Full damage reduction ends the step before the floor of 2 at the end, so such a defender
    // takes 0, without the health share or a hurt roll.
    if (k <= 0.f) return 0.f;
    _attackerTempMods.ApplyModifiers(a);

    const float hurtChance = a.GetValue(Keys::HurtChance, 0.f);
    const float pen = a.HasStat(Extra().MagicPen) ? a.GetValue(Extra().MagicPen, 0.f) : 0.f;
    const float mul = a.HasStat(Extra().MagicalDmgMul) ? a.GetValue(Extra().MagicalDmgMul, 1.f) : 1.f;
    // Like the physical step: the defender's boss reduction counts only against a boss.
    const float bossFactor = Tagged(attacker, "Boss") ? 1.f - d.GetValue(Keys::BossDmgReduction, 0.f) : 1.f;

    float dmg = source.Value() * Host::Random::Range(1.f, 1.1f);
    dmg = bossFactor * (mul * (dmg * std::clamp(1.f - antimagic * pen, 0.f, 1.f)));
    dmg *= k;
    dmg = SideFactors(defender, attacker, a, d, dmg);

    if (!defender.IsHurt() && !source.CannotHurt) RollHurt(defender, hurtChance);

    // Heals travel as "hchange"; the heal relay is the one listener that applies them.
    const float lifeSteal = a.HasStat(Keys::LifeSteal) ? a.GetValue(Keys::LifeSteal, 0.f) : 0.f;
    if (lifeSteal * dmg > 0.f)
        Messenger::Broadcast<int, float>(Events::HealthChange, attacker.gameObject().GetInstanceID(), lifeSteal * dmg);

    if (!defender.IsHurt() && !source.CannotHurt) RollHurt(defender, hurtChance);

    // The floor here is 2, applied after the share of maximum health is added, so a magic hit that
    // gets this far always costs health.
    return std::max(2.f, dmg + defender.Health().MaxHealth() * source.DamageHealthPercentage);
}

float DamageCalculator::RawStep(Actor& defender, const DamageSource& source) {
    // No random spread and no floor: a result of 0 or less is possible, and CalculateDamage then
    // leaves health alone but still sends the damage result.
    return source.Value() + defender.Health().MaxHealth() * source.DamageHealthPercentage;
}

}  // namespace Framework::Damage

HOST_REGISTER_TYPE(Framework::Damage::DamageCalculator, Host::Behaviour);
