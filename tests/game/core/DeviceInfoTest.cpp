/*
 * Drives the device helpers against the headless host: each test sets the reported memory or the
 * fake platform's state, calls the code, then reads back the result, the log or the recorded
 * platform calls. The host application and engine are shared global state, which is why the
 * fixture resets the engine before and after each test. Memory has to be configured before the
 * object that reads it is built or asked.
 */
#include <gtest/gtest.h>

#include "framework/scenes/SceneManagementHooks.h"
#include "game/core/DeviceInfo.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/log/Log.h"

namespace Framework {
namespace {

class DeviceInfoTest : public ::testing::Test {
protected:
    void SetUp() override { Host::Engine::Reset(); }
    void TearDown() override { Host::Engine::Reset(); }
};

TEST_F(DeviceInfoTest, MemoryClassBoundaries) {
    // Each pair of neighbours straddles a limit, and the limits belong to the lower class: 1024 is
    // still LowEnd and 1025 is MidEnd, 2048 is still MidEnd and 2049 is HighEnd.
    const std::pair<int, DeviceClass> cases[] = {{512, DeviceClass::LowEnd},   {1024, DeviceClass::LowEnd},
                                                 {1025, DeviceClass::MidEnd},  {2048, DeviceClass::MidEnd},
                                                 {2049, DeviceClass::HighEnd}, {8192, DeviceClass::HighEnd}};
    for (const auto& [memory, expected] : cases) {
        Host::Application::Configure({.systemMemoryMb = memory});
        // Built inside the loop, after Configure, because the class is settled at construction;
        // one object shared by all cases would keep the class of the first.
        const DeviceInfo info;
        EXPECT_EQ(info.GetDeviceClass(), expected) << memory << " MB";
        EXPECT_EQ(info.SystemMemorySize(), memory);
    }
    // Decided once: the object keeps its class when the reading changes.
    Host::Application::Configure({.systemMemoryMb = 1024});
    const DeviceInfo info;
    Host::Application::Configure({.systemMemoryMb = 4096});
    EXPECT_EQ(info.GetDeviceClass(), DeviceClass::LowEnd);
}

TEST_F(DeviceInfoTest, TheHelperGoesThroughThePlatformAndAFailedQueryIsFalse) {
    auto helper = Tallowpine::SceneManagement::SceneManagementHooks::MakeAppHelper();
    ASSERT_NE(helper, nullptr);  // the game supplies its helper to the scene manager
    auto* platform = Host::Application::Headless();
    platform->installedApps = {"com.fan.page"};
    EXPECT_TRUE(helper->CheckAppInstalled("com.fan.page"));
    EXPECT_FALSE(helper->CheckAppInstalled("com.other"));
    platform->queryFailure = "no package manager";
    Host::LogCapture log;
    EXPECT_FALSE(helper->CheckAppInstalled("com.fan.page"));
    // The logged text is the word, the failure and four trailing spaces with nothing between the
    // first two, so the match depends on exact spacing.
    EXPECT_TRUE(log.Contains("Exceptionno package manager    "));
    helper->Quit();
    using Call = Host::HeadlessApplicationPlatform::Call;
    // Three install queries, the failed one included, take indexes 0 to 2; Quit then adds exactly
    // two calls, at 3 and 4, moving the task back before finishing.
    ASSERT_EQ(platform->calls().size(), 5u);
    EXPECT_EQ(platform->calls()[3].call, Call::MoveTaskToBack);
    EXPECT_EQ(platform->calls()[4].call, Call::Finish);
    EXPECT_TRUE(platform->finished());
    helper->ForceKillProcess();
    EXPECT_TRUE(platform->killed());
}

TEST_F(DeviceInfoTest, DevelopmentObjectsGoOnTheFirstFrameEvenWithOneAlreadyGone) {
    auto& gone = Host::GameObject::Create("Gone");
    const Host::Handle<Host::GameObject> kept(Host::GameObject::Create("Cheat panel"));
    auto& script = Host::GameObject::Create("Dev").AddComponent<DevelopmentBuildScript>();
    script.enableDevelopGameobjects = {Host::Handle<Host::GameObject>(gone), kept};
    const Host::Handle<Host::GameObject> scriptObject(script.gameObject());
    // One of the two listed objects is destroyed before the script has had a frame, so the script
    // meets a dead handle and must still remove the other object and its own.
    Host::Destroy(gone);
    Host::Engine::Step(0.1f);
    Host::Engine::Step(0.1f);
    EXPECT_FALSE(kept);
    EXPECT_FALSE(scriptObject);
}

TEST_F(DeviceInfoTest, QualityPresetsRefuseNegativeMemoryAndPickTheHighestReached) {
    Host::LogCapture log;
    auto low = std::make_shared<QualityPreset>("Low");
    auto high = std::make_shared<QualityPreset>("High");
    high->SetMemoryThreshold(4096);
    low->SetMemoryThreshold(-1);
    EXPECT_TRUE(log.Contains("Memory cannot be less than zero"));
    QualityController controller;
    controller.AddQualityPreset(low);
    controller.AddQualityPreset(high);
    // Adding the same preset again is ignored, which keeps the count at 2.
    controller.AddQualityPreset(low);
    EXPECT_EQ(controller.Presets().size(), 2u);
    Host::Application::Configure({.systemMemoryMb = 2048});
    // 2048 is below High's 4096, so Low is the best one reached; at 6000 both are reached and the
    // higher threshold wins.
    EXPECT_EQ(controller.AutoDetectQualityPreset(), low);
    Host::Application::Configure({.systemMemoryMb = 6000});
    EXPECT_EQ(controller.AutoDetectQualityPreset(), high);
}

}  // namespace
}  // namespace Framework
