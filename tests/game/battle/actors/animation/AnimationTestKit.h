#pragma once
// Small skeletons built in code for the animation engine tests, and a clean engine per case.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/pooling/PoolManager.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"
#include "host/skeleton/SkeletonAnimation.h"
#include "host/skeleton/SkeletonData.h"

namespace AnimationTestKit {

// Every part of a multi-slot body, and the monsters', share these bones and animations; the slot
// order (setup draw order) is what the chest's layering reads.
inline std::string PartJson(const std::string& slotOrder = R"(
    {"name": "Rear-foot-1", "bone": "root"}, {"name": "Rear-arm", "bone": "root"},
    {"name": "torso", "bone": "root"}, {"name": "head", "bone": "root"},
    {"name": "Front-arm", "bone": "arm"}, {"name": "Front-foot-1", "bone": "root"},
    {"name": "weapon", "bone": "arm"})") {
    return R"({"bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 50, "rotation": 30}],
      "slots": [)" + slotOrder + R"(],
      "events": [{"name": "move"}],
      "animations": [
        {"name": "idle", "duration": 1},
        {"name": "run", "duration": 1, "events": [{"time": 0.5, "name": "move", "int": 3}]},
        {"name": "attack", "duration": 0.5}
      ]})";
}

inline std::shared_ptr<const Host::Skeleton::SkeletonData> Parse(const std::string& json, std::string name = "test") {
    auto data = Host::Skeleton::SkeletonData::Parse(json, name + ".json", name);
    EXPECT_TRUE(data) << "the test skeleton must parse";
    return data;
}

// A skeleton component over `data`, built at once.
inline Host::Skeleton::SkeletonAnimation& AddSkeleton(Host::GameObject& go, std::shared_ptr<const Host::Skeleton::SkeletonData> data) {
    auto& skeleton = go.AddComponent<Host::Skeleton::SkeletonAnimation>();
    skeleton.SetSkeletonData(std::move(data));
    skeleton.Initialize(true);
    return skeleton;
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        // Parts, effects and pieces come from the pools.
        auto& pools = Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
        pools.SetRoot(&Host::GameObject::Create("PoolRoot").transform());
    }
    void TearDown() override {
        Host::Engine::Reset();
        Host::Log::Reset();
    }
    static void Frames(int count, float dt = 1.f / 60.f) {
        for (int i = 0; i < count; ++i) Host::Engine::Step(dt);
    }
};

}  // namespace AnimationTestKit
