// 1,000 "damresult" hits heard by a battle scene (OnHitResult: the template's choice, the whole
// number, a pooled damage text and the boss bar's elite test) against spawning and starting the
// same 1,000 texts from their pool by hand. Both give every text back at the end of an iteration,
// so the pools stay warm; the difference is what the scene adds to each hit.

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "framework/events/Messenger.h"
#include "framework/events/Subscription.h"
#include "framework/localization/StringNumber.h"
#include "framework/pooling/PoolFactory.h"
#include "framework/pooling/PoolManager.h"
#include "framework/ui/BaseScenePresenter.h"
#include "game/battle/actors/Teams.h"
#include "game/battle/actors/npc/NpcActor.h"
#include "game/battle/combat/DamageCalculator.h"
#include "game/battle/combat/Health.h"
#include "game/battle/combat/texts/FloatingText.h"
#include "game/core/CombatEvents.h"
#include "game/core/HitRecords.h"
#include "game/features/scenes/BattleHud.h"
#include "game/features/scenes/GameplayScene.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/core/Scene.h"
#include "host/ui/Canvas.h"
#include "host/ui/Text.h"

namespace {

// Serves as the hits in one iteration and as the warmed size of each text pool, so a whole
// iteration can be served by a single template without growing its pool.
constexpr int kBattleSceneHits = 1000;
using Framework::Combat::FloatingText;

// A battle scene standing alone: its templates handed in, its conditions never met.
class BenchBattleScene : public Framework::Stages::GameplayScene {
public:
    // The transparent std::less<> lets find compare a string_view with the keys directly. With the
    // default comparator each lookup would first need a std::string, which could add an allocation
    // of the benchmark's own to a hit.
    std::map<std::string, Host::GameObject*, std::less<>> templates;
    bool CheckWinCondition() override { return false; }
    bool CheckLoseCondition() override { return false; }
    void OnWin() override {}
    void OnLose() override {}
    // An unknown key gives null rather than an entry, and the map is left unchanged.
    Host::GameObject* RequestedTemplate(std::string_view key) const override {
        const auto found = templates.find(key);
        return found == templates.end() ? nullptr : found->second;
    }
    using GameplayScene::KeepBossView;

protected:
    const Framework::Progression::WeaponMasteryDatabase* MasteryDatabase() const override { return nullptr; }
    void AddBlockingTask(Host::Task<void>) override {}
};

// Empty, because the presenter base needs a controller type to work with and the boss bar asks
// nothing of it here.
class BenchScreenController : public Host::Behaviour {};
// A screen with a single view, the boss bar. Its presenter is null until Initialize has run, so
// BenchBattle initializes the screen before it hands the presenter to the scene.
class BenchBossScreen : public Tallowpine::UI::BaseScenePresenterOf<BenchScreenController> {
public:
    std::shared_ptr<Framework::Stages::BossViewPresenter> boss;

protected:
    void Initialize(BenchScreenController&) override {
        boss = std::make_shared<Framework::Stages::BossViewPresenter>(*this, transform());
        AddViewPresenter(boss);
    }
};

// Makes a text template in the assets scene and warms 1,000 copies. The label child is added
// before the warming, so that the copies have one too.
Host::GameObject& BenchTextTemplate(const char* name) {
    auto& root = Host::GameObject::Create(name, Host::Scenes::Assets());
    root.AddComponent<FloatingText>();
    Host::GameObject::Create("Label", &root.transform()).AddComponent<Host::UI::Text>();
    Tallowpine::Pooling::PoolFactory::WarmPool(root, kBattleSceneHits);
    return root;
}

// Makes an actor that is tagged Elite, has Rare rarity and is practically unkillable: its health
// of 1e9 is set after InitializeActor and dwarfs a hit of 13. It is called twice, so the attacker
// is built just like the target.
Framework::AI::NpcActor& BenchMonster() {
    auto& go = Host::GameObject::Create("Elite");
    auto& health = go.AddComponent<Framework::Character::Health>();
    go.AddComponent<Framework::Damage::DamageCalculator>();
    auto& monster = go.AddComponent<Framework::AI::NpcActor>();
    monster.Tagger().AddTag("Elite");
    monster.SetMonsterRarity(Framework::MonsterRarity::Rare);
    monster.InitializeActor(Framework::Combat::TeamModel::NullModel());
    health.SetMaxHealth(1e9f);
    health.SetCurrentHealth(1e9f);
    health.SetInitialized(true);
    return monster;
}

// Gives back every text still out.
void GiveTextsBack(std::vector<FloatingText*>& live) {
    // Fills the caller's vector, whose storage is kept from one iteration to the next because
    // clear does not free it. Both benchmarks call this inside the timed loop but after reading
    // the allocations, so its time is in both results and its allocations are in neither.
    Host::FindObjectsOfType(live);
    for (FloatingText* text : live) Tallowpine::Pooling::PoolFactory::Despawn(&text->gameObject());
    live.clear();
}

// Everything both benchmarks need: the scene, three warmed text pools, the boss bar and two
// actors. The scene is a plain member and not an engine object, so it lives exactly as long as
// this struct.
struct BenchBattle {
    BenchBattleScene scene;
    Host::GameObject* normal = nullptr;
    Framework::AI::NpcActor* monster = nullptr;
    Framework::Character::Actor* attacker = nullptr;
    BenchBossScreen* screen = nullptr;

    BenchBattle() {
        Host::Engine::Reset();
        Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
        normal = &BenchTextTemplate("Normal");
        // All three templates are warmed, but just the normal one is kept by pointer, for the
        // texts made by hand.
        scene.templates = {{"damageNormal", normal},
                           {"damageCrit", &BenchTextTemplate("Crit")},
                           {"damagePlayer", &BenchTextTemplate("Player")}};
        // The bar and its view are in place under the UI object before the screen is initialized,
        // since that is when the presenter is built on this transform.
        auto& ui = Host::GameObject::CreateWithRect("UI");
        Host::GameObject& bar = Host::GameObject::CreateWithRect("Boss", &ui.transform());
        bar.AddComponent<Host::UI::Canvas>();
        bar.AddComponent<Framework::Stages::BossView>();
        screen = &ui.AddComponent<BenchBossScreen>();
        // The screen's own Initialize is protected and hides the base's overload of that name, so
        // the call goes through a reference to the base.
        static_cast<Tallowpine::UI::BaseScenePresenter&>(*screen).Initialize(ui.AddComponent<BenchScreenController>());
        // The scene gets a raw pointer, while the screen's shared_ptr keeps a share in the
        // presenter. The using declaration in BenchBattleScene is what makes this method callable
        // from here.
        scene.KeepBossView(screen->boss.get());
        monster = &BenchMonster();
        attacker = &BenchMonster();
    }
    // A destructor's body runs before the members are destroyed, so the engine is reset while the
    // scene still exists.
    ~BenchBattle() { Host::Engine::Reset(); }
};



void BM_BattleScene_DamageResultHits(benchmark::State& state) {
    BenchBattle battle;
    // Declared after the battle and therefore destroyed before it, so the subscription to the
    // scene's handler ends while the scene is still alive.
    Tallowpine::EventSystem::Subscription heard(
        Framework::Damage::Events::DamageResult,
        Framework::Damage::DamageResultCallback::Bind<&Framework::Stages::GameplayScene::OnHitResult>(battle.scene));
    Framework::Damage::DamageSource source;
    const Framework::Damage::HitResult hit{true, false, false, false, false, false, false, 12.1f,
                                           Framework::Damage::DamageType::PHYSICAL};
    std::vector<FloatingText*> live;
    // Room for the three pools of 1,000 at once, so that collecting the live texts need not grow
    // the vector during the run.
    live.reserve(kBattleSceneHits * 3);
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = Bench::AllocationCounter::count();
        for (int i = 0; i < kBattleSceneHits; ++i)
            Tallowpine::EventSystem::Messenger::Broadcast<Framework::Character::Actor*, Framework::Character::Actor*,
                                                          Framework::Damage::DamageSource&, Framework::Damage::HitResult>(
                Framework::Damage::Events::DamageResult, battle.attacker, battle.monster, source, hit);
        allocations += Bench::AllocationCounter::count() - before;
        GiveTextsBack(live);
    }
    state.counters["hits"] = kBattleSceneHits;
    // Divides by hits and not by iterations: 20,000 allocations in 10 iterations of 1,000 hits are
    // 2 a hit.
    state.counters["allocs/hit"] = static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kBattleSceneHits);
}
BENCHMARK(BM_BattleScene_DamageResultHits)->Unit(benchmark::kMicrosecond);

// The baseline: the same texts spawned, filled and started by hand.
void BM_BattleScene_TextsByHand(benchmark::State& state) {
    // Builds the full battle although the scene hears nothing here, so that spawning and the
    // search for live texts work in the same world as in the other benchmark.
    BenchBattle battle;
    std::vector<FloatingText*> live;
    live.reserve(kBattleSceneHits * 3);
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = Bench::AllocationCounter::count();
        for (int i = 0; i < kBattleSceneHits; ++i) {
            // Rounds up as a damage number: 12.1 is shown as 13.
            const int shown = static_cast<int>(std::ceil(12.1f));
            FloatingText* text = Tallowpine::Pooling::PoolFactory::Spawn<FloatingText>(
                                     *battle.normal, battle.monster->TopPosition(), Host::Rotation::identity())
                                     .get();
            text->SetText(Tallowpine::Localization::StringNumber::IntToText(shown));
            // Begin gets the hit as a share of the target's current health, here 13 / 1e9. Nothing
            // in this loop lowers that health, so the share is the same for each text.
            text->Begin(static_cast<float>(shown) / battle.monster->Health().CurrentHealth());
        }
        allocations += Bench::AllocationCounter::count() - before;
        GiveTextsBack(live);
    }
    state.counters["hits"] = kBattleSceneHits;
    state.counters["allocs/hit"] = static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kBattleSceneHits);
}
BENCHMARK(BM_BattleScene_TextsByHand)->Unit(benchmark::kMicrosecond);

}  // namespace
