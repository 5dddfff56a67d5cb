/*
 * Checks the static application, screen and culture settings, and the headless platform that
 * records calls instead of carrying them out. Each test resets the engine first, since these
 * settings outlive a single test, then changes them and resets again to see the defaults return.
 */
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
    // The test supplies the list of installed apps that HasLaunchIntent is answered from.
    platform->installedApps = {"com.social.app"};
    EXPECT_TRUE(platform->HasLaunchIntent("com.social.app"));
    platform->MoveTaskToBack();
    EXPECT_TRUE(platform->inBackground());
    // The launch query is recorded as well as the move to the back, which makes two calls; filling
    // installedApps is not one.
    EXPECT_EQ(platform->calls().size(), 2u);

    Host::Engine::Reset();
    EXPECT_EQ(Host::Application::version(), "1.0.0");
    // Headless() is asked again instead of using the earlier pointer, so the check holds whether
    // the reset clears the old object or installs another.
    EXPECT_TRUE(Host::Application::Headless()->calls().empty());
}

TEST(ApplicationTest, HeadlessAddressesAndClipboardAreRecordedAndClearedByTheReset) {
    Host::Engine::Reset();
    Host::IApplicationPlatform& platform = Host::Application::Platform();
    // Calls go in through the interface and are read back through Headless(), so both must reach
    // the same platform object.
    platform.OpenURL("https://example.test/page");
    platform.CopyToClipboard("first");
    platform.CopyToClipboard("second");
    auto* headless = Host::Application::Headless();
    ASSERT_NE(headless, nullptr);
    EXPECT_EQ(headless->clipboard(), "second");
    // The clipboard holds just the last text, but the record keeps both copies: the address at 0,
    // "first" at 1 and "second" at 2.
    ASSERT_EQ(headless->calls().size(), 3u);
    EXPECT_EQ(headless->calls()[0].call, Host::HeadlessApplicationPlatform::Call::OpenURL);
    EXPECT_EQ(headless->calls()[0].argument, "https://example.test/page");
    EXPECT_EQ(headless->calls()[2].call, Host::HeadlessApplicationPlatform::Call::CopyToClipboard);

    Host::Engine::Reset();
    EXPECT_EQ(Host::Application::Headless()->clipboard(), "");
}

}  // namespace

#include "host/app/Culture.h"
#include "host/ui/Screen.h"

namespace {

TEST(ApplicationTest, StartUpRequestsAreKeptForTheBackEndAndForgottenByTheReset) {
    Host::Engine::Reset();
    // -1 stands until a frame rate has been requested.
    EXPECT_EQ(Host::Application::targetFrameRate(), -1);
    EXPECT_EQ(Host::Screen::sleepTimeout(), Host::SleepTimeout::SystemSetting);
    EXPECT_EQ(Host::Application::systemLanguage(), "English");
    EXPECT_FALSE(Host::Culture::IsInvariant());

    Host::Application::SetTargetFrameRate(60);
    Host::Screen::SetSleepTimeout(Host::SleepTimeout::NeverSleep);
    Host::Screen::SetSize(2520, 1080);
    Host::Culture::SetCurrentToInvariant();
    Host::Application::Configure({.systemLanguage = "Vietnamese"});
    EXPECT_EQ(Host::Application::targetFrameRate(), 60);
    EXPECT_EQ(Host::Screen::sleepTimeout(), Host::SleepTimeout::NeverSleep);
    EXPECT_EQ(Host::Screen::width(), 2520);  // a new size keeps the sleep setting
    EXPECT_EQ(Host::Culture::CurrentName(), "Invariant");
    // std::to_string follows the process's C locale, so one with a decimal comma would give
    // "1,500000" here.
    EXPECT_EQ(std::to_string(1.5), "1.500000");  // the C locale's decimal point
    EXPECT_EQ(Host::Application::systemLanguage(), "Vietnamese");

    Host::Engine::Reset();
    EXPECT_EQ(Host::Application::targetFrameRate(), -1);
    EXPECT_EQ(Host::Screen::sleepTimeout(), Host::SleepTimeout::SystemSetting);
    EXPECT_FALSE(Host::Culture::IsInvariant());
    EXPECT_EQ(Host::Application::systemLanguage(), "English");
}

}  // namespace
