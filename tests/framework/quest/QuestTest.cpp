// The quest engine: requirements, goals and rewards driving the quest's own machine, every change
// inside the call that causes it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/quest/Quest.h"
#include "framework/singletons/SingletonRegistries.h"
#include "host/core/Engine.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"

namespace QuestTests {

using namespace Tallowpine::Quest;

// One list for the whole program, held in a function-local static, so parts on different game
// objects write in true call order. It outlives a single test, which is why SetUp clears it.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class Requirement : public BaseQuestRequirement {
public:
    bool passAtActivate = false;
    // The line is written before Pass runs. With passAtActivate set, Pass carries the quest into
    // its next state inside this call, so the journal still reads Level.Activate and then
    // Level.Deactivate.
    void Activate() override {
        Journal().push_back(gameObject().name() + ".Activate");
        if (passAtActivate) Pass();
    }
    void Deactivate() override { Journal().push_back(gameObject().name() + ".Deactivate"); }
    // Passed is raised before OnPassed fires, so a listener that reads the flag during the call
    // finds it set. Nothing stops a second call, which fires the event again.
    void Pass() {
        Passed = true;
        OnPassed.Invoke();
    }
};

class Goal : public BaseQuestGoal {
public:
    int step = 0;
    int NumberOfSteps() const override { return 2; }
    int CurrentStep() const override { return step; }
    // Steps below NumberOfSteps() are only stored. With two steps, a value of 1 returns early,
    // while 2 or more raises Success and then fires OnSuccess, in that order so listeners see the
    // flag.
    void SetCurrentStep(int value) override {
        step = value;
        if (step < NumberOfSteps()) return;
        Success = true;
        OnSuccess.Invoke();
    }
    std::string BuildDescription(std::string_view id) override { return std::string(id); }

protected:
    void OnActivate() override { Journal().push_back(gameObject().name() + ".OnActivate"); }
    void OnDeactivate() override { Journal().push_back(gameObject().name() + ".OnDeactivate"); }
};

class Reward : public BaseQuestReward {
public:
    // A count rather than a flag, so a test can tell one grant from two.
    int granted = 0;
    std::string Graphic() const override { return "Gold"; }
    void ReceiveReward() override { ++granted; }
};

}  // namespace QuestTests

HOST_REGISTER_TYPE(QuestTests::Requirement, Tallowpine::Quest::BaseQuestRequirement);
HOST_REGISTER_TYPE(QuestTests::Goal, Tallowpine::Quest::BaseQuestGoal);
HOST_REGISTER_TYPE(QuestTests::Reward, Tallowpine::Quest::BaseQuestReward);

namespace {

using namespace QuestTests;
using Host::GameObject;
using Strings = std::vector<std::string>;

class QuestTest : public ::testing::Test {
protected:
    // The machine and its four states are components of one object, whose name Slayer appears in
    // the log messages the tests look for. Tests fill the requirement, goal and reward lists first
    // and call InitializeStateMachine afterwards, so it is not called here.
    void SetUp() override {
        Host::Engine::Reset();
        Journal().clear();
        GameObject& go = GameObject::Create("Slayer");
        quest = &go.AddComponent<Quest>();
        go.AddComponent<QuestInactiveState>();
        go.AddComponent<QuestActiveState>();
        go.AddComponent<QuestSuccessState>();
        go.AddComponent<QuestFailState>();
    }
    void TearDown() override { Host::Engine::Reset(); }

    // Puts the part on a child object of its own, so the name passed in becomes the prefix of its
    // journal lines.
    template <class Part>
    Part& Add(const std::string& name) {
        return GameObject::Create(name, &quest->transform()).AddComponent<Part>();
    }
    // Leaves the journal empty behind it, so an expectation covers just the lines written since
    // the last Take.
    Strings Take() { return std::exchange(Journal(), {}); }

    Quest* quest = nullptr;
};

TEST_F(QuestTest, ARequirementMetAtOnceLeavesTheQuestActiveAndRewardsComeOnlyOnce) {
    Requirement& level = Add<Requirement>("Level");
    level.passAtActivate = true;
    Goal& kills = Add<Goal>("Kills");
    Reward& gold = Add<Reward>("Gold");
    quest->_requirements = {&level};
    quest->_goals = {&kills};
    // The null entry checks that a gap in the reward list does not stop the claim: gold is still
    // granted once and ReceiveRewards still returns true.
    quest->_rewards = {&gold, nullptr};

    quest->InitializeStateMachine();
    EXPECT_EQ(quest->QuestState(), QuestStateEnum::Active);
    EXPECT_TRUE(quest->IsCurrentState<QuestActiveState>());
    // The requirement is met inside InitializeStateMachine, so one call goes through Inactive to
    // Active. The requirement is switched off before the goal is switched on.
    EXPECT_EQ(Take(), (Strings{"Level.Activate", "Level.Deactivate", "Kills.OnActivate"}));
    EXPECT_FALSE(quest->Claimable());

    kills.SetCurrentStep(2);
    EXPECT_EQ(quest->QuestState(), QuestStateEnum::Success);
    EXPECT_TRUE(quest->Claimable());
    EXPECT_TRUE(quest->ReceiveRewards());
    EXPECT_FALSE(quest->Claimable());
    EXPECT_EQ(gold.granted, 1);

    // Capture starts after the first claim, so the message can only come from the refused second
    // one.
    Host::LogCapture log;
    EXPECT_FALSE(quest->ReceiveRewards());
    EXPECT_EQ(gold.granted, 1);
    EXPECT_TRUE(log.Contains("Quest Slayer has already given its rewards"));
}

TEST_F(QuestTest, EveryRequirementAndEveryGoalMustReport) {
    Requirement& first = Add<Requirement>("R1");
    Requirement& second = Add<Requirement>("R2");
    Goal& a = Add<Goal>("G1");
    Goal& b = Add<Goal>("G2");
    quest->_requirements = {&first, &second};
    quest->_goals = {&a, &b};
    quest->InitializeStateMachine();
    EXPECT_EQ(quest->QuestState(), QuestStateEnum::Inactive);
    // One of two requirements has passed, so the quest must stay Inactive.
    first.Pass();
    EXPECT_EQ(quest->QuestState(), QuestStateEnum::Inactive);
    // Drops the two Activate lines from initialization, leaving the next Take with only what
    // second.Pass() causes.
    Take();
    second.Pass();
    EXPECT_EQ(quest->QuestState(), QuestStateEnum::Active);
    EXPECT_EQ(Take(), (Strings{"R1.Deactivate", "R2.Deactivate", "G1.OnActivate", "G2.OnActivate"}));
    first.Pass();  // no longer watched
    EXPECT_EQ(quest->QuestState(), QuestStateEnum::Active);

    a.SetCurrentStep(2);
    EXPECT_EQ(quest->QuestState(), QuestStateEnum::Active);
    b.SetCurrentStep(2);
    EXPECT_EQ(quest->QuestState(), QuestStateEnum::Success);
    // Both goals stay active until the last one succeeds; G1 is not switched off when it finishes
    // alone.
    EXPECT_EQ(Take(), (Strings{"G1.OnDeactivate", "G2.OnDeactivate"}));
}

TEST_F(QuestTest, ACallerCanFailAnActiveQuestAndAMissingStateChangesNothing) {
    Goal& kills = Add<Goal>("Kills");
    quest->_goals = {&kills};
    Requirement& level = Add<Requirement>("Level");
    level.passAtActivate = true;
    quest->_requirements = {&level};
    quest->InitializeStateMachine();
    Take();
    // No goal or requirement leads to this change. Leaving the active state by hand must still
    // deactivate its goals, as success does.
    quest->ChangeState<QuestFailState>();
    EXPECT_EQ(quest->QuestState(), QuestStateEnum::Fail);
    EXPECT_EQ(Take(), (Strings{"Kills.OnDeactivate"}));

    // With the state removed, the change below finds no target: it logs an error text and leaves
    // the quest in Fail instead of with no state.
    quest->RemoveState<QuestActiveState>();
    Host::LogCapture log;
    quest->ChangeState<QuestActiveState>();
    EXPECT_EQ(quest->QuestState(), QuestStateEnum::Fail);
    EXPECT_TRUE(log.Contains("Missing state QuestActiveState on machine Slayer"));
    // The fail state is registered with QuestState as its direct base; not its exact type.
    EXPECT_TRUE(quest->IsCurrentState<QuestState>(true));
    EXPECT_FALSE(quest->IsCurrentState<QuestState>(false));
    // Accepting base types does not make everything match: QuestMachine is not among the fail
    // state's bases.
    EXPECT_FALSE(quest->IsCurrentState<QuestMachine>(true));
}

// An empty requirement list is not taken as all requirements met. Nothing fires OnPassed, so the
// quest waits in Inactive and the goal is never activated, which leaves the journal empty.
TEST_F(QuestTest, WithoutRequirementsAQuestStaysInactive) {
    quest->_goals = {&Add<Goal>("Kills")};
    quest->InitializeStateMachine();
    EXPECT_EQ(quest->QuestState(), QuestStateEnum::Inactive);
    EXPECT_TRUE(quest->IsInitialized());
    EXPECT_TRUE(Take().empty());
}

}  // namespace
