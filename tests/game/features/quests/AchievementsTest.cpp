// Achievements: the catalogue, tiers completing in order on their trackers (and cascading), the
// claim, the kinds' conditions and texts, the rank bonus, and the banner of each completion.

#include <map>

#include "framework/events/Subscription.h"
#include "framework/ui/ModalDialogManager.h"
#include "game/battle/actors/stats/PlayerStat.h"
#include "game/core/ServiceLocator.h"
#include "game/data/rows/EconomyRows.h"
#include "game/data/sheets/RSDAsset.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/items/LootKinds.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/quests/AchievementNotificationDialog.h"
#include "game/features/quests/Achievements.h"
#include "game/features/quests/StatisticDirector.h"
#include "game/features/stages/adventure/AdventureProgression.h"
#include "tests/support/BareHub.h"
#include "tests/game/data/rows/SheetTestSupport.h"
#include "tests/game/features/quests/AchievementTestSupport.h"

namespace QuestTest {
namespace {

using Data::AchievementCategory;
using Data::CharacterType;
using Data::CurrencyType;
using Data::LootType;
using Tallowpine::EventSystem::Messenger;

// Each test builds a catalogue from JSON rows, moves a tracker through Statistic, and then reads
// the results from four places: the series itself, the event lines in heard_, the two wallets, and
// the loot in queued_. A built series does not react to its tracker yet. Either the test calls
// StartSeriesTracking, or StartManager creates the manager, which starts the tracking for it.
class AchievementsTest : public QuestFixture {
protected:
    // The order matters here. Statistic::Reset clears the trackers, so KILLS and
    // TOTAL_ACHIEVEMENT_POINTS are registered after it. They must also exist before Build runs,
    // because a row whose tracker is not registered is left out of the catalogue.
    void SetUp() override {
        QuestFixture::SetUp();
        hub_ = MakeBareHub();
        Statistic::Reset();
        texts_ = UseAchievementTexts();
        // The first parameter is the number of the currency type and the second the amount, so
        // "(Currency;1;50)" becomes 50 of type 1. A row with fewer than two parameters throws from
        // at, and one that is not a number throws from stoi.
        hub_->LootFactory->AddLootCreator(LootType::Currency, [](const LootParams& p) -> LootPtr {
            return std::make_shared<CurrencyLoot>(static_cast<CurrencyType>(std::stoi(p.Params.at(0))), std::stoi(p.Params.at(1)));
        });
        // The row's own parameters are ignored, so stamina is 5 whatever the sheet says.
        hub_->LootFactory->AddLootCreator(LootType::Stamina, [](const LootParams&) -> LootPtr { return std::make_shared<StaminaLoot>(5); });
        // No processor is added for this kind below. That makes the third entry of the default
        // LootParam a reward that can be created but not granted, which the claim test relies on.
        hub_->LootFactory->AddLootCreator(LootType::CraftEnergy, [](const LootParams&) -> LootPtr { return std::make_shared<DataLoot>(1); });
        currency_ = std::make_shared<Wallet>(LootType::Currency);
        stamina_ = std::make_shared<Wallet>(LootType::Stamina);
        hub_->LootHandler->AddLootProcessor(currency_);
        hub_->LootHandler->AddLootProcessor(stamina_);
        // The first letter, 'f' or 'a', is passed along so that the two callbacks of this one
        // owner differ in their second argument.
        for (const char* event : {"finachieve", "acceptachieve"})
            listeners_.emplace_back(event,
                                    Host::Callback<AchievementSeries*, IAchievement*>::Lambda(this, event[0], [this, event](AchievementSeries* s, IAchievement*) {
                                        // The index is read while the event is being sent, after
                                        // the series has moved on. Completing the first tier
                                        // therefore reads "finachieve Kill 1", not 0.
                                        heard_.push_back(std::string(event) + " " + s->SeriesName + " " + std::to_string(s->CurrentAchievementCheckIndex));
                                    }),
                                    true);
        // This is global state. TearDown puts it back to None so that the next test does not
        // inherit the Warrior.
        Data::Constant::CurrentCharacter = CharacterType::Warrior;
        points_ = StatisticDirector::NewFloatValueTracker("TOTAL_ACHIEVEMENT_POINTS");
        kills_ = StatisticDirector::NewFloatValueTracker("KILLS");
    }
    // Users go before what they use: the manager refers to the database and to the hub's dialogs,
    // and the database refers to the hub's factories, handler and player data. Dropping the hub
    // first would leave both with dangling references.
    void TearDown() override {
        manager_.reset();
        database_.reset();
        listeners_.clear();
        hub_.reset();
        Data::Constant::CurrentCharacter = CharacterType::None;
        QuestFixture::TearDown();
    }

    // The catalogue over these series rows and rank rows (JSON objects, comma-separated).
    void Build(const std::string& series, const std::string& ranks = R"({"Id": "R0", "NameKey": "Recruit", "Points": "0"})") {
        // Both arguments are pasted between square brackets, so an empty series string gives an
        // empty array and a catalogue with the rank series alone. The default rank row needs 0
        // points, so there is a rank tier even when a test passes no ranks.
        sheet_ = Data::RSDAsset("Core",
                                {{"AchievementSeriesData", "Framework.AchievementSeriesData"}, {"AchievementRankData", "Framework.AchievementRankData"}},
                                "{\"AchievementSeriesData\": [" + series + "], \"AchievementRankData\": [" + ranks + "]}");
        sheet_.Init(RowsTest::MakeSerializer());
        QuestServices services;
        // Loot queued by a claim is only recorded. The wallets record the grant itself, so a test
        // can check the two separately.
        services.QueueLoot = [this](const LootPtr& loot) { queued_.push_back(loot); };
        // The last argument stands in for the arena's rank lookup: 999 points give Bronze and 1000
        // give Gold.
        database_ = std::make_unique<AchievementDatabase>(sheet_, *hub_->AffixFactory, *hub_->PlayerData, *hub_->LootFactory,
                                                          *hub_->LootHandler, services,
                                                          [](int points) { return points >= 1000 ? ArenaRank::Gold : ArenaRank::Bronze; });
    }
    // A series row; `over` replaces or adds columns.
    static std::string Row(const std::string& key, const std::string& tracker, const std::string& required,
                           const std::map<std::string, std::string>& over = {}) {
        // In the list columns a comma separates tiers, and inside a loot entry a semicolon
        // separates its parameters. Cells are written into the JSON without escaping, so a value
        // must contain no quote or backslash.
        std::map<std::string, std::string> cells{
            {"Id", key},
            {"Category", "Challenge"},
            {"TrackerName", tracker},
            {"RequiredParams", required},
            {"RankRewardPoints", "10,20,30,40,50"},
            {"LootParam", "(Currency;1;50),(Stamina;5),(CraftEnergy;1),(Currency;0;9),(Currency;0;9)"},
            {"SeriesNameKey", key},
            {"DescKey", "ACHV_DESC_Kill"},
            {"IconName", "icon_" + key},
            {"Characters", "All"}};
        // CustomAchievementClassName is not among the defaults, so passing it adds a column, while
        // passing LootParam or Category replaces one.
        for (const auto& [column, value] : over) cells[column] = value;
        std::string json = "{";
        // The text is just "{" before the first cell, so its size of 1 means no comma is written
        // yet. The map sorts by column name, so a default row starts {"Category": "Challenge",
        // "Characters": "All".
        for (const auto& [column, value] : cells) json += (json.size() > 1 ? ", \"" : "\"") + column + "\": \"" + value + "\"";
        return json + "}";
    }
    // The key must name a series the catalogue kept, because the pointer from Find is dereferenced
    // without a check.
    AchievementSeries& Series(const std::string& key) { return *database_->SeriesAchievement.Find(key); }
    // Call this after Build, since the manager takes a reference to the database. The template and
    // the dialog data are put in place before Initialize, and only then is the manager made. The
    // sprite loader returns an empty sprite, so banners have a text but no icon.
    void StartManager() {
        AchievementNotificationDialog::RegisterTemplate();
        auto* dialogs = hub_->DialogManager();
        dialogs->modalDialogData.push_back(AchievementNotificationDialog::DialogData());
        dialogs->Initialize();
        manager_ = std::make_unique<AchievementManager>(*database_, *dialogs, [](const std::string&) { return Host::SpritePtr(); });
    }

    BareHubPtr hub_;
    std::shared_ptr<AchievementTexts> texts_;
    std::shared_ptr<Wallet> currency_, stamina_;
    std::vector<Tallowpine::EventSystem::Subscription> listeners_;
    // One line per event, as event name, series name and check index, in the order they were sent.
    std::vector<std::string> heard_;
    std::vector<LootPtr> queued_;
    TrackerPtr points_, kills_;
    Data::RSDAsset sheet_;
    std::unique_ptr<AchievementDatabase> database_;
    // Members are destroyed in reverse order of declaration, so the manager still goes before the
    // database, and the database before the sheet and the hub. Keep new members that refer to
    // others below them.
    std::unique_ptr<AchievementManager> manager_;
};

// Six rows go in and two stay. The others fail for four different reasons: an empty tracker name,
// an unregistered tracker, a kind that cannot count on a float tracker, and an unknown kind. B is
// listed before A so that sheet order cannot be confused with alphabetical order.
TEST_F(AchievementsTest, TheCatalogueKeepsSheetOrderSkipsBadRowsAndEndsWithTheRankSeries) {
    Host::LogCapture log;
    Build(Row("B", "KILLS", "1") + "," + Row("NoTracker", "", "1") + "," + Row("Missing", "NOT_REGISTERED", "1") + "," +
          Row("WrongKind", "KILLS", "Normal", {{"CustomAchievementClassName", "AchievementFinishMap"}}) + "," +
          Row("Unknown", "KILLS", "1", {{"CustomAchievementClassName", "AchievementNobody"}}) + "," + Row("A", "KILLS", "1,2"));
    std::vector<std::string> keys;
    for (const auto& [key, series] : database_->SeriesAchievement) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"B", "A", AchievementDatabase::kRankSeriesKey}));
    EXPECT_TRUE(log.ContainsSubstring("Achievement NoTracker dont have tracker name. Skip add to achievement database"));
    EXPECT_FALSE(log.ContainsSubstring("Missing"));  // an unregistered tracker is skipped silently
    EXPECT_TRUE(log.ContainsSubstring("Achievement WrongKind counts on KILLS"));
    EXPECT_TRUE(log.ContainsSubstring("Achievement Unknown names the kind AchievementNobody"));
    // Both kept rows default to Challenge. The rank series is in the catalogue but not in this
    // category.
    EXPECT_EQ(database_->GetCategory(AchievementCategory::Challenge).size(), 2u);
    EXPECT_TRUE(database_->GetCategory(AchievementCategory::Arena).empty());
    AchievementSeries* found = nullptr;
    // A and B both count on KILLS, and the search returns the first in catalogue order.
    ASSERT_TRUE(database_->TryFindSeriesWithTracker("KILLS", found));
    EXPECT_EQ(found->SeriesName, "B");
    // found still points at B from the search above, so the null below proves that a failed search
    // overwrites the result instead of leaving it alone.
    EXPECT_FALSE(database_->TryFindSeriesWithTracker("KILLS", AchievementCategory::Arena, found));
    EXPECT_EQ(found, nullptr);
}

TEST_F(AchievementsTest, AJumpPastThreeConditionsCompletesThreeTiersInOrderWithThreeBanners) {
    Build(Row("Kill", "KILLS", "10,20,30,40"));
    StartManager();
    // Each tier is told before the series moves on to the next.
    Series("Kill").OnAchievementComplete = [this](IAchievement&) {
        heard_.push_back("tier " + std::to_string(Series("Kill").CurrentAchievementCheckIndex));
    };
    // One change to 35 passes 10, 20 and 30 but not 40. The callback still sees the old index and
    // the event already the new one, which gives the pairs "tier 0" and "finachieve Kill 1", then
    // 1 and 2, then 2 and 3.
    Statistic::AddFloatValueToTracker("KILLS", 35, true);
    EXPECT_EQ(heard_, (std::vector<std::string>{"tier 0", "finachieve Kill 1", "tier 1", "finachieve Kill 2",
                                                "tier 2", "finachieve Kill 3"}));
    // Only the three events remain, so the size check below counts completions. The callback is
    // still attached and will add a "tier" line for the fourth tier.
    std::erase_if(heard_, [](const std::string& h) { return h.starts_with("tier"); });
    EXPECT_EQ(Series("Kill").CurrentAchievementCheckIndex, 3);
    // The first banner plays, the next two wait their turn.
    ASSERT_NE(manager_->Dialog(), nullptr);
    EXPECT_TRUE(AchievementNotificationDialog::IsPlayingQueue());
    EXPECT_EQ(manager_->Dialog()->titleText->text(), "Unlocked Slayer I");
    EXPECT_EQ(AchievementNotificationDialog::QueuedCount(), 2u);
    // Tracking goes on at the fourth tier only.
    Statistic::AddFloatValueToTracker("KILLS", 1, true);
    EXPECT_EQ(heard_.size(), 3u);
    // The total goes from 36 to 40, which meets the fourth condition exactly. RequiredParams has
    // four entries, so the series is complete here even though the default loot and points lists
    // have five.
    Statistic::AddFloatValueToTracker("KILLS", 4, true);
    EXPECT_EQ(heard_.back(), "finachieve Kill 4");
    EXPECT_TRUE(Series("Kill").IsComplete());
}

TEST_F(AchievementsTest, NamesCountTiersInRomanNumeralsAndStayOnTheLastTierOnceComplete) {
    // The loot is replaced with currency for all five tiers, because the default third entry could
    // not be granted and the claims below would stop there.
    Build(Row("Kill", "KILLS", "1,2,3,4,5", {{"LootParam", "(Currency;0;1),(Currency;0;2),(Currency;0;3),(Currency;0;4),(Currency;0;5)"}}));
    AchievementSeries& kill = Series("Kill");
    kill.StartSeriesTracking();
    EXPECT_EQ(kill.TotalSeriesLv, 5);
    std::vector<std::string> names;
    for (int i = 0; i < 5; ++i) {
        // KILLS goes 1, 2, 3, 4, 5 and meets one condition on each pass, so the latest name moves
        // by exactly one tier at a time.
        Statistic::AddFloatValueToTracker("KILLS", 1, true);
        names.push_back(kill.LatestAchievementName());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Slayer I", "Slayer II", "Slayer III", "Slayer IV", "Slayer V"}));
    EXPECT_EQ(kill.LatestCompleteAchievement(), kill.Tiers().back().get());
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(kill.TryGetAchievementRewards()) << i;
    // The reward index now stands one past the last tier. The lookups below must stay on the last
    // tier instead of reading beyond the list.
    EXPECT_EQ(kill.AchievementRewardIndex, 5);
    EXPECT_EQ(kill.CurrentRewardAchievement(), kill.Tiers().back().get());
    EXPECT_EQ(kill.NextRewardAchievementName(), "Slayer V");
    EXPECT_FALSE(kill.CanReceiveRewards());
    // Nothing is left to claim, so the order number is 0. The claim test reads 2 while rewards are
    // waiting.
    EXPECT_EQ(kill.OrderNumber(), 0);
}

TEST_F(AchievementsTest, AClaimPaysInOrderTagsOnlyCurrencyAndRefusesWhatIsNotEarned) {
    Build(Row("Kill", "KILLS", "1,2,3,4,5"));
    AchievementSeries& kill = Series("Kill");
    kill.StartSeriesTracking();
    Host::LogCapture log;
    EXPECT_FALSE(kill.TryGetAchievementRewards());  // reward index == check index
    EXPECT_TRUE(heard_.empty());
    EXPECT_TRUE(log.ContainsSubstring("Kill not have not complete current achievement yet"));

    // The total of 3 completes the first three tiers, so rewards 0, 1 and 2 become due. The
    // completion lines are cleared next to leave only claims in heard_.
    Statistic::AddFloatValueToTracker("KILLS", 3, true);
    heard_.clear();
    EXPECT_EQ(kill.OrderNumber(), 2);
    EXPECT_EQ(kill.NextAchvLoot(), kill.NextAchvLoot());  // made once, shown and then granted
    ASSERT_TRUE(kill.TryGetAchievementRewards());
    ASSERT_TRUE(kill.TryGetAchievementRewards());
    // The wallet writes the location and the product of each grant. Currency carries both, while
    // the stamina of the second tier has neither and leaves a bare "/".
    EXPECT_EQ(currency_->granted, std::vector<std::string>{"Achievement/Achievement"});
    EXPECT_EQ(stamina_->granted, std::vector<std::string>{"/"});
    EXPECT_EQ(queued_.size(), 2u);
    // Both lines end in 3 because a claim moves the reward index, not the check index that the
    // listener writes.
    EXPECT_EQ(heard_, (std::vector<std::string>{"acceptachieve Kill 3", "acceptachieve Kill 3"}));
    // The third reward has no processor: nothing changes, the same loot stays pending.
    const LootPtr pending = kill.NextAchvLoot();
    // The grant must fail before the reward index moves. Otherwise the player would lose the third
    // reward, and a later claim would go on to the fourth.
    EXPECT_FALSE(kill.TryGetAchievementRewards());
    EXPECT_EQ(kill.AchievementRewardIndex, 2);
    EXPECT_EQ(kill.NextAchvLoot(), pending);
    EXPECT_EQ(kill.NextRewardLootPoints(), 30);
}

TEST_F(AchievementsTest, KindsCompleteOnTheirOwnConditions) {
    StatisticDirector::NewFloatValueTracker("BEST_POSITION");
    StatisticDirector::NewFloatValueTracker("LOWEST");
    // Both kinds count downwards. Top needs position 10 or better, so 7 completes it. Low needs 3
    // or less, so 4 does not complete it and 3 does.
    Build(Row("Top", "BEST_POSITION", "10", {{"CustomAchievementClassName", "AchievementArenaTopRank"}}) + "," +
          Row("Low", "LOWEST", "3", {{"CustomAchievementClassName", "AchievementFloatLesser"}}));
    for (const char* key : {"Top", "Low"}) Series(key).StartSeriesTracking();
    // As a plain number 0 is below 10, so without its own rule a hero who has never been ranked
    // would complete the tier.
    Statistic::SetFloatValueToTracker("BEST_POSITION", 0, true);  // no position yet
    Statistic::SetFloatValueToTracker("LOWEST", 4, true);
    EXPECT_TRUE(heard_.empty());
    Statistic::SetFloatValueToTracker("BEST_POSITION", 7, true);
    Statistic::SetFloatValueToTracker("LOWEST", 3, true);
    EXPECT_EQ(heard_, (std::vector<std::string>{"finachieve Top 1", "finachieve Low 1"}));
    EXPECT_EQ(Series("Top").Tiers()[0]->DetailProgressDesc(), "Best: 7");
}

TEST_F(AchievementsTest, AFinishMapTierNeedsTwelveFinishedStagesAtItsDifficultyWhateverTheTrackerSays) {
    Stages::AdventureProgression& progression = hub_->PlayerData->AdventureProgression;
    progression.ClearMapProgression();
    // The map has fifteen stages, of which stages 0 to 10 are finished with one star. That is
    // eleven, one short of what the tier needs.
    std::vector<Stages::AdventureStageProgression> stages(15);
    for (int i = 0; i < 11; ++i) stages[static_cast<std::size_t>(i)] = {.StarNumber = 1, .StageId = i, .Locked = false};
    progression.AddMapProgression(Data::Difficulty::Normal, Stages::AdventureMapProgression(0, stages, {}));
    progression.AddMapProgression(Data::Difficulty::Hard, Stages::AdventureMapProgression(0, stages, {}));
    // The tracker must be registered before Build, and it needs both the map id and the
    // progression, since the stage counts are read from there.
    auto map = StatisticDirector::NewCompleteMapDifficultyTracker("COMPLETE_MAP_0");
    map->MapId = 0;
    map->AdventureProgression = &progression;
    // The middle piece uses the delimiter j because its text contains a closing bracket followed
    // by a quote, which would end a plain raw string early.
    Build(R"({"Id": "F", "Category": "Adventure", "CustomAchievementClassName": "AchievementFinishMap", "TrackerName": "COMPLETE_MAP_0",)"
          R"j( "RequiredParams": "Hard,Master", "RankRewardPoints": "1,2", "LootParam": "(Currency;0;1),(Currency;0;1)",)j"
          R"( "SeriesNameKey": "F", "DescKey": "ACHV_DESC_Map", "IconName": "f", "Characters": "All"})");
    AchievementSeries& finish = Series("F");
    finish.StartSeriesTracking();
    IAchievement& hard = *finish.Tiers()[0];
    EXPECT_EQ(hard.Description(), "Finish on Hard");
    // The condition text shows 15, the number of stages in the map, while completion comes with
    // the twelfth finished stage.
    EXPECT_EQ(hard.CurrentProgressDesc() + "/" + hard.ConditionDesc(), "11/15");
    EXPECT_EQ(finish.Tiers()[1]->CurrentProgressDesc(), "0");  // no Master record yet
    // The event only makes the series check again. Hard still has eleven finished stages, so
    // nothing completes.
    map->OnValueChange.Invoke(Data::Difficulty::Expert);
    EXPECT_TRUE(heard_.empty());
    progression.GetMapProgression(Data::Difficulty::Hard, 0)->StageProgressions[11] = {.StarNumber = 2, .StageId = 11, .Locked = false};
    // Normal is passed although the tier is about Hard. It completes all the same, because the
    // check reads the Hard record, now at twelve stages, and not the event's argument. The Master
    // tier has no record and stays open.
    map->OnValueChange.Invoke(Data::Difficulty::Normal);
    EXPECT_EQ(heard_, std::vector<std::string>{"finachieve F 1"});
}

TEST_F(AchievementsTest, RanksNumberIToVAndGrantTheBonusOfTheRankReached) {
    std::string ranks;
    // Eight ranks, each 100 points above the one before. For i = 2 the row is R2 with 200 points
    // and the reward (Stat;Hp;Flat;20;20).
    for (int i = 0; i < 8; ++i)
        ranks += std::string(i ? "," : "") + R"({"Id": "R)" + std::to_string(i) + R"(", "NameKey": "Recruit", "Points": ")" +
                 std::to_string(i * 100) + R"j(", "RewardParams": "(Stat;Hp;Flat;)j" + std::to_string(i * 10) + ";" + std::to_string(i * 10) + R"j()"})j";
    Build("", ranks);
    AchievementSeries& rank = *database_->RankAchievementSeries;
    const auto& tiers = rank.Tiers();
    // The numerals start again every five ranks: index 7 is the third of its group and gives III,
    // and index 5 is the first and gives I.
    EXPECT_EQ(dynamic_cast<AchievementRank&>(*tiers[7]).RankNumber(), "III");
    EXPECT_EQ(dynamic_cast<AchievementRank&>(*tiers[5]).RankNumber(), "I");
    EXPECT_EQ(tiers[2]->Name(), "Recruit III");
    EXPECT_EQ(tiers[2]->Description(), "Hp +20");
    EXPECT_EQ(tiers[2]->RewardPoints(), 0.f);
    EXPECT_EQ(tiers[2]->Category(), AchievementCategory::Character);

    PlayerStat& stats = *hub_->PlayerData->Stat();
    // The starting value is read before any bonus is applied, so the checks below do not depend on
    // what the hero's Hp happens to be.
    const float base = stats.GetValue("Hp", 0.f);
    database_->RefreshAchievementBonusStatToPlayer();
    EXPECT_FLOAT_EQ(stats.GetValue("Hp", 0.f), base);  // rank 0's bonus of 0
    rank.StartSeriesTracking();
    // 250 points reach the ranks at 0, 100 and 200 but not the one at 300, so the index stops at
    // 3. The bonus is then that tier's 30, where a sum of the first four would be 60.
    Statistic::AddFloatValueToTracker("TOTAL_ACHIEVEMENT_POINTS", 250, true);  // ranks 0, 1 and 2 reached
    EXPECT_EQ(rank.CurrentAchievementCheckIndex, 3);
    EXPECT_FLOAT_EQ(stats.GetValue("Hp", 0.f), base + 30);  // the tier tracked now, not a sum
    // The total of 10250 passes the last rank at 700. The index runs past the list, so the bonus
    // has to come from the last tier, and its 70 replaces the earlier 30 instead of adding to it.
    Statistic::AddFloatValueToTracker("TOTAL_ACHIEVEMENT_POINTS", 10000, true);
    EXPECT_TRUE(rank.IsComplete());
    EXPECT_FLOAT_EQ(stats.GetValue("Hp", 0.f), base + 70);  // the last tier's, once
}

TEST_F(AchievementsTest, OnlyClaimsOfTheCurrentHeroInShownCategoriesCount) {
    // Each series has a reward waiting after one kill, but neither should count for a Warrior: one
    // has the category None, and the other belongs to the Witch.
    Build(Row("Hidden", "KILLS", "1", {{"Category", "None"}}) + "," +
          Row("Witch", "KILLS", "1", {{"Characters", "Witch"}}));
    for (const char* key : {"Hidden", "Witch"}) Series(key).StartSeriesTracking();
    Statistic::AddFloatValueToTracker("KILLS", 1, true);
    EXPECT_TRUE(Series("Hidden").CanReceiveRewards());
    EXPECT_TRUE(Series("Witch").CanReceiveRewards());
    EXPECT_FALSE(database_->HasClaimableAchievement());
    // Changing the hero alone turns the answer to true. The hidden series has no part in it.
    Data::Constant::CurrentCharacter = CharacterType::Witch;
    EXPECT_TRUE(database_->HasClaimableAchievement());
}

TEST_F(AchievementsTest, ABadDescriptionFormatShowsErrorAndTheRankSeriesShowsNoBanner) {
    // The text under this key cannot be formatted with the tier's values. The description must
    // then fall back to a fixed word and log the series name, not throw into the screen that asks
    // for it.
    Build(Row("Kill", "KILLS", "5", {{"DescKey", "ACHV_DESC_Bad"}}));
    Host::LogCapture log;
    EXPECT_EQ(Series("Kill").Tiers()[0]->Description(), "Error");
    EXPECT_TRUE(log.ContainsSubstring("Achievement description format error Kill"));
    StartManager();
    database_->RankAchievementSeries->StartSeriesTracking();
    database_->ForceCheckAllAchievementsCondition();  // rank 0 needs 0 points: reached at once
    // The index shows that rank 0 really was completed, so the empty queue below means the banner
    // was held back and not that nothing happened.
    EXPECT_EQ(database_->RankAchievementSeries->CurrentAchievementCheckIndex, 1);
    EXPECT_EQ(AchievementNotificationDialog::QueuedCount(), 0u);
    EXPECT_FALSE(AchievementNotificationDialog::IsPlayingQueue());
}

}  // namespace
}  // namespace QuestTest
