// The game as it ships, on the built-in data and a fresh save (in memory):
//  - the whole --play run (seed 7: boot, tutorial, menu, stage 1-1, back to the menu, close): its
//    game time against the wall time it takes, microseconds a frame, where a frame's time goes by
//    engine phase, timed from the engine's phase hooks, and the tutorial's share;
//  - stage 1-1 of that run alone (the real hub, the real hero under its auto-fight booster, the
//    drops with their bodies): the same figures, and the allocations of its frames;
//  - one frame of stage 1-1 with N of its monsters under their brains beside the hero (10, 50 and
//    200, to show the frame grows linearly), against bare Box2D moving the same bodies where the
//    game moved them.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/PlayThrough.h"
#include "bench/AllocationCounter.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/actors/npc/NpcActor.h"
#include "game/core/stats/StatKey.h"
#include "game/features/stages/TurnListSpawners.h"
#include "game/hub/scenes/AdventureScene.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/io/Files.h"
#include "host/io/MemoryFileSource.h"
#include "host/log/Log.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Rigidbody2D.h"
#include "host/prefs/Preferences.h"
#include "host/save/SaveGameStore.h"
#include "host/time/Time.h"
#include "tests/game/hub/FreshProcess.h"

namespace {

using namespace Framework;
using Clock = std::chrono::steady_clock;

constexpr std::uint32_t kSeed = 7;
constexpr std::int64_t kPlayFrames = 60 * 600;

// A new start of the program on an empty save; the next one starts as fresh.
struct ShippedProcess {
    ShippedProcess() {
        BootTest::ResetToFreshProcess();
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::SaveGame::SaveStore::SetSource(std::make_shared<Host::MemoryFileSource>());
        Host::Preferences::SetSource(std::make_shared<Host::MemoryFileSource>());
        Host::Files::SetDataRoot(std::filesystem::path(RPG_SOURCE_DIR) / "data");
    }
    ~ShippedProcess() {
        BootTest::ResetToFreshProcess();
        Host::SaveGame::SaveStore::Reset();
        Host::Preferences::Reset();
        Host::Log::Reset();
    }
    ShippedProcess(const ShippedProcess&) = delete;
    ShippedProcess& operator=(const ShippedProcess&) = delete;
};

// Wall time by frame phase: each phase hook closes the span since the one before. The span that
// ends at FrameStart is the end of the previous frame plus what the driver does between frames.
class PhaseClock {
public:
    static constexpr std::array<Host::FramePhase, 6> kEnds{
        Host::FramePhase::FrameStart,  Host::FramePhase::FixedStep,       Host::FramePhase::AfterFixedStep,
        Host::FramePhase::AfterUpdate, Host::FramePhase::AfterLateUpdate, Host::FramePhase::EndOfFrame};
    static constexpr std::array<const char*, 6> kNames{"%between_frames", "%start_fixed_physics",
                                                       "%contacts",       "%update_deferred",
                                                       "%late_update",    "%destruction"};

    PhaseClock() {
        for (std::size_t i = 0; i < kEnds.size(); ++i)
            _hooks[i] = Host::Engine::AddFrameHook(kEnds[i], "bench phase clock", [this, i] { Close(i); });
    }
    ~PhaseClock() {
        for (Host::Engine::HookId id : _hooks) Host::Engine::RemoveFrameHook(id);
    }
    PhaseClock(const PhaseClock&) = delete;
    PhaseClock& operator=(const PhaseClock&) = delete;

    // Whether spans count (the clock runs regardless, so a span never straddles a pause).
    bool counting = true;
    std::array<double, 6> seconds{};

private:
    void Close(std::size_t phase) {
        const Clock::time_point now = Clock::now();
        if (counting && _started) seconds[phase] += std::chrono::duration<double>(now - _last).count();
        _last = now;
        _started = true;
    }
    std::array<Host::Engine::HookId, 6> _hooks{};
    Clock::time_point _last;
    bool _started = false;
};

// Allocations frame by frame, counted while `counting`.
class FrameAllocations {
public:
    FrameAllocations() {
        _hook = Host::Engine::AddFrameHook(Host::FramePhase::FrameStart, "bench frame allocations", [this] {
            const std::size_t now = Bench::AllocationCounter::count();
            if (counting && _started) {
                ++frames;
                total += now - _last;
                if (now != _last) ++allocatingFrames;
            }
            _last = now;
            _started = true;
        });
    }
    ~FrameAllocations() { Host::Engine::RemoveFrameHook(_hook); }
    FrameAllocations(const FrameAllocations&) = delete;
    FrameAllocations& operator=(const FrameAllocations&) = delete;

    bool counting = false;
    std::size_t frames = 0, total = 0, allocatingFrames = 0;

private:
    Host::Engine::HookId _hook = -1;
    std::size_t _last = 0;
    bool _started = false;
};

struct Span {
    double wall = 0.0, game = 0.0;
    std::int64_t frames = 0;
    void Add(const Span& other) { wall += other.wall, game += other.game, frames += other.frames; }
    // Figures per play over `plays` plays.
    void Report(benchmark::State& state, double plays) const {
        state.counters["game_s"] = game / plays;
        state.counters["frames"] = static_cast<double>(frames) / plays;
        state.counters["game_per_wall"] = wall > 0.0 ? game / wall : 0.0;
        state.counters["us_per_frame"] = frames > 0 ? 1e6 * wall / static_cast<double>(frames) : 0.0;
    }
};

struct PlayFigures {
    bool ok = false;
    std::string failure;
    Span whole, stage, tutorial;
    std::array<double, 6> phaseSeconds{};
    std::size_t stageFrames = 0, stageAllocations = 0, stageAllocatingFrames = 0;
};

// One --play from a fresh start, the stage's span cut out of it by the run's own steps.
PlayFigures PlayOnce() {
    PlayFigures figures;
    ShippedProcess process;
    PhaseClock phases;
    FrameAllocations allocations;
    Clock::time_point stageStart, tutorialStart;
    double stageGameStart = 0.0, tutorialGameStart = 0.0;
    std::int64_t stageFrameStart = 0, tutorialFrameStart = -1;
    const Clock::time_point start = Clock::now();
    const PlayRun run = PlayThrough(kSeed, kPlayFrames, [&](const PlayStep& step) {
        if (step.text == "tutorial entered") {
            tutorialStart = Clock::now();
            tutorialGameStart = Host::Time::time();
            tutorialFrameStart = step.frame;
        } else if (step.text == "menu entered" && tutorialFrameStart >= 0 && figures.tutorial.frames == 0) {
            figures.tutorial = {std::chrono::duration<double>(Clock::now() - tutorialStart).count(),
                                Host::Time::time() - tutorialGameStart, step.frame - tutorialFrameStart};
        } else if (step.text == "stage 1-1 entered") {
            stageStart = Clock::now();
            stageGameStart = Host::Time::time();
            stageFrameStart = step.frame;
            allocations.counting = true;
        } else if (step.text.rfind("victory:", 0) == 0 && allocations.counting) {
            allocations.counting = false;
            figures.stage = {std::chrono::duration<double>(Clock::now() - stageStart).count(),
                             Host::Time::time() - stageGameStart, step.frame - stageFrameStart};
        }
    });
    figures.whole = {std::chrono::duration<double>(Clock::now() - start).count(), Host::Time::time(),
                     Host::Time::frameCount()};
    figures.ok = run.ok && figures.stage.frames > 0;
    figures.failure = run.ok ? "the run had no stage 1-1 victory" : run.failure;
    figures.phaseSeconds = phases.seconds;
    figures.stageFrames = allocations.frames;
    figures.stageAllocations = allocations.total;
    figures.stageAllocatingFrames = allocations.allocatingFrames;
    return figures;
}

// Each play from a fresh start; the figures are over all of them.
template <class Report>
void RunPlays(benchmark::State& state, Report report) {
    PlayFigures sum;
    for (auto _ : state) {
        const PlayFigures one = PlayOnce();
        if (!one.ok) {
            state.SkipWithError(one.failure.c_str());
            return;
        }
        sum.whole.Add(one.whole);
        sum.stage.Add(one.stage);
        sum.tutorial.Add(one.tutorial);
        for (std::size_t i = 0; i < sum.phaseSeconds.size(); ++i) sum.phaseSeconds[i] += one.phaseSeconds[i];
        sum.stageFrames += one.stageFrames;
        sum.stageAllocations += one.stageAllocations;
        sum.stageAllocatingFrames += one.stageAllocatingFrames;
    }
    report(state, sum, static_cast<double>(state.iterations()));
}

void BM_ShippedPlayWhole(benchmark::State& state) {
    RunPlays(state, [](benchmark::State& s, const PlayFigures& sum, double plays) {
        sum.whole.Report(s, plays);
        double phased = 0.0;
        for (double seconds : sum.phaseSeconds) phased += seconds;
        for (std::size_t i = 0; i < sum.phaseSeconds.size(); ++i)
            s.counters[PhaseClock::kNames[i]] = phased > 0.0 ? 100.0 * sum.phaseSeconds[i] / phased : 0.0;
        // The tutorial, from its entry to the menu: the first run's longest scene.
        s.counters["%tutorial"] = sum.whole.wall > 0.0 ? 100.0 * sum.tutorial.wall / sum.whole.wall : 0.0;
        s.counters["tutorial_game_per_wall"] =
            sum.tutorial.wall > 0.0 ? sum.tutorial.game / sum.tutorial.wall : 0.0;
    });
}
BENCHMARK(BM_ShippedPlayWhole)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_ShippedStageOneOne(benchmark::State& state) {
    RunPlays(state, [](benchmark::State& s, const PlayFigures& sum, double plays) {
        sum.stage.Report(s, plays);
        const double frames = static_cast<double>(sum.stageFrames);
        s.counters["allocs/frame"] = frames > 0 ? static_cast<double>(sum.stageAllocations) / frames : 0.0;
        s.counters["allocating_frames"] = static_cast<double>(sum.stageAllocatingFrames) / plays;
    });
}
BENCHMARK(BM_ShippedStageOneOne)->Iterations(3)->Unit(benchmark::kMillisecond);

constexpr float kFieldFrame = 0.02f;  // one fixed step a frame, on both sides
constexpr int kFieldWarmFrames = 120;
// Before those: the crowd closes in on the hero, and the fight's damage texts reach their most at
// once (about 50 s of game time with 50 monsters), so the measured frames are warm ones.
constexpr int kFieldSettleFrames = 2400;

// The frame the seeded run enters stage 1-1 on (the same every run).
std::int64_t StageEntryFrame() {
    ShippedProcess process;
    std::int64_t entered = -1;
    PlayThrough(kSeed, kPlayFrames, [&entered](const PlayStep& step) {
        if (entered < 0 && step.text == "stage 1-1 entered") entered = step.frame;
    });
    return entered;
}

// The seeded run stopped just inside stage 1-1: its spawner held, N of its monsters spread over
// the first room, hero and monsters too sturdy to fall; the fight settled, then every body's place
// recorded frame by frame while they fight on.
struct ShippedStageField {
    ShippedProcess process;
    Stages::AdventureSceneControllerGame* scene = nullptr;
    std::vector<Host::Physics::Rigidbody2D*> bodies;
    std::vector<std::vector<Host::Vector2>> places;  // per warm-up frame, per body

    explicit ShippedStageField(int monsters, std::int64_t entryFrame) {
        if (entryFrame < 0) return;
        PlayThrough(kSeed, entryFrame + 1);
        scene = Host::FindObjectOfType<Stages::AdventureSceneControllerGame>();
        Character::PlayerActor* hero = scene ? scene->LocalPlayer() : nullptr;
        Stages::AdventureSpawner* spawner = scene ? scene->StageSpawner() : nullptr;
        if (!hero || !spawner) {
            scene = nullptr;
            return;
        }
        spawner->PauseSpawn();
        const auto sturdy = [](Character::Actor& actor) {
            actor.Stats().SetBaseValue(Attributes::StatKeys::Hp, 1e9f);
            actor.Health().SetCurrentHealth(actor.Health().MaxHealth());
        };
        sturdy(*hero);
        const char* kinds[] = {"m0_goblin", "m0_slime"};
        for (int i = 0; i < monsters; ++i) {
            const float x = 2.f + 0.35f * static_cast<float>(i % 50);
            const float y = 1.5f * static_cast<float>(i / 50);
            if (AI::NpcActor* monster =
                    spawner->SpawnMonster(kinds[i % 2], MonsterRarity::Normal, {x, y, 0.f}))
                sturdy(*monster);
        }
        for (auto* body : Host::FindObjectsOfType<Host::Physics::Rigidbody2D>())
            if (body->gameObject().activeInHierarchy()) bodies.push_back(body);
        for (int f = 0; f < kFieldSettleFrames; ++f) Host::Engine::Step(kFieldFrame);
        for (int f = 0; f < kFieldWarmFrames; ++f) {
            Host::Engine::Step(kFieldFrame);
            std::vector<Host::Vector2>& at = places.emplace_back();
            for (auto* body : bodies) at.push_back(body->position());
        }
    }
};

std::int64_t TheStageEntryFrame() {
    // A frame number, not engine state: it survives the resets by design.
    static const std::int64_t frame = StageEntryFrame();
    return frame;
}

void BM_ShippedStageFieldFrame(benchmark::State& state) {
    ShippedStageField field(static_cast<int>(state.range(0)), TheStageEntryFrame());
    if (!field.scene) {
        state.SkipWithError("the run did not reach stage 1-1");
        return;
    }
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = Bench::AllocationCounter::count();
        Host::Engine::Step(kFieldFrame);
        allocations += Bench::AllocationCounter::count() - before;
    }
    state.counters["bodies"] = static_cast<double>(field.bodies.size());
    state.counters["allocs/frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["us_per_monster"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ShippedStageFieldFrame)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

// The same bodies (type, boxes and circles, triggers) in Box2D alone, put each frame where the
// game had them.
void BM_ShippedStageFieldBareBox2D(benchmark::State& state) {
    ShippedStageField field(static_cast<int>(state.range(0)), TheStageEntryFrame());
    if (!field.scene) {
        state.SkipWithError("the run did not reach stage 1-1");
        return;
    }
    b2World world(b2Vec2(0.f, -9.81f));
    std::vector<b2Body*> bare;
    for (auto* body : field.bodies) {
        b2BodyDef def;
        def.type = body->bodyType() == Host::Physics::RigidbodyType2D::Dynamic     ? b2_dynamicBody
                   : body->bodyType() == Host::Physics::RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                                                   : b2_staticBody;
        def.fixedRotation = true;
        def.position.Set(body->position().x, body->position().y);
        b2Body* b = world.CreateBody(&def);
        for (auto* collider : body->gameObject().GetComponentsInChildren<Host::Physics::Collider2D>()) {
            b2FixtureDef fixture;
            fixture.isSensor = collider->isTrigger();
            fixture.density = 1.f;
            b2PolygonShape box;
            b2CircleShape circle;
            if (auto* asBox = dynamic_cast<Host::Physics::BoxCollider2D*>(collider)) {
                box.SetAsBox(asBox->size().x * 0.5f, asBox->size().y * 0.5f,
                             b2Vec2(collider->offset().x, collider->offset().y), 0.f);
                fixture.shape = &box;
            } else if (auto* asCircle = dynamic_cast<Host::Physics::CircleCollider2D*>(collider)) {
                circle.m_radius = asCircle->radius();
                circle.m_p.Set(collider->offset().x, collider->offset().y);
                fixture.shape = &circle;
            } else {
                continue;
            }
            b->CreateFixture(&fixture);
        }
        bare.push_back(b);
    }
    std::size_t frame = 0;
    for (auto _ : state) {
        const std::vector<Host::Vector2>& at = field.places[frame++ % field.places.size()];
        for (std::size_t i = 0; i < bare.size(); ++i) {
            bare[i]->SetTransform(b2Vec2(at[i].x, at[i].y), 0.f);
            bare[i]->SetAwake(true);
        }
        world.Step(kFieldFrame, 8, 3);
    }
    state.counters["bodies"] = static_cast<double>(bare.size());
}
BENCHMARK(BM_ShippedStageFieldBareBox2D)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
