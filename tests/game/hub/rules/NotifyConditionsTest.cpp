// The red-dot rules read against a bare hub: the ad rules want a loaded ad, the chest rule does
// not, the charge-skill walk's three tests, the raid ticket behind its gate, the free gold that
// never shows, the other-badges rule stopping at the first dot, and the wrong scene manager.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "framework/events/Messenger.h"
#include "framework/ui/NotifiableScenelet.h"
#include "framework/util/DateTimeExtension.h"
#include "game/core/GameModeManager.h"
#include "game/core/ServiceLocator.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/progression/ChargeMastery.h"
#include "game/features/shop/FreeChestView.h"
#include "game/features/shop/MediationAdsManager.h"
#include "game/features/shop/store/FreeGifts.h"
#include "game/features/shop/store/StoreManager.h"
#include "game/features/stages/raid/RaidModeManager.h"
#include "tests/support/BareHub.h"
#include "game/hub/rules/NotifyConditions.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/platform/AdMediation.h"
#include "host/platform/Platform.h"
#include "host/core/Scene.h"
#include "host/templates/TemplateRegistry.h"
#include "game/features/menus/MainView.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/hub/scenes/MenuScene.h"
#include "game/data/rows/EconomyRows.h"
#include "game/features/quests/DailyQuests.h"
#include "game/features/quests/Statistic.h"
#include "game/features/shop/chests/ChestShops.h"
#include "tests/game/core/HookStubs.h"
#include <filesystem>

namespace NotifyConditionsTests {

// Holds as told and counts the times it was asked.
class ScriptedCondition : public Framework::Menus::GameNotifyCondition {
public:
    // Tests change this between validations to switch a dot on or off.
    bool holds = false;
    int asked = 0;

protected:
    bool Holds(Framework::GameSceneManager&) override {
        // Counts actual evaluations, so a rule that was skipped or rejected earlier stays at 0.
        ++asked;
        return holds;
    }
};

}  // namespace NotifyConditionsTests

// Placed at global scope with the qualified name, after the named namespace has closed.
HOST_REGISTER_TYPE(NotifyConditionsTests::ScriptedCondition, Framework::Menus::GameNotifyCondition);

namespace {

using namespace Framework;
using namespace Framework::Menus;
using NotifyConditionsTests::ScriptedCondition;
using Tallowpine::Util::DateTimeExtension;
using Quests::Statistic;

// A raid mode whose lock is a plain flag, so a test can open the gate without meeting any unlock
// requirement.
class RaidGate : public IGameMode {
public:
    bool open = false;
    GameMode GameModeId() const override { return GameMode::RaidMode; }
    bool Unlocked() const override { return open; }
    void InitGameMode() override {}
    void SetUnlock(bool unlock) override { open = unlock; }
};

class NotifyConditionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        // Starts from an empty engine, so objects created by an earlier test cannot be found by
        // this one.
        Host::Engine::Reset();
        Host::GameObject::Create("ServiceLocator").AddComponent<ServiceLocator>();
        hub = MakeBareHub();
        Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;
    }
    void TearDown() override {
        // The current character is static and would otherwise carry over into the next test.
        Data::Constant::CurrentCharacter = Data::CharacterType::None;
        // The hub is released before the messenger and the engine are reset, so it is destroyed
        // while both are still in their running state.
        hub.reset();
        Tallowpine::EventSystem::Messenger::Reset();
        Host::Engine::Reset();
        Host::Log::Reset();
    }

    template <class T>
    bool Holds() {
        // Every call puts the rule on a new object, so no rule keeps state from an earlier check
        // within the same test.
        auto& condition = Host::GameObject::Create("Condition").AddComponent<T>();
        return condition.Validate(hub.get());
    }
    // A badge with its dot and the given rules.
    Tallowpine::UI::NotifiableScenelet& Badge(std::vector<Tallowpine::UI::NotifyCondition*> conditions) {
        auto& object = Host::GameObject::Create("Badge");
        auto& dot = Host::GameObject::Create("Dot");
        // The dot is a child object of the badge, and its image is what the badge uses to show a
        // notification.
        dot.transform().SetParent(&object.transform());
        auto& badge = object.AddComponent<Tallowpine::UI::NotifiableScenelet>();
        badge._notiImage = &dot.AddComponent<Host::UI::Image>();
        // The order given is kept. The badge refers to the rules and does not create them, so one
        // must exist before it is passed in.
        for (auto* condition : conditions) badge._conditions.emplace_back(condition);
        return badge;
    }
    ScriptedCondition& Scripted(bool holds) {
        auto& condition = Host::GameObject::Create("Scripted").AddComponent<ScriptedCondition>();
        condition.holds = holds;
        return condition;
    }
    void SetChestsOwned(bool owned) {
        // An owned chest opens again an hour from now and cannot be claimed; otherwise the opening
        // time lies at the minimum date, long past, and the chest is claimable.
        const auto next = owned ? DateTimeExtension::UtcNow() + std::chrono::hours(1) : DateTimeExtension::MinValue();
        hub->StoreManager->GetStoreItem<Shop::FreeChestArmor>()->NextOpenTime = next;
        hub->StoreManager->GetStoreItem<Shop::FreeChestAccessory>()->NextOpenTime = next;
        hub->StoreManager->GetStoreItem<Shop::FreeChestWeapon>()->NextOpenTime = next;
    }
    bool AnyAdRuleHolds() {
        // Stops at the first rule that holds, so a false result means that all four were checked
        // and failed.
        return Holds<HasAdsReward>() || Holds<HasFreeAdsChestAccessory>() || Holds<HasFreeAdsChestArmor>() || Holds<HasFreeAdsChestWeapon>();
    }

    BareHubPtr hub;
};

TEST_F(NotifyConditionsTest, AdRulesWantALoadedAdWhileTheFreeChestRuleDoesNot) {
    auto* mediation = Host::Platform::As<Host::Platform::OfflineAdMediation>();
    hub->AdsManager()->appKey = "0a1b2c3d";  // the bare hub's ads never start by themselves
    // The key has to be set before this call.
    hub->AdsManager()->Initialize();
    SetChestsOwned(false);
    // The chests have reopened at this point, so the missing ad alone keeps these rules from
    // holding.
    EXPECT_FALSE(AnyAdRuleHolds());
    EXPECT_TRUE(Holds<HasClaimableShopFreeChest>());

    mediation->rewardedAvailable = true;
    EXPECT_TRUE(Holds<HasAdsReward>());
    EXPECT_TRUE(Holds<HasFreeAdsChestArmor>());
    EXPECT_TRUE(Holds<HasFreeAdsChestWeapon>());

    // The ad stays loaded from here on, so the chest rules now fail on the opening time alone,
    // while the general ad rule does not look at the chests.
    SetChestsOwned(true);
    EXPECT_FALSE(Holds<HasClaimableShopFreeChest>());
    EXPECT_FALSE(Holds<HasFreeAdsChestAccessory>());
    EXPECT_TRUE(Holds<HasAdsReward>());
    // One reopened chest is enough.
    hub->StoreManager->GetStoreItem<Shop::FreeChestWeapon>()->NextOpenTime = DateTimeExtension::MinValue();
    EXPECT_TRUE(Holds<HasClaimableShopFreeChest>());
    // The mediation belongs to the platform and not to this fixture, so the flag is put back.
    mediation->rewardedAvailable = false;
}

TEST_F(NotifyConditionsTest, TheFreeGoldPackageNeverShowsADot) {
    EXPECT_FALSE(Holds<HasClaimableShopFreeGold>());
    EXPECT_EQ(HasAdsReward::GetKey()[0], "need_gem");
}

TEST_F(NotifyConditionsTest, AChargeSkillNeedsToBeLearntAffordableBelowThePlayerAndBelowItsMaximum) {
    auto& level = hub->PlayerData->CharacterExpHandler();
    // An amount of 1600 puts the player at level 5; the assertion below guards the cases, which
    // are chosen around that level.
    level.SetAmount(100.f * 16.f, false);  // level 5
    ASSERT_EQ(hub->PlayerData->PlayerLevel(), 5);
    auto mastery = std::make_shared<Progression::ChargeMasteryRuntime>();
    auto skill = std::make_shared<Progression::ChargeSkillRuntime>();
    skill->Cost = 10;
    skill->MaxLevel = 6;
    mastery->AddSkill(skill);
    // Replaces the whole list, so this one skill alone decides the result.
    hub->ChargeMasteryDatabase->ChargeMasteries = {mastery};

    struct Case {
        bool learnt;
        int skillLevel, maxLevel;
        float gold;
        bool holds;
    };
    // Every failing row differs from the first in one field, so each failure points to one test.
    // In the first, level 4 is under both the player's 5 and the maximum 6, and the gold covers
    // the cost of 10. Equality is not enough: 5 against player level 5 fails, and so does 4
    // against a maximum of 4.
    const Case cases[] = {
        {true, 4, 6, 1e9f, true},    // below the player and its maximum, affordable
        {false, 4, 6, 1e9f, false},  // not learnt
        {true, 5, 6, 1e9f, false},   // at the player's level
        {true, 4, 4, 1e9f, false},   // at its maximum
        {true, 4, 6, 0.f, false},    // too dear
    };
    for (const Case& c : cases) {
        // One skill object is shared by all rows, so each field a row varies is written again
        // before the check.
        skill->Learnt = c.learnt;
        skill->CurrentLevel = c.skillLevel;
        skill->MaxLevel = c.maxLevel;
        hub->PlayerData->CurrencyBag.GetCurrency(Data::CurrencyType::Gold).SetAmount(c.gold, false);
        EXPECT_EQ(Holds<HasUpgradableChargeSkill>(), c.holds) << c.skillLevel << "/" << c.maxLevel << " gold " << c.gold;
    }
}

TEST_F(NotifyConditionsTest, TheRaidTicketDotWaitsForItsGateAndTheDayAfterTheLastReset) {
    auto gates = std::make_shared<GameModeManager>();
    auto gate = std::make_shared<RaidGate>();
    gates->AddGameMode(gate);
    hub->GameModeManager = gates;
    // The last reset lies far in the past, so tickets are due and only the closed gate can make
    // the next check fail.
    hub->RaidModeManager->lastResetDate = DateTimeExtension::MinValue();
    EXPECT_FALSE(Holds<HasClaimableFreeGoldTicket>());  // closed: the tickets are not looked at

    gate->open = true;
    EXPECT_TRUE(Holds<HasClaimableFreeGoldTicket>());
    // Twenty-three hours is short of a full day, so no ticket is due yet even though that moment
    // usually falls on the previous date.
    hub->RaidModeManager->lastResetDate = DateTimeExtension::UtcNow() - std::chrono::hours(23);
    EXPECT_FALSE(Holds<HasClaimableFreeGoldTicket>());
}

TEST_F(NotifyConditionsTest, OtherBadgesAreValidatedInOrderUntilTheFirstDot) {
    // With no badges listed the rule does not hold.
    auto& none = Host::GameObject::Create("Others").AddComponent<HasNotifyOfOthers>();
    EXPECT_FALSE(none.Validate(hub.get()));

    ScriptedCondition& quiet = Scripted(false);
    ScriptedCondition& loud = Scripted(true);
    ScriptedCondition& after = Scripted(true);
    auto& first = Badge({&quiet});
    auto& second = Badge({&loud});
    auto& third = Badge({&after});
    auto& others = Host::GameObject::Create("Others").AddComponent<HasNotifyOfOthers>();
    // The carrier's only rule walks these three, so validating the carrier also validates them and
    // updates their own dots.
    others.notifiables = {&first, &second, &third};
    auto& carrier = Badge({&others});

    carrier.Validate(hub.get());
    EXPECT_TRUE(carrier.IsNotify());
    // The first badge was validated and has no dot, so the walk went on to the second, whose dot
    // ended it.
    EXPECT_FALSE(first.IsNotify());
    EXPECT_TRUE(second.IsNotify());
    EXPECT_EQ(quiet.asked, 1);
    EXPECT_EQ(loud.asked, 1);
    EXPECT_EQ(after.asked, 0);  // the walk stopped at the second

    // With the second rule off the walk has to pass it and reach the third, which holds.
    loud.holds = false;
    carrier.Validate(hub.get());
    // The dot from the previous walk is taken away again, because each walk validates the badges
    // afresh instead of reading their old state.
    EXPECT_FALSE(second.IsNotify());
    EXPECT_TRUE(carrier.IsNotify());  // through the third
}

TEST_F(NotifyConditionsTest, AnotherSceneManagerIsAProgrammingErrorAndNoDot) {
    ScriptedCondition& condition = Scripted(true);
    // The rule itself would hold, but without a hub Validate answers false before asking it, which
    // the count of 0 confirms.
    EXPECT_FALSE(condition.Validate(nullptr));
    EXPECT_EQ(condition.asked, 0);
    // A stamina chest rule without its widget does not hold; with a reopened widget it does.
    auto& stamina = Host::GameObject::Create("Stamina").AddComponent<HasFreeAdsRewardChestStamina>();
    EXPECT_FALSE(stamina.Validate(hub.get()));
    auto& widget = Host::GameObject::Create("Widget").AddComponent<FreeChestView>();
    stamina.freeChestView = &widget;
    // A new widget's next chest time already counts as reached, and no ad was made available in
    // this test.
    EXPECT_TRUE(stamina.Validate(hub.get()));
    // Five minutes ahead means the chest is not open, so the same rule stops holding.
    widget.nextChestTime = DateTimeExtension::UtcNow() + std::chrono::minutes(5);
    EXPECT_FALSE(stamina.Validate(hub.get()));
}

TEST_F(NotifyConditionsTest, TheMainPageBadgesCarryTheirRulesAndTheMissionDotFollowsItsTwoTabs) {
    // Points the templates at the source tree, and has to come before the menu scene is built from
    // them.
    Host::TemplateRegistry::SetFolder(std::filesystem::path(RPG_SOURCE_DIR) / "data" / "templates");
    Host::Scene& scene = Host::Scenes::CreateStaged("Menu");
    // Services this test does not need are filled with stubs, so the scene can be built without
    // the full game.
    BuildMenuScene(scene, TestHooks::StubUnsetHooks(Framework::Menus::MenuSceneServices{}));
    MainView* view = nullptr;
    // Looks under every root, inactive children included, since the main view need not be active
    // in a staged scene.
    for (int i = 0; i < scene.rootCount(); ++i)
        if (auto* found = scene.root(i).GetComponentInChildren<MainView>(true)) view = found;
    // A null view would crash the lines below, so the test ends here instead.
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->_invetoryButton->gameObject().GetComponent<HasNewInventoryItem>());
    EXPECT_EQ(view->_chestShopButton->_conditions.size(), 4u);
    EXPECT_TRUE(view->_adventureButton->_conditions.empty());
    // The mission button has no quest rule of its own: it asks the badges of its two tabs, the
    // daily quest button being the first.
    auto* others = view->_missionButton->gameObject().GetComponent<HasNotifyOfOthers>();
    ASSERT_TRUE(others);
    ASSERT_EQ(others->notifiables.size(), 2u);
    EXPECT_EQ(others->notifiables[0].get(), view->_dailyQuestButton.get());

    // No ad is loaded and no quest is claimable; the free chests have reopened.
    SetChestsOwned(false);
    for (Tallowpine::UI::MenuButton* badge : {view->_chestShopButton.get(), view->_shopButton.get(), view->adMenuButton.get(), view->_missionButton.get()})
        badge->Validate(hub.get());
    // The chest shop lights up without an ad because one of its rules is satisfied by a reopened
    // chest alone; the shop and the ad button stay dark.
    EXPECT_TRUE(view->_chestShopButton->IsNotify());
    EXPECT_FALSE(view->_shopButton->IsNotify());
    EXPECT_FALSE(view->adMenuButton->IsNotify());
    EXPECT_FALSE(view->_missionButton->IsNotify());
    // The scene was created staged by this test, so the test also discards it.
    Host::Scenes::DiscardStaged(scene);
}

TEST_F(NotifyConditionsTest, AKillQuestLightsTheQuestAndMissionDotsUntilItIsClaimedWithItsPoints) {
    // Has to run before the quest manager is made; clearing later would remove the trackers it
    // registers.
    Statistic::Reset();  // this test's quest manager registers the daily trackers
    auto row = std::make_shared<DailyQuestData>();
    row->Id = "kill";
    row->Active = true;
    row->Point = 20;
    row->TrackerKey = "DAILY_KILL_MONSTER";
    row->TrackerValue = 3;
    // The quest manager receives this controller by reference, so the controller must outlive it.
    // An empty reward list is enough, as only the points are checked.
    auto points = std::make_unique<Quests::PointRewardController>(*hub->LootFactory, std::vector<std::shared_ptr<PointRewardData>>{});
    hub->DailyQuestManager = std::make_shared<Quests::DailyQuestManager>(std::vector{row}, hub->PlayerData->AdventureProgression, *points,
                                                                         *hub->LootFactory, *hub->LootHandler, TestHooks::StubUnsetHooks(Quests::QuestServices{}),
                                                                         *hub->PlayerData);
    hub->DailyQuestManager->ResetDailyQuest();
    // Tracking must be running before the kills are added below.
    hub->DailyQuestManager->StartTrackingQuest();
    auto& questRule = Host::GameObject::Create("QuestRule").AddComponent<HasClaimableDailyQuest>();
    auto& questBadge = Badge({&questRule});
    auto& others = Host::GameObject::Create("MissionRule").AddComponent<HasNotifyOfOthers>();
    others.notifiables = {&questBadge};
    auto& missionBadge = Badge({&others});
    auto step = [&] {
        // Validating the mission badge is enough: its rule validates the quest badge on the way,
        // so both dots are current when the pair is read.
        missionBadge.Validate(hub.get());
        return std::pair(questBadge.IsNotify(), missionBadge.IsNotify());
    };

    // Two kills of the three needed, so neither dot shows.
    Statistic::AddFloatValueToTracker("DAILY_KILL_MONSTER", 2, true);
    EXPECT_EQ(step(), std::pair(false, false));
    // The third kill, 2 + 1 = 3, completes the quest and lights both dots through the one
    // validation.
    Statistic::AddFloatValueToTracker("DAILY_KILL_MONSTER", 1, true);
    EXPECT_EQ(step(), std::pair(true, true));
    hub->DailyQuestManager->ClaimQuest(*hub->DailyQuestManager->FindQuest("kill"));
    // The quest's 20 points are credited by the claim; afterwards it is no longer claimable and
    // both dots go out.
    EXPECT_EQ(hub->DailyQuestManager->CurrentPoint(), 20);
    EXPECT_EQ(step(), std::pair(false, false));
    // The hub lives until TearDown, but the points controller is a local that ends with this
    // function, so the manager referring to it is released first.
    hub->DailyQuestManager.reset();
}

}  // namespace
