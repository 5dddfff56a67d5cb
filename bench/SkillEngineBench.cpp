// One frame of 100 actors' skill engines with 6 skills each (every skill ticked, the available list
// rebuilt, one cast asked for by id and the queue served), against advancing the same 600
// cooldown timers in a plain loop.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/actors/Teams.h"
#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/SkillEngine.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"

namespace {

using Framework::Skills::BaseSkill;
using Framework::Skills::SkillEngine;

constexpr int kActors = 100;
constexpr int kSkills = 6;
constexpr float kFrame = 1.f / 60.f;

float CooldownOf(int actor, int skill) { return 0.5f + 0.25f * static_cast<float>((actor + skill) % 8); }

// A skill whose work takes one frame, so casts keep coming.
class BlinkSkill : public BaseSkill {
protected:
    void OnExecuting() override { SetIsExecuting(false); }
};

std::vector<SkillEngine*> MakeEngines() {
    Host::Engine::Reset();
    Host::Log::SetEnabled(false);
    std::vector<SkillEngine*> engines;
    for (int a = 0; a < kActors; ++a) {
        Host::GameObject& go = Host::GameObject::Create("Monster");
        SkillEngine& engine = go.AddComponent<SkillEngine>();
        for (int s = 0; s < kSkills; ++s) {
            auto& skill = Host::GameObject::Create("Skill" + std::to_string(s), &go.transform()).AddComponent<BlinkSkill>();
            skill.SetId(s - 1);
            skill.SetPriority(s);
            skill.SetCooldown(CooldownOf(a, s));
        }
        go.AddComponent<Framework::Character::Actor>().InitializeActor(Framework::Combat::TeamModel::NullModel());
        engines.push_back(&engine);
    }
    return engines;
}

void Frame(const std::vector<SkillEngine*>& engines, int frame) {
    for (std::size_t a = 0; a < engines.size(); ++a) {
        SkillEngine& engine = *engines[a];
        engine.CastSkillById(static_cast<int>((frame + a) % kSkills) - 1);
        engine.Tick(kFrame);
    }
}

void BM_SkillEngineFrame(benchmark::State& state) {
    const std::vector<SkillEngine*> engines = MakeEngines();
    int frame = 0;
    for (; frame < 600; ++frame) Frame(engines, frame);  // every list and queue at its size
    int casts = 0;
    const std::size_t before = Bench::AllocationCounter::count();
    for (auto _ : state) {
        Frame(engines, frame++);
        casts += engines.front()->CurrentSkill() != nullptr;
    }
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCounter::count() - before) / static_cast<double>(state.iterations()));
    state.counters["skills"] = kActors * kSkills;
    benchmark::DoNotOptimize(casts);
    Host::Engine::Reset();
}
BENCHMARK(BM_SkillEngineFrame);

// The floor: the same 600 cooldowns, each restarted as it runs out, in one loop over plain records.
struct Timer {
    float cooldown;
    float elapsed = 0.f;
    bool cooling = true;
};

void BM_PlainCooldownLoop(benchmark::State& state) {
    std::vector<Timer> timers;
    for (int a = 0; a < kActors; ++a)
        for (int s = 0; s < kSkills; ++s) timers.push_back({CooldownOf(a, s)});
    for (auto _ : state) {
        for (Timer& t : timers) {
            if (!t.cooling) {
                t.cooling = true;
                continue;
            }
            t.elapsed += kFrame;
            if (t.elapsed >= t.cooldown) t.elapsed = 0.f, t.cooling = false;
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(timers.front().elapsed);
    state.counters["skills"] = kActors * kSkills;
}
BENCHMARK(BM_PlainCooldownLoop);

}  // namespace
