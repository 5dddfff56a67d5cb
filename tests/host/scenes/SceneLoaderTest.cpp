/*
 * Follows a scene from its registered builder to activation, both through the asynchronous load,
 * which advances with the engine's steps, and through the immediate one. The builder, the probe
 * components and the loaded listener all append to one list, so a single comparison pins the order
 * across them. Engine::Reset clears the registered scenes and listeners, which is why the fixture
 * resets first and registers afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/assets/Assets.h"
#include "host/core/Component.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/log/Log.h"
#include "host/scenes/SceneLoader.h"

namespace {

// Global because the builder is a plain function and the probes are made by the engine, so neither
// can reach the fixture. SetUp empties it for each test.
std::vector<std::string> calls;

class Probe : public Host::Behaviour {
protected:
    void Awake() override { calls.push_back("Awake " + gameObject().name()); }
    void Start() override { calls.push_back("Start " + gameObject().name()); }
};

void BuildTwoRoots(Host::Scene& scene) {
    Host::GameObject::Create("First", scene).AddComponent<Probe>();
    Host::GameObject::Create("Second", scene).AddComponent<Probe>();
    // Logged after both objects exist, so an Awake listed before it would mean that the scene was
    // not staged.
    calls.push_back("built");
}

class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Engine::Reset();
        calls.clear();
        Host::SceneLoader::Register("Menu", BuildTwoRoots);
        loaded = Host::SceneLoader::SubscribeSceneLoaded([this](Host::Scene& scene) {
            calls.push_back("loaded " + scene.name());
        });
    }
    void TearDown() override { Host::Engine::Reset(); }
    Host::EventSubscription loaded;
};

TEST_F(SceneLoaderTest, AsyncLoadHoldsAtNinetyUntilAllowedThenActivatesAndTells) {
    Host::GameObject::Create("Old");
    Host::AsyncOperation op = Host::SceneLoader::LoadSceneAsync("Menu");
    // Set before the first step, so the load cannot activate by itself on reaching the end.
    op.SetAllowSceneActivation(false);
    std::vector<float> progress{op.progress()};
    for (int i = 0; i < 5; ++i) {
        Host::Engine::Step(0.1f);
        progress.push_back(op.progress());
    }
    // Each step of 0.1 adds 0.3, so progress runs 0, 0.3, 0.6 and 0.9 and then holds. The two
    // middle values carry rounding error and are checked with a tolerance; below they stand for
    // themselves, so only the others are compared exactly.
    EXPECT_NEAR(progress[1], 0.3f, 1e-6f);
    EXPECT_NEAR(progress[2], 0.6f, 1e-6f);
    EXPECT_EQ(progress, (std::vector<float>{0.f, progress[1], progress[2], 0.9f, 0.9f, 0.9f}));
    EXPECT_FALSE(op.isDone());
    EXPECT_EQ(calls, std::vector<std::string>{"built"});  // staged: nothing awoke
    EXPECT_EQ(Host::Scenes::Active().GetRootGameObjects()[0]->name(), "Old");

    op.SetAllowSceneActivation(true);
    Host::Engine::Step(0.1f);
    EXPECT_TRUE(op.isDone());
    EXPECT_EQ(op.progress(), 1.f);
    // Both objects are awake before the listener hears of the scene, but no Start has run: that
    // waits for the next step.
    EXPECT_EQ(calls, (std::vector<std::string>{"built", "Awake First", "Awake Second", "loaded Menu"}));
    const auto roots = Host::SceneLoader::ActiveRootObjects();
    // Two roots only, so the object "Old" went with the scene it was in.
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->name(), "First");
    EXPECT_EQ(roots[1]->name(), "Second");
    Host::Engine::Step(0.1f);
    EXPECT_EQ(calls.back(), "Start Second");
}

TEST_F(SceneLoaderTest, SynchronousLoadAbandonsTheLoadInFlight) {
    Host::AsyncOperation op = Host::SceneLoader::LoadSceneAsync("Menu");
    op.SetAllowSceneActivation(false);
    Host::Engine::StepFrames(3, 0.1f);
    ASSERT_EQ(calls, std::vector<std::string>{"built"});
    EXPECT_TRUE(Host::SceneLoader::LoadScene("Menu"));
    EXPECT_TRUE(op.isDone());
    EXPECT_EQ(op.progress(), 0.9f);  // ended where it stood, never activated
    // Built twice, once staged by the load in flight and once by the direct call, but awoken once:
    // the staged objects are dropped without waking.
    EXPECT_EQ(calls, (std::vector<std::string>{"built", "built", "Awake First", "Awake Second", "loaded Menu"}));
    // Further steps must not bring the abandoned load back and add its objects.
    Host::Engine::StepFrames(2, 0.1f);
    EXPECT_EQ(Host::SceneLoader::ActiveRootObjects().size(), 2u);
}

TEST_F(SceneLoaderTest, UnknownScenesAreReportedAndLoadNothing) {
    Host::LogCapture log;
    Host::AsyncOperation op = Host::SceneLoader::LoadSceneAsync("Nowhere");
    // An unknown scene gives an operation that is already done, so code waiting for it does not
    // wait for ever.
    EXPECT_TRUE(op.isDone());
    EXPECT_FALSE(Host::SceneLoader::LoadScene("Nowhere"));
    // One entry for each of the two calls.
    EXPECT_EQ(log.texts(Host::LogLevel::Error),
              std::vector<std::string>(2, "Scene 'Nowhere' is not registered with the scene loader"));
    EXPECT_TRUE(calls.empty());
}

TEST_F(SceneLoaderTest, UnloadingUnusedAssetsFinishesOnTheNextFrameAndResetForgetsEverything) {
    Host::AsyncOperation unload = Host::SceneLoader::UnloadUnusedAssets();
    EXPECT_FALSE(unload.isDone());
    Host::Engine::Step(0.1f);
    EXPECT_TRUE(unload.isDone());

    Host::AsyncOperation op = Host::SceneLoader::LoadSceneAsync("Menu");
    Host::Engine::Reset();
    // The reset ends the load in flight as done, so a holder of the operation is not left waiting.
    EXPECT_TRUE(op.isDone());
    EXPECT_FALSE(Host::SceneLoader::Has("Menu"));
    Host::Engine::StepFrames(4, 0.1f);
    EXPECT_EQ(calls, std::vector<std::string>{});  // the listener went with the reset
}

TEST_F(SceneLoaderTest, DroppingTheSubscriptionStopsTheNews) {
    loaded.Unsubscribe();
    Host::SceneLoader::LoadScene("Menu");
    EXPECT_EQ(calls, (std::vector<std::string>{"built", "Awake First", "Awake Second"}));
}

}  // namespace
