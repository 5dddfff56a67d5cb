// Melee and area damage steps on a monster whose combo skeleton is built here: the sweep's target
// limit and hit report, a held combo that loops and pays each blow, and the area's periodic passes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/events/Messenger.h"
#include "framework/events/Subscription.h"
#include "game/battle/skills/SkillDamageDealer.h"
#include "game/battle/skills/steps/AreaDamageTask.h"
#include "game/battle/skills/steps/MeleeTask.h"
#include "host/core/TypeRegistry.h"
#include "tests/game/battle/status/StatusActorKit.h"

namespace {

using namespace StatusActorKit;
using Framework::Skills::AreaDamageTask;
using Framework::Skills::MeleeTask;

constexpr int kEnemyLayer = 9;
constexpr float kStepFrame = 1.f / 64.f;

// Three blows of 0.5 s: the hit at 0.125 s, the next blow at 0.375 s.
std::shared_ptr<const Sk::SkeletonData> ComboSkeleton() {
    std::string anims = R"({"name": "idle", "duration": 1}, {"name": "run", "duration": 1})";
    for (int i = 1; i <= 3; ++i)
        anims += R"(, {"name": "combo-)" + std::to_string(i) +
                 R"(", "duration": 0.5, "events": [{"time": 0.125, "name": "attack"}, {"time": 0.375, "name": "chuyen"}]})";
    return AnimationTestKit::Parse(R"({"bones": [{"name": "root"}], "slots": [],
        "events": [{"name": "attack"}, {"name": "chuyen"}, {"name": "move"}], "animations": [)" + anims + "]}", "combo");
}

// A monster driven by its input like a player: monsters always think for themselves.
class InputDrivenMonster : public Framework::AI::NpcActor {
public:
    void SetEnableAI(bool enable) override { _ai = enable; }
    bool EnableAI() const override { return _ai; }

private:
    bool _ai = true;
};

class MeleeAreaStepsTest : public StatusActorTest {
protected:
    // An enemy box on the enemy layer with 1000 health at (x, y).
    static Actor& Enemy(float x, float y = 0.5f) {
        Monster m = MakeMonster({x, y, 0.f}, "Enemy");
        m->gameObject().SetLayer(kEnemyLayer);
        m.health->SetMaxHealth(1000.f);
        m.health->SetCurrentHealth(1000.f);
        Host::Physics::Physics2D::SyncTransforms();
        return *m;
    }
    Monster MakeCaster(bool ai) {
        Monster m = ai ? MakeMonster({}, "Caster", ComboSkeleton()) : MakeMonster<InputDrivenMonster>({}, "Caster", ComboSkeleton());
        m->SetEnemyLayerMask(Host::Physics::LayerBit(kEnemyLayer));
        m->SetEnableAI(ai);
        m->SetHeight(1.f);
        m->Stats().AddStat(Framework::Attributes::StatKeys::Damage, 10.f, 0.f, 1e9f);
        return m;
    }
    // A step of class T on the caster's skill 0, its template fields set by name, woken and started.
    template <class T>
    static T& AddStep(Monster& m, const nlohmann::json& fields) {
        T& step = m.Skill(0)->gameObject().AddComponent<T>();
        for (const auto& [name, value] : fields.items()) {
            const Host::FieldInfo* field = Host::TypeRegistry::FindField(typeid(T), name);
            EXPECT_NE(field, nullptr) << name;
            if (field) field->set(step, value, Host::FieldContext{&step.gameObject()});
        }
        step.StagehostAwake();
        step.StagehostStart();
        return step;
    }
    // Frames of the engine, each followed by the step's run, until it completes (frames run).
    template <class T>
    static int RunStep(T& step, int limit, float dt = kStepFrame) {
        for (int i = 1; i <= limit; ++i) {
            Host::Engine::Step(dt);
            step.Run();
            if (step.IsCompleted()) return i;
        }
        return limit + 1;
    }
};

TEST_F(MeleeAreaStepsTest, AnAISweepWithOneTargetHitsTheNearerEnemyReportsItAndEndsAtTheLastBlow) {
    Monster caster = MakeCaster(true);
    Actor& near = Enemy(0.8f);
    Actor& far = Enemy(1.6f);
    int tags = 0;
    Tallowpine::EventSystem::Subscription tag(
        "hittag", Host::Callback<Actor*, Actor*, int>::Lambda(this, 0, [&](Actor* a, Actor* d, int id) {
            tags += a == caster.actor && d == &near && id == 0;
        }));
    auto& melee = AddStep<MeleeTask>(caster, {{"_animations", {"combo-1"}}, {"_hitRange", 2.5f}, {"_targetNumber", 1}});
    melee.Begin();
    EXPECT_LT(RunStep(melee, 64), 64);
    EXPECT_LT(near.Health().CurrentHealth(), 1000.f);
    EXPECT_FLOAT_EQ(far.Health().CurrentHealth(), 1000.f);
    EXPECT_EQ(tags, 1);
}

TEST_F(MeleeAreaStepsTest, AHeldAttackLoopsTheComboAndPaysEachNewBlow) {
    Monster caster = MakeCaster(false);
    int casts = 0;
    Tallowpine::EventSystem::Subscription cast(
        "cast", Framework::Skills::SkillCallback::Lambda(
                    this, 0, [&](Actor*, Framework::Skills::BaseSkill*) { ++casts; }));
    auto& melee = AddStep<MeleeTask>(caster, {{"_animations", {"combo-1", "combo-2", "combo-3"}}});
    caster.input->SetIsHoldingAttackButton(true);
    melee.Begin();
    std::vector<std::string> played{melee.CurrentAnimation()};
    for (int i = 0; i < 64 * 2 && played.size() < 4; ++i) {
        Host::Engine::Step(kStepFrame);
        melee.Run();
        if (melee.CurrentAnimation() != played.back()) played.push_back(melee.CurrentAnimation());
    }
    EXPECT_EQ(played, (std::vector<std::string>{"combo-1", "combo-2", "combo-3", "combo-1"}));
    EXPECT_EQ(casts, 3);
    // Released: the next "chuyen" ends the step.
    caster.input->SetIsHoldingAttackButton(false);
    EXPECT_LE(RunStep(melee, 40), 40);
}

TEST_F(MeleeAreaStepsTest, APeriodicAreaPassesEveryPeriodAndCompletesAtItsDuration) {
    Monster caster = MakeCaster(true);
    Actor& enemy = Enemy(0.2f, 0.f);
    auto& area = AddStep<AreaDamageTask>(caster, {{"_radius", 1.f}, {"_duration", 1.f}, {"_period", 0.3f}});
    area.DamageDealer().DamageSource().SetValue(10.f);
    int passes = 0;
    std::vector<int> passFrames;
    Host::EventSubscription onHit = area.OnHit().Subscribe([&] { ++passes; });
    area.Begin();
    int frame = 0;
    while (!area.IsCompleted() && frame < 120) {
        const int before = passes;
        Host::Engine::Step(1.f / 60.f);
        area.Run();
        ++frame;
        if (passes > before) passFrames.push_back(frame);
    }
    EXPECT_EQ(passFrames, (std::vector<int>{18, 36, 54}));
    EXPECT_NEAR(frame, 60, 1);
    EXPECT_LT(enemy.Health().CurrentHealth(), 1000.f);
}

}  // namespace
