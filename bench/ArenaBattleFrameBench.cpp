// One frame of the arena battle: the two fighters (skeleton, movement, health, standing states)
// stepping with the arena's own per-frame work on top (the timer counted down in game time and
// shown, the opponent's bar easing its health and charge fills towards the fighter's, the hero's
// bar the same), against the bare frame of the same two fighters. Allocations per frame are
// counted: the arena's additions must not allocate.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/AllocationCounter.h"
#include "bench/HeroBenchKit.h"
#include "framework/ui/BaseScenePresenter.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/weapons/ChargeMeterController.h"
#include "game/features/profile/PlayerGameplayData.h"
#include "game/features/scenes/BattleHud.h"
#include "game/features/scenes/arena/ArenaScreens.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"
#include "host/time/Time.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/Text.h"

namespace {

using namespace Framework;

constexpr float kArenaBenchFrame = 1.f / 60.f;

// Does nothing; it exists to give the presenter template below a host type.
class ArenaBenchHost : public Host::Behaviour {};
class ArenaBenchScreens : public Tallowpine::UI::BaseScenePresenterOf<ArenaBenchHost> {
protected:
    void Initialize(ArenaBenchHost&) override {}
};

// The presenters stay null in the bare world, and ArenaBenchFrame reads the timer pointer to tell
// the two cases apart.
struct ArenaBenchWorld {
    // Shared with the bar presenters, which are given these references and not the actors
    // themselves.
    std::shared_ptr<Character::PlayerActorReference> hero, opponent;
    std::shared_ptr<Stages::CharacterBarPresenter> heroBar;
    std::shared_ptr<Stages::OpponentBarPresenter> opponentBar;
    std::shared_ptr<Stages::TimerViewPresenter> timer;
    float timeLeft = 180.f;
};

// Builds one standing fighter: it starts in the idle state with its AI off, so both benchmarks
// step the same quiet pair.
Character::PlayerActor& ArenaBenchFighter(float x) {
    Host::GameObject& go = HeroBenchKit::HeroBody("GreatSword", "sword/");
    go.transform().SetPosition({x, 0.f, 0.f});
    auto& fighter = go.AddComponent<Character::PlayerActor>();
    fighter.SetStartingStateType(typeid(Character::IdleState));
    fighter.SetEnableAI(false);
    fighter.InitializeActor(Combat::TeamManager::MakeGameplayTeams()->GetTeamModel(0));
    fighter.Health().SetMaxHealth(HeroBenchKit::kHealth);
    // The maximum is set first, then half of it as current health, so the bars have a partial fill
    // to show.
    fighter.Health().SetCurrentHealth(HeroBenchKit::kHealth * 0.5f);
    fighter.SetChargeController(std::make_shared<Character::ChargeMeterController>(100.f));
    return fighter;
}

// Builds a bar view by hand and wires its three graphics. The opponent's view derives from the
// character's, so one base reference fills the fields of either.
void AddArenaBenchBar(Host::Transform& root, bool opponent) {
    auto& object = Host::GameObject::CreateWithRect(opponent ? "OpponentBarView" : "CharacterBarView", &root);
    object.AddComponent<Host::UI::Canvas>();
    Stages::CharacterBarView& bar = opponent ? object.AddComponent<Stages::OpponentBarView>() : object.AddComponent<Stages::CharacterBarView>();
    bar._healthBarImg = &Host::GameObject::CreateWithRect("Health", &object.transform()).AddComponent<Host::UI::Image>();
    bar._chargeBarImg = &Host::GameObject::CreateWithRect("Charge", &object.transform()).AddComponent<Host::UI::Image>();
    bar._healthPercentageText = &Host::GameObject::CreateWithRect("Percent", &object.transform()).AddComponent<Host::UI::Text>();
}

// Both worlds share the set-up of the fighters, so the difference between the two benchmarks comes
// from the screens alone.
std::unique_ptr<ArenaBenchWorld> MakeArenaBenchWorld(bool withScreens) {
    HeroBenchKit::ResetWorld();
    Host::Log::SetEnabled(false);
    auto world = std::make_unique<ArenaBenchWorld>();
    world->hero = std::make_shared<Character::PlayerActorReference>();
    world->opponent = std::make_shared<Character::PlayerActorReference>();
    Character::PlayerActor& hero = ArenaBenchFighter(-5.f);
    Character::PlayerActor& opponent = ArenaBenchFighter(5.f);
    world->hero->SetValue(Host::Handle<Character::PlayerActor>(&hero));
    world->opponent->SetValue(Host::Handle<Character::PlayerActor>(&opponent));
    // The bare world ends here, with fighters but no canvas, views or presenters.
    if (!withScreens) return world;

    auto& ui = Host::GameObject::CreateWithRect("ArenaBenchUI");
    ui.AddComponent<Host::UI::Canvas>();
    // The views are created under the UI root before the presenters, which are handed that root's
    // transform.
    AddArenaBenchBar(ui.transform(), false);
    AddArenaBenchBar(ui.transform(), true);
    auto& timerObject = Host::GameObject::CreateWithRect("TimerView", &ui.transform());
    timerObject.AddComponent<Host::UI::Canvas>();
    auto& timerView = timerObject.AddComponent<Stages::TimerView>();
    timerView._timerMinuteText = &Host::GameObject::CreateWithRect("Minutes", &timerObject.transform()).AddComponent<Host::UI::Text>();
    timerView._timerSecondText = &Host::GameObject::CreateWithRect("Seconds", &timerObject.transform()).AddComponent<Host::UI::Text>();
    auto& screens = ui.AddComponent<ArenaBenchScreens>();
    world->heroBar = std::make_shared<Stages::CharacterBarPresenter>(screens, ui.transform(), world->hero);
    world->opponentBar = std::make_shared<Stages::OpponentBarPresenter>(screens, ui.transform(), world->opponent, opponent.ChargeController(),
                                                                         std::make_shared<PlayerGameplayData>());
    world->timer = std::make_shared<Stages::TimerViewPresenter>(screens, ui.transform(), 3);
    screens.AddViewPresenter(world->heroBar);
    screens.AddViewPresenter(world->opponentBar);
    screens.AddViewPresenter(world->timer);
    world->heroBar->Show();
    world->opponentBar->Show();
    world->timer->Show();
    return world;
}

void ArenaBenchFrame(ArenaBenchWorld& world) {
    Host::Engine::Step(kArenaBenchFrame);
    // No timer means the bare world, whose frame is the engine step alone.
    if (!world.timer) return;
    // Read after the step, so it is the time of the frame just played.
    world.timeLeft -= Host::Time::deltaTime();
    // Starts over below one second, so however many iterations run, the timer keeps counting: from
    // 1.01, a frame of 1/60 s leaves about 0.993, which becomes 180.
    if (world.timeLeft < 1.f) world.timeLeft = 180.f;
    world.timer->OnUpdateTimer(world.timeLeft);
    // The presenters' per-frame work is called directly here, after the fighters have moved on.
    world.heroBar->Execute();
    world.opponentBar->Execute();
}

void RunArenaBench(benchmark::State& state, bool withScreens) {
    auto world = MakeArenaBenchWorld(withScreens);
    // 30 frames at 1/60 s, half a second of play.
    for (int i = 0; i < 30; ++i) ArenaBenchFrame(*world);  // past the first frame's set-ups
    std::size_t allocations = 0;
    for (auto _ : state) {
        // Read inside the loop, tightly around the frame, so that only the frame's own allocations
        // are summed.
        const std::size_t before = Bench::AllocationCounter::count();
        ArenaBenchFrame(*world);
        allocations += Bench::AllocationCounter::count() - before;
    }
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    // The presenters and references go first, while the objects they were built on still exist;
    // the engine reset then destroys those.
    world.reset();
    Host::Engine::Reset();
    // Logging was switched off for the whole process when the world was built, so it is switched
    // back on for whatever runs next.
    Host::Log::SetEnabled(true);
}

void BM_Arena_BattleFrame(benchmark::State& state) { RunArenaBench(state, true); }
void BM_Arena_BareBattleFrame(benchmark::State& state) { RunArenaBench(state, false); }

}  // namespace

BENCHMARK(BM_Arena_BattleFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Arena_BareBattleFrame)->Unit(benchmark::kMicrosecond);
