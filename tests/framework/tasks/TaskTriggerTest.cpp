// The three chain starters: a 2D trigger area (inert until switched on), a 3D trigger volume and
// a repeating timer.

#include <gtest/gtest.h>

#include "framework/singletons/SingletonRegistries.h"
#include "framework/tasks/TaskRunnerManager.h"
#include "framework/tasks/TaskTriggers.h"
#include "host/core/Engine.h"
#include "host/core/Transform.h"
#include "host/core/TypeRegistry.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Rigidbody2D.h"

namespace TriggerTests {

// Never completes on its own, so a runner keeps running once started.
class Hold : public Tallowpine::TaskManagement::Task {
public:
    int begun = 0;
    void Begin() override {
        Task::Begin();
        ++begun;
    }
};

}  // namespace TriggerTests

HOST_REGISTER_TYPE(TriggerTests::Hold, Tallowpine::TaskManagement::Task);

namespace {

using namespace Tallowpine::TaskManagement;
using namespace Host;
using TriggerTests::Hold;

class TaskTriggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Tallowpine::Singletons::SingletonRegistries::ResetAll();
        GameObject::Create("Manager").AddComponent<TaskRunnerManager>();
    }
    void TearDown() override {
        Engine::Reset();
        Tallowpine::Singletons::SingletonRegistries::ResetAll();
    }

    // A runner whose one step holds until stopped, on an object `name` at `at`.
    GameObject& RunnerObject(const std::string& name, Vector3 at = {}) {
        GameObject& go = GameObject::Create(name);
        go.transform().SetPosition(at);
        hold = &GameObject::Create("Hold", &go.transform()).AddComponent<Hold>();
        return go;
    }
    // A dynamic body of `layer`, falling into whatever is at the origin.
    static GameObject& Visitor(int layer, Vector2 at) {
        GameObject& go = GameObject::Create("Visitor");
        go.SetLayer(layer);
        go.transform().SetPosition({at.x, at.y, 0.f});
        go.AddComponent<Physics::BoxCollider2D>().SetSize({0.5f, 0.5f});
        go.AddComponent<Physics::Rigidbody2D>().SetGravityScale(0.f);
        return go;
    }
    static void Frames(int count) { Engine::StepFrames(count, 0.02f); }

    Hold* hold = nullptr;
};

TEST_F(TaskTriggerTest, TheTwoDTriggerIgnoresContactsUntilSwitchedOnAndForgetsOnReactivation) {
    GameObject& area = RunnerObject("Area");
    auto& box = area.AddComponent<Physics::BoxCollider2D>();
    box.SetSize({2.f, 2.f});
    box.SetIsTrigger(true);
    auto& trigger = area.AddComponent<TaskTrigger2D>();
    trigger._triggerMask = 1u << 8;
    trigger._oneShot = false;
    auto& runner = area.AddComponent<TaskRunner>();
    EXPECT_EQ(trigger._taskRunner.get(), nullptr);  // taken on the first activation, which came first

    // The runner was added after the trigger woke: give it one explicitly.
    trigger._taskRunner = &runner;
    GameObject& first = Visitor(8, {0.f, 0.f});
    Frames(2);
    EXPECT_FALSE(runner.IsRunning());  // inert
    Destroy(first);
    Frames(2);

    trigger.SetActive(true);
    GameObject& wrongLayer = Visitor(3, {0.f, 0.f});
    Frames(2);
    EXPECT_FALSE(runner.IsRunning());
    Destroy(wrongLayer);
    Frames(2);

    Visitor(8, {0.f, 0.f});
    Frames(2);
    EXPECT_TRUE(runner.IsRunning());
    EXPECT_EQ(hold->begun, 1);

    area.SetActive(false);
    area.SetActive(true);
    EXPECT_FALSE(trigger.IsActive());
}

TEST_F(TaskTriggerTest, TheTwoDTriggerTakesItsObjectsRunnerAndMakesItOneShot) {
    GameObject& area = RunnerObject("Area");
    area.SetActive(false);
    auto& runner = area.AddComponent<TaskRunner>();
    auto& trigger = area.AddComponent<TaskTrigger2D>();
    area.SetActive(true);
    EXPECT_EQ(trigger._taskRunner.get(), &runner);
    EXPECT_TRUE(runner.DestroyAfterCompletion());
}

TEST_F(TaskTriggerTest, TheThreeDTriggerStartsOnAMaskedLayer) {
    GameObject& volume = RunnerObject("Volume");
    volume.SetActive(false);
    auto& runner = volume.AddComponent<TaskRunner>();
    volume.AddComponent<Physics::BoxCollider3D>().SetSize({2.f, 2.f, 2.f});
    auto& trigger = volume.AddComponent<TaskTrigger>();
    trigger._triggerMask = 1u << 5;
    volume.SetActive(true);
    EXPECT_TRUE(runner.DestroyAfterCompletion());

    GameObject& other = GameObject::Create("Bullet");
    other.SetLayer(4);
    other.AddComponent<Physics::SphereCollider3D>().SetRadius(0.5f);
    Frames(2);
    EXPECT_FALSE(runner.IsRunning());
    Destroy(other);
    Frames(2);
    GameObject& masked = GameObject::Create("Bullet");
    masked.SetLayer(5);
    masked.AddComponent<Physics::SphereCollider3D>().SetRadius(0.5f);
    Frames(2);
    EXPECT_TRUE(runner.IsRunning());
}

TEST_F(TaskTriggerTest, TheTimerFiresWhenTheSummedFramesReachItsDelayThenCountsAgain) {
    GameObject& go = RunnerObject("Timed");
    auto& runner = go.AddComponent<TaskRunner>();
    auto& timer = go.AddComponent<TaskTriggerTimer>();
    timer._taskRunner = &runner;
    timer._delay = 0.1f;
    Engine::StepFrames(3, 0.04f);
    EXPECT_EQ(hold->begun, 0);  // not active yet
    timer.SetActive(true);
    Engine::StepFrames(2, 0.04f);
    EXPECT_EQ(hold->begun, 0);
    EXPECT_FLOAT_EQ(timer.Timer(), 0.08f);
    Engine::Step(0.04f);  // 0.12 reaches 0.1: fires, the excess is dropped
    EXPECT_EQ(hold->begun, 1);
    EXPECT_FLOAT_EQ(timer.Timer(), 0.f);
    Engine::StepFrames(3, 0.04f);  // fires again while the chain runs: no effect
    EXPECT_EQ(hold->begun, 1);
    EXPECT_TRUE(runner.IsRunning());

    go.SetActive(false);
    EXPECT_FALSE(timer.IsActive());
    EXPECT_FLOAT_EQ(timer.Timer(), 0.f);
}

}  // namespace
