/*
 * Drives a brain runner frame by frame and checks which rules it asks, in what order, and which
 * state results. Scripted decisions write their name and a question mark to a shared log when
 * asked, and Asked steps one frame and returns just those entries, so each expected list is a
 * trace of one frame. Core rules are asked every frame, while global and local ones wait for a
 * timer that comes due at 0.1 s. Later tests check how a decision group folds its entries, and how
 * a brain is read from JSON, refused, and shared between copies.
 */
#include "game/battle/actors/brain/StateMachineInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "game/battle/actors/Teams.h"
#include "game/battle/ai/CombatMovementStates.h"
#include "game/battle/ai/UtilityStates.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/TypeLookup.h"
#include "host/io/Files.h"
#include "host/io/MemoryFileSource.h"
#include "host/log/Log.h"
#include "tests/game/battle/actors/ActorTestKit.h"

namespace {

using namespace Framework::Character;
using namespace ActorTestKit;
using Tallowpine::AI::BooleanOperator;
using Tallowpine::AI::BrainDecision;
using Tallowpine::AI::BrainDecisionGroup;
using Tallowpine::AI::BrainTransition;
using Tallowpine::AI::MachineBrain;
using Tallowpine::AI::MachineNeuron;
using Strings = std::vector<std::string>;

// Answers what the test says and notes in the shared log that it was asked.
class ScriptedDecision : public BrainDecision {
public:
    ScriptedDecision(std::string name, std::function<bool()> answer) : _name(std::move(name)), _answer(std::move(answer)) {}
    // Logs before answering, so a decision that says no still leaves its trace.
    bool Decide(Actor&) const override {
        Log().push_back(_name + "?");
        return _answer();
    }

private:
    std::string _name;
    std::function<bool()> _answer;
};

// The answer is captured by reference: changing the variable later changes what the decision says.
// The variable must therefore outlive every time the decision is asked, and a literal must not be
// passed.
std::shared_ptr<const BrainDecision> Ask(std::string name, const bool& answer) {
    return std::make_shared<ScriptedDecision>(std::move(name), [&answer] { return answer; });
}
// Wraps a type as a filled branch; std::nullopt in its place means that outcome names no state.
std::optional<std::type_index> To(const std::type_info& type) { return std::type_index(type); }

class StateMachineInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Engine::Reset();
        // The log is shared by all tests, so entries left by an earlier one would show up here.
        Log().clear();
    }
    void TearDown() override { Host::Engine::Reset(); }

    // An actor in Idle (with Walk and Jump) driven by a brain runner with the given brain.
    Actor& Make(std::shared_ptr<MachineBrain> brain) {
        // The states are added first, then the actor, then the runner. The starting state, the
        // input handler and the brain are all in place before InitializeActor starts the actor.
        Host::GameObject& go = Host::GameObject::Create("Monster");
        go.AddComponent<Idle>();
        go.AddComponent<Walk>();
        go.AddComponent<Jump>();
        Actor& actor = go.AddComponent<Actor>();
        actor.SetStartingStateType(typeid(Idle));
        runner = &go.AddComponent<StateMachineInput>();
        runner->SetBrain(std::move(brain));
        actor.SetInputHandler(runner);
        runner->Initialize(actor);
        runner->SetActive(true);
        actor.InitializeActor(Framework::Combat::TeamModel::NullModel());
        return actor;
    }
    // The decisions asked during one frame.
    Strings Asked(float delta) {
        Log().clear();
        Host::Engine::Step(delta);
        Strings asked;
        // Keeps only entries ending in a question mark, so anything else written to the shared log
        // is ignored. back() needs each entry to be non-empty.
        for (const std::string& entry : Log())
            if (entry.back() == '?') asked.push_back(entry);
        return asked;
    }

    StateMachineInput* runner = nullptr;
    // Passed to Ask by reference, which lets a test flip an answer between frames without
    // rebuilding the brain.
    bool core = true, global = true, localA = true, localB = true;
};

TEST_F(StateMachineInputTest, ACoreRuleHoldingOnTheCurrentStateBlocksTheOtherListsAndStopsTheTimer) {
    auto brain = std::make_shared<MachineBrain>();
    brain->CoreTransitions = {{Ask("core", core), To(typeid(Idle)), std::nullopt}};
    brain->GlobalTransitions = {{Ask("global", global), To(typeid(Walk)), std::nullopt}};
    brain->LocalTransitions = {{MachineNeuron{To(typeid(Idle)), {{Ask("local", localA), To(typeid(Jump)), std::nullopt}}}}};
    Actor& actor = Make(brain);
    // Four frames make 0.2 s, twice the interval, yet the lists are never asked: the core rule
    // names Idle, the current state, and that holds the timer at 0.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Asked(0.05f), Strings{"core?"});
    EXPECT_FLOAT_EQ(runner->AITimer(), 0.f);
    core = false;  // the rule lets go: the timer counts again and the lists run when it is due
    EXPECT_EQ(Asked(0.05f), Strings{"core?"});
    // The timer restarted from 0, so it is due on the second 0.05 s frame. The local rule for Idle
    // isn't asked, because the global rule has already fired.
    EXPECT_EQ(Asked(0.05f), (Strings{"core?", "global?"}));
    // The change picked by a rule is checked one step later, once the actor has had a frame to
    // take it.
    Host::Engine::Step(0.05f);
    EXPECT_TRUE(actor.IsCurrentState<Walk>());
}

TEST_F(StateMachineInputTest, ACoreFalseBranchThatFiresIsOverriddenByADueGlobalRule) {
    core = false;
    auto brain = std::make_shared<MachineBrain>();
    brain->CoreTransitions = {{Ask("core", core), std::nullopt, To(typeid(Walk))}};
    brain->GlobalTransitions = {{Ask("global", global), To(typeid(Jump)), std::nullopt}};
    Actor& actor = Make(brain);
    // The core rule's false branch asks for Walk, which is not the current state, so it doesn't
    // block the lists. The global rule, due at 0.1 s, then asks for Jump, and the later request
    // wins.
    EXPECT_EQ(Asked(0.1f), (Strings{"core?", "global?"}));
    Host::Engine::Step(0.01f);
    EXPECT_TRUE(actor.IsCurrentState<Jump>());
}

TEST_F(StateMachineInputTest, OfTwoLocalRulesThatFireTheLaterWinsAndOnlyTheFirstMatchingNeuronRuns) {
    const bool no = false;
    auto brain = std::make_shared<MachineBrain>();
    // The actor is in Idle. The neuron without a state and the one for Walk are passed over, the
    // first Idle neuron runs, and the second Idle neuron is never reached. Both "a" and "b" fire,
    // so Walk is asked for first and then replaced by Jump.
    brain->LocalTransitions = {{
        MachineNeuron{std::nullopt, {{Ask("empty", no), To(typeid(Walk)), To(typeid(Walk))}}},
        MachineNeuron{To(typeid(Walk)), {{Ask("walking", no), To(typeid(Idle)), std::nullopt}}},
        MachineNeuron{To(typeid(Idle)), {{Ask("a", localA), To(typeid(Walk)), std::nullopt},
                                         {Ask("b", localB), To(typeid(Jump)), std::nullopt}}},
        MachineNeuron{To(typeid(Idle)), {{Ask("second", localA), To(typeid(Walk)), std::nullopt}}},
    }};
    Actor& actor = Make(brain);
    EXPECT_EQ(Asked(0.1f), (Strings{"a?", "b?"}));
    Host::Engine::Step(0.01f);
    EXPECT_TRUE(actor.IsCurrentState<Jump>());
}

TEST_F(StateMachineInputTest, ALongFrameRunsTheListsOnceAndDropsTheRemainder) {
    auto brain = std::make_shared<MachineBrain>();
    // Neither branch names a state, so asking has no effect beyond the log entry.
    brain->GlobalTransitions = {{Ask("global", global), std::nullopt, std::nullopt}};
    Make(brain);
    EXPECT_EQ(Asked(0.25f), Strings{"global?"});
    EXPECT_FLOAT_EQ(runner->AITimer(), 0.f);
    // Had the 0.05 s left over from 0.25 s been kept, this frame would reach 0.1 s and ask again.
    EXPECT_EQ(Asked(0.05f), Strings{});
    // An empty brain and a brain-less runner tick without asking anything.
    runner->SetBrain(std::make_shared<MachineBrain>());
    EXPECT_EQ(Asked(0.25f), Strings{});
    runner->SetBrain(nullptr);
    EXPECT_EQ(Asked(0.25f), Strings{});
}

TEST_F(StateMachineInputTest, AnInactiveRunnerAsksNothing) {
    auto brain = std::make_shared<MachineBrain>();
    // A core rule is asked on every frame of an active runner, so an empty trace shows that the
    // whole runner stands still, not just its timer.
    brain->CoreTransitions = {{Ask("core", core), std::nullopt, std::nullopt}};
    Make(brain);
    runner->SetActive(false);
    EXPECT_EQ(Asked(0.1f), Strings{});
}

TEST(BrainDecisionGroupTest, FoldsFromFalseInOrderAskingEveryEntry) {
    Host::Engine::Reset();
    Host::GameObject& go = Host::GameObject::Create("Monster");
    Actor& actor = go.AddComponent<Actor>();
    bool a = false, b = false, c = false;
    BrainDecisionGroup group;
    group.AddOperator({Ask("A", a), BooleanOperator::NONE, false});
    group.AddOperator({Ask("B", b), BooleanOperator::AND, false});
    group.AddOperator({Ask("C", c), BooleanOperator::OR, false});
    for (int bits = 0; bits < 8; ++bits) {
        // Each bit of the counter drives one answer, so the loop covers all eight combinations;
        // bits = 4, for example, gives false, false, true, and the group answers true.
        a = bits & 1, b = bits & 2, c = bits & 4;
        Log().clear();
        EXPECT_EQ(group.Decide(actor), (a && b) || c) << bits;
        // All three are asked even when the result is already settled, as with A false before the
        // AND.
        EXPECT_EQ(Log(), (Strings{"A?", "B?", "C?"}));  // no short-cut
    }
    BrainDecisionGroup leadingAnd;
    a = true;
    // The fold starts from false, so false AND true stays false: a leading AND can never succeed.
    leadingAnd.AddOperator({Ask("A", a), BooleanOperator::AND, false});
    EXPECT_FALSE(leadingAnd.Decide(actor));
    BrainDecisionGroup negated;
    a = false;
    // The answer is inverted before it is combined: false OR not false gives true.
    negated.AddOperator({Ask("A", a), BooleanOperator::OR, true});
    EXPECT_TRUE(negated.Decide(actor));
    Host::Engine::Reset();
}

TEST(MachineBrainTest, ReadsRegisteredClassesAndRefusesUnknownNamesWithTheFile) {
    const auto json = nlohmann::json::parse(R"({
        "Core": [{"Decision": {"Type": "BrainDecisionGroup", "Operators": [
                     {"Decision": {"Type": "BrainDecisionGroup"}, "Operator": "OR", "IsNot": true}]},
                  "True": "ActorDodgeState"}],
        "Local": [{"State": "ActorIdleState", "Transitions": [
                     {"Decision": {"Type": "BrainDecisionGroup"}, "False": "ActorIdleState", "True": ""}]}]})");
    auto brain = MachineBrain::FromJson(json, "Melee.json");
    ASSERT_NE(brain, nullptr);
    // A section absent from the JSON stays unset, which differs from an empty list.
    ASSERT_TRUE(brain->CoreTransitions && !brain->GlobalTransitions && brain->LocalTransitions);
    const BrainTransition& rule = brain->CoreTransitions->at(0);
    EXPECT_EQ(rule.TrueBranchState, To(typeid(Framework::AI::ActorDodgeState)));
    EXPECT_FALSE(rule.FalseBranchState);
    // A cast to a reference throws if the decision has another type, so a wrong class fails the
    // test here.
    const auto& group = dynamic_cast<const BrainDecisionGroup&>(*rule.Decision);
    ASSERT_EQ(group.Operators().size(), 1u);
    EXPECT_EQ(group.Operators()[0].Operator, BooleanOperator::OR);
    EXPECT_TRUE(group.Operators()[0].IsNot);
    const MachineNeuron& neuron = brain->LocalTransitions->at(0);
    EXPECT_EQ(neuron.StateType, To(typeid(Framework::AI::ActorIdleState)));
    EXPECT_FALSE(neuron.Transitions.at(0).TrueBranchState);  // an empty reference reads as none

    struct Case {
        const char* json;
        const char* message;
    };
    // A name that exists but is of the wrong kind is refused just like an unknown one: a state
    // can't serve as a decision, nor a decision group as a state.
    const Case refused[] = {
        {R"({"Core": [{"Decision": {"Type": "AINoSuchThing"}}]})",
         "Brain Bad.json refused: unknown decision class AINoSuchThing"},
        {R"({"Core": [{"Decision": {"Type": "ActorIdleState"}}]})",
         "Brain Bad.json refused: unknown decision class ActorIdleState"},
        {R"({"Global": [{"Decision": {"Type": "BrainDecisionGroup"}, "True": "NoState"}]})",
         "Brain Bad.json refused: unknown state class NoState"},
        {R"({"Local": [{"State": "BrainDecisionGroup", "Transitions": []}]})",
         "Brain Bad.json refused: unknown state class BrainDecisionGroup"},
        {"[1,2,3]", "Brain Bad.json refused: not an object of Core, Global and Local transitions"},
        {"{}", "Brain Bad.json refused: holds none of Core, Global and Local"},
    };
    for (const Case& c : refused) {
        // A fresh capture for each case, so a message from an earlier one can't satisfy the check.
        Host::LogCapture log;
        EXPECT_EQ(MachineBrain::FromJson(nlohmann::json::parse(c.json), "Bad.json"), nullptr) << c.json;
        EXPECT_TRUE(log.Contains(c.message)) << c.json;
    }
}

TEST(MachineBrainTest, ATemplateNamesItsBrainFileAndItsCopiesShareTheBrainReadOnce) {
    Host::Engine::Reset();
    auto files = std::make_shared<Host::MemoryFileSource>();
    files->Add("brains/Melee.json", R"({"Global": [{"Decision": {"Type": "BrainDecisionGroup"}, "False": "ActorIdleState"}]})");
    files->Add("brains/Broken.json", "{");
    Host::Files::SetSource(files);
    Host::GameObject& go = Host::GameObject::Create("Template");
    auto& input = go.AddComponent<StateMachineInput>();
    const Host::FieldInfo* field = Host::TypeRegistry::FindField(typeid(StateMachineInput), "_brain");
    ASSERT_NE(field, nullptr);
    // Setting the field by name is what loads the file, so the file source has to be in place
    // beforehand.
    field->set(input, "brains/Melee.json", {});
    ASSERT_NE(input.Brain(), nullptr);
    EXPECT_EQ(input.Brain()->GlobalTransitions->size(), 1u);
    // The copy holds the same brain object, compared by pointer, and doesn't read the file again.
    StateMachineInput copy(input);
    EXPECT_EQ(copy.Brain(), input.Brain());
    {
        Host::LogCapture log;
        // A refused file also drops the brain the runner had before, instead of keeping the old
        // one.
        field->set(input, "brains/Broken.json", {});
        EXPECT_EQ(input.Brain(), nullptr);
        EXPECT_TRUE(log.Contains("Brain brains/Broken.json refused: not JSON"));
        field->set(input, "brains/Missing.json", {});
        EXPECT_TRUE(log.ContainsSubstring("Brain brains/Missing.json refused: "));
    }
    Host::Engine::Reset();
}

}  // namespace
