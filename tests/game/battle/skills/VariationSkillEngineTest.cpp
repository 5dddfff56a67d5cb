// The variation engine: alternatives of one id of which one is in the engine, skills added and
// removed while the actor lives, and its own busy and interruption rules.

#include <gtest/gtest.h>

#include <vector>

#include "game/battle/skills/VariationSkillEngine.h"
#include "host/core/TypeFields.h"
#include "tests/game/battle/skills/SkillTestKit.h"

namespace {

using namespace SkillTestKit;
using Framework::Skills::SkillVariation;
using Framework::Skills::VariationSkillEngine;

// The pointers in `forms` follow the variation index, so forms[2] is what variation 2 selects.
// They and `variation` refer to components owned by the host engine and end with its reset.
class VariationSkillEngineTest : public SkillTest {
protected:
    // An actor with a variation engine, direct skills of the specs and one variation "Boss" of
    // three alternatives of id 1 ("Form0" to "Form2", priorities 3, 2, 1).
    VariationSkillEngine& MakeBoss(std::initializer_list<Spec> specs) {
        Host::GameObject& go = Host::GameObject::Create("Boss");
        auto& engine = go.AddComponent<VariationSkillEngine>();
        AddProbeSkills(go, specs);
        Host::GameObject& holder = Host::GameObject::Create("Forms", &go.transform());
        variation = &holder.AddComponent<SkillVariation>();
        nlohmann::json paths = nlohmann::json::array();
        for (int i = 0; i < 3; ++i) {
            auto& form = Host::GameObject::Create("Form" + std::to_string(i), &holder.transform()).AddComponent<ProbeSkill>();
            form.SetId(1);
            form.SetPriority(3 - i);
            form.SetCooldown(1.f);
            forms.push_back(&form);
            paths.push_back("Forms/Form" + std::to_string(i));
        }
        // The field is filled through the type registry with paths such as "Forms/Form0", which
        // are resolved from the boss object passed as context. This comes before the actor is
        // initialized, so the engine finds the alternatives already listed.
        Host::TypeRegistry::FindField(typeid(SkillVariation), "_skills")->set(*variation, paths, Host::FieldContext{&go});
        actor = &go.AddComponent<Actor>();
        actor->InitializeActor(Framework::Combat::TeamModel::NullModel());
        return engine;
    }

    SkillVariation* variation = nullptr;
    std::vector<ProbeSkill*> forms;
};

TEST_F(VariationSkillEngineTest, OnlyTheCurrentAlternativeTicksAndASwitchMakesAnotherCastableUnderTheId) {
    VariationSkillEngine& engine = MakeBoss({{0}});
    // Skill 0 and the current alternative make two; the other two forms are not counted.
    EXPECT_EQ(engine.AllSkills().size(), 2u);
    EXPECT_EQ(engine.GetSkillById(1), forms[0]);
    for (ProbeSkill* form : forms) EXPECT_EQ(form->awakes, 1) << "every alternative is woken";
    EXPECT_FALSE(forms[0]->Ignore());
    EXPECT_TRUE(engine.AddSkill(*forms[0]) == false) << "already in: nothing changes";

    forms[0]->Cast();
    forms[1]->SetStartingCooldown(1.f);
    // Both forms have a one-second cooldown running. Only forms[0] is in the engine, so it alone
    // moves to 0.5.
    engine.Tick(0.5f);
    EXPECT_FLOAT_EQ(forms[0]->CooldownTimer(), 0.5f);
    EXPECT_FLOAT_EQ(forms[1]->RemainingCooldownTime(), 1.f) << "outside the engine: no tick";
    forms[0]->Finish();

    engine.SetSkillVariation(7, 2);  // no variation has id 7
    EXPECT_EQ(engine.GetSkillById(1), forms[0]);
    engine.SetSkillVariation(1, 2);
    EXPECT_EQ(engine.GetSkillById(1), forms[2]);
    EXPECT_EQ(variation->CurrentVariationId(), 2);
    EXPECT_TRUE(engine.CastSkillById(1));
    engine.Tick(0.f);
    EXPECT_TRUE(forms[2]->IsExecuting());
    // The switch replaces one form by another, so the count stays at two.
    EXPECT_EQ(engine.AllSkills().size(), 2u);
}

TEST_F(VariationSkillEngineTest, AQueueDoesNotMakeItBusyAndANonInterruptibleSkillIsStoppedAnyway) {
    VariationSkillEngine& engine = MakeBoss({{0, 5, 0.f}, {2, 1, 0.f}});
    // Skill 0 is already waiting when skill 2 is requested. Its priority 5 is worse than 1, so the
    // later request still leaves the queue first.
    EXPECT_TRUE(engine.CastSkillById(0));
    EXPECT_TRUE(engine.CastSkillById(2)) << "two requests in one frame both succeed";
    engine.Tick(0.f);
    EXPECT_EQ(engine.CurrentSkill(), &Skill(engine, 2)) << "the better priority leaves first";
    EXPECT_TRUE(engine.IsBusy());
    Skill(engine, 2).Finish();
    // One tick lets the finished skill go and the next one takes skill 0 from the queue.
    engine.Tick(0.f);
    engine.Tick(0.f);
    EXPECT_EQ(engine.CurrentSkill(), &Skill(engine, 0));
    EXPECT_TRUE(Skill(engine, 0).IsExecuting());

    Skill(engine, 0).SetInterruptible(false);
    // Clearing the interruptible flag does not protect a skill from this direct call, which ends
    // the execution and empties the current slot at once.
    engine.InteruptCurrentSkill();
    EXPECT_FALSE(Skill(engine, 0).IsExecuting());
    EXPECT_EQ(engine.CurrentSkill(), nullptr);
}

}  // namespace
