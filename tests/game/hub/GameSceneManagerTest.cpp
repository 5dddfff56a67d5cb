// The hub built from the built-in data: the construction order, the stats it adds, the loot
// registries, the pause snapshot and save, and what a reset releases.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "framework/events/Messenger.h"
#include "framework/ui/ModalDialogManager.h"
#include "game/battle/actors/stats/PlayerStat.h"
#include "game/core/AssetCache.h"
#include "game/core/ServiceLocator.h"
#include "game/data/rows/CostumeRows.h"
#include "game/data/rows/EconomyRows.h"
#include "game/data/rows/PetRows.h"
#include "game/data/rows/SheetAssetFiles.h"
#include "game/data/save/QuestRecords.h"
#include "game/data/sheets/CellRecords.h"
#include "game/data/sheets/LootType.h"
#include "game/data/sheets/RSDAsset.h"
#include "game/data/sheets/RSDConverterStagehostAOT.h"
#include "game/data/tables/Config.h"
#include "game/data/tables/EnumCollection.h"
#include "game/data/tables/GameEnums.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/Loot.h"
#include "game/features/items/LootCreators.h"
#include "game/features/items/LootTableDatabase.h"
#include "game/features/items/ui/ItemSlotFactory.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/progression/ChargeMastery.h"
#include "game/features/progression/Pets.h"
#include "game/features/progression/ProgressionLoots.h"
#include "game/features/progression/WeaponMastery.h"
#include "game/features/progression/blacksmith/BlacksmithDatabase.h"
#include "game/features/progression/costume/CostumeDatabase.h"
#include "game/features/progression/costume/CostumeFactory.h"
#include "game/features/progression/crafting/CraftingManager.h"
#include "game/features/quests/Achievements.h"
#include "game/features/quests/Statistic.h"
#include "game/features/quests/StatisticDirector.h"
#include "game/features/services/SnapshotData.h"
#include "game/features/shop/AdsGiftManager.h"
#include "game/features/shop/MediationAdsManager.h"
#include "game/features/shop/heroes/HeroStoreItems.h"
#include "game/features/shop/stamina/EnergyController.h"
#include "game/features/shop/store/StoreDatabase.h"
#include "game/features/shop/store/StoreItemFamilies.h"
#include "game/features/shop/store/StoreManager.h"
#include "game/features/stages/adventure/AdventureMapDatabase.h"
#include "game/features/stages/raid/RaidModeManager.h"
#include "tests/support/BareHub.h"
#include "game/hub/GameSceneManager.h"
#include "framework/ui/ModalDialogManager.h"
#include "game/battle/actors/stats/PlayerStat.h"
#include "game/core/AssetCache.h"
#include "game/data/save/QuestRecords.h"
#include "game/data/sheets/RSDAsset.h"
#include "game/data/rows/EconomyRows.h"
#include "game/features/quests/Achievements.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/progression/blacksmith/BlacksmithDatabase.h"
#include "game/features/progression/crafting/CraftingManager.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/shop/heroes/HeroStoreItems.h"
#include "game/core/ServiceLocator.h"
#include "game/data/rows/SheetAssetFiles.h"
#include "game/data/tables/Config.h"
#include "game/data/rows/PetRows.h"
#include "game/features/shop/AdsGiftManager.h"
#include "game/features/shop/MediationAdsManager.h"
#include "game/hub/save/SaveContracts.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/deferred/TaskLoop.h"
#include "host/log/Log.h"
#include "host/prefs/Preferences.h"
#include "host/save/SaveGameStore.h"
#include "tests/game/data/rows/SheetTestSupport.h"

namespace {

using namespace Framework;
using Tallowpine::EventSystem::Messenger;

// Gives each test an unbuilt hub with its dialog manager, ads manager, asset cache and sheets
// already in place. A test calls Build() when it wants the finished hub, or drives DeserializeData
// and InitializeData itself when it expects the build to fail. The hub belongs to the engine's
// object, so hub_ dangles after an engine reset.
class GameSceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        // The process id keeps test processes that run at the same time out of each other's
        // preferences and saves. Tests within one process share the path, so the folder is emptied
        // both before and after each of them.
        folder_ = std::filesystem::temp_directory_path() / ("hub-test-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        Host::Engine::Reset();
        Host::Preferences::SetFolder(folder_ / "prefs");
        Host::SaveGame::SaveStore::SetFolder(folder_);
        Data::Constant::Reset();
        // The reset comes first because it would otherwise undo the choice of character made here.
        Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;
        Host::GameObject::Create("ServiceLocator").AddComponent<ServiceLocator>();
        Host::GameObject& object = Host::GameObject::Create("GameSceneManager");
        object.SetActive(false);  // built by hand here: the scene flow is not under test
        auto& dialogs = object.AddComponent<Tallowpine::UI::ModalDialogManager>();
        auto& ads = object.AddComponent<MediationAdsManager>();
        hub_ = &object.AddComponent<GameSceneManager>();
        // The hub's two component references are filled by hand, as no scene is loaded to wire
        // them. Both must be set before Build(), whose steps include the initialization of the ads
        // manager and of the dialog manager.
        hub_->_dialogManager = &dialogs;
        hub_->_adsManager = &ads;
        hub_->ResourceAssetCache = std::make_shared<ResourceAssetCache>();
        hub_->RsdAssets = ReadSheetAssets(RowsTest::SheetsDir());
    }
    // The messenger, the constants and the statistic trackers are global state that outlives the
    // fixture, so each is cleared by name. Listeners go before the engine's objects, so none is
    // left registered on an object that has been destroyed.
    void TearDown() override {
        Messenger::Reset();
        Host::Engine::Reset();
        Data::Constant::Reset();
        Quests::Statistic::Reset();
        std::filesystem::remove_all(folder_);
        Host::Log::Reset();
    }
    // Runs the two halves of the build: the sheets are parsed first, since the construction steps
    // read them, then the steps run as a task. A caller that passes a trace gets one entry per
    // step. The ASSERT leaves only this helper and not the calling test, while an exception from a
    // step goes on into the test and ends it.
    void Build(std::vector<std::string>* trace = nullptr) {
        hub_->DeserializeData();
        hub_->TraceConstruction(trace);
        auto task = Host::TaskLoop::Run(hub_->InitializeData());
        ASSERT_TRUE(task.IsDone());
        task.Result();  // rethrows a failed step
    }

    std::filesystem::path folder_;
    GameSceneManager* hub_ = nullptr;
};

TEST_F(GameSceneManagerTest, TheConstructionRunsTheStepsInTheirOrder) {
    std::vector<std::string> trace;
    Build(&trace);
    // The numbers are part of the recorded names. A step put in or taken out therefore renumbers
    // all that follow it, here and in the skip list of the bare hub's test below.
    const std::vector<std::string> expected = {
        "1 fetch assets", "2 Config", "3 GameplayDatabase", "4 AdsManager.Initialize", "5 ItemDatabase",
        "6 GiftcodeDatabase", "7 MonsterDatabase", "8 AdventureMapDatabase", "9 NewMonsterDatabase",
        "10 NewAdventureMapDatabase", "11 RuneDatabase", "12 LootTableDatabase", "13 TowerDatabase",
        "14 WeaponMasteryDatabase", "15 ChargeMasteryDatabase", "16 MaterialBag", "17 AffixFactory", "18 RuneFactory",
        "19 RuneBag", "20 SocketFactory", "21 BoosterDatabase", "22 BlacksmithDatabase", "23 backadtoworld listener",
        "24 SetBonusManager", "25 stamina", "26 Storage", "27 mastery tables", "28 skill runtimes", "29 weapon masteries",
        "30 charge masteries", "31 DialogManager.Initialize", "32 CurrencyBag, PlayerInfo", "33 EquipmentBag",
        "34 TowerProgression", "35 PlayerData", "36 currencies", "37 PetDatabase", "38 pet rows", "39 PetFactory",
        "40 PetManager", "41 affix rollers", "42 ItemFactory", "43 CostumeDatabase", "44 CostumeFactory",
        "45 LootFactory", "46 LootHandler", "47 IconSlotHandler", "48 ItemSlotFactory", "49 RewardsEffectManager",
        "50 VipManager", "51 RaidModeManager", "52 loot creators", "53 loot processors", "54 SaveLoadManager",
        "55 ArenaManager", "56 MapRewardDatabase", "57 PointRewardController", "58 DailyQuestManager",
        "59 DailyRewardManager", "60 StoreDatabase", "61 StoreManager", "62 CraftingDatabase", "63 CraftingManager",
        "64 last loot processors", "65 StatisticManager", "66 PiggyBankManager", "67 AIBehaviorDatabase",
        "68 AchievementDatabase", "69 BlackMarketManager", "70 IconSlotHandler.Init", "71 DialogHelper",
        "72 GameUpgradeManager", "73 AdsGiftManager", "74 XmasManager"};
    EXPECT_EQ(trace, expected);
    // The player data shares the wallet the three currencies were added to after it was built.
    EXPECT_NO_THROW(hub_->PlayerData->CurrencyBag.GetCurrency(Data::CurrencyType::GoldDungeonTicket));
    // Addresses are compared, not amounts: a copied wallet would hold equal sums at first and then
    // drift apart from the hub's.
    EXPECT_EQ(&hub_->PlayerData->CurrencyBag, hub_->currencies.get());
}

// The tests' bare hub is built by the same steps in the same order; only the steps it is listed to
// skip (sheets it has no rows of, scene wiring, listeners) are left out.
TEST_F(GameSceneManagerTest, TheBareHubTakesTheSameStepsLessItsListedSkips) {
    std::vector<std::string> bare;
    MakeBareHub(&bare);  // destroyed at once
    Quests::Statistic::Reset();  // the bare hub's trackers, which the real one registers again
    std::vector<std::string> real;
    Build(&real);
    // The bare hub's trace is split in two: steps gets each name without its mark, in order, and
    // skipped gets just the names that carried one.
    std::vector<std::string> steps, skipped;
    for (const std::string& step : bare) {
        const auto mark = step.find(GameSceneManager::kBareSkipMark);
        // Without a mark, find returns npos and substr(0, npos) keeps the whole name; with one,
        // the name is cut where the mark begins.
        steps.push_back(step.substr(0, mark));
        if (mark != std::string::npos) skipped.push_back(step.substr(0, mark));
    }
    // A skipped step still leaves its name in the trace, which is why the full lists can be equal
    // although the bare hub does less work.
    EXPECT_EQ(steps, real);
    const std::vector<std::string> expectedSkips = {
        "1 fetch assets", "2 Config", "3 GameplayDatabase", "4 AdsManager.Initialize", "6 GiftcodeDatabase",
        "7 MonsterDatabase", "8 AdventureMapDatabase", "9 NewMonsterDatabase", "10 NewAdventureMapDatabase",
        "12 LootTableDatabase", "13 TowerDatabase", "23 backadtoworld listener", "27 mastery tables", "28 skill runtimes",
        "29 weapon masteries", "30 charge masteries", "31 DialogManager.Initialize", "38 pet rows",
        "52 loot creators", "53 loot processors", "56 MapRewardDatabase", "64 last loot processors", "65 StatisticManager",
        "66 PiggyBankManager", "67 AIBehaviorDatabase", "71 DialogHelper"};
    EXPECT_EQ(skipped, expectedSkips);
}

// A bare hub goes with the frame its owner lets go of it in, not at the engine's next reset, and
// says nothing of it; one the reset has already freed is let go of without being touched.
TEST_F(GameSceneManagerTest, ABareHubLetGoIsGoneByTheEndOfTheFrame) {
    // Capturing starts before the hub is made, so a complaint from its creation, its release or
    // the frame after it would be found by the last check.
    Host::LogCapture log;
    BareHubPtr hub = MakeBareHub();
    // Handles are taken while the objects live, because they can still be asked after the
    // destruction; a raw pointer could not tell that its object is gone.
    const Host::Handle<GameSceneManager> made(*hub);
    const Host::Handle<Tallowpine::UI::ModalDialogManager> dialogs(hub->DialogManager());
    ASSERT_TRUE(made.get() && dialogs.get());
    hub.reset();
    // A frame of zero length is enough: the destruction waits for the end of a frame, not for time
    // to pass.
    Host::Engine::Step(0.f);
    EXPECT_FALSE(made.get());
    EXPECT_FALSE(dialogs.get());
    EXPECT_FALSE(log.ContainsSubstring("DestroyImmediate"));

    Quests::Statistic::Reset();  // the first one's trackers
    // Here the order is turned round: the engine frees the objects first and the owner lets go
    // afterwards. There is no expectation to read, as the check is that the release gets through
    // without touching freed memory.
    BareHubPtr outlived = MakeBareHub();
    Host::Engine::Reset();
    outlived.reset();
}

// Checks three capacity stats: stamina starts at 20 and may fall to 0, while storage and inventory
// both start at the configured bag size and may not fall below it.
TEST_F(GameSceneManagerTest, TheCapacityStatsHaveTheirBasesAndNoUpperBound) {
    Build();
    // Read after Build(), because the configuration is filled by one of the construction steps.
    const float bag = static_cast<float>(Data::Config::StartingEquipmentBagCapacity);
    // Keeps the comparisons below meaningful: with a capacity of 0, a stat left at zero would pass
    // for a correct one.
    ASSERT_GT(bag, 0.f);
    struct Case {
        const char* name;
        float base, min;
    };
    for (const Case& c : {Case{"StaminaCap", 20.f, 0.f}, Case{"StorageCap", bag, bag}, Case{"InventoryCap", bag, bag}}) {
        ASSERT_TRUE(hub_->stats->HasStat(c.name)) << c.name;
        // The -1 handed in equals none of the expected bases, so it cannot be mistaken for a real
        // value.
        EXPECT_EQ(hub_->stats->GetBaseValue(c.name, -1.f), c.base) << c.name;
        EXPECT_EQ(hub_->stats->GetMinConstraint(c.name), c.min) << c.name;
        EXPECT_TRUE(std::isinf(hub_->stats->GetMaxConstraint(c.name))) << c.name;
    }
}

// Follows loots from their text through the factory and the handler to the store that keeps them:
// experience, arena tickets, costumes and craft energy. Amounts are compared with a reading taken
// just before, or with a value set here, so the starting state of the built hub does not matter.
TEST_F(GameSceneManagerTest, TheLootProcessorsComeInTheirOrderAndTheHubKindsReachTheirStores) {
    Build();
    using Data::LootType;
    std::vector<LootType> order;
    for (const auto& p : hub_->LootHandler->Processors()) order.push_back(p->LootType());
    // The whole list is compared, so a new processor has to be entered here at its place, and the
    // count of 17 in the next test moves with it.
    EXPECT_EQ(order, (std::vector<LootType>{LootType::Currency, LootType::Item, LootType::CustomItem, LootType::Rune,
                                            LootType::Material, LootType::Booster, LootType::RandomRune, LootType::Stamina,
                                            LootType::Chest, LootType::Costume, LootType::Pet, LootType::Arena, LootType::VipPoint,
                                            LootType::Exp, LootType::MultipleLoots, LootType::CraftEnergy, LootType::CraftItem}));
    for (LootType t : {LootType::RangeCurrency, LootType::RangeMaterial, LootType::Arena, LootType::Costume, LootType::Pet})
        EXPECT_TRUE(hub_->LootFactory->HasCreator(t)) << static_cast<int>(t);
    // Takes the same road as a sheet cell: "Exp;40" is parsed into a type and its parameters, and
    // the creator registered for that type makes the loot.
    const auto make = [this](std::string_view text) {
        return hub_->LootFactory->CreateLoot(Data::RSDConverterStagehostAOT::ParseLootParams(text));
    };

    // Experience: the hero's handler gains it and "gainExp" is heard once, with the location.
    struct ExpEars {
        // Keeping every call as a pair lets one comparison check the number of broadcasts, the
        // amount and the location together.
        std::vector<std::pair<float, std::string>> heard;
        void OnGain(float amount, const std::string& location) { heard.emplace_back(amount, location); }
    } ears;
    Messenger::AddListener("gainExp", Tallowpine::EventSystem::Callback(ears, &ExpEars::OnGain));
    const float exp = hub_->PlayerData->CharacterExpHandler().TotalAmount();
    const LootPtr expLoot = make("Exp;40");
    // The text carries no location, so it is set on the finished loot; the broadcast is expected
    // to pass on this very string.
    expLoot->LocationId = "Quest";
    ASSERT_TRUE(hub_->LootHandler->HandleLoot(*expLoot));
    EXPECT_EQ(hub_->PlayerData->CharacterExpHandler().TotalAmount(), exp + 40);
    EXPECT_EQ(ears.heard, (std::vector<std::pair<float, std::string>>{{40.f, "Quest"}}));

    // Arena tickets wait in their tracker; other arena tags are refused with a log.
    std::shared_ptr<Quests::FloatValueTracker> tickets;
    // The tracker is registered only if the build has not already done so, which lets the test run
    // in either case.
    if (!Quests::Statistic::TryGetTracker("ARENA_TICKET_NOT_SEND", tickets))
        Quests::StatisticDirector::NewFloatValueTracker("ARENA_TICKET_NOT_SEND");
    // The odd start value shows that fractions are dropped and not rounded: 3.6 and 2 tickets end
    // at 5, where rounding would have given 6.
    Quests::Statistic::SetFloatValueToTracker("ARENA_TICKET_NOT_SEND", 3.6f, false);
    hub_->LootHandler->HandleLoot(*make("Arena;2;Ticket"));
    EXPECT_EQ(Quests::Statistic::GetFloatValueFromTracker("ARENA_TICKET_NOT_SEND"), 5.f);
    {
        Host::LogCapture log;
        // Same type and amount as the ticket loot above, with only the tag changed, so the refusal
        // can come from nothing but the tag.
        hub_->LootHandler->HandleLoot(*make("Arena;2;Gem"));
        EXPECT_TRUE(log.Contains("arena loot not support: Gem"));
    }

    // A costume without a tier draws it by its weights; the grant adds that costume item.
    auto tierTest = std::make_shared<Framework::CostumeData>();
    tierTest->Id = "TierTest";
    tierTest->SetId = "S";
    tierTest->Rarity = Data::ItemRarity::Rare;
    tierTest->Slot = Data::SlotType::CostumeHelm;
    tierTest->ItemType = Data::ItemType::Helm;
    // Weights stand in tier order, beginning with tier 1. With 0, 0 and 5 the first two tiers
    // cannot be drawn, so the random draw is certain to give tier 3.
    tierTest->TierRatio = {0, 0, 5};
    *hub_->CostumeDatabase = Progression::CostumeDatabase({tierTest}, {}, {});
    // The cast is unchecked and relies on the row being known to the database; an unknown id
    // yields the null loot instead, as shown two lines down.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(static_cast<const Progression::CostumeLoot&>(*make("Costume;TierTest")).Tier, 3);
    // A tier written in the text wins over the weights: tier 2 comes out although its weight is 0.
    EXPECT_EQ(static_cast<const Progression::CostumeLoot&>(*make("Costume;TierTest;2")).Tier, 2);
    // An unknown costume gives the one shared null loot, not a null pointer, so the result of the
    // factory can still be dereferenced.
    EXPECT_EQ(make("Costume;Nowhere"), NullLoot::Instance());
    const std::size_t items = hub_->equipment->Inventory().size();
    hub_->LootHandler->HandleLoot(*make("Costume;TierTest"));
    ASSERT_EQ(hub_->equipment->Inventory().size(), items + 1);
    // A new item goes to the end of the inventory, and the tier drawn for the loot is the tier of
    // the item.
    EXPECT_EQ(hub_->equipment->Inventory().back()->ItemTier, 3);

    // Craft energy reaches the crafting manager's counter.
    const float energy = hub_->CraftingManager->CraftEnergy.CurrentEnergy();
    hub_->LootHandler->HandleLoot(*make("CraftEnergy;7"));
    EXPECT_EQ(hub_->CraftingManager->CraftEnergy.CurrentEnergy(), energy + 7);
}

TEST_F(GameSceneManagerTest, TheLootRegistriesFollowTheirDuplicateRules) {
    Build();
    using Data::LootType;
    // MultipleLoots and CraftItem are on this list although both have a processor: the handler can
    // take such loots, but the factory has no creator to make them from text.
    for (LootType t : {LootType::ItemLvOne, LootType::RandomCostume, LootType::CraftItem, LootType::EquipableItemLoot,
                       LootType::CostumeSet, LootType::MultipleLoots, LootType::Data})
        EXPECT_FALSE(hub_->LootFactory->HasCreator(t)) << static_cast<int>(t);
    for (LootType t : {LootType::Currency, LootType::CraftEnergy, LootType::Exp}) EXPECT_TRUE(hub_->LootFactory->HasCreator(t));
    // A later creator replaces an earlier one; a later processor is refused with a log.
    auto second = std::make_shared<RangeCurrencyLootCreator>();
    // The build has already registered a creator for RangeCurrency, so this second one meets an
    // occupied place. The pointer comparison below tells the two apart, which a look at the type
    // could not.
    hub_->LootFactory->AddLootCreator(second);
    EXPECT_EQ(hub_->LootFactory->CreatorOf(LootType::RangeCurrency), second.get());
    const std::size_t processors = hub_->LootHandler->Processors().size();
    EXPECT_EQ(processors, 17u);
    Host::LogCapture capture;
    // What makes it a duplicate is its loot type, Currency, and not the object, which is new. The
    // first processor stays in charge and the list keeps its length.
    hub_->LootHandler->AddLootProcessor(std::make_shared<CurrencyLootProcessor>(*hub_->currencies));
    EXPECT_EQ(hub_->LootHandler->Processors().size(), processors);
    EXPECT_TRUE(capture.Contains("Duplicated loot processor Currency"));
    // Currency loot from its text reaches the wallet through the handler.
    auto loot = hub_->LootFactory->CreateLoot(LootParams(LootType::Currency, "Gold", "250"));
    ASSERT_TRUE(hub_->LootHandler->HandleLoot(*loot));
    // The exact sum holds because no save is loaded in this test and the wallet starts without
    // gold; the refused second processor must not pay the loot again either.
    EXPECT_EQ(hub_->currencies->GetCurrency(Data::CurrencyType::Gold).TotalAmount(), 250);
}

// Compares what the databases kept with what the rows say, so it holds for changed sheets too: the
// pets are counted by their Usable flag, and a charge mastery must have a selected skill exactly
// when one of its skills needs level 1.
TEST_F(GameSceneManagerTest, OnlyUsablePetsAndTheFirstLevelChargeSkillsAreTaken) {
    Build();
    const auto& core = hub_->GetSheet("Core");
    std::size_t usable = 0;
    for (const auto& row : core.GetSheet<Framework::PetData>()) usable += row->Usable ? 1 : 0;
    EXPECT_EQ(hub_->PetDatabase->AllPetData().size(), usable);
    for (const auto& mastery : hub_->ChargeMasteryDatabase->ChargeMasteries) {
        bool hasFirstLevel = false;
        // The flag collects over all skills, so the first-level skill may stand anywhere in the
        // list.
        for (const auto& skill : mastery->Skills) hasFirstLevel |= skill->LevelRequirement == 1;
        EXPECT_EQ(mastery->SelectedSkill != nullptr, hasFirstLevel);
        if (mastery->SelectedSkill) {
            EXPECT_TRUE(mastery->SelectedSkill->Learnt);
        }
    }
}

// Unlike the test before it, this one pins the contents of the built-in sheets: a missing weapon
// or a charge level without a first-level skill fails here even if the code treats it correctly.
TEST_F(GameSceneManagerTest, TheBuiltInRowsGiveEveryWeaponAMasteryAndEveryChargeLevelAStartingSkill) {
    Build();
    for (Data::ItemType weapon : Data::EnumCollection::WeaponTypes()) {
        const auto* mastery = hub_->WeaponMasteryDatabase->GetMastery(weapon);
        // An ASSERT, since the lines below go through the pointer; the weapon's name is printed to
        // show which row is missing.
        ASSERT_NE(mastery, nullptr) << Tallowpine::Util::EnumToString(weapon);
        EXPECT_FALSE(mastery->GetSkillSet(Framework::MasterySkillSet::Active)->empty());
        EXPECT_EQ(mastery->EquippedSlotTypes().size(), 3u);
        EXPECT_EQ(mastery->CurrentLevel, 1);
    }
    ASSERT_EQ(hub_->ChargeMasteryDatabase->ChargeMasteries.size(), 3u);
    for (const auto& level : hub_->ChargeMasteryDatabase->ChargeMasteries) {
        ASSERT_NE(level->SelectedSkill, nullptr);
        EXPECT_EQ(level->SelectedSkill->LevelRequirement, 1);
    }
}

// Tracker names are case-sensitive: a misspelt one drops its series without a word.
TEST_F(GameSceneManagerTest, EveryBuiltInAchievementSeriesWithATrackerReachesTheCatalogue) {
    Build();
    const auto& catalogue = hub_->AchievementDatabase->SeriesAchievement;
    for (const auto& row : hub_->GetSheet("Core").GetSheet<AchievementSeriesData>()) {
        // A series with no tracker named is not expected in the catalogue, so it is passed over
        // without a check.
        if (row->TrackerName.empty()) continue;
        const Quests::AchievementSeries* series = catalogue.Find(row->SeriesNameKey);
        ASSERT_NE(series, nullptr) << row->Id;
        // The stored level count has to match the tiers really built, so a tier lost on the way
        // shows even when its series is present.
        EXPECT_EQ(series->TotalSeriesLv, static_cast<int>(series->Tiers().size())) << row->Id;
    }
    // The rank series is held in a member of its own and would be missed by the catalogue loop
    // above.
    ASSERT_NE(hub_->AchievementDatabase->RankAchievementSeries, nullptr);
    EXPECT_FALSE(hub_->AchievementDatabase->RankAchievementSeries->Tiers().empty());
    const auto* forest = catalogue.Find("ACHV_Forest");
    ASSERT_NE(forest, nullptr);
    // The cast gives null for any other achievement class, so this checks the kind of tier that
    // was built and not merely that there is one.
    EXPECT_NE(dynamic_cast<const Quests::AchievementFinishMap*>(forest->Tiers().at(1).get()), nullptr);
}

// Checks store ids on both sides: the manager must have an item object for each and the database a
// row. An id known to one side alone fails with its name printed.
TEST_F(GameSceneManagerTest, TheBuiltInStoreRowsReachTheirItemsAndEveryItemInitializes) {
    Build();
    StoreManager& store = *hub_->StoreManager;
    for (auto& [id, item] : store.StoreItems) item->Init(*hub_);  // a bad unlock setting throws here
    for (const char* id : {"gem100", "Stamina10", "Stamina1500", "chest_weapon_x10", "pet1", "free_login_gift",
                           "free_chest_weapon", "freegem", "freestamina", "freegoldpackage", "watch_ads_gift"}) {
        EXPECT_NE(store.GetStoreItem(id), nullptr) << id;
        EXPECT_NE(hub_->StoreDatabase->GetItem(id), nullptr) << id;
    }
    // Each gift of the ad chain is a row of its own.
    for (const auto& entry : hub_->StoreDatabase->GetItem("watch_ads_gift")->RewardParams)
        EXPECT_NE(hub_->StoreDatabase->GetItem(entry.Params.at(0)), nullptr) << entry.Params.at(0);
    EXPECT_NE(hub_->StoreDatabase->GetItem("first_purchase"), nullptr);
    const auto& gems = hub_->StoreDatabase->GetItem("gem500")->RewardParams;
    // The gem pack must pay VIP points beside its gems; where they stand among its rewards does
    // not matter.
    EXPECT_TRUE(std::any_of(gems.begin(), gems.end(), [](const LootParams& p) { return p.LootType == Data::LootType::VipPoint; }));
}

TEST_F(GameSceneManagerTest, AMissingSheetKeyAndTwoAssetsOfOneNameStopTheBuild) {
    hub_->DeserializeData();
    EXPECT_THROW(hub_->GetSheet("Nowhere"), std::out_of_range);
    // A copy of the first asset is enough for a clash, since assets are told apart by name. The
    // data is then read a second time on the same hub, and it is the repeated name that has to
    // stop it.
    hub_->RsdAssets.push_back(hub_->RsdAssets.front());
    EXPECT_THROW(hub_->DeserializeData(), std::runtime_error);
}

// Removes one row from the Core sheet's text, builds the hub on the rest and expects the error to
// carry the missing key, so that whoever edits the sheet can see what to put back.
TEST_F(GameSceneManagerTest, AMissingGeneralConfigKeyStopsTheBuildNamingIt) {
    for (auto& asset : hub_->RsdAssets) {
        if (asset.SheetName != "Core") continue;
        std::string json = asset.CachedJsonData();
        const auto key = json.find("\"MaxArenaAds\"");
        ASSERT_NE(key, std::string::npos);
        // The nearest braces on either side of the key bound its row, which holds as long as the
        // row has no nested object.
        const auto open = json.rfind('{', key);
        const auto close = json.find('}', key);
        // The length takes in the closing brace and one character more. With the row opening at
        // 100 and closing at 140, 42 characters go, 100 to 141, the last being the comma. The row
        // must therefore not be the last of its list, or the bracket after it would be cut off.
        json.erase(open, close - open + 2);  // the row and its comma
        asset = Data::RSDAsset(asset.SheetName, asset.SheetDescriptions(), json);
    }
    // Build() is not used here, because it would rethrow the failure; the task is kept so that its
    // exception can be looked at.
    hub_->DeserializeData();
    auto task = Host::TaskLoop::Run(hub_->InitializeData());
    ASSERT_TRUE(task.IsFailed());
    try {
        std::rethrow_exception(task.Exception());
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("MaxArenaAds"), std::string::npos) << e.what();
    }
}

// Keeps each snapshot it hears, in order, so a test can check both how many were sent and what the
// latest one says.
struct SnapshotProbe {
    std::vector<SnapshotData> heard;
    void OnSnapshot(SnapshotData s) { heard.push_back(std::move(s)); }
};

TEST_F(GameSceneManagerTest, APauseBeforeLoadingDoesNothingAndAfterItSendsTheSnapshotAndSaves) {
    Build();
    SnapshotProbe probe;
    Messenger::AddListener("snapshpl", Tallowpine::EventSystem::Callback(probe, &SnapshotProbe::OnSnapshot), true);
    // Noted before the pauses: together with the empty probe and the empty store it shows that
    // neither pausing nor resuming has an effect while DoneLoading is unset.
    const auto session = hub_->StartSessionTime;
    hub_->OnPause(true);
    hub_->OnPause(false);
    EXPECT_TRUE(probe.heard.empty());
    EXPECT_EQ(hub_->StartSessionTime, session);
    EXPECT_TRUE(Host::SaveGame::SaveStore::List().empty());

    hub_->SaveLoadManager->Load();  // a new player's profile
    // Opens the gate by hand once a profile is loaded; from here on a pause is expected to report
    // and to save.
    hub_->DoneLoading = true;
    // The stored map and stage count from 0 while the snapshot counts from 1 and pads with zeros:
    // Hard, map 0, stage 11 is reported as 2-01-012.
    hub_->PlayerData->PlayerInfo.LastPlayedDiff = Data::Difficulty::Hard;
    hub_->PlayerData->PlayerInfo.LastPlayedMapId = 0;
    hub_->PlayerData->PlayerInfo.LastPlayedStageId = 11;
    auto& adventure = hub_->PlayerData->AdventureProgression;
    // The progression is emptied and set up anew, so the unlocks made below are what decides the
    // highest stage.
    adventure.ClearMapProgression();
    adventure.SetUpNewAdventure();
    adventure.GetMapProgression(Data::Difficulty::Normal, 1)->UnlockStage(0);
    // Map 2, stage 6 becomes 1-03-007. Stage 0 of the same map is unlocked after it, so a snapshot
    // that took the latest unlock instead of the furthest would report 1-03-001.
    adventure.GetMapProgression(Data::Difficulty::Normal, 2)->UnlockStage(6);
    adventure.GetMapProgression(Data::Difficulty::Normal, 2)->UnlockStage(0);
    hub_->OnPause(true);
    ASSERT_EQ(probe.heard.size(), 1u);
    EXPECT_EQ(probe.heard[0].MaxStage, "1-03-007");
    EXPECT_EQ(probe.heard[0].LastPlayedStage, "2-01-012");
    // The new profile owns a single hero; the two bought further down bring the number to 3.
    EXPECT_EQ(probe.heard[0].HeroNumber, 1);
    EXPECT_FALSE(Host::SaveGame::SaveStore::List().empty());

    // Reading back a saved "True" marks the two hero items as owned without a purchase, so no
    // currency or store flow is involved.
    hub_->StoreManager->GetStoreItem<Shop::WitchCharacterStoreItem>()->ReadSave("True");
    hub_->StoreManager->GetStoreItem<Shop::FighterCharacterStoreItem>()->ReadSave("True");
    hub_->OnPause(true);
    EXPECT_EQ(probe.heard.back().HeroNumber, 3);
}

TEST_F(GameSceneManagerTest, AResetReleasesTheListenersAndStopsTheTimers) {
    Build();
    // Heard before the reset: the listener is there.
    hub_->TutorialSave = std::make_shared<Save::TutorialSave>();
    // Without this first broadcast the check after the reset would prove little, as the flag would
    // also stay false if the listener had not been registered at all.
    Messenger::Broadcast("backadtoworld");
    EXPECT_TRUE(hub_->TutorialSave->CompleteFirstPlayAdventure);
    // The three timers are started on purpose, so that finding them idle afterwards is the work of
    // the reset and not their resting state.
    hub_->EnergyController->StartUpdate();
    hub_->CraftingManager->CraftEnergy.StartUpdate();
    hub_->AdsGiftManager->StartUpdate();
    // The first broadcast has already set the flag on the old save. A fresh one starts with it
    // unset, and a listener that survived the reset would show by setting it.
    hub_->TutorialSave = std::make_shared<Save::TutorialSave>();
    hub_->Reset();
    Messenger::Broadcast("backadtoworld");
    EXPECT_FALSE(hub_->TutorialSave->CompleteFirstPlayAdventure);
    EXPECT_FALSE(hub_->EnergyController->IsUpdating());
    EXPECT_FALSE(hub_->CraftingManager->CraftEnergy.IsUpdating());
    EXPECT_FALSE(hub_->AdsGiftManager->Running());
    // The hub object itself lives on after its reset, so its members can still be asked; the store
    // database reports that it was disposed.
    EXPECT_TRUE(hub_->StoreDatabase->Disposed);
}

}  // namespace
