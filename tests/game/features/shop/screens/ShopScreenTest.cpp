// The shop frame: opened from the top bar on a tab, the one tab switch (highlights, the selected
// tab refreshed when picked again), both item buttons, and every showing starting on the bundle tab.

#include "game/features/shop/screens/ShopScreen.h"

#include <gtest/gtest.h>

#include "framework/pooling/PoolManager.h"
#include "framework/ui/BaseViewPresenter.h"
#include "framework/ui/ClickRelays.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/menus/TopBarPresenter.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/progression/crafting/CraftingManager.h"
#include "tests/game/features/shop/screens/ShopTabStandIns.h"
#include "game/features/shop/stamina/EnergyController.h"
#include "tests/support/BareHub.h"
#include "game/hub/GameSceneManager.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Scene.h"
#include "host/log/Log.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/Pointer.h"
#include "host/ui/Selectable.h"
#include "tests/game/features/menus/MenuTestSupport.h"
#include "game/features/shop/chests/ChestShops.h"
#include "tests/game/core/HookStubs.h"

namespace {

using namespace Framework;
using Tallowpine::UI::BaseViewPresenter;
using Tallowpine::UI::SelectableButton;
using ButtonField = Host::Handle<SelectableButton> ShopView::*;

// An empty component, there just to give the menu's Initialize the view it takes.
class ShopScreenMenu : public Host::Behaviour {};

class ShopScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
        // The fake loader keeps each request pending until a test completes it, so asking for the
        // shop and receiving it are two separate steps. It has to be in place before anything is
        // loaded.
        Tallowpine::UI::ViewAssets::SetCurrent(assets);
        hub = MakeBareHub();
        root = &Host::GameObject::CreateWithRect("MenuUI");
        root->AddComponent<Host::UI::Canvas>();
        menu = &root->AddComponent<Menus::MenuScenePresenter>();
        Host::GameObject& bar = Host::GameObject::CreateWithRect("TopBar", &root->transform());
        barView = &bar.AddComponent<Menus::TopBarView>();
        barView->_backButton = &Host::GameObject::CreateWithRect("Back", &bar.transform()).AddComponent<Host::UI::Button>();
        barView->_backgroundImage = &Host::GameObject::CreateWithRect("Background", &bar.transform()).AddComponent<Host::UI::Image>();
        barView->_blurBackgroundImage = &Host::GameObject::CreateWithRect("Blur", &bar.transform()).AddComponent<Host::UI::Image>();
        auto& loader = Host::GameObject::CreateWithRect("ShopLoader", &root->transform()).AddComponent<Tallowpine::UI::AsyncViewLoader>();
        loader._viewAssetReference = "ui/Shop";
        menu->_shopLoader = &loader;
        Menus::MenuSceneServices services;
        // Puts blank pages in place of the real tabs, so the shop frame can be tested without the
        // services those pages need. The services are handed over before the menu is initialized.
        services.buildShopTabs = &MakeShopTabStandIns;
        menu->SetServices(TestHooks::StubUnsetHooks(std::move(services)));
        static_cast<Tallowpine::UI::BaseScenePresenter&>(*menu).Initialize(root->AddComponent<ShopScreenMenu>());
        // The top bar is built over objects that belong to the hub, so the hub has to outlive its
        // use. Its energy meters are the hub's own stamina controller and the crafting manager's.
        topBar = std::make_shared<Menus::TopBarPresenter>(
            *menu, root->transform(), *hub->PlayerData, *hub->EnergyController, nullptr,
            hub->CraftingManager->CraftEnergy, TestHooks::StubUnsetHooks(Menus::TopBarServices{}));
        menu->AddViewPresenter(topBar);
        topBar->Show();
    }
    // The bar is hidden and released while the hub's objects still exist, then the hub goes, and
    // the engine is reset last. Hiding is conditional because a test may have left the bar hidden.
    void TearDown() override {
        if (topBar->IsShowing()) topBar->Hide();
        topBar.reset();
        hub.reset();
        Tallowpine::UI::ViewAssets::Reset();
        Host::Engine::Reset();
        Host::Log::Reset();
    }

    // Pairs each button field of the view with a readable name. FinishShopLoad creates the buttons
    // from this table and Lit reports in its order, so a new shop button needs a row here. There
    // are thirteen buttons for twelve tabs, since Item and Items share one.
    static constexpr std::pair<ButtonField, const char*> kButtons[] = {
        {&ShopView::BundleButton, "Bundle"},   {&ShopView::GemButton, "Gem"},         {&ShopView::GoldButton, "Gold"},
        {&ShopView::MaterialButton, "Material"}, {&ShopView::ItemButton, "Item"},     {&ShopView::ItemsButton, "Items"},
        {&ShopView::BoosterButton, "Booster"}, {&ShopView::StaminaButton, "Stamina"}, {&ShopView::CostumeButton, "Costume"},
        {&ShopView::PetButton, "Pet"},         {&ShopView::HotButton, "Hot"},         {&ShopView::GrowthFund1, "GrowthFund1"},
        {&ShopView::PiggyBank, "PiggyBank"},
    };

    // The loaded screen: the shop view with one highlighting button per tab.
    void FinishShopLoad() {
        // Exactly one load must be waiting, so a request has to come before this call. A failed
        // ASSERT returns from this helper alone, not from the test that called it.
        ASSERT_EQ(assets->pending.size(), 1u);
        Host::GameObject& screen = Host::GameObject::CreateWithRect("ShopScreen", Host::Scenes::Assets());
        auto& view = screen.AddComponent<ShopView>();
        for (const auto& [field, name] : kButtons) {
            Host::GameObject& go = Host::GameObject::CreateWithRect(name, &screen.transform());
            go.AddComponent<Host::UI::Image>();
            auto& button = go.AddComponent<SelectableButton>();
            // The highlight is a child image whose enabled flag is what Highlighted reads.
            button._highlightImage = &Host::GameObject::CreateWithRect("Highlight", &go.transform()).AddComponent<Host::UI::Image>();
            view.*field = &button;
        }
        // Completing the request runs the menu's callback at once, which is why the presenter can
        // be looked up on the next line.
        assets->pending[0].second(Tallowpine::UI::AsyncOperationStatus::Succeeded, &screen);
        shop = menu->GetViewPresenter<ShopPresenter>();
        ASSERT_TRUE(shop);
    }
    // The callback shows the shop once the load is completed, so the request must be made before
    // FinishShopLoad answers it.
    void OpenShop() {
        menu->LoadShopView([](BaseViewPresenter& presenter, bool) { presenter.Show(); });
        FinishShopLoad();
    }
    // Follows a pointer to member into the live view, so it needs a shop that has finished
    // loading.
    SelectableButton& Button(ButtonField field) const { return *(shop->View()->*field).get(); }
    bool Highlighted(ButtonField field) const { return Button(field)._highlightImage->enabled(); }
    // Sends pointer-down straight to the button, without a canvas raycast or a full click.
    static void Press(SelectableButton& button) { button.OnPointerDown(Host::UI::PointerEventData{}); }
    // The buttons whose highlight is on.
    std::vector<std::string> Lit() const {
        std::vector<std::string> lit;
        for (const auto& [field, name] : kButtons)
            if (Highlighted(field)) lit.push_back(name);
        return lit;
    }

    std::shared_ptr<MenuTest::FakeViewAssets> assets = std::make_shared<MenuTest::FakeViewAssets>();
    BareHubPtr hub;
    Host::GameObject* root = nullptr;
    Menus::MenuScenePresenter* menu = nullptr;
    Menus::TopBarView* barView = nullptr;
    std::shared_ptr<Menus::TopBarPresenter> topBar;
    std::shared_ptr<ShopPresenter> shop;
};

TEST_F(ShopScreenTest, TheStaminaPlusEndsOnTheStaminaTabHighlightedWithTheBundleTabHidden) {
    // The top bar asks for the shop itself, so the test only has to complete the load. The stamina
    // tab must win over the bundle tab that a showing starts on, and the bundle page must not stay
    // visible beneath it.
    topBar->OnBuyEnergy();
    FinishShopLoad();
    EXPECT_TRUE(shop->IsShowing());
    EXPECT_EQ(shop->SelectedTab(), shop->Tabs().stamina.get());
    EXPECT_TRUE(shop->Tabs().stamina->IsShowing());
    EXPECT_FALSE(shop->Tabs().bundle->IsShowing());
    EXPECT_EQ(Lit(), (std::vector<std::string>{"Stamina"}));
    // The menu's frame around it: the back control on its background, not see-through.
    EXPECT_TRUE(topBar->IsActiveBackControl());
    EXPECT_TRUE(barView->_backgroundImage->enabled());
    EXPECT_FALSE(barView->_blurBackgroundImage->enabled());
    // Localizing is triggered by hand; the shop passes its title on to the top bar.
    shop->OnLocalizing(Tallowpine::Localization::SystemLanguage::English);
    EXPECT_EQ(topBar->ViewName, "SHOP");
}

TEST_F(ShopScreenTest, EveryButtonSelectsItsTabAndBothItemButtonsTheItemTab) {
    OpenShop();
    const ShopTabs& tabs = shop->Tabs();
    // Both item buttons expect the same page, so the page alone cannot tell which was pressed; the
    // loop therefore compares the selected button too.
    const std::vector<std::pair<ButtonField, BaseViewPresenter*>> expected = {
        {&ShopView::BundleButton, tabs.bundle.get()},     {&ShopView::GemButton, tabs.gem.get()},
        {&ShopView::GoldButton, tabs.gold.get()},         {&ShopView::MaterialButton, tabs.material.get()},
        {&ShopView::ItemButton, tabs.item.get()},         {&ShopView::ItemsButton, tabs.item.get()},
        {&ShopView::BoosterButton, tabs.booster.get()},   {&ShopView::StaminaButton, tabs.stamina.get()},
        {&ShopView::CostumeButton, tabs.costume.get()},   {&ShopView::PetButton, tabs.pet.get()},
        {&ShopView::HotButton, tabs.hot.get()},           {&ShopView::GrowthFund1, tabs.growthFund1.get()},
        {&ShopView::PiggyBank, tabs.piggyBank.get()},
    };
    // The order covers two special cases. The first press picks the bundle tab, which is already
    // selected, and ItemsButton comes right after ItemButton, so the highlight has to move
    // although the tab stays the same.
    for (const auto& [field, tab] : expected) {
        Press(Button(field));
        EXPECT_EQ(shop->SelectedTab(), tab);
        EXPECT_EQ(shop->SelectedButton(), &Button(field));
        EXPECT_TRUE(tab->IsShowing());
        // One lit button, together with the check that it is the pressed one, proves that the
        // previous highlight went off.
        EXPECT_EQ(Lit().size(), 1u);
        EXPECT_TRUE(Highlighted(field));
    }
    // Selected from outside, the item tab lights the second item button.
    shop->SelectOtherMiscShop();
    EXPECT_EQ(shop->SelectedTab(), tabs.item.get());
    EXPECT_EQ(Lit(), (std::vector<std::string>{"Items"}));
    // The piggy bank was the last tab pressed in the loop, so this is the page that the outside
    // selection had to hide.
    EXPECT_FALSE(tabs.piggyBank->IsShowing());
}

TEST_F(ShopScreenTest, PickingTheSelectedTabAgainHidesAndShowsItSoItRefreshes) {
    OpenShop();
    // Gem is selected before the counters are attached, so they record the second press alone.
    Press(Button(&ShopView::GemButton));
    int shows = 0, hides = 0;
    auto shown = shop->Tabs().gem->OnShowing.Subscribe([&shows] { ++shows; });
    auto hidden = shop->Tabs().gem->OnHiding.Subscribe([&hides] { ++hides; });
    Press(Button(&ShopView::GemButton));
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(hides, 1);
    // One hide and one show that end with the page visible mean that the hide came first.
    EXPECT_TRUE(shop->Tabs().gem->IsShowing());
    EXPECT_EQ(Lit(), (std::vector<std::string>{"Gem"}));
}

TEST_F(ShopScreenTest, EveryShowingStartsOnTheBundleTab) {
    OpenShop();
    EXPECT_EQ(shop->SelectedTab(), shop->Tabs().bundle.get());
    EXPECT_EQ(Lit(), (std::vector<std::string>{"Bundle"}));
    // Leaves the shop on another tab first; otherwise a shop that merely remembered its last tab
    // would pass too.
    shop->SelectPetShop();
    shop->Hide();
    // Hiding the shop also hides the page that was selected in it.
    EXPECT_FALSE(shop->Tabs().pet->IsShowing());
    shop->Show();
    EXPECT_EQ(shop->SelectedTab(), shop->Tabs().bundle.get());
    EXPECT_TRUE(shop->Tabs().bundle->IsShowing());
    EXPECT_FALSE(shop->Tabs().pet->IsShowing());
    EXPECT_EQ(Lit(), (std::vector<std::string>{"Bundle"}));
}

}  // namespace
