#include <gtest/gtest.h>

#include "host/app/Application.h"
#include "host/core/Engine.h"

namespace {

TEST(ApplicationTest, DesktopDefaultsUntilConfiguredAndBackAfterReset) {
    Host::Engine::Reset();
    EXPECT_EQ(Host::Application::systemMemorySize(), 8192);
    EXPECT_EQ(Host::Application::platform(), Host::RuntimePlatform::LinuxPlayer);
    EXPECT_FALSE(Host::Application::isEditor());
    Host::Application::Configure({.systemMemoryMb = 1024, .platform = Host::RuntimePlatform::Android, .version = "2.3.1"});
    EXPECT_EQ(Host::Application::systemMemorySize(), 1024);
    EXPECT_EQ(Host::Application::version(), "2.3.1");
    EXPECT_EQ(Host::RuntimePlatformName(Host::Application::platform()), "Android");

    auto* platform = Host::Application::Headless();
    ASSERT_NE(platform, nullptr);
    platform->installedApps = {"com.social.app"};
    EXPECT_TRUE(platform->HasLaunchIntent("com.social.app"));
    platform->MoveTaskToBack();
    EXPECT_TRUE(platform->inBackground());
    EXPECT_EQ(platform->calls().size(), 2u);

    Host::Engine::Reset();
    EXPECT_EQ(Host::Application::version(), "1.0.0");
    EXPECT_TRUE(Host::Application::Headless()->calls().empty());
}

}  // namespace
