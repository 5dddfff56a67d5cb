#pragma once
// A hero of any weapon with a charge meter, striking dummies on the monster layer: what the attack
// state tests and the scene test build on. Template data is set by field name, as a template would.

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "framework/pooling/PoolManager.h"
#include "game/battle/combat/DamageCalculator.h"
#include "game/battle/moves/BasicAttackState.h"
#include "game/battle/moves/JumpAttackStates.h"
#include "game/battle/moves/WeaponBasicAttacks.h"
#include "game/battle/weapons/ChargeMeterController.h"
#include "game/core/stats/StatKey.h"
#include "host/core/TypeFields.h"
#include "host/physics/Physics2D.h"
#include "tests/game/battle/actors/states/HeroStateKit.h"

namespace HeroStateKit {

// A hero body that carries a charge meter, as the game's hero does.
class ChargedHero : public Actor, public IChargeGainable {
public:
    const ChargeMeterControllerPtr& ChargeController() const override { return _meter; }
    void SetChargeController(ChargeMeterControllerPtr meter) override { _meter = std::move(meter); }

private:
    Host::RuntimeOnly<ChargeMeterControllerPtr> _meter;
};

namespace Weapons {
inline constexpr Weapon GreatSword{"hero/GreatSword", "sword/"};
inline constexpr Weapon Hammer{"hero/Hammer", "hammer/"};
inline constexpr Weapon Bow{"hero/Bow", "bow/"};
inline constexpr Weapon Orb{"hero/Orb", "orb/"};
inline constexpr Weapon Fighter{"hero/Fighter", "fist/"};
}  // namespace Weapons

class AttackTest : public HeroStatesTest {
protected:
    static constexpr int kMonsterLayer = 9;

    Hero MakeAttacker(Weapon weapon = Weapons::GreatSword, Host::Vector3 at = {}) {
        Hero hero = MakeHero<ChargedHero>(at, weapon);
        hero->SetEnemyLayerMask(Host::Physics::LayerBit(kMonsterLayer));
        meter = std::make_shared<ChargeMeterController>(100.f);
        dynamic_cast<ChargedHero&>(*hero.actor).SetChargeController(meter);
        SetStat(*hero, Framework::Attributes::StatKeys::Damage, 10.f);
        return hero;
    }
    // A state of the hero registered under `Key`, set up as the hero's initialization would.
    template <class Key, class S>
    static S& AddAttack(Hero& hero, const nlohmann::json& fields = nlohmann::json::object()) {
        S& state = hero->gameObject().AddComponent<S>();
        SetFields(state, fields);
        hero->AddStateAs(typeid(Key), state);
        state.InitializeStateMachine();
        return state;
    }
    template <class C>
    static void SetFields(C& component, const nlohmann::json& fields, Host::GameObject* root = nullptr) {
        for (const auto& [name, value] : fields.items()) {
            const Host::FieldInfo* field = Host::TypeRegistry::FindField(typeid(C), name);
            ASSERT_NE(field, nullptr) << name;
            field->set(component, value, Host::FieldContext{root ? root : &component.gameObject()});
        }
    }
    static void SetStat(Actor& actor, Framework::Attributes::StatKey key, float value) {
        if (!actor.Stats().HasStat(key)) actor.Stats().AddStat(key, value, -1e9f, 1e9f);
        actor.Stats().SetBaseValue(key, value, true);
    }
    // A dummy of `size` on the monster layer, centred at (x, y), with health, statuses and a
    // damage calculator; evasion 1 makes it evade every hit that can be evaded.
    static Actor& Dummy(float x, float y = 0.5f, Host::Vector2 size = {1.f, 1.f}, const char* tag = nullptr,
                        float evasion = 0.f) {
        auto& go = Host::GameObject::Create("Dummy");
        go.SetLayer(kMonsterLayer);
        go.transform().SetPosition({x, y, 0.f});
        auto& health = go.AddComponent<Framework::Character::Health>();
        go.AddComponent<Framework::Damage::DamageCalculator>();
        go.AddComponent<Framework::Status::StatusEngine>();
        go.AddComponent<Host::Physics::BoxCollider2D>().SetSize(size);
        auto& actor = go.AddComponent<Actor>();
        actor.InitializeActor(Framework::Combat::TeamModel::NullModel());
        health.SetMaxHealth(1000.f);
        health.SetCurrentHealth(1000.f);
        health.SetInitialized(true);
        if (tag) actor.Tagger().AddTag(tag);
        if (evasion > 0.f) SetStat(actor, Framework::Attributes::StatKeys::Evasion, evasion);
        Host::Physics::Physics2D::SyncTransforms();
        return actor;
    }
    // The hero is in a state of that class or of a class derived from it (a weapon's attack).
    template <class S> static bool InA(const Hero& hero) {
        const auto* current = hero->CurrentState<Tallowpine::StateMachine::StateInterface>();
        return dynamic_cast<const S*>(current) != nullptr;
    }
    static bool WasHit(const Actor& dummy) { return dummy.Health().CurrentHealth() < 1000.f; }

    std::shared_ptr<ChargeMeterController> meter;
};

}  // namespace HeroStateKit
