#pragma once
// A hit is one attacker trying to damage one defender. Whatever finds the defender hands both to a
// damage dealer: it runs its before-hit effects, lets the defender's own calculator resolve the hit
// and runs its after-hit effects when the hit succeeded.

#include <vector>

#include "framework/tags/Tagger.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/actors/stats/IStatGroup.h"
#include "game/core/HitRecords.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/TypeLookup.h"

namespace Framework::Character {
class Actor;
}

// The dealer's contract as skills, bullets and statuses hold it.
class BaseDamageDealer {
public:
    virtual ~BaseDamageDealer() = default;
    virtual void Initialize(Framework::Attributes::IStatGroup& stats) = 0;
    virtual void Release(Framework::Attributes::IStatGroup& stats) = 0;
    virtual Framework::Damage::HitResult DealDamage(Framework::Character::Actor& attacker,
                                                    Framework::Character::Actor& defender) = 0;
};

namespace Framework::Damage {

// A damage effect: runs before the calculator (BEFORE) or after a successful hit (AFTER), and rolls
// its own chance where it says so. The kinds come with the hero's attacks.
class BaseDamageEffect : public Host::Behaviour {
public:
    float Chance() const { return _chance; }
    void SetChance(float chance) { _chance = chance; }

    virtual HitEffectApplyOrder ApplyOrder() const = 0;
    virtual void Apply(Character::Actor& attacker, Character::Actor& defender) = 0;

    static void DeclareFields(Host::TypeBuilder<BaseDamageEffect>& t);

protected:
    BaseDamageEffect() = default;
    BaseDamageEffect(const BaseDamageEffect&) = default;

private:
    float _chance = 1.f;
};

class DamageDealer : public BaseDamageDealer {
public:
    DamageDealer() = default;
    // A copy has the same source, effects, tags and owner, and listens to nothing.
    DamageDealer(const DamageDealer& other);
    DamageDealer& operator=(const DamageDealer&) = delete;

    Damage::DamageSource& DamageSource() { return _source; }
    const Damage::DamageSource& DamageSource() const { return _source; }
    Character::Actor* Owner() const { return _owner.get(); }
    void SetOwner(Character::Actor* owner) { _owner = owner; }
    Tallowpine::Tag::Tagger& Tagger() { return _tagger; }
    bool ApplyEffect() const { return _applyEffect; }
    void SetApplyEffect(bool apply) { _applyEffect = apply; }

    // The source's base follows the group's "Damage" from now on (heard at once). The dealer must
    // stay where it is until Release.
    void Initialize(Attributes::IStatGroup& stats) override;
    void Release(Attributes::IStatGroup& stats) override;
    void OnUpdateBaseDamage(float value) { _source.SetValue(value); }

    // A dead defender fails at once: no effect, no calculator, no event.
    HitResult DealDamage(Character::Actor& attacker, Character::Actor& defender) override;

    void AddEffect(BaseDamageEffect& effect);  // once
    void RemoveEffect(BaseDamageEffect& effect);
    std::span<const Host::Handle<BaseDamageEffect>> Effects() const { return _damageEffects; }
    // Effects of a copied template point at the copy's own effects (its owner's RemapHandles).
    void RemapEffects(const Host::HandleRemap& remap) {
        for (auto& effect : _damageEffects) remap.Remap(effect);
    }

    // The other's final damage as this base (none of its modifiers), its type, method, health
    // percentage, evade and hurt switches, its owner, and its effects not yet here. Tags and the
    // effect switch stay.
    void CopyData(const DamageDealer& other);

private:
    Damage::DamageSource _source;
    bool _applyEffect = true;
    std::vector<Host::Handle<BaseDamageEffect>> _damageEffects;
    Tallowpine::Tag::Tagger _tagger;
    Host::Handle<Character::Actor> _owner;
};

}  // namespace Framework::Damage
