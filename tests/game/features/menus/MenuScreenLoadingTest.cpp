// The menu's big screens load on first use: the loading panel and back navigation while loading,
// firstLoad true then false, a failed load that calls nothing, a second request that waits, the
// rune-equip walk marked by the inventory, and the loaders released at exit with the VIP one last.

#include <gtest/gtest.h>

#include "framework/pooling/PoolManager.h"
#include "framework/ui/AsyncViewLoader.h"
#include "framework/ui/BaseViewPresenter.h"
#include "framework/ui/TransitionMap.h"
#include "game/data/save/QuestRecords.h"
#include "game/features/items/ItemFactory.h"
#include "game/features/menus/InventoryScreen.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/shop/screens/ShopScreen.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Scene.h"
#include "host/log/Log.h"
#include "host/ui/Canvas.h"
#include "tests/support/BareHub.h"
#include "tests/game/features/menus/MenuTestSupport.h"
#include "game/features/shop/chests/ChestShops.h"
#include "tests/game/core/HookStubs.h"

namespace {

using namespace Framework;
using Menus::MenuScenePresenter;
using Tallowpine::UI::AsyncOperationStatus;

using MenuTest::FakeViewAssets;

// Checks how the menu opens its big screens when the asset loader answers late, badly or twice.
// SetUp builds a small menu scene whose loaders send their requests to a fake that queues them. A
// test then asks for a screen with Record() as the callback, looks at the state in the middle of
// the load, and calls Finish() to answer the queued request. What the menu reports ends up in
// calls, and what the loaders give back ends up in the fake's released list.
class ScreenLoadingMenu : public Host::Behaviour {};

class MenuScreenLoadingTest : public ::testing::Test {
protected:
    // The loaders are attached before SetServices and Initialize run, so the menu starts with its
    // loaders already in place. The fake is made current up here as well, before anything can ask
    // for a view.
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
        Tallowpine::UI::ViewAssets::SetCurrent(assets);
        root = &Host::GameObject::CreateWithRect("MenuUI");
        root->AddComponent<Host::UI::Canvas>();
        menu = &root->AddComponent<MenuScenePresenter>();
        menu->_loadingPanel = &Host::GameObject::CreateWithRect("Loading", &root->transform());
        menu->_loadingPanel->SetActive(false);
        menu->_shopLoader = &Loader("ui/Shop");
        menu->_inventoryLoader = &Loader("ui/Inventory");
        menu->_vipLoader = &Loader("ui/Vip");
        menu->missionViewLoader = &Loader("ui/Mission");
        Menus::MenuSceneServices services;
        services.tutorialSave = &tutorial;
        // The inventory as the hub builds it, over a bare hub's player.
        hub = MakeBareHub();
        // Runs when the inventory view is built, not here. It reads hub and tutorial through this,
        // so both have to outlive the menu's use of the presenter. It must be stored before
        // SetServices, which takes services by move.
        services.screenBuilders[static_cast<std::size_t>(Menus::MenuScreen::Inventory)] = [this](MenuScenePresenter& scene, Host::Transform& view) {
            scene.AddViewPresenter(std::make_shared<Menus::InventoryPresenter>(scene, view, *hub->PlayerData, *hub->ItemFactory,
                                                                               *hub->BlacksmithDatabase, tutorial, nullptr,
                                                                               Menus::InventoryChildren{}, TestHooks::StubUnsetHooks(Menus::InventoryScreenServices{})));
        };
        menu->SetServices(TestHooks::StubUnsetHooks(std::move(services)));
        static_cast<Tallowpine::UI::BaseScenePresenter&>(*menu).Initialize(root->AddComponent<ScreenLoadingMenu>());
        // Kept outside the menu's own tree, because it stands in for a loaded asset. Finish()
        // hands out this same object whatever key was asked for.
        screenTemplate = &Host::GameObject::CreateWithRect("Screen", Host::Scenes::Assets());
    }
    // The hub goes after the menu's Exit and before the engine reset. The check on menu covers a
    // SetUp that stopped before creating it.
    void TearDown() override {
        Tallowpine::UI::ViewAssets::Reset();
        if (menu) menu->Exit();  // the inventory lets go of the hub's player first
        hub.reset();
        Host::Engine::Reset();
        Host::Log::Reset();
    }
    // The key serves both as object name and as asset reference, so a test can compare pending and
    // released with the plain key.
    Tallowpine::UI::AsyncViewLoader& Loader(const std::string& key) {
        auto& loader = Host::GameObject::CreateWithRect(key, &root->transform()).AddComponent<Tallowpine::UI::AsyncViewLoader>();
        loader._viewAssetReference = key;
        return loader;
    }
    MenuScenePresenter::LoadCompleted Record() {
        return [this](Tallowpine::UI::BaseViewPresenter& presenter, bool firstLoad) { calls.emplace_back(&presenter, firstLoad); };
    }
    // The index is a position in the fake's pending list. Answered requests stay in that list, so
    // the second load of a test is index 1 even after the first has ended. An index past the end
    // throws instead of reading stray memory. A failure is passed on with a null template.
    void Finish(std::size_t index, bool ok = true) {
        assets->pending.at(index).second(ok ? AsyncOperationStatus::Succeeded : AsyncOperationStatus::Failed, ok ? screenTemplate : nullptr);
    }

    std::shared_ptr<FakeViewAssets> assets = std::make_shared<FakeViewAssets>();
    Host::GameObject* root = nullptr;
    Host::GameObject* screenTemplate = nullptr;
    MenuScenePresenter* menu = nullptr;
    Save::TutorialSave tutorial;
    BareHubPtr hub;
    // One entry per callback, in call order: the presenter's address and the firstLoad flag. The
    // pointers are for comparing identity and own nothing.
    std::vector<std::pair<Tallowpine::UI::BaseViewPresenter*, bool>> calls;
};

TEST_F(MenuScreenLoadingTest, TheFirstOpeningLoadsUnderThePanelAndTheSecondFindsThePresenterAtOnce) {
    menu->LoadShopView(Record());
    EXPECT_TRUE(menu->IsLoadingPanelActive());
    // Transitions are switched off for as long as the load is open, and the answer has to switch
    // them on again.
    EXPECT_FALSE(Tallowpine::UI::TransitionMap::IsEnable());
    EXPECT_TRUE(calls.empty());
    ASSERT_EQ(assets->pending.size(), 1u);
    EXPECT_EQ(assets->pending[0].first, "ui/Shop");
    Finish(0);
    EXPECT_FALSE(menu->IsLoadingPanelActive());
    EXPECT_TRUE(Tallowpine::UI::TransitionMap::IsEnable());
    ASSERT_EQ(calls.size(), 1u);
    auto shop = menu->GetViewPresenter<ShopPresenter>();
    ASSERT_TRUE(shop);
    EXPECT_EQ(calls[0], std::make_pair(static_cast<Tallowpine::UI::BaseViewPresenter*>(shop.get()), true));
    EXPECT_TRUE(shop->registerTransition());
    EXPECT_EQ(assets->released, (std::vector<std::string>{"ui/Shop"}));  // the template goes, the view stays

    // The shop presenter now exists, so the callback must run inside this call: calls grows to 2
    // without a Finish(), and pending stays at 1.
    menu->LoadShopView(Record());
    EXPECT_FALSE(menu->IsLoadingPanelActive());
    EXPECT_EQ(assets->pending.size(), 1u);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1], std::make_pair(static_cast<Tallowpine::UI::BaseViewPresenter*>(shop.get()), false));
}

TEST_F(MenuScreenLoadingTest, AFailedLoadCallsNothingAndTheNextRequestLoadsAgain) {
    menu->LoadShopView(Record());
    Finish(0, false);
    // A failure has to undo the panel and the transition lock just as a success does, or the
    // player would stay stuck behind the panel.
    EXPECT_FALSE(menu->IsLoadingPanelActive());
    EXPECT_TRUE(Tallowpine::UI::TransitionMap::IsEnable());
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(menu->HasViewPresenter<ShopPresenter>());
    menu->LoadShopView(Record());
    // The failed request still sits at index 0, so the retry is index 1.
    ASSERT_EQ(assets->pending.size(), 2u);
    Finish(1);
    ASSERT_EQ(calls.size(), 1u);
    // The failure left no presenter behind, so the retry still counts as the first load.
    EXPECT_TRUE(calls[0].second);
}

TEST_F(MenuScreenLoadingTest, ARequestDuringTheLoadWaitsForItAndGetsTheSamePresenter) {
    menu->LoadShopView(Record());
    menu->LoadShopView(Record());
    EXPECT_EQ(assets->pending.size(), 1u);  // one load, one screen
    Finish(0);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].first, calls[1].first);
    // Only the request that started the load sees firstLoad as true. The one that waited is called
    // second, with false.
    EXPECT_TRUE(calls[0].second);
    EXPECT_FALSE(calls[1].second);
}

TEST_F(MenuScreenLoadingTest, OpeningTheInventoryEndsTheRuneWalkAndExitReleasesTheVipLoaderLast) {
    menu->LoadInventoryView(Record());
    Finish(0);
    EXPECT_TRUE(tutorial.CompleteEquipRune);
    EXPECT_TRUE(menu->HasViewPresenter<Menus::InventoryPresenter>());
    EXPECT_EQ(assets->released, (std::vector<std::string>{"ui/Inventory"}));

    // Loaders still holding their templates at the exit (loaded outside the lazy path).
    for (auto* loader : {menu->_vipLoader.get(), menu->missionViewLoader.get(), menu->_shopLoader.get()}) loader->Load();
    // Index 0 was the inventory and is already answered. The three loads above are therefore 1 for
    // VIP, 2 for mission and 3 for shop.
    for (std::size_t i = 1; i < 4; ++i) Finish(i);
    // Drops the inventory's earlier entry, so the list below holds only what ReleaseScreenLoaders
    // gives back.
    assets->released.clear();
    menu->ReleaseScreenLoaders();
    // The VIP loader was loaded first and is still released last. The inventory is missing because
    // its template already went back after its lazy load.
    EXPECT_EQ(assets->released, (std::vector<std::string>{"ui/Shop", "ui/Mission", "ui/Vip"}));
}

}  // namespace
