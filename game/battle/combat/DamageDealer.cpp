/*
 * Takes one hit from attacker to defender: effects marked BEFORE run first, the defender's own
 * calculator resolves the hit from this dealer's source and tags, and effects marked AFTER follow
 * if it succeeded. Between Initialize and Release a stat listener keeps rewriting the source's
 * base value. Effects are held by handle, so the list does not own them and passes over those that
 * resolve to null.
 */
#include "game/battle/combat/DamageDealer.h"

#include <algorithm>

#include "game/battle/actors/Actor.h"
#include "game/core/IDamageCalculator.h"
#include "host/core/TypeRegistry.h"

namespace Framework::Damage {

using Attributes::StatKeys::Damage;

void BaseDamageEffect::DeclareFields(Host::TypeBuilder<BaseDamageEffect>& t) { t.Field("_chance", &BaseDamageEffect::_chance); }

// The registration sits in the stat group under the original's address, so a copy keeps the copied
// base until its own Initialize. Its handles still name the original's effects until RemapEffects.
DamageDealer::DamageDealer(const DamageDealer& other)
    : BaseDamageDealer(other),
      _source(other._source),
      _applyEffect(other._applyEffect),
      _damageEffects(other._damageEffects),
      _tagger(other._tagger),
      _owner(other._owner) {}

void DamageDealer::Initialize(Attributes::IStatGroup& stats) {
    stats.AddListener(Damage, Tallowpine::Stat::StatListener::Bind<&DamageDealer::OnUpdateBaseDamage>(*this));
}

// Binds the same method and object as Initialize, so that the group can match the listener to
// drop.
void DamageDealer::Release(Attributes::IStatGroup& stats) {
    stats.RemoveListener(Damage, Tallowpine::Stat::StatListener::Bind<&DamageDealer::OnUpdateBaseDamage>(*this));
}

HitResult DamageDealer::DealDamage(Character::Actor& attacker, Character::Actor& defender) {
    if (defender.IsDead()) return HitResult::FailedResult();
    // By index and through handles: an effect may add or remove effects, or die.
    if (_applyEffect) {
        // size() is read on each pass, so a BEFORE effect appended by another one still runs for
        // this hit.
        for (std::size_t i = 0; i < _damageEffects.size(); ++i)
            if (BaseDamageEffect* effect = _damageEffects[i].get(); effect && effect->ApplyOrder() == HitEffectApplyOrder::BEFORE)
                effect->Apply(attacker, defender);
    }
    const HitResult result = defender.DamageCalculator().CalculateDamage(defender, attacker, _source, &_tagger);
    if (_applyEffect && result.Success()) {
        for (std::size_t i = 0; i < _damageEffects.size(); ++i)
            if (BaseDamageEffect* effect = _damageEffects[i].get(); effect && effect->ApplyOrder() == HitEffectApplyOrder::AFTER)
                effect->Apply(attacker, defender);
    }
    return result;
}

void DamageDealer::AddEffect(BaseDamageEffect& effect) {
    const Host::Handle<BaseDamageEffect> handle(&effect);
    if (std::find(_damageEffects.begin(), _damageEffects.end(), handle) == _damageEffects.end())
        _damageEffects.push_back(handle);
}

void DamageDealer::RemoveEffect(BaseDamageEffect& effect) {
    const Host::Handle<BaseDamageEffect> handle(&effect);
    const auto found = std::find(_damageEffects.begin(), _damageEffects.end(), handle);
    if (found != _damageEffects.end()) _damageEffects.erase(found);
}

// Effects are merged, not replaced: [A, B] here and [B, C] there give [A, B, C]. If this dealer
// still listens to a stat group, the next "Damage" change overwrites the copied value.
void DamageDealer::CopyData(const DamageDealer& other) {
    _source.SetValue(other._source.Value());
    _source.Type = other._source.Type;
    _source.Method = other._source.Method;
    _source.DamageHealthPercentage = other._source.DamageHealthPercentage;
    _source.CannotEvade = other._source.CannotEvade;
    _source.CannotHurt = other._source.CannotHurt;
    _source.SkillId = other._source.SkillId;
    _owner = other._owner;
    for (const auto& effect : other._damageEffects)
        if (std::find(_damageEffects.begin(), _damageEffects.end(), effect) == _damageEffects.end())
            _damageEffects.push_back(effect);
}

}  // namespace Framework::Damage

HOST_REGISTER_TYPE(Framework::Damage::BaseDamageEffect, Host::Behaviour);
