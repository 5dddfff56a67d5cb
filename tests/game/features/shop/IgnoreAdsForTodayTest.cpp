// The offer popups' "no more offers" toggle: shown while packages are offered, switching it writes
// the shared flag both ways, and a popup spawned while the flag is on hides its toggle, also on the
// next day (the flag lasts until the game restarts).

#include "game/features/shop/IgnoreAdsForToday.h"

#include <gtest/gtest.h>

#include <chrono>

#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"
#include "host/time/Clock.h"

namespace {

using Framework::Shop::IgnoreAdsForToday;

class IgnoreAdsForTodayTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
    }
    void TearDown() override {
        Host::Engine::Reset();
        Host::Log::Reset();
    }
    // A popup's toggle as the offer-popup manager sets it up over its flag.
    IgnoreAdsForToday& Spawn() {
        auto& popup = Host::GameObject::CreateWithRect("Popup");
        auto& object = Host::GameObject::CreateWithRect("IgnoreAds", &popup.transform());
        auto& ignore = object.AddComponent<IgnoreAdsForToday>();
        ignore.toggle = Host::Handle<Host::UI::Toggle>(object.AddComponent<Host::UI::Toggle>());
        ignore.Setup(ignoreAll, [this](bool on) { ignoreAll = on; });
        return ignore;
    }
    bool ignoreAll = false;
};

TEST_F(IgnoreAdsForTodayTest, TheToggleWritesTheSharedFlagAndHidesOnLaterPopupsUntilRestart) {
    IgnoreAdsForToday& first = Spawn();
    EXPECT_TRUE(first.Shown());
    EXPECT_FALSE(first.toggle->isOn());
    first.toggle->SetIsOn(true);
    EXPECT_TRUE(ignoreAll);
    first.toggle->SetIsOn(false);
    EXPECT_FALSE(ignoreAll);
    first.toggle->SetIsOn(true);

    Host::Clock::SetManual(Host::Clock::HeadlessStart() + std::chrono::hours(30));  // past the day's end
    IgnoreAdsForToday& later = Spawn();
    EXPECT_FALSE(later.Shown());
    EXPECT_TRUE(ignoreAll);
    Host::Clock::Reset();
}

}  // namespace
