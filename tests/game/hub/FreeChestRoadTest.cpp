// The free-chest widget of the shop's stamina page on the shipped layouts through the game's own
// boot: the top bar's stamina button opens the page with the widget, the free chest pays its
// gold, stamina and booster and starts the hour, and on the page's next showing the same chest
// pays nothing until the hour is over.

#include <gtest/gtest.h>

#include <string>

#include "game/features/items/Boosters.h"
#include "game/features/menus/TopBarPresenter.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/shop/FreeChestView.h"
#include "game/features/shop/stamina/EnergyController.h"
#include "game/hub/GameSceneManager.h"
#include "host/core/Engine.h"
#include "host/core/Objects.h"
#include "host/input/Input.h"
#include "host/prefs/Preferences.h"
#include "host/ui/Pointer.h"
#include "tests/game/hub/RoadKit.h"

namespace {

using namespace Framework;
using BootTest::StepUntil;

class FreeChestRoadTest : public BootTest::RoadFixture {
protected:
    struct Wealth {
        float gold = 0;
        int stamina = 0, autoFight = 0;
        bool operator==(const Wealth&) const = default;
    };
    static Wealth Held(GameSceneManager& hub) {
        Wealth w;
        w.gold = hub.PlayerData->CurrencyBag.GetCurrency(Data::CurrencyType::Gold).TotalAmountFloat();
        w.stamina = hub.EnergyController->CurrentEnergy();
        BoosterRuntime* booster = nullptr;
        if (hub.BoosterDatabase && hub.BoosterDatabase->TryGetBoosterInstance("AutoFight", booster)) w.autoFight = booster->Amount();
        return w;
    }
    static FreeChestView* ShownChest() {
        auto* chest = Host::FindObjectOfType<FreeChestView>();
        return chest && chest->IsShowing() ? chest : nullptr;
    }
    // The top bar's "+" beside the stamina, and the frames until the widget shows.
    static FreeChestView* OpenStaminaPage() {
        auto* bar = Host::FindObjectOfType<Menus::TopBarView>();
        if (!bar || !bar->_addEnergyButton || !Host::UI::Pointer::Click(bar->_addEnergyButton->gameObject())) return nullptr;
        return StepUntil([] { return ShownChest() != nullptr; }) ? ShownChest() : nullptr;
    }
};

TEST_F(FreeChestRoadTest, TheFreeChestPaysOnceAnHourFromTheStaminaPage) {
    GameSceneManager* hub = BootTest::BootToTapToPlay();
    ASSERT_NE(hub, nullptr);
    BootTest::TutorialPlayedAndHeroNamed(*hub);
    ASSERT_TRUE(BootTest::TapToMainPage());
    ASSERT_TRUE(Host::Preferences::GetString(FreeChestView::kNextChestTimeKey).empty());

    FreeChestView* chest = OpenStaminaPage();
    ASSERT_NE(chest, nullptr) << "the stamina page shows no free chest";
    ASSERT_TRUE(chest->CanClaim());
    ASSERT_TRUE(chest->free && chest->free->button);
    const Wealth before = Held(*hub);
    ASSERT_TRUE(Host::UI::Pointer::Click(chest->free->button->gameObject()));
    Host::Engine::Step(BootTest::kRoadFrame);
    const Wealth after = Held(*hub);
    EXPECT_EQ(after.gold, before.gold + static_cast<float>(chest->free->currencyAmount));
    EXPECT_EQ(after.stamina, before.stamina + chest->free->staminaAmount);
    EXPECT_EQ(after.autoFight, before.autoFight + chest->free->boosterAmount);
    EXPECT_FALSE(chest->IsShowing());
    EXPECT_FALSE(chest->CanClaim());
    EXPECT_FALSE(Host::Preferences::GetString(FreeChestView::kNextChestTimeKey).empty());

    // Back to the main page and in again: the widget is there with its countdown, and the free
    // chest pays nothing before the hour is over.
    for (int i = 0; i < 4 && !BootTest::MainPageShowing(); ++i) {
        Host::Input::TapBackKey();
        StepUntil(BootTest::MainPageShowing, 60);
    }
    ASSERT_TRUE(BootTest::MainPageShowing());
    chest = OpenStaminaPage();
    ASSERT_NE(chest, nullptr);
    ASSERT_TRUE(StepUntil([chest] { return chest->countDownText && chest->countDownText->text().rfind("59:", 0) == 0; }, 120))
        << (chest->countDownText ? chest->countDownText->text() : std::string("no countdown"));
    ASSERT_TRUE(Host::UI::Pointer::Click(chest->free->button->gameObject()));
    Host::Engine::Step(BootTest::kRoadFrame);
    EXPECT_EQ(Held(*hub), after);
    EXPECT_FALSE(chest->IsShowing());
}

}  // namespace
