#include "game/core/HubRef.h"

#include <gtest/gtest.h>

#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"

namespace {

class StandInHub : public Tallowpine::SceneManagement::BaseSceneManager {};

class HubPtrTest : public ::testing::Test {
protected:
    void SetUp() override { Host::Engine::Reset(); }
    void TearDown() override { Host::Engine::Reset(); }
};

// The hub goes first (the engine's reset): what a popup or a store item kept of it reads as absent,
// and a new hub, wherever it lives, is not taken for the old one.
TEST_F(HubPtrTest, AKeptHubReadsAsAbsentOnceTheHubIsDestroyed) {
    auto& hub = Host::GameObject::Create("Hub").AddComponent<StandInHub>();
    const Framework::HubPtr<StandInHub> kept(hub);
    ASSERT_EQ(kept.get(), &hub);
    ASSERT_TRUE(kept);

    Host::Engine::Reset();
    EXPECT_EQ(kept.get(), nullptr);
    EXPECT_FALSE(kept);

    auto& next = Host::GameObject::Create("Hub").AddComponent<StandInHub>();
    EXPECT_EQ(kept.get(), nullptr);
    EXPECT_EQ(Framework::HubPtr<StandInHub>(next).get(), &next);
}

// A hub that never woke (a test's bare hub) is kept as the running one is, and goes as it does;
// no hub reads as absent.
TEST_F(HubPtrTest, AHubThatNeverWokeIsKeptTooAndNoHubIsAbsent) {
    Host::GameObject& idle = Host::GameObject::Create("Idle");
    idle.SetActive(false);  // never wakes, so never runs
    auto& asleep = idle.AddComponent<StandInHub>();
    const Framework::HubPtr<StandInHub> kept(asleep);
    EXPECT_EQ(kept.get(), &asleep);
    Host::Destroy(idle);
    Host::Engine::Step(1.f / 60.f);
    EXPECT_FALSE(kept);
    EXPECT_FALSE(Framework::HubPtr<StandInHub>());
}

}  // namespace
