// The hero's perks on the hit path and on the frame. A batch of 10,000 hero hits on a monster with
// ten hit perks and two triggers listening, against the same hits with none; and a frame of the
// polled perks (charge shares, charge gaps, enemies around, stacks, growth, lost health) against
// the same frame with their arithmetic written out by hand.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/AllocationCounter.h"
#include "framework/pooling/PoolManager.h"
#include "game/battle/actors/Teams.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/actors/npc/NpcActor.h"
#include "game/battle/actors/targeting/TargetFinder.h"
#include "game/battle/combat/DamageCalculator.h"
#include "game/battle/combat/DamageDealer.h"
#include "game/battle/combat/Health.h"
#include "game/battle/passives/ActionTriggers.h"
#include "game/battle/passives/PolledPassives.h"
#include "game/battle/passives/StandalonePerks.h"
#include "game/battle/status/StatusEngine.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/TypeFields.h"
#include "host/random/Random.h"

namespace {

using Framework::Character::Actor;
using Framework::Character::PlayerActor;

// Hits dealt inside one benchmark iteration. MeasureHits restores the monster's health only
// between batches, so the health below has to outlast this many hits.
constexpr int kHits = 10000;
// Even 10,000 hits of 10 points take 1e5, a ten-millionth of this, so the monster stays on the
// same side of the health-share thresholds for the whole batch.
constexpr float kHealth = 1e12f;

// The two raw pointers are borrowed from components on host objects and are of no use once the
// engine is reset. The shared pointers keep the team manager and the charge meter alive for as
// long as the measurement holds this struct. `monster` is the first one created and stays null
// when none are made.
struct PerkBattle {
    PlayerActor* hero = nullptr;
    Framework::AI::NpcActor* monster = nullptr;
    std::shared_ptr<Framework::Combat::TeamManager> teams;
    Framework::Character::ChargeMeterControllerPtr meter;
};

// Writes fields by their registered names, in the JSON form the registry takes. The lookup uses
// the static type C and its result is dereferenced at once, so each name must be a registered
// field of that type. The component's own object serves as the context for the value.
template <class C>
void SetPerkFields(C& component, const nlohmann::json& fields) {
    for (const auto& [name, value] : fields.items())
        Host::TypeRegistry::FindField(typeid(C), name)->set(component, value, Host::FieldContext{&component.gameObject()});
}

nlohmann::json PerkModifier(float value = 0.f) { return {{"_value", value}, {"_type", "PercentAdd"}}; }

// Puts each perk on an object of its own and brings it up in a fixed order: fields, owner, upgrade
// values, then Apply. Apply comes last so that the perk starts with its thresholds and amounts
// already in place.
template <class P>
P& AddPerk(Actor& owner, std::initializer_list<float> upgrades, const nlohmann::json& fields = nlohmann::json::object()) {
    P& perk = Host::GameObject::Create("Perk").AddComponent<P>();
    SetPerkFields(perk, fields);
    perk.Initialize(owner);
    // The span points into the caller's braced list, which lives only until the AddPerk call ends,
    // so it must not be kept beyond that.
    perk.SetUpgradeValues(std::span<const float>(upgrades.begin(), upgrades.size()));
    perk.Apply();
    return perk;
}

// Builds the same world for both sides of a comparison: a reset engine, a fixed random seed, the
// hero on team 0 and the monsters on team 1. Actors join their team before InitializeActor
// receives that team's model.
PerkBattle MakeBattle(int monsters) {
    Host::Engine::Reset();
    Host::Random::InitState(11);
    Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
    PerkBattle battle;
    battle.teams = Framework::Combat::TeamManager::MakeGameplayTeams();
    auto& heroObject = Host::GameObject::Create("Hero");
    heroObject.AddComponent<Framework::Character::Health>();
    heroObject.AddComponent<Framework::Damage::DamageCalculator>();
    heroObject.AddComponent<Framework::Status::StatusEngine>();
    heroObject.AddComponent<Framework::Character::TargetFinder>();
    battle.hero = &heroObject.AddComponent<PlayerActor>();
    battle.meter = std::make_shared<Framework::Character::ChargeMeterController>(100.f);
    battle.hero->SetChargeController(battle.meter);
    battle.teams->AddActor(0, *battle.hero);
    battle.hero->InitializeActor(battle.teams->GetTeamModel(0));
    battle.hero->Health().SetMaxHealth(kHealth);
    battle.hero->Health().SetCurrentHealth(kHealth);
    for (int i = 0; i < monsters; ++i) {
        auto& go = Host::GameObject::Create("Monster");
        // Ten monsters stand at x = 1, 1.5 and so on up to 5.5. Seen from a hero at the origin,
        // three are within 2 units and five within 3, which gives the range-counting perks
        // something to count.
        go.transform().SetPosition({1.f + 0.5f * static_cast<float>(i), 0.f, 0.f});
        go.AddComponent<Framework::Character::Health>();
        go.AddComponent<Framework::Damage::DamageCalculator>();
        go.AddComponent<Framework::Status::StatusEngine>();
        auto& monster = go.AddComponent<Framework::AI::NpcActor>();
        battle.teams->AddActor(1, monster);
        monster.InitializeActor(battle.teams->GetTeamModel(1));
        monster.Health().SetMaxHealth(kHealth);
        monster.Health().SetCurrentHealth(kHealth);
        monster.Health().SetInitialized(true);
        if (i == 0) battle.monster = &monster;
    }
    return battle;
}

void AddHitListeners(PerkBattle& b) {
    Actor& hero = *b.hero;
    AddPerk<Framework::Bloodseeker>(hero, {20.f});
    AddPerk<Framework::Ambush>(hero, {20.f}, {{"_healthPercentage", 0.8f}, {"_above", true}});
    AddPerk<Framework::NoMercy>(hero, {20.f}, {{"_healthPercentage", 0.3f}});
    AddPerk<Framework::KeepOut>(hero, {20.f}, {{"_distance", 2.f}});
    AddPerk<Framework::Forfeiture>(hero, {50.f}, {{"_chargePointGainPercentage", 0.01f}});
    AddPerk<Framework::Lucidity>(hero, {20.f}, {{"_damageModifier", PerkModifier()}});
    AddPerk<Framework::Heartbreaker>(hero, {20.f}, {{"_damageModifier", PerkModifier()}});
    AddPerk<Framework::IronGrip>(hero, {20.f}, {{"_damageModifier", PerkModifier()}});
    AddPerk<Framework::Poacher>(hero, {20.f}, {{"_attackSpeedModifier", PerkModifier(0.1f)}});
    AddPerk<Framework::Deadeye>(hero, {2.f});
    // Two triggers: one on boss hits (the monster is none), one holding a buff for each hit on
    // a monster above 10 % health.
    auto& root = Host::GameObject::Create("Root").AddComponent<Framework::ActorActionRoot>();
    auto& onBoss = Host::GameObject::Create("OnBoss").AddComponent<Framework::TriggerOnHit>();
    auto& onHealthy = Host::GameObject::Create("OnHealthy").AddComponent<Framework::TriggerOnTargetHpThreshold>();
    auto& buff = Host::GameObject::Create("Buff").AddComponent<Framework::ApplyStatModifier>();
    // The action lists below name objects by path, such as "OnHealthy/Buff" from the root, so the
    // tree has to be joined up before those lists are written. Renaming an object here means
    // changing its path too.
    for (auto* child : {&onBoss.gameObject(), &onHealthy.gameObject()}) child->transform().SetParent(&root.transform(), false);
    buff.transform().SetParent(&onHealthy.transform(), false);
    SetPerkFields(buff, {{"_modifierData", {{"_attributeName", "Damage"}, {"_modifier", PerkModifier(0.1f)}}}});
    SetPerkFields(onBoss, {{"_tagFilter", {"Boss"}}});
    // Set directly instead of through SetPerkFields, because that helper would pass the trigger's
    // own object as context, while these paths start at the root.
    Host::TypeRegistry::FindField(typeid(Framework::TriggerOnHit), "_actions")
        ->set(onBoss, {"OnHealthy/Buff"}, Host::FieldContext{&root.gameObject()});
    Host::TypeRegistry::FindField(typeid(Framework::TriggerOnTargetHpThreshold), "_actions")
        ->set(onHealthy, {"OnHealthy/Buff"}, Host::FieldContext{&root.gameObject()});
    SetPerkFields(onHealthy, {{"_healthPercentage", 0.1f}, {"_above", true}});
    // Two plain strings in braces become a JSON array. Only a list made up of name and value
    // pairs, as in the calls above, becomes an object.
    Host::TypeRegistry::FindField(typeid(Framework::ActorActionRoot), "_actions")
        ->set(root, {"OnBoss", "OnHealthy"}, Host::FieldContext{&root.gameObject()});
    // Started last, once the filters, thresholds and action lists are all set.
    root.Begin(&hero);
}

// Both hit benchmarks run through here and differ only in `listening`, so the gap between their
// times is the cost of the perks and triggers.
void MeasureHits(benchmark::State& state, bool listening) {
    PerkBattle b = MakeBattle(1);
    if (listening) AddHitListeners(b);
    Framework::Damage::DamageDealer dealer;
    dealer.DamageSource().SetValue(10);
    // Lets buffers that grow on first use do so before the allocation count is read.
    for (int i = 0; i < 64; ++i) dealer.DealDamage(*b.hero, *b.monster);  // warm
    const std::size_t before = Bench::AllocationCounter::count();
    for (auto _ : state) {
        for (int i = 0; i < kHits; ++i) benchmark::DoNotOptimize(dealer.DealDamage(*b.hero, *b.monster));
        // Later batches start again from full health and an empty meter. Both calls are timed, but
        // they are spread over 10,000 hits.
        b.monster->Health().SetCurrentHealth(kHealth);
        b.meter->ConsumeAllCharge();
    }
    // Compared before the counter below is stored, since inserting into the counter map can itself
    // allocate.
    if (Bench::AllocationCounter::count() != before) state.SkipWithError("a warm hit allocated");
    // The library multiplies this by the iterations and divides by the time, giving hits per
    // second: 100 iterations in 0.5 s show as 2,000,000.
    state.counters["hits"] = benchmark::Counter(static_cast<double>(kHits), benchmark::Counter::kIsIterationInvariantRate);
    Host::Engine::Reset();
}

void BM_HeroPerks_HitsBare(benchmark::State& state) { MeasureHits(state, false); }
BENCHMARK(BM_HeroPerks_HitsBare)->Unit(benchmark::kMicrosecond);
void BM_HeroPerks_HitsWithTenPerksAndTwoTriggers(benchmark::State& state) { MeasureHits(state, true); }
BENCHMARK(BM_HeroPerks_HitsWithTenPerksAndTwoTriggers)->Unit(benchmark::kMicrosecond);

// ---- a frame of the polled perks

constexpr int kMonstersAround = 10;

// Both variants step the same world with ten monsters. Without perks, the loop adds the
// hand-written arithmetic after the step, so the engine's own frame cost is in both results.
void MeasureFrame(benchmark::State& state, bool perks) {
    PerkBattle b = MakeBattle(kMonstersAround);
    Actor& hero = *b.hero;
    b.meter->SetChargeAmount(50.f);
    if (perks) {
        // The thresholds, gaps and ranges given to these perks are repeated as literals in the
        // hand-written branch below. Change them in both places, or the two benchmarks stop doing
        // comparable work.
        AddPerk<Framework::Hothead>(hero, {20.f}, {{"_chargeThreshold", 0.6f}, {"_above", true}});
        AddPerk<Framework::Escape>(hero, {20.f}, {{"_chargeThreshold", 0.3f}});
        AddPerk<Framework::Skillful>(hero, {20.f}, {{"_chargeThreshold", 0.9f}, {"_above", true}});
        AddPerk<Framework::PassiveFighterAttackSpeedCharge>(hero, {20.f}, {{"_chargeThreshold", 0.5f}, {"_above", true}});
        AddPerk<Framework::Frenzy>(hero, {10.f, 5.f, 5.f});
        AddPerk<Framework::Brawler>(hero, {20.f}, {{"_numberOfEnemies", 3}, {"_distance", 2.f}, {"_modifier", PerkModifier()}});
        AddPerk<Framework::SerialKiller>(hero, {20.f}, {{"_range", 3.f}, {"_critDamagePercentagePerEnemy", 0.1f}});
        AddPerk<Framework::Fortify>(hero, {5.f}, {{"_buffPercentage", 0.05f}});
        AddPerk<Framework::Deadeye>(hero, {2.f});
        AddPerk<Framework::PassiveFighterCritRatePerLossHp>(hero, {0.5f}, {{"_statModifier", PerkModifier()}});
    }
    for (int i = 0; i < 60; ++i) Host::Engine::Step(1.f / 60.f);  // warm
    // Held by reference, so the loop reads the finder's current list, not a copy from before the
    // timing.
    const auto& enemies = hero.TargetFinder().Enemies();
    float sink = 0.f;
    const std::size_t before = Bench::AllocationCounter::count();
    for (auto _ : state) {
        Host::Engine::Step(1.f / 60.f);
        if (!perks) {
            // What the perks compute in a frame, by hand: four shares, the charge gaps, and (a
            // fifth of the frames) two counts of enemies in range.
            const float share = b.meter->ChargePercentage();
            // Each comparison adds 0 or 1. At a share of 0.5 only the last one holds, so the line
            // adds 1.
            sink += (share >= 0.6f) + (share <= 0.3f) + (share >= 0.9f) + (share >= 0.5f);
            // Counts whole gaps of 20 charge points: a charge of 50 gives 2, and the next line
            // then adds 0.2 + 0.1 + 0.1 = 0.4.
            const float n = std::floor(b.meter->ChargeAmount() / 20.f);
            sink += n * 0.1f + n * 0.05f + n * 0.05f;
            // Runs on one frame in 18, which is every 0.3 s at 60 frames a second.
            if (Host::Time::frameCount() % 18 == 0)
                for (const auto& entry : enemies)
                    if (const Actor* e = entry.get()) {
                        const auto d = e->CachedTransform().position() - hero.CachedTransform().position();
                        // Squared distances spare the square root: 4 and 9 stand for the ranges 2
                        // and 3 given to Brawler and SerialKiller.
                        sink += (d.x * d.x + d.y * d.y <= 4.f) + (d.x * d.x + d.y * d.y <= 9.f);
                    }
        }
        // Keeps the compiler from dropping the hand-written sums, whose result is not used
        // otherwise.
        benchmark::DoNotOptimize(sink);
    }
    if (Bench::AllocationCounter::count() != before) state.SkipWithError("a warm frame allocated");
    Host::Engine::Reset();
}

void BM_HeroPerks_FrameBareArithmetic(benchmark::State& state) { MeasureFrame(state, false); }
BENCHMARK(BM_HeroPerks_FrameBareArithmetic)->Unit(benchmark::kNanosecond);
void BM_HeroPerks_FrameOfPolledPerks(benchmark::State& state) { MeasureFrame(state, true); }
BENCHMARK(BM_HeroPerks_FrameOfPolledPerks)->Unit(benchmark::kNanosecond);

}  // namespace
