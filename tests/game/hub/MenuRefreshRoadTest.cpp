// The main page shows what changed behind it, on the built-in data through the game's own boot, by
// touches: an order that finishes while the workshop is open lights the page's workshop dot as soon
// as a workshop tab is picked, not at the page's next periodic check; and the sign-in gift taken
// after the sign-in shows the page again at once, with the sign-in quest's dot, before its
// confirmation pays the gift.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "framework/ui/StockDialogs.h"
#include "game/core/GameModeManager.h"
#include "game/data/save/QuestRecords.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/menus/MainMenuPresenter.h"
#include "game/features/menus/MainView.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/progression/crafting/CraftingDatabase.h"
#include "game/features/progression/crafting/CraftingManager.h"
#include "game/features/progression/crafting/CraftingScreen.h"
#include "game/features/services/LoginModalDialog.h"
#include "game/features/shop/store/FreeGifts.h"
#include "game/features/shop/store/StoreManager.h"
#include "game/hub/GameSceneManager.h"
#include "game/hub/save/Account.h"
#include "host/core/Engine.h"
#include "host/core/Objects.h"
#include "host/time/Clock.h"
#include "host/ui/Pointer.h"
#include "tests/game/hub/RoadKit.h"

namespace {

using namespace Framework;
using BootTest::StepUntil;
using BootTest::Tap;

class MenuRefreshRoadTest : public BootTest::RoadFixture {
protected:
    static bool Dot(const Menus::MainView::MenuButtonHandle& button) { return button && button->IsNotify(); }
    // A returning player at tap-to-play; null when start-up does not get there.
    static GameSceneManager* BootReturning() {
        GameSceneManager* hub = BootTest::BootToTapToPlay();
        if (hub) BootTest::FirstWalksDone(*hub);
        return hub;
    }
};

TEST_F(MenuRefreshRoadTest, AnOrderDoneInTheOpenWorkshopLightsTheMenusWorkshopDotAtTheNextTab) {
    GameSceneManager* hub = BootReturning();
    ASSERT_NE(hub, nullptr);
    hub->GameModeManager->GetGameMode(GameMode::Workshop)->SetUnlock(true);
    hub->TutorialSave->CompleteCrafting = true;
    // An order placed before this visit, still running.
    ASSERT_FALSE(hub->CraftingDatabase->AllRecipes.empty());
    hub->CraftingManager->QueueCraftItem(*hub->CraftingDatabase->AllRecipes.begin()->second);
    ASSERT_TRUE(BootTest::TapToMainPage());
    Menus::MenuScenePresenter* menu = BootTest::MenuPresenter();
    Menus::MainView& page = *menu->MainMenu()->View();
    ASSERT_FALSE(Dot(page.craftingButton));

    Tap(page.craftingButton->_button.get());
    std::shared_ptr<Progression::CraftingPresenter> workshop;
    ASSERT_TRUE(StepUntil([&] {
        workshop = menu->GetViewPresenter<Progression::CraftingPresenter>();
        return workshop && workshop->IsShowing() && workshop->View();
    }));
    EXPECT_FALSE(menu->MainMenu()->IsShowing());

    // The order's time passes while the workshop is open: nothing checks the dot yet.
    const auto left =
        hub->CraftingManager->GetOrderEndTime(0) - Tallowpine::Util::DateTimeExtension::UtcNow();
    Host::Clock::Advance(std::chrono::duration_cast<Host::Clock::duration>(left) + std::chrono::seconds(1));
    StepUntil([] { return false; }, 100);
    ASSERT_TRUE(hub->CraftingManager->IsAnyItemCraftDone());
    EXPECT_FALSE(Dot(page.craftingButton));

    // Picking the production tab checks the menu's dots.
    const auto& tabs = workshop->View()->Tabs.value();
    ASSERT_FALSE(tabs.empty());
    ASSERT_EQ(tabs[0].tabId, Progression::CraftingView::kStatusTab);
    ASSERT_TRUE(Host::UI::Pointer::Click(tabs[0].button->gameObject()));
    EXPECT_TRUE(Dot(page.craftingButton));
}

TEST_F(MenuRefreshRoadTest, TheSignInGiftShowsTheMainPageAgainWithTheSignInQuestsDot) {
    GameSceneManager* hub = BootReturning();
    ASSERT_NE(hub, nullptr);
    hub->GameModeManager->GetGameMode(GameMode::Arena)->SetUnlock(true);
    ASSERT_TRUE(BootTest::TapToMainPage());
    ASSERT_FALSE(Save::Account::IsLogin());
    Menus::MenuScenePresenter* menu = BootTest::MenuPresenter();
    const std::shared_ptr<Menus::MainMenuPresenter> main = menu->MainMenu();
    Menus::MainView& page = *main->View();
    ASSERT_FALSE(Dot(page._dailyQuestButton));

    // Not signed in, the arena asks for an account; the guest account signs in and takes the gift.
    Tap(page._pvpButton->_button.get());
    auto* login = Host::FindObjectOfType<LoginModalDialog>();
    ASSERT_NE(login, nullptr);
    const int shown = main->OpenTimes;
    ASSERT_TRUE(Host::UI::Pointer::Click(login->guestAccount->gameObject()));
    ASSERT_TRUE(Save::Account::IsLogin());
    EXPECT_EQ(main->OpenTimes, shown + 1);
    EXPECT_TRUE(main->IsShowing());
    EXPECT_TRUE(Dot(page._dailyQuestButton));

    // The gift's confirmation pays it when it closes.
    const float gems = hub->PlayerData->CurrencyBag.GetCurrency(Data::CurrencyType::Gem).TotalAmountFloat();
    Tallowpine::UI::NotificationOkConfirmGift* confirm = nullptr;
    ASSERT_TRUE(StepUntil([&] {
        confirm = Host::FindObjectOfType<Tallowpine::UI::NotificationOkConfirmGift>();
        return confirm && confirm->gameObject().activeInHierarchy();
    }));
    Tap(confirm->_okBtn.get());
    ASSERT_TRUE(StepUntil([&] {
        return hub->PlayerData->CurrencyBag.GetCurrency(Data::CurrencyType::Gem).TotalAmountFloat() ==
               gems + 100.f;
    })) << "the gift paid no gems";
    auto* gift = hub->StoreManager->GetStoreItem<Shop::FreeLoginGift>();
    ASSERT_NE(gift, nullptr);
    EXPECT_TRUE(gift->Owned());
}

}  // namespace
