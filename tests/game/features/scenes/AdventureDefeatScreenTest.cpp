// The adventure defeat screen: one revive per run, for 100 gems or an ad; the defeat screen after a
// revive or a refusal; its tip; the interstitial counter that every third exit or retry shows.

#include "game/features/scenes/AdventureDefeatScreen.h"
#include "tests/game/features/scenes/QuietSceneHooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/events/Messenger.h"
#include "framework/events/Subscription.h"
#include "framework/pooling/PoolManager.h"
#include "framework/ui/BaseScenePresenter.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/scenes/AdventureScreens.h"
#include "tests/support/BareHub.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"
#include "host/prefs/Preferences.h"
#include "host/io/MemoryFileSource.h"
#include "host/ui/Canvas.h"

namespace {

using namespace Framework;
using Stages::AdventureLosePresenter;

// Drives the lose presenter through hooks that record what would be shown. The revive dialog's
// three callbacks are stored as pay, ad and refuse, so a test acts out the player's choice by
// calling one; they are empty until ShowRessurection has run. Gems come from a real profile, and a
// revive is seen as the value broadcast on "resurrectAd". The hooks are shared with the presenter
// by pointer, which lets a test replace one after the presenter is built.
class DefeatController : public Host::Behaviour {};
class DefeatScene : public Tallowpine::UI::BaseScenePresenterOf<DefeatController> {
protected:
    void Initialize(DefeatController&) override {}
};

// Holds the hub, the scene and the presenter, together with the lists the hooks append to. Each
// test starts on a fresh engine with empty preferences.
class AdventureDefeatScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        // An empty in-memory source starts the interstitial counter from nothing in each test and
        // keeps it out of any preferences on disk.
        Host::Preferences::SetSource(std::make_shared<Host::MemoryFileSource>());
        Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
        hub = MakeBareHub();
        auto& hooks = *sceneHooks;
        // Keeps the callbacks and returns no dialog object, so the offer stays open until the test
        // calls one of them.
        hooks.showResurrectDialog = [this](std::function<void()> payGem, std::function<void()> watchAd, std::function<void()> cancel) {
            ++dialogs;
            pay = std::move(payGem);
            ad = std::move(watchAd);
            refuse = std::move(cancel);
            return nullptr;
        };
        hooks.showNotEnoughGems = [this](int gems, std::function<void()>) { notEnough.push_back(gems); };
        hooks.showInterstitial = [this](const std::string& placement) { interstitials.push_back(placement); };
        root = &Host::GameObject::CreateWithRect("UIRoot");
        root->AddComponent<Host::UI::Canvas>();
        scene = &root->AddComponent<DefeatScene>();
        // Initialize is reached through the base type, because DefeatScene's own overload hides
        // the base's.
        Tallowpine::UI::BaseScenePresenter& base = *scene;
        base.Initialize(root->AddComponent<DefeatController>());
        presenter = std::make_shared<AdventureLosePresenter>(*scene, root->transform(), sceneHooks,
                                                             &hub->PlayerData->AdventureProgression,
                                                             hub->PlayerData.get(), nullptr);
        scene->AddViewPresenter(presenter);
        // Listens to the same event a stage would hear, so a revive is checked by its effect on
        // the bus. The subscription is a member because it has to last for the whole test.
        revived = Tallowpine::EventSystem::Subscription(
            "resurrectAd", Host::Callback<float>::Lambda(this, 1, [this](float hp) { revives.push_back(hp); }));
    }
    // The presenter and the subscription are released while the hub and the engine still exist;
    // the engine is reset after them.
    void TearDown() override {
        presenter.reset();
        revived = Tallowpine::EventSystem::Subscription();
        hub.reset();
        Host::Engine::Reset();
        Host::Log::Reset();
    }
    void Gems(float amount) { hub->PlayerData->CurrencyBag.SetAmount(Data::CurrencyType::Gem, amount); }
    float Gems() const { return hub->PlayerData->CurrencyBag.GetCurrency(Data::CurrencyType::Gem).TotalAmount(); }

    BareHubPtr hub;
    std::shared_ptr<Stages::AdventureSceneHooks> sceneHooks =
        std::make_shared<Stages::AdventureSceneHooks>(SceneTesting::QuietAdventureHooks());
    Host::GameObject* root = nullptr;
    DefeatScene* scene = nullptr;
    std::shared_ptr<AdventureLosePresenter> presenter;
    Tallowpine::EventSystem::Subscription revived;
    int dialogs = 0;
    std::function<void()> pay, ad, refuse;
    std::vector<int> notEnough;
    std::vector<float> revives;
    std::vector<std::string> interstitials;
};

// Exactly the price is enough and leaves 0. The revive is counted, so a second fall skips the
// dialog and goes straight to the defeat screen.
TEST_F(AdventureDefeatScreenTest, ExactlyAHundredGemsReviveOnceAndTheNextDefeatShowsTheScreen) {
    Gems(100.f);
    presenter->ShowRessurection();
    ASSERT_EQ(dialogs, 1);
    EXPECT_FALSE(presenter->IsShowing());
    pay();
    EXPECT_FLOAT_EQ(Gems(), 0.f);
    EXPECT_EQ(revives, std::vector<float>{100.f});
    EXPECT_EQ(presenter->RebornCount(), 1);

    presenter->ShowRessurection();  // fallen again in the same run
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(presenter->IsShowing());
    // The tip is a key made of "Tip_" and one digit, hence five characters; the digit may vary, so
    // only its range is checked.
    const std::string& tip = presenter->Tip();
    ASSERT_EQ(tip.size(), 5u) << tip;
    EXPECT_EQ(tip.substr(0, 4), "Tip_");
    EXPECT_TRUE(tip[4] >= '0' && tip[4] <= '9') << tip;
}

// Running short of gems does not use up the offer: the count stays 0 and the dialog's refusal
// still works. Refusing does use it up, raising the count to 1 although nobody was revived.
TEST_F(AdventureDefeatScreenTest, TooFewGemsAskForMoreAndARefusalEndsTheOffer) {
    Gems(99.f);
    presenter->ShowRessurection();
    pay();
    EXPECT_EQ(notEnough, std::vector<int>{100});
    EXPECT_FLOAT_EQ(Gems(), 99.f);
    EXPECT_TRUE(revives.empty());
    EXPECT_EQ(presenter->RebornCount(), 0);
    refuse();
    EXPECT_EQ(presenter->RebornCount(), 1);
    EXPECT_TRUE(presenter->IsShowing());
    // Even after the screen has been hidden, a new defeat must not bring the dialog back.
    presenter->Hide();
    presenter->ShowRessurection();
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(presenter->IsShowing());
}

// The screen hears the ads only while it is shown: a revive ad paid after it hid revives nobody,
// and a paid ad of another placement never revives.
TEST_F(AdventureDefeatScreenTest, TheReviveAdIsHeardOnlyWhileTheScreenShows) {
    Host::MulticastEvent<const std::string&> paid;
    int listening = 0;
    sceneHooks->listenRewardedAdCompleted = [&](std::function<void(const std::string&)> heard) {
        ++listening;
        // Hands the presenter the subscription to the local event, so the presenter decides how
        // long it listens.
        return paid.Subscribe(std::move(heard));
    };
    std::vector<std::string> asked;
    sceneHooks->showRewardedAd = [&](const std::string& placement) {
        asked.push_back(placement);
        return true;
    };
    // Gives the engine a few frames after each paid ad, so a revive that takes effect on a later
    // frame is still seen.
    const auto frames = [](int n) {
        for (int i = 0; i < n; ++i) Host::Engine::Step(1.f / 60.f);
    };
    presenter->ShowRessurection();
    ad();  // watch an ad: the defeat screen shows meanwhile
    EXPECT_EQ(asked, std::vector<std::string>{"AdventureRevive"});
    ASSERT_TRUE(presenter->IsShowing());
    EXPECT_EQ(listening, 1);
    // An ad of another placement arrives while the screen is listening, which shows that the
    // placement is compared and not just the fact of payment.
    paid.Invoke("AdventureFreeGold");
    frames(3);
    EXPECT_TRUE(revives.empty());
    paid.Invoke("AdventureRevive");
    frames(3);
    EXPECT_EQ(revives, std::vector<float>{100.f});
    EXPECT_FALSE(presenter->IsShowing());  // the revive hides it

    paid.Invoke("AdventureRevive");  // hidden: no longer heard
    frames(3);
    EXPECT_EQ(revives.size(), 1u);
}

// Calls 0, 3 and 6 of the loop show an ad. Even calls pass "lose" and odd ones "AdventureVictory",
// which gives the expected order and shows that both placements share one counter.
TEST_F(AdventureDefeatScreenTest, AnEligiblePlayerSeesAnInterstitialAtTheFirstFourthAndSeventhExit) {
    for (int i = 0; i < 7; ++i)
        AdventureLosePresenter::CheckShowAdsInterstitial(*sceneHooks, true,
                                                         i % 2 ? "AdventureVictory" : "lose");
    EXPECT_EQ(interstitials, (std::vector<std::string>{"lose", "AdventureVictory", "lose"}));
    // A player who is not eligible neither sees an ad nor advances the counter, so it remains at
    // 7.
    AdventureLosePresenter::CheckShowAdsInterstitial(*sceneHooks, false, "lose");
    EXPECT_EQ(Host::Preferences::GetInt(AdventureLosePresenter::kInterstitialCounter), 7);
}

}  // namespace
