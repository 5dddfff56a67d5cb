// The adventure screens' services bound to a hub: the stage detail's battle loadout is the
// profile's, and the world map's rewards are the hub's map-reward database.

#include "game/hub/wiring/AdventureScreenServices.h"

#include <gtest/gtest.h>

#include "framework/events/Messenger.h"
#include "framework/scenes/ShortTermMemory.h"
#include "game/core/ServiceLocator.h"
#include "game/features/items/LootKinds.h"
#include "game/features/menus/MainMenuPresenter.h"
#include "game/features/menus/MenuMemories.h"
#include "game/features/menus/adventure/MapSelectionPresenter.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/profile/PlayerGameplayData.h"
#include "game/features/scenes/AdventureScreens.h"
#include "game/features/shop/MediationAdsManager.h"
#include "game/hub/scenes/AdventureScene.h"
#include "tests/support/BareHub.h"
#include "game/hub/GameDatabases.h"
#include "game/hub/wiring/SceneHookFillers.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/io/MemoryFileSource.h"
#include "host/log/Log.h"
#include "host/platform/AdMediation.h"
#include "host/platform/Platform.h"
#include "host/prefs/Preferences.h"

namespace {

using namespace Framework;

// Checks that what is built from a hub goes on working through that hub: the stage detail's
// loadout, the reward lookup and the adventure scene's ad hooks are made from a bare hub and then
// called. The fixture gives each test a fresh hub holding one Warrior named Hero. The reward test
// swaps the hub's database under a lookup already made, and the ad test drives the offline
// mediation by hand. The road test leaves the hub alone and works on a local ShortTermMemory.
class AdventureScreenServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        hub = MakeBareHub();
        // The current character is set to the same type the record below is created for, so the
        // profile has a character to answer with when the loadout is asked for.
        Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;
        hub->PlayerData->PlayerInfo.CreateCharacter(Data::CharacterType::Warrior, Save::CharacterInfo("Hero"));
    }
    void TearDown() override {
        // The hub goes first, while the messenger, preferences and engine it was built among are
        // still in place. The resets after it clear static state that the next test would
        // otherwise inherit.
        hub.reset();
        Host::Preferences::Reset();
        Tallowpine::EventSystem::Messenger::Reset();
        Data::Constant::Reset();
        Host::Engine::Reset();
        Host::Log::Reset();
    }
    BareHubPtr hub;
};

TEST_F(AdventureScreenServicesTest, TheyReachTheHubsProfileAndRewards) {
    // The second argument is a callback taking a bool; it stays empty because this test calls
    // nothing but CreateLocalPlayerData.
    const StageDetailServices detail = MakeStageDetailServices(*hub, {});
    const PlayerGameplayData loadout = detail.CreateLocalPlayerData();
    EXPECT_EQ(loadout.PlayerLevel, hub->PlayerData->PlayerLevel());

    const MapRewardLookup rewards = MakeMapRewardLookup(*hub);
    // The lookup was made while the hub still had its first database. Taking that away must give
    // an empty list, and the database assigned further down must be found by the same lookup, so
    // it has to read the hub at each call and not keep a database of its own.
    hub->MapRewardDatabase.reset();
    EXPECT_TRUE(rewards(Data::Difficulty::Normal, 0).empty());
    AdventureRewardData row;
    row.Difficulty = Data::Difficulty::Hard;
    row.MapId = 1;
    row.Rewards = {Data::LootParams{}};
    // The 12 handed to the database comes back as the RequireStarNumber of the reward. The single
    // row, Hard on map 1 with one loot, therefore yields one entry with 12.
    hub->MapRewardDatabase = std::make_shared<MapRewardDatabase>(
        12, *hub->LootFactory, std::vector<std::shared_ptr<AdventureRewardData>>{std::make_shared<AdventureRewardData>(row)});
    // An ASSERT, because the next line indexes the first entry.
    ASSERT_EQ(rewards(Data::Difficulty::Hard, 1).size(), 1u);
    EXPECT_EQ(rewards(Data::Difficulty::Hard, 1)[0].RequireStarNumber, 12);
}

// The roads from a stage's screens back to the menu leave the record of the screen to reopen.
TEST_F(AdventureScreenServicesTest, EachRoadBackToTheMenuLeavesItsRecord) {
    using Stages::AdventureMenuRoad;
    Tallowpine::SceneManagement::ShortTermMemory memory;
    const auto goBack = [&](AdventureMenuRoad road) { Stages::RememberAdventureMenuRoad(memory, road); };

    goBack(AdventureMenuRoad::WorldMap);
    const auto reopen = memory.RetrieveMemory<Menus::MainShowViewMemory>();
    ASSERT_TRUE(reopen);
    // The record names the presenter by its type, so the comparison is between type indexes and
    // needs no presenter to exist.
    EXPECT_EQ(reopen->Presenter, std::type_index(typeid(MapSelectionPresenter)));
    // Three roads are taken in a row and checked afterwards: each leaves a record of its own type,
    // so a later one must not push out an earlier one.
    goBack(AdventureMenuRoad::Inventory);
    goBack(AdventureMenuRoad::SkillMastery);
    goBack(AdventureMenuRoad::ChestShop);
    EXPECT_TRUE(memory.HasMemory<Menus::MemoryOpenInventory>());
    EXPECT_TRUE(memory.HasMemory<Menus::MemoryOpenSkillMastery>());
    EXPECT_TRUE(memory.HasMemory<Menus::MemoryOpenChestShop>());
    goBack(AdventureMenuRoad::GemShop);
    const auto shop = memory.RetrieveMemory<Menus::MemoryOpenShop>();
    ASSERT_TRUE(shop && shop->openShop);
    goBack(AdventureMenuRoad::Crafting);
    const auto action = memory.RetrieveMemory<Menus::DoActionMainMenuMemory>();
    // The Crafting record carries an action instead of a flag. The test checks that it is set but
    // doesn't run it, as there is no menu here to run it on.
    ASSERT_TRUE(action && action->OnOpenMenuScene);
}

}  // namespace

// A screen hears each paid rewarded ad with its placement while it listens, and nothing after.
TEST_F(AdventureScreenServicesTest, APaidRewardedAdReachesTheListenerWithItsPlacementUntilItStops) {
    Host::Preferences::SetSource(std::make_shared<Host::MemoryFileSource>());
    // The fixture creates no ServiceLocator, so the test adds one before it registers the hub as
    // the scene manager.
    Host::GameObject::Create("ServiceLocator").AddComponent<ServiceLocator>();
    ServiceLocator::RegisterSceneManager(hub.get());
    auto* mediation = Host::Platform::As<Host::Platform::OfflineAdMediation>();
    mediation->rewardedAvailable = true;
    MediationAdsManager& ads = *hub->AdsManager();
    ads.appKey = "0a1b2c3d";
    ads.Initialize();
    // Raises the mediation's rewarded event directly, with no ad having to play. Just the
    // placement varies; the reward's name and amount stay fixed, and the listener isn't given
    // them.
    const auto reward = [&](const std::string& placement) {
        mediation->RewardedVideoRewarded.Invoke(Host::Platform::AdReward{placement, "revive", 1});
    };

    // Declared before the subscription, whose callback holds it by reference, so it is destroyed
    // after the subscription.
    std::vector<std::string> paid;
    const Stages::AdventureSceneHooks hooks = Stages::MakeAdventureSceneHooks(*hub);
    Host::EventSubscription listening =
        hooks.listenRewardedAdCompleted([&](const std::string& placement) { paid.push_back(placement); });
    EXPECT_TRUE(hooks.showRewardedAd("AdventureRevive"));
    // Showing an ad hands its placement to the mediation but pays nothing: the list checked below
    // holds just the two rewards raised by hand.
    EXPECT_EQ(mediation->rewardedShown(), std::vector<std::string>{"AdventureRevive"});
    // This placement isn't the one that was shown, and it still arrives. The hook doesn't filter,
    // so a listener must compare the placement itself.
    reward("need_gem");
    reward("AdventureRevive");
    EXPECT_EQ(paid, (std::vector<std::string>{"need_gem", "AdventureRevive"}));
    // Assigning an empty subscription ends the listening, so the third reward leaves the count at
    // 2.
    listening = {};
    reward("AdventureRevive");
    EXPECT_EQ(paid.size(), 2u);
}
