#include "host/behaviour/BehaviourTree.h"

#include <gtest/gtest.h>

#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/math/Vector.h"

namespace {

using namespace Host::BehaviourTrees;
namespace bt = Host::BehaviourTrees;  // Host::Task is another Task

class CountingTask : public bt::Task {
public:
    int starts = 0, updates = 0, ends = 0;
    int runFor = 2;  // frames running before success
    void OnStart(BehaviourTree&) override { ++starts; }
    bt::TaskStatus OnUpdate(BehaviourTree&) override {
        return ++updates % runFor == 0 ? bt::TaskStatus::Success : bt::TaskStatus::Running;
    }
    void OnEnd(BehaviourTree&) override { ++ends; }
};

class BehaviourTreeTest : public ::testing::Test {
protected:
    void SetUp() override { Host::Engine::Reset(); }
    void TearDown() override { Host::Engine::Reset(); }
};

TEST_F(BehaviourTreeTest, VariablesAreReadAndWrittenByNameWithTheirType) {
    auto& tree = Host::GameObject::Create("Bot").AddComponent<BehaviourTree>();
    tree.SetVariable("EndGame", false);
    tree.SetVariable("ExpectedBound", Host::Vector2{1.f, 9.f});
    tree.SetVariable("EndGame", true);
    EXPECT_TRUE(*tree.GetVariableValue<bool>("EndGame"));
    EXPECT_EQ(*tree.GetVariableValue<Host::Vector2>("ExpectedBound"), (Host::Vector2{1.f, 9.f}));
    EXPECT_EQ(tree.GetVariableValue<int>("EndGame"), nullptr);  // another type reads as none
    EXPECT_EQ(tree.GetVariable("Missing"), nullptr);
    EXPECT_EQ(tree.variableCount(), 2u);
    tree.RemoveVariable("EndGame");
    EXPECT_FALSE(tree.HasVariable("EndGame"));
}

TEST_F(BehaviourTreeTest, AnEnabledTreeTicksItsRootAndADisabledOneEndsItAndStops) {
    auto& tree = Host::GameObject::Create("Bot").AddComponent<BehaviourTree>();
    auto task = std::make_shared<CountingTask>();
    tree.SetRoot(task);
    Host::Engine::Step(0.1f);
    EXPECT_EQ(tree.status(), bt::TaskStatus::Running);
    Host::Engine::Step(0.1f);
    EXPECT_EQ(tree.status(), bt::TaskStatus::Success);
    EXPECT_EQ(task->starts, 1);
    EXPECT_EQ(task->ends, 1);
    Host::Engine::Step(0.1f);  // starts again
    tree.DisableBehavior();
    EXPECT_EQ(task->ends, 2);
    Host::Engine::Step(0.1f);
    EXPECT_EQ(task->updates, 3);
    tree.EnableBehavior();
    Host::Engine::Step(0.1f);
    EXPECT_EQ(task->starts, 3);
}

}  // namespace
