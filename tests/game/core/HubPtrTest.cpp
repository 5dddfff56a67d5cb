#include "game/core/HubRef.h"

#include <gtest/gtest.h>

#include "host/core/Engine.h"
#include "host/core/GameObject.h"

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

// Only the running scene manager can be kept: a second one (which destroys itself on waking) or
// none at all reads as absent from the start.
TEST_F(HubPtrTest, OnlyTheRunningSceneManagerIsKept) {
    Host::GameObject& idle = Host::GameObject::Create("Idle");
    idle.SetActive(false);  // never wakes, so never runs
    auto& asleep = idle.AddComponent<StandInHub>();
    EXPECT_EQ(Framework::HubPtr<StandInHub>(asleep).get(), nullptr);
    EXPECT_FALSE(Framework::HubPtr<StandInHub>());
}

}  // namespace
