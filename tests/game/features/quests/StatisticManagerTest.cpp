// The game's trackers as start-up registers them over a bare hub, and their save copy.

#include "game/data/rows/CostumeRows.h"
#include "tests/game/features/items/ItemTestSupport.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/progression/crafting/CraftingManager.h"
#include "game/features/quests/StatisticDirector.h"
#include "game/features/quests/StatisticManager.h"
#include "tests/support/BareHub.h"
#include "tests/game/features/quests/QuestTestSupport.h"

namespace QuestTest {
namespace {

using Data::CurrencyType;
using Tallowpine::EventSystem::Messenger;

// Starts the statistics manager on a bare hub, drives it through the wallet, Messenger events and
// dying actors, and reads the trackers back by name. SetUp makes the hub, then swaps in its own
// material bag, and only then starts the manager, because the materials in the bag decide which
// material trackers are registered. The registry and the Messenger are static and shared, so a
// test that starts up twice has to empty both in between. The last test takes the other road to
// the trackers, through the save copy's texts.
class StatisticManagerTest : public QuestFixture {
protected:
    void SetUp() override {
        QuestFixture::SetUp();
        hub_ = MakeBareHub();  // its daily quests have registered their trackers, as at start-up
        // Listed out of the material list's order, to show that the list orders the trackers.
        hub_->PlayerData->MaterialBag =
            Items::MaterialBag(ItemsTest::MaterialRows({{Data::MaterialType::Heart, {}}, {Data::MaterialType::Bone, {}}}));
        StartUp();
    }
    void TearDown() override {
        hub_.reset();
        QuestFixture::TearDown();
    }
    // Each call adds one more manager component and leaves the earlier one on the hub's object.
    // The names it registers must be free, since a taken name throws.
    void StartUp() { hub_->gameObject().AddComponent<StatisticManager>().Init(*hub_->PlayerData, *hub_->CraftingManager); }
    Items::CurrencyBag& Wallet() { return hub_->PlayerData->CurrencyBag; }

    BareHubPtr hub_;
};

// Keeps the registry's own order, so one comparison catches a missing, extra, doubled or misplaced
// name.
std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& t : Statistic::AllTrackers()) names.push_back(t->Name());
    return names;
}

TEST_F(StatisticManagerTest, RegistersEveryNameOnceInTheSavesOrder) {
    // The daily names lead because the hub's quests registered them before StartUp ran.
    std::vector<std::string> expected{"DAILY_BUY_BLACK_MARKET", "DAILY_BUY_SHOP_ITEM", "DAILY_COLLECT_ITEM", "DAILY_ENHANCE_ITEM",
                                      "DAILY_REFORGE_ITEM", "DAILY_REROLL_ITEM", "DAILY_UPGRADE_ITEM_RARITY", "DAILY_PLAY_ARENA",
                                      "DAILY_COMPLETE_STAGE", "DAILY_WATCH_ADS_REWARD", "DAILY_OPEN_CHEST", "DAILY_CONSUME_GOLD",
                                      "DAILY_UPGRADE_SKILL", "DAILY_SEND_SAVE_GAME", "DAILY_LOGIN", "DAILY_PLAY_RAID",
                                      "DAILY_KILL_BOSS", "DAILY_KILL_MONSTER", "DAILY_KILL_ELITE"};
    const auto add = [&](std::initializer_list<std::string> names) { expected.insert(expected.end(), names); };
    const std::vector<std::string> rarities{"NORMAL", "MAGIC", "RARE", "LEGENDARY", "ANCIENT"};
    const std::vector<std::string> difficulties{"NORMAL", "HARD", "EXPERT", "MASTER"};
    add({"CASH_SPEND", "TOTAL_ACHIEVEMENT_POINTS", "TOTAL_GOLD", "TOTAL_GOLD_CONSUME", "TOTAL_GEM", "TOTAL_GEM_CONSUME", "LEVEL",
         "TOTAL_GOLD_LOOT", "ARENA_TICKET_NOT_SEND", "MASTERY_LV_GREAT_SWORD", "MASTERY_LV_BOW", "MASTERY_LV_HAMMER", "MASTERY_LV_ORB",
         "TOTAL_RUNE", "TOTAL_MATERIAL", "MATERIAL_BONE", "MATERIAL_HEART", "TOTAL_ITEM"});
    // Two loops, because the totals of all five rarities come before the first ITEM_MAX_EQUIP_
    // name.
    for (const auto& r : rarities) expected.push_back("TOTAL_ITEM_" + r);
    for (const auto& r : rarities) expected.push_back("ITEM_MAX_EQUIP_" + r);
    add({"COUNT_PLAYER_DEAD", "COMPLETE_MAP_0", "COMPLETE_MAP_1", "COMPLETE_MAP_2", "TOTAL_STAR", "TOTAL_LOST_ADVENTURE", "TOTAL_KILL"});
    const std::vector<std::string> tags{"NORMAL", "BOSS", "ELITE", "MINIELITE"};
    for (const auto& t : tags) expected.push_back("TOTAL_KILL_" + t);
    // The tag is the outer loop: TOTAL_KILL_NORMAL_NORMAL to TOTAL_KILL_NORMAL_MASTER come first,
    // then the four of BOSS, 16 names in all.
    for (const auto& t : tags)
        for (const auto& d : difficulties) expected.push_back("TOTAL_KILL_" + t + "_" + d);
    add({"TOTAL_KILL_SHIVA_MASTER", "TOTAL_KILL_ARTINA_MASTER", "TOTAL_KILL_PHANTOMHUNTER_MASTER", "TOTAL_ITEM_REFORGE",
         "TOTAL_ITEM_REROLL", "TOTAL_ITEM_UPGRADE", "TOTAL_ITEM_ENHANCE", "TOTAL_RUNE_COMBINE", "TOWER_FLOOR", "ARENA_RANK", "ARENA_POINT",
         "ARENA_WIN", "ARENA_LOST", "ARENA_TODAY_WIN", "ARENA_TODAY_ADS_WATCHED", "ARENA_WIN_STREAK", "ARENA_TOTAL_REPORT_TIMES",
         "ARENA_REPORT_LIMIT", "TOTAL_ADS_WATCH", "TOTAL_ADS_REWARD", "CRAFTING_LEVEL_ACCESSORY", "CRAFTING_LEVEL_ALCHEMY",
         "CRAFTING_LEVEL_ARMOR", "CRAFTING_LEVEL_WEAPON", "CRAFTING_TOTAL"});
    for (const auto& r : rarities) expected.push_back("CRAFTING_TOTAL_" + r);
    // A counter of its own beside CRAFTING_TOTAL_LEGENDARY from the loop above: a Legendary
    // alchemy recipe raises that one and leaves this one at 0.
    expected.push_back("CRAFTING_TOTAL_ITEM_LEGENDARY");
    EXPECT_EQ(Names(), expected);

    // Named by the game's list of tracker keys, registered by nothing.
    for (const char* unused : {"TOTAL_STAMINA", "TOTAL_STAMINA_CONSUME", "MASTERY_LV_STAFF", "RUNE_POWER", "RUNE_REALITY", "RUNE_SPACE",
                               "RUNE_TIME", "CRAFTING_LEVEL"})
        EXPECT_EQ(Value(unused), -1.f) << unused;
}

TEST_F(StatisticManagerTest, GoldRisesAndFallsSumApartAndLootCountsOnlyGold) {
    Heard lootHeard("TOTAL_GOLD_LOOT");
    // From 0 the wallet goes up 200, down 50 and up 10, so the rises sum to 210 and the falls to
    // 50, although the wallet ends at 160.
    Wallet().SetAmount(CurrencyType::Gold, 200);
    Wallet().SetAmount(CurrencyType::Gold, 150);
    Wallet().SetAmount(CurrencyType::Gold, 160);
    EXPECT_EQ(Value("TOTAL_GOLD"), 210.f);
    EXPECT_EQ(Value("TOTAL_GOLD_CONSUME"), 50.f);
    EXPECT_EQ(Value("DAILY_CONSUME_GOLD"), 50.f);
    EXPECT_EQ(Value("TOTAL_GEM"), 0.f);
    Messenger::Broadcast("addCucLoot", CurrencyType::Gem, 30.f);
    EXPECT_EQ(Value("TOTAL_GOLD_LOOT"), 0.f);
    // The single 0 comes from the Gem broadcast, which adds nothing but is still heard. The three
    // wallet changes left no entry: loot is counted from its own event and not from the wallet.
    EXPECT_EQ(lootHeard.values, std::vector<float>{0});
}

TEST_F(StatisticManagerTest, EventsReachTheirTrackers) {
    const Items::ItemPtr item = QuestItem();
    CraftingRecipeData alchemy;
    alchemy.Rarity = Data::ItemRarity::Legendary;
    // The type is what keeps this recipe out of CRAFTING_TOTAL_ITEM_LEGENDARY below, while its
    // rarity still counts in CRAFTING_TOTAL_LEGENDARY.
    alchemy.TypeId = "Alchemy";
    Messenger::Broadcast<Items::EquipableItem*>("enhItem", item.get());
    // The payload type is spelled out because &alchemy alone is a pointer to non-const.
    Messenger::Broadcast<const CraftingRecipeData*>("TakeCraftItem", &alchemy);
    Messenger::Broadcast("winTower", 4);
    // The tracker is set to the floor won plus one and keeps no maximum: 4 gives 5, then 2 brings
    // it down to 3.
    Messenger::Broadcast("winTower", 2);
    // A reward ad counts in both ad totals and in the daily one, the interstitial only in
    // TOTAL_ADS_WATCH, hence 2 against 1.
    Messenger::Broadcast("watchAdReward");
    Messenger::Broadcast("watchAdInterstitial");
    Die(MakeActor({"Player"}));
    Die(MakeActor({"Player", "Enemy"}));  // an arena opponent's hero
    const std::vector<std::pair<const char*, float>> expected{
        {"TOTAL_ITEM_ENHANCE", 1}, {"DAILY_ENHANCE_ITEM", 1},       {"CRAFTING_TOTAL", 1}, {"CRAFTING_TOTAL_LEGENDARY", 1},
        {"CRAFTING_TOTAL_ITEM_LEGENDARY", 0}, {"TOWER_FLOOR", 3}, {"TOTAL_ADS_WATCH", 2}, {"TOTAL_ADS_REWARD", 1},
        {"DAILY_WATCH_ADS_REWARD", 1},        {"COUNT_PLAYER_DEAD", 1}};
    for (const auto& [name, value] : expected) EXPECT_EQ(Value(name), value) << name;
}

TEST_F(StatisticManagerTest, KillsCountInAdventureStagesOnlyAndAfterAResetIntoTheNewTrackers) {
    hub_->PlayerData->AdventureProgression.CurrentDifficulty = Data::Difficulty::Hard;
    // Start-up has already made the kill tracker, so this returns that one and registers nothing
    // new.
    StatisticDirector::GetOrCreateNewKillTracker("TOTAL_KILL").StartTracking();  // an adventure stage
    Die(MakeActor({"Boss", "Monster"}));
    StatisticDirector::GetOrCreateNewKillTracker("TOTAL_KILL").StopTracking();  // a tower floor
    // The second death finds the group stopped, so the total kill counters stay at 1 while the
    // daily one goes on to 2.
    Die(MakeActor({"Boss", "Monster"}));
    for (const char* name : {"TOTAL_KILL", "TOTAL_KILL_BOSS", "TOTAL_KILL_BOSS_HARD"}) EXPECT_EQ(Value(name), 1.f) << name;
    EXPECT_EQ(Value("DAILY_KILL_BOSS"), 2.f);  // the daily count is on in every mode

    // The hub's game reset, then a new start-up.
    Statistic::Reset();
    // Registry and Messenger are both emptied before the second start-up: the names have to be
    // free, and the first start-up's listeners have to be gone for one death to count once.
    Messenger::Reset();
    StartUp();
    // The registry's reset dropped the old kill tracker along with its started state, so tracking
    // has to be switched on again.
    StatisticDirector::GetOrCreateNewKillTracker("TOTAL_KILL").StartTracking();
    Die(MakeActor({"Boss", "Monster"}));
    EXPECT_EQ(Value("TOTAL_KILL"), 1.f);
    EXPECT_EQ(Value("TOTAL_KILL_BOSS_HARD"), 1.f);
}

TEST_F(StatisticManagerTest, TheSaveCopyLoadsSilentlySkipsUnknownAndUnreadableEntries) {
    Heard gold("TOTAL_GOLD");
    Save::StatisticSave save;
    // Besides two good entries this holds a name that no tracker has, a text that is no number,
    // and a map step one beyond Master, which is 3.
    save.Statistics = {{"TOTAL_GOLD", "1500"}, {"OLD_COUNTER", "3"}, {"TOTAL_GEM", "many"}, {"TOWER_FLOOR", "7"}, {"COMPLETE_MAP_1", "4"}};
    Host::LogCapture log;
    StatisticManager::LoadAllStatistic(save);
    EXPECT_EQ(Value("TOTAL_GOLD"), 1500.f);
    EXPECT_EQ(Value("TOWER_FLOOR"), 7.f);  // after the bad entry
    EXPECT_EQ(Value("TOTAL_GEM"), 0.f);
    EXPECT_TRUE(log.ContainsSubstring("TOTAL_GEM"));
    // The recorder was subscribed before the load, so an empty list shows that loading raised no
    // event.
    EXPECT_TRUE(gold.values.empty());

    Save::StatisticSave written;
    // An entry put there beforehand shows that saving replaces the whole table and does not merge
    // into it.
    written.Statistics = {{"STALE", "1"}};
    StatisticManager::SaveAllStatistic(written);
    // Loading did not register the unknown name, so it drops out of the save at the next write.
    EXPECT_FALSE(written.Statistics.contains("OLD_COUNTER"));
    EXPECT_FALSE(written.Statistics.contains("STALE"));
    // Trackers still at 0 are written too, one entry for each.
    EXPECT_EQ(written.Statistics.size(), Statistic::AllTrackers().size());
    EXPECT_EQ(written.Statistics.at("TOTAL_GOLD"), "1500");
    // The "4" was cut to Master on loading and is written back as "3".
    EXPECT_EQ(written.Statistics.at("COMPLETE_MAP_1"), "3");
}

}  // namespace
}  // namespace QuestTest
