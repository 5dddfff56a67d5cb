// The community panel: each page's gems once per save, the canvases by the two flags, the pages
// opened through the app or the web, the save on closing, and the label copied on a tap.

#include <gtest/gtest.h>

#include "framework/events/Messenger.h"
#include "framework/singletons/SingletonRegistries.h"
#include "framework/ui/TransitionMap.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/menus/CommunityPresenter.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/profile/PlayerData.h"
#include "tests/support/BareHub.h"
#include "host/app/Application.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/io/MemoryFileSource.h"
#include "host/log/Log.h"
#include "host/prefs/Preferences.h"
#include "host/ui/Pointer.h"
#include "host/ui/Text.h"
#include "tests/game/core/HookStubs.h"

namespace {

using namespace Framework;
using Menus::CommunityPresenter;
using Menus::CommunityView;

// Plays visits to the community panel against a bare hub, in-memory preferences and the headless
// application platform. Build makes a new scene, view and presenter on every call, while the
// player's flags and currency stay in the hub, so a second Build acts as the next visit of the
// same save. The services handed to the presenter write into the fixture's popups, icons and
// saves, and Opened reads the addresses back from the platform's call log. Tests press the view's
// buttons rather than call the presenter's handlers.
class CommunityPresenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        // The device's own preferences file stays untouched.
        Host::Preferences::SetSource(std::make_shared<Host::MemoryFileSource>());
        hub = MakeBareHub();
        // In order: the app's id, the page's link in the app and on the web, then the same pair
        // for the group.
        links = {"com.social.app", "social://page/1", "https://social.example/page", "social://group/2", "https://social.example/group"};
    }
    void TearDown() override {
        // The presenter works on the hub's player data and managers, so it is released first. The
        // resets after it clear process-wide state that would otherwise reach the next test.
        community.reset();
        hub.reset();
        Host::Preferences::DeleteAll();
        Tallowpine::UI::TransitionMap::Enable();
        Tallowpine::EventSystem::Messenger::Reset();
        Host::Engine::Reset();
        Tallowpine::Singletons::SingletonRegistries::ResetAll();
        Host::Log::Reset();
    }

    // A panel in a scene of its own, as each visit to the menu builds it.
    CommunityPresenter& Build() {
        Host::GameObject& ui = Host::GameObject::CreateWithRect("CommunityUI");
        auto& scene = ui.AddComponent<Menus::MenuScenePresenter>();
        view = &CommunityView::Create(ui.transform());
        Menus::CommunityServices services;
        // These lambdas capture the fixture and replace the popup, the save and the icon drawing
        // with plain records the tests can compare.
        services.queueGemReward = [this](int gems) { popups.push_back(gems); };
        services.saveAsync = [this] { ++saves; };
        services.fillGemIcon = [this](GeneralItemIconSlot&, int gems) { icons.push_back(gems); };
        // The links are copied at this point, so a test that changes them must call Build again
        // before the change counts.
        services.links = links;
        // Replaces the previous visit's presenter; view was already pointed at the new panel
        // above, so neither refers to the old one after this call.
        community = std::make_shared<CommunityPresenter>(scene, ui.transform(), hub->PlayerData->PlayerInfo, hub->PlayerData->CurrencyBag,
                                                         *hub->SaveLoadManager, *hub->RewardsEffectManager, *hub->IconSlotHandler,
                                                         TestHooks::StubUnsetHooks(std::move(services)));
        community->Inititalize();
        return *community;
    }
    float Gems() const { return hub->PlayerData->CurrencyBag.GetCurrency(Data::CurrencyType::Gem).TotalAmountFloat(); }
    static std::vector<std::string> Opened() {
        std::vector<std::string> opened;
        // The platform logs other kinds of call too, so only the URL openings are kept. The log
        // grows through the test, which is why later checks compare sizes.
        for (const auto& call : Host::Application::Headless()->calls())
            if (call.call == Host::HeadlessApplicationPlatform::Call::OpenURL) opened.push_back(call.argument);
        return opened;
    }

    BareHubPtr hub;
    Menus::CommunityLinks links;
    CommunityView* view = nullptr;
    std::shared_ptr<CommunityPresenter> community;
    std::vector<int> popups, icons;
    int saves = 0;
};

TEST_F(CommunityPresenterTest, TheFanPagePaysFiftyGemsOnceAndOpensThePageEveryTime) {
    Build().Show();
    // Both offers show their reward before anything is pressed: 50 for the fan page, then 100 for
    // the group.
    EXPECT_EQ(icons, (std::vector<int>{50, 100}));
    EXPECT_TRUE(view->_fanpageCanvas->activeSelf());
    EXPECT_TRUE(view->_groupCanvas->activeSelf());
    EXPECT_FALSE(view->_communityCanvas->activeSelf());
    // The starting balance is read rather than assumed, so the checks measure only what the panel
    // pays.
    const float before = Gems();

    view->_likeFanpageButton->onClick.Invoke();
    EXPECT_FLOAT_EQ(Gems(), before + 50.f);
    EXPECT_EQ(popups, std::vector<int>{50});
    EXPECT_TRUE(hub->PlayerData->PlayerInfo.LikeFanpage);
    EXPECT_FALSE(view->_fanpageCanvas->activeSelf());
    EXPECT_EQ(Opened(), std::vector<std::string>{"https://social.example/page"});

    view->_likeFanpageButton->onClick.Invoke();  // the same panel: the page again, no gems
    EXPECT_FLOAT_EQ(Gems(), before + 50.f);
    EXPECT_EQ(popups.size(), 1u);
    EXPECT_EQ(Opened().size(), 2u);

    // The next visit's panel offers the fan page no more; its like button opens nothing.
    community->Hide();
    Build().Show();
    EXPECT_FALSE(view->_fanpageCanvas->activeSelf());
    view->_likeFanpageButton->onClick.Invoke();
    EXPECT_EQ(Opened().size(), 2u);
    EXPECT_FLOAT_EQ(Gems(), before + 50.f);
}

TEST_F(CommunityPresenterTest, TheGroupPaysAHundredGemsAndShowsTheCommunityCanvasInPlaceOfTheOffer) {
    Host::Application::Headless()->installedApps = {"com.social.app"};
    Build().Show();
    const float before = Gems();
    view->_likeGroupButton->onClick.Invoke();
    EXPECT_FLOAT_EQ(Gems(), before + 100.f);
    EXPECT_EQ(popups, std::vector<int>{100});
    EXPECT_FALSE(view->_groupCanvas->activeSelf());
    EXPECT_TRUE(view->_communityCanvas->activeSelf());
    EXPECT_TRUE(view->_fanpageCanvas->activeSelf());
    EXPECT_EQ(Opened(), std::vector<std::string>{"social://group/2"});  // the installed app's link

    // The second panel has to take its canvases from the saved flag, as nothing is pressed on it.
    community->Hide();
    Build().Show();
    EXPECT_FALSE(view->_groupCanvas->activeSelf());
    EXPECT_TRUE(view->_communityCanvas->activeSelf());
}

TEST_F(CommunityPresenterTest, PagesOpenOnTheWebWhenTheAppQueryFailsAndNothingOpensWithoutAddresses) {
    Host::Application::Headless()->installedApps = {"com.social.app"};
    // The app counts as installed, yet asking about it fails; the presenter must treat that as
    // absent and fall back to the web address.
    Host::Application::Headless()->queryFailure = "no package manager";
    Build().Show();
    // The contact button has no address of its own in the links and opens the fan page.
    view->_contactUsButton->onClick.Invoke();
    EXPECT_EQ(Opened(), std::vector<std::string>{"https://social.example/page"});

    // Emptied before the rebuild, since the panel already built holds its own copy.
    links = {};
    community->Hide();
    Build().Show();
    view->_goToGroupButton->onClick.Invoke();
    view->_likeGroupButton->onClick.Invoke();
    // The one opening is still the contact page from the first panel; neither button added
    // another.
    EXPECT_EQ(Opened().size(), 1u);
    EXPECT_EQ(popups, std::vector<int>{100});  // the reward does not depend on the page opening
}

TEST_F(CommunityPresenterTest, ClosingThePanelSavesTheGame) {
    Build().Show();
    // Showing the panel must not save by itself, so the single save counted below belongs to the
    // close button.
    EXPECT_EQ(saves, 0);
    view->_closeButton->onClick.Invoke();
    EXPECT_FALSE(community->IsShowing());
    EXPECT_EQ(saves, 1);
}

TEST_F(CommunityPresenterTest, ATapCopiesTheLabelAndAnObjectWithoutOneCopiesNothing) {
    Host::GameObject& code = Host::GameObject::CreateWithRect("Code");
    // The copy component reads the label from its own object, so the text sits beside it; the bare
    // object has none.
    code.AddComponent<Host::UI::Text>().SetText("GIFT-2024");
    auto& copyCode = code.AddComponent<Menus::CopyTextOnClick>();
    Host::GameObject& bare = Host::GameObject::CreateWithRect("Bare");
    auto& copyNothing = bare.AddComponent<Menus::CopyTextOnClick>();

    // The object without a label is tapped first, while the call log is still empty, so any copy
    // it made would show.
    copyNothing.OnPointerClick({});
    EXPECT_TRUE(Host::Application::Headless()->calls().empty());
    copyCode.OnPointerClick({});
    EXPECT_EQ(Host::Application::Headless()->clipboard(), "GIFT-2024");
}

}  // namespace
