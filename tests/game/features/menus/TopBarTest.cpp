// The top bar: amounts, the three timers (at once, then every 0.1 s), the ticket timer's limits,
// the back control and blur, and a shortcut into a secret-shop tab.

#include "game/features/menus/TopBarPresenter.h"

#include <gtest/gtest.h>

#include "framework/pooling/PoolManager.h"
#include "framework/ui/LoadingIcon.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/shop/chests/SecretShopPresenter.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/progression/crafting/CraftingManager.h"
#include "game/features/shop/stamina/EnergyController.h"
#include "tests/support/BareHub.h"
#include "game/hub/GameSceneManager.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Scene.h"
#include "host/log/Log.h"
#include "host/time/Clock.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"
#include "tests/game/features/menus/MenuTestSupport.h"
#include "tests/game/core/HookStubs.h"

namespace {

using namespace Framework;
using Menus::TopBarView;

// Has no behaviour of its own; it is there because Initialize has to be given a component.
class TopBarMenu : public Host::Behaviour {};

// Builds the bar inside a real menu scene on a clock set by hand, so each timer text can be worked
// out exactly. Asset loads wait in a list until a test completes them.
class TopBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        // Headless time starts at midnight UTC, so this makes it 10:52:18. The ticket timer's
        // expected text is counted from here.
        Host::Clock::SetManual(Host::Clock::HeadlessStart() + std::chrono::hours(10) + std::chrono::minutes(52) + std::chrono::seconds(18));
        Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
        // Set before the menu exists, so that a screen it loads goes through the fake and stays
        // pending.
        Tallowpine::UI::ViewAssets::SetCurrent(assets);
        hub = MakeBareHub();
        root = &Host::GameObject::CreateWithRect("MenuUI");
        root->AddComponent<Host::UI::Canvas>();
        menu = &root->AddComponent<Menus::MenuScenePresenter>();
        Host::GameObject& bar = Host::GameObject::CreateWithRect("TopBar", &root->transform());
        view = &bar.AddComponent<TopBarView>();
        view->_goldValueText = &Label(bar, "Gold");
        view->_gemValueText = &Label(bar, "Gem");
        view->_energyValueText = &Label(bar, "Energy");
        view->_energyTimerText = &Label(bar, "EnergyTimer");
        view->_craftingTimerText = &Label(bar, "CraftTimer");
        view->_ticketTimerText = &Label(bar, "TicketTimer");
        view->_energyTimerGroup = &Host::GameObject::CreateWithRect("EnergyTimerGroup", &bar.transform());
        view->_craftingTimerGo = &Host::GameObject::CreateWithRect("CraftTimerGroup", &bar.transform());
        view->_ticketTimerGroup = &Host::GameObject::CreateWithRect("TicketTimerGroup", &bar.transform());
        view->_ticketGameobject = &Host::GameObject::CreateWithRect("Tickets", &bar.transform());
        auto& ticketText = Host::GameObject::CreateWithRect("TicketText", &bar.transform()).AddComponent<Tallowpine::UI::LoadingTextMeshPro>();
        ticketText.IsFinished = true;
        view->_ticketText = &ticketText;
        view->_backButton = &Host::GameObject::CreateWithRect("Back", &bar.transform()).AddComponent<Host::UI::Button>();
        view->_backgroundImage = &Host::GameObject::CreateWithRect("Background", &bar.transform()).AddComponent<Host::UI::Image>();
        view->_blurBackgroundImage = &Host::GameObject::CreateWithRect("Blur", &bar.transform()).AddComponent<Host::UI::Image>();
        auto& loader = Host::GameObject::CreateWithRect("SecretShopLoader", &root->transform()).AddComponent<Tallowpine::UI::AsyncViewLoader>();
        loader._viewAssetReference = "ui/SecretShop";
        // The accessory and rune shortcuts reach the shop through this loader; without it they
        // would have no screen to open.
        menu->_secretShopLoader = &loader;
        Menus::MenuSceneServices services;  // the secret shop's, with nothing to sell; the rest stubbed
        services.secretShopServices = [] { return TestHooks::StubUnsetHooks(ChestShopServices{}); };
        menu->SetServices(TestHooks::StubUnsetHooks(std::move(services)));
        // The cast makes the compiler look the method up in the base class, with the base's access
        // rules. Tick() does the same for Execute.
        static_cast<Tallowpine::UI::BaseScenePresenter&>(*menu).Initialize(root->AddComponent<TopBarMenu>());
        // A plain pointer into the hub, which owns the controller; it must not be used once the
        // hub is reset.
        stamina = hub->EnergyController.get();
        topBar = std::make_shared<Menus::TopBarPresenter>(
            *menu, root->transform(), *hub->PlayerData, *stamina, nullptr, hub->CraftingManager->CraftEnergy,
            TestHooks::StubUnsetHooks(Menus::TopBarServices{}));
        menu->AddViewPresenter(topBar);
    }
    void TearDown() override {
        // The bar leaves the wallet and the energies before the hub that owns them goes.
        if (topBar->IsShowing()) topBar->Hide();
        topBar.reset();
        hub.reset();
        // The current assets, the engine, the clock and the log level are shared by the whole
        // process. Left as they are, the next test would start with this one's clock and objects.
        Tallowpine::UI::ViewAssets::Reset();
        Host::Engine::Reset();
        Host::Clock::Reset();
        Host::Log::Reset();
    }
    static Host::UI::Text& Label(Host::GameObject& parent, const char* name) {
        return Host::GameObject::CreateWithRect(name, &parent.transform()).AddComponent<Host::UI::Text>();
    }
    // A tenth of a second passes (the headless frame moves the clock too).
    void Tick() {
        // Time moves first and the presenters run afterwards, so the timers they redraw already
        // include this tenth of a second.
        Host::Engine::Step(0.1f);
        static_cast<Tallowpine::UI::BaseScenePresenter&>(*menu).Execute();
    }
    static std::string Text(const Host::Handle<Host::UI::TextLabel>& label) { return label->text(); }

    std::shared_ptr<MenuTest::FakeViewAssets> assets = std::make_shared<MenuTest::FakeViewAssets>();
    BareHubPtr hub;
    Host::GameObject* root = nullptr;
    Menus::MenuScenePresenter* menu = nullptr;
    TopBarView* view = nullptr;
    EnergyController* stamina = nullptr;
    std::shared_ptr<Menus::TopBarPresenter> topBar;
};

TEST_F(TopBarTest, AmountsShowTheirCeilingAndFollowChangesWhileShown) {
    // Set before Show, so the label has to be filled from the wallet's present amount and not from
    // a change event. 1234.2 is rounded up to 1235.
    hub->PlayerData->CurrencyBag.SetAmount(Data::CurrencyType::Gold, 1234.2f);
    topBar->Show();
    EXPECT_EQ(Text(view->_goldValueText), "1235");
    // This change comes while the bar is shown, so only its listener can bring it to the label.
    hub->PlayerData->CurrencyBag.SetAmount(Data::CurrencyType::Gem, 7.f);
    EXPECT_EQ(Text(view->_gemValueText), "7");
    topBar->Hide();
    hub->PlayerData->CurrencyBag.SetAmount(Data::CurrencyType::Gem, 9.f);
    EXPECT_EQ(Text(view->_gemValueText), "7");  // no listener left behind
}

TEST_F(TopBarTest, TheStaminaTimerShowsBelowCapacityAndRefreshesEveryTenthOfASecond) {
    // The texts below assume a five-minute period. The assertion stops the test here if that
    // changes, before the timer checks fail for a less obvious reason.
    ASSERT_EQ(stamina->RechargePeriod(), std::chrono::minutes(5));
    // At full capacity there is nothing to wait for, so the whole timer group is hidden, not just
    // its text.
    stamina->SetEnergy(stamina->Capacity());
    topBar->Show();
    EXPECT_FALSE(view->_energyTimerGroup->activeSelf());
    topBar->Hide();
    stamina->SetEnergy(stamina->Capacity() - 1);
    // The recharge starts at the clock's present time. One second later 5:00 - 0:01 leaves 04:59.
    stamina->StartUpdate();
    Host::Clock::Advance(std::chrono::seconds(1));
    topBar->Show();
    EXPECT_TRUE(view->_energyTimerGroup->activeSelf());
    // No tick has run since Show, so the text must have been written by Show itself.
    EXPECT_EQ(Text(view->_energyTimerText), "04:59");
    EXPECT_EQ(Text(view->_energyValueText), std::to_string(stamina->Capacity() - 1) + "/" + std::to_string(stamina->Capacity()));
    // Ten ticks of 0.1 s make one second, which takes the text from 04:59 to 04:58.
    for (int i = 0; i < 10; ++i) Tick();
    EXPECT_EQ(Text(view->_energyTimerText), "04:58");
}

TEST_F(TopBarTest, TheTicketTimerCountsToUtcMidnightOnlyForFiveTicketsOrFewer) {
    topBar->SetTicketAmount(5);
    topBar->Show();
    EXPECT_TRUE(view->_ticketTimerGroup->activeSelf());
    // 24:00:00 - 10:52:18 = 13:07:42.
    EXPECT_EQ(Text(view->_ticketTimerText), "13:07:42");
    topBar->SetTicketAmount(6);
    // A new amount reaches the timer group at the next refresh, so a tick is needed before the
    // check.
    Tick();
    EXPECT_FALSE(view->_ticketTimerGroup->activeSelf());
    // Back to five, where the timer would show again, so that only the flag on the next line can
    // be what hides it.
    topBar->SetTicketAmount(5);
    topBar->SetActiveTicketCurrencyInBar(true);  // the amount is on its way
    Tick();
    EXPECT_FALSE(view->_ticketTimerGroup->activeSelf());
}

TEST_F(TopBarTest, TheBackControlAndTheBlur) {
    topBar->Show();
    // The first argument turns the back control on, the second its plain background and the third
    // the blurred one.
    topBar->SetActiveBackControl(true, false, true);
    EXPECT_TRUE(topBar->IsActiveBackControl());
    EXPECT_FALSE(view->_backgroundImage->enabled());
    EXPECT_TRUE(view->_blurBackgroundImage->enabled());
    EXPECT_FLOAT_EQ(view->BlurRadius, 10.f);
    topBar->SetActiveBackControl(true, true, false);
    EXPECT_TRUE(view->_backgroundImage->enabled());
    EXPECT_FALSE(view->_blurBackgroundImage->enabled());
    // The plain background is asked for here too, but it stays off because the control itself is
    // off.
    topBar->SetActiveBackControl(false, true, false);
    EXPECT_FALSE(topBar->IsActiveBackControl());
    EXPECT_FALSE(view->_backgroundImage->enabled());
    topBar->SetViewName("Weapon mastery");
    // The name is stored in capitals, whatever case the caller used.
    EXPECT_EQ(topBar->ViewName, "WEAPON MASTERY");
}

TEST_F(TopBarTest, TheAccessoryShortcutOpensTheSecretShopOnItsTab) {
    topBar->Show();
    topBar->ShowAccessoryShop();
    // The shortcut has only started a load. The shop's presenter is looked up after the callback
    // below has run.
    ASSERT_EQ(assets->pending.size(), 1u);
    Host::GameObject& screen = Host::GameObject::CreateWithRect("SecretShopScreen", Host::Scenes::Assets());
    // Completes the load by hand, as the asset system would, handing over the screen object made
    // above.
    assets->pending[0].second(Tallowpine::UI::AsyncOperationStatus::Succeeded, &screen);
    auto shop = menu->GetViewPresenter<SecretShopPresenter>();
    ASSERT_TRUE(shop);
    EXPECT_TRUE(shop->IsShowing());
    EXPECT_TRUE(topBar->IsShowing());
    // The tab was chosen before the screen existed, so the request has to survive the load.
    EXPECT_EQ(shop->SelectedShop(), shop->Shops().accessory.get());
    topBar->ShowRuneShop();
    // The shop is already open now, so the second shortcut changes the tab at once, with no
    // further load to complete.
    EXPECT_EQ(shop->SelectedShop(), shop->Shops().rune.get());
}

}  // namespace
