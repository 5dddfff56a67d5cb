#pragma once
// The monster chain steps' fixture: a caster on a skeleton built in code (combo blows and a shot
// with six events), enemies on the enemy layer, steps added to the caster's skill 0 with their
// template fields set by name, and frames of the engine each followed by a step's run.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/events/Messenger.h"
#include "framework/events/Subscription.h"
#include "game/battle/skills/SkillDamageDealer.h"
#include "host/core/TypeFields.h"
#include "tests/game/battle/status/StatusActorKit.h"

namespace StepTestKit {

using namespace StatusActorKit;

constexpr int kEnemyLayer = 9;
constexpr float kStepFrame = 1.f / 64.f;

// Three blows of 0.5 s: the hit at 0.125 s, the next blow at 0.375 s. "shoot" lasts 0.5 s with six
// "attack" events from 0.0625 s, 0.0625 apart. "charge" strides 1 over 0.5 s at 0.0625 s, then 2
// over 0.1 s at 0.125 s.
inline std::shared_ptr<const Sk::SkeletonData> ComboSkeleton() {
    std::string anims = R"({"name": "idle", "duration": 1}, {"name": "run", "duration": 1})";
    for (int i = 1; i <= 3; ++i)
        anims += R"(, {"name": "combo-)" + std::to_string(i) +
                 R"(", "duration": 0.5, "events": [{"time": 0.125, "name": "attack"}, {"time": 0.375, "name": "chuyen"}]})";
    anims += R"(, {"name": "shoot", "duration": 0.5, "events": [)";
    for (int i = 1; i <= 6; ++i) anims += (i > 1 ? ", " : "") + std::string(R"({"time": )") + std::to_string(0.0625 * i) + R"(, "name": "attack"})";
    anims += "]}";
    anims += R"(, {"name": "charge", "duration": 0.5, "events": [{"time": 0.0625, "name": "move", "float": 75, "int": 30},
                                                             {"time": 0.125, "name": "move", "float": 150, "int": 6}]})";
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

class StepTest : public StatusActorTest {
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
    // The caster's current target from now on: the null team shows no enemy, so nothing updates it.
    static void Aim(Monster& caster, Actor& target) {
        caster->TargetFinder().SetIsUpdatingTargetEnemy(false);
        caster->TargetFinder().SetCurrentTargetEnemy(&target);
    }
    // One of the caster's enemies from now on (the null team's list, which the engine reset empties).
    static void Foe(Actor& enemy) { Framework::Combat::TeamModel::NullModel()->AddEnemy(enemy); }
    Monster MakeCaster(bool ai) {
        Monster m = ai ? MakeMonster({}, "Caster", ComboSkeleton()) : MakeMonster<InputDrivenMonster>({}, "Caster", ComboSkeleton());
        m->SetEnemyLayerMask(Host::Physics::LayerBit(kEnemyLayer));
        m->SetEnableAI(ai);
        m->SetHeight(1.f);
        m->Stats().AddStat(Framework::Attributes::StatKeys::Damage, 10.f, 0.f, 1e9f);
        if (ai) HoldCastState(m);
        return m;
    }
    // A monster casts from its cast-skill state: its idle state would play over the step's
    // animation.
    static void HoldCastState(Monster& m) {
        m->AddState<Framework::AI::ActorCastSkillState>();
        m->ChangeState(typeid(Framework::AI::ActorCastSkillState));
    }
    // Template fields of `component` set by name.
    template <class T>
    static void SetFields(T& component, const nlohmann::json& fields) {
        for (const auto& [name, value] : fields.items()) {
            const Host::FieldInfo* field = Host::TypeRegistry::FindField(typeid(T), name);
            EXPECT_NE(field, nullptr) << name;
            if (field) field->set(component, value, Host::FieldContext{&component.gameObject()});
        }
    }
    // A step of class T on the caster's skill 0, its template fields set by name (and by `prepare`,
    // for objects outside the step's tree), woken and started.
    template <class T>
    static T& AddStep(Monster& m, const nlohmann::json& fields, const std::function<void(T&)>& prepare = {}) {
        T& step = m.Skill(0)->gameObject().AddComponent<T>();
        SetFields(step, fields);
        if (prepare) prepare(step);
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

}  // namespace StepTestKit
