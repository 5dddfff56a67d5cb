// The special trackers and the director's wiring: map completion, kills, stacks, equipment,
// crafting, counted and computed events, levels and amounts.

#include <tuple>
#include "game/features/items/CurrencyBag.h"
#include "game/features/stages/adventure/AdventureProgression.h"
#include "tests/game/features/items/ItemTestSupport.h"

#include "game/battle/actors/stats/ExpHandler.h"
#include "game/data/rows/CostumeRows.h"
#include "game/features/quests/StatisticDirector.h"
#include "tests/game/features/quests/QuestTestSupport.h"

namespace QuestTest {
namespace {

using D = StatisticDirector;
using Data::Difficulty;
using Data::ItemRarity;
using Tallowpine::EventSystem::Messenger;

// Wires trackers to real sources (bags, stacks, a wallet, experience, Messenger events), moves
// those sources and compares the counters. The director registers each tracker, and a watch or
// listen call then binds it; from there a change at the source moves the value, and the tracker's
// own event carries the new value to a Heard recorder. Order matters throughout: a source is
// filled before it is watched where its starting amount must not count, and the recorder is
// attached last. The map test at the start runs on the progression built here, with one
// twelve-stage map on Normal and on Hard.
Stages::AdventureProgression TwelveStageMaps() {
    Stages::AdventureProgression progression;
    for (const Difficulty d : {Difficulty::Normal, Difficulty::Hard}) {
        std::vector<Stages::AdventureStageProgression> stages(12);
        // Ids run from 0 to 11, so a win on stage 11 completes the map and one on stage 10 does
        // not.
        for (int i = 0; i < 12; ++i) stages[i].StageId = i;
        progression.AddMapProgression(d, Stages::AdventureMapProgression(0, stages, {}));
    }
    return progression;
}

TEST_F(QuestFixture, AMapMovesOnOnlyWhenItsLastStageIsWonOnTheTrackedDifficulty) {
    auto progression = TwelveStageMaps();
    auto map = D::NewCompleteMapDifficultyTracker("COMPLETE_MAP_0");
    // Binds the tracker to the event, to map 0 and to the progression, from which the 12 of
    // TotalStage() comes.
    map->DoSomeMagic("cadstage", 0, progression);
    std::vector<Difficulty> heard;
    auto listening = map->OnValueChange.Subscribe([&](Difficulty d) { heard.push_back(d); });
    // The difficulty travels as an int, so the event carries three ints: difficulty, map and
    // stage.
    const auto win = [](Difficulty d, int mapId, int stage) { Messenger::Broadcast("cadstage", static_cast<int>(d), mapId, stage); };
    win(Difficulty::Normal, 0, 10);  // not the last stage
    win(Difficulty::Hard, 0, 11);    // the last stage, but of a step not reached
    win(Difficulty::Normal, 1, 11);  // another map
    EXPECT_EQ(map->GetDifficulty(), Difficulty::Normal);
    win(Difficulty::Normal, 0, 11);
    EXPECT_EQ(map->GetDifficulty(), Difficulty::Hard);
    win(Difficulty::Normal, 0, 11);  // the step has moved on
    // Five wins give one entry: only the fourth matched map, last stage and tracked difficulty
    // together.
    EXPECT_EQ(heard, std::vector<Difficulty>{Difficulty::Hard});
    EXPECT_EQ(map->TotalStage(), 12);
}

// Sets up the whole family that one death can raise: the base counter, one per tag, one per tag
// and difficulty, and one for each of three named bosses on Master.
class KillGroup : public QuestFixture {
protected:
    void SetUp() override {
        QuestFixture::SetUp();
        // The counters' names are built from the base name and the upper-cased tag, so "MiniElite"
        // counts in TOTAL_KILL_MINIELITE.
        D::CreateNewKillTracker("TOTAL_KILL")
            .InitListeningEventForActorDie("acdie")
            .WatchFirstTags({"Normal", "Boss", "Elite", "MiniElite"})
            .WatchSecondTagsDifficulty({Difficulty::Normal, Difficulty::Hard, Difficulty::Expert, Difficulty::Master}, progression)
            .WatchMonstersDifficulty({"Shiva", "Artina", "PhantomHunter"}, {Difficulty::Master}, "Boss")
            .StartTracking();
    }
    // The tests change its difficulty after SetUp and the next death counts under the new one, so
    // it is read at each death and has to live as long as the tracking. As a member it is
    // destroyed only after TearDown has reset the engine.
    Stages::AdventureProgression progression;
};

TEST_F(KillGroup, EachMatchingTagTagDifficultyAndNamedBossCounts) {
    progression.CurrentDifficulty = Difficulty::Expert;
    Die(MakeActor({"Boss", "Monster"}));
    EXPECT_EQ(Value("TOTAL_KILL"), 1.f);
    EXPECT_EQ(Value("TOTAL_KILL_BOSS"), 1.f);
    EXPECT_EQ(Value("TOTAL_KILL_BOSS_EXPERT"), 1.f);
    EXPECT_EQ(Value("TOTAL_KILL_BOSS_MASTER"), 0.f);
    EXPECT_EQ(Value("TOTAL_KILL_NORMAL"), 0.f);

    progression.CurrentDifficulty = Difficulty::Master;
    // The tag counters do not need the "Monster" tag that the base counter asks for, so this death
    // raises BOSS_MASTER and SHIVA_MASTER and leaves TOTAL_KILL at 1.
    Die(MakeActor({"Boss", "Shiva"}));
    EXPECT_EQ(Value("TOTAL_KILL_SHIVA_MASTER"), 1.f);
    EXPECT_EQ(Value("TOTAL_KILL_BOSS_MASTER"), 1.f);
    EXPECT_EQ(Value("TOTAL_KILL"), 1.f);  // no "Monster" tag
    Die(MakeActor({"Shiva", "Monster"}));  // a Shiva that is no boss
    EXPECT_EQ(Value("TOTAL_KILL_SHIVA_MASTER"), 1.f);
    EXPECT_EQ(Value("TOTAL_KILL_ARTINA_MASTER"), 0.f);
}

TEST_F(KillGroup, NothingCountsOutsideTrackingAndTheFirstTrackerIsKept) {
    D::KillTracker()->StopTracking();
    Die(MakeActor({"Boss", "Monster"}));
    EXPECT_EQ(Value("TOTAL_KILL_BOSS"), 0.f);
    // The director holds one kill tracker at a time. While it exists the name passed here is
    // ignored, and no OTHER_KILL is registered.
    TotalKillTracker& again = D::GetOrCreateNewKillTracker("OTHER_KILL");
    EXPECT_EQ(&again, D::KillTracker());
    EXPECT_EQ(again.BaseName(), "TOTAL_KILL");
    EXPECT_EQ(Value("OTHER_KILL"), -1.f);
    again.StartTracking();
    again.StartTracking();  // once is enough: a second start does not count twice
    Die(MakeActor({"Boss", "Monster"}));
    EXPECT_EQ(Value("TOTAL_KILL_BOSS"), 1.f);
}

TEST_F(KillGroup, AResetDropsTheKillTrackerSoTheNextStartUpCountsIntoRegisteredTrackers) {
    Statistic::Reset();
    // Resetting the registry also clears the director's kill tracker. Were it kept, later deaths
    // would count into trackers that no name leads to.
    EXPECT_EQ(D::KillTracker(), nullptr);
    D::CreateNewKillTracker("TOTAL_KILL").InitListeningEventForActorDie("acdie").WatchFirstTags({"Boss"}).StartTracking();
    // The Messenger was not reset, yet one death counts once: nothing of the first tracker still
    // adds to the new names.
    Die(MakeActor({"Boss", "Monster"}));
    EXPECT_EQ(Value("TOTAL_KILL"), 1.f);
    EXPECT_EQ(Value("TOTAL_KILL_BOSS"), 1.f);
}

TEST_F(QuestFixture, StacksAddTheirOwnRisesOnly) {
    const auto rows = ItemsTest::MaterialRows({{Data::MaterialType::Bone, {}}, {Data::MaterialType::Heart, {}}});
    MaterialRuntime bone(*rows[0]), heart(*rows[1]);
    // Set before the watch begins, so 5 and 10 are starting points and not rises.
    bone.SetAmount(5);
    heart.SetAmount(10);
    auto total = D::NewTotalBundleItemTracker("TOTAL_MATERIAL");
    total->WatchBundle(bone).WatchBundle(heart);
    Heard heard(*total);
    bone.SetAmount(8);
    bone.SetAmount(6);
    heart.SetAmount(11);
    bone.SetAmount(7);
    // Bone from 5 to 8 adds 3, its fall to 6 adds nothing, Heart from 10 to 11 adds 1, and Bone
    // from 6 to 7 adds 1. The fall still moves Bone's starting point: measured from 8, the last
    // rise would be lost.
    EXPECT_EQ(heard.values, (std::vector<float>{3, 4, 5}));
}

TEST_F(QuestFixture, TheMostItemsOfARarityWornAtOnceNeverFalls) {
    Items::EquipmentHandler warrior(Data::CharacterType::Warrior);
    const auto item = [](ItemRarity rarity, Data::SlotType slot) { return QuestItem(rarity, slot); };
    auto legendary = D::NewMaxItemSameRankTracker("ITEM_MAX_EQUIP_LEGENDARY");
    legendary->TrackHandler(warrior, ItemRarity::Legendary);
    for (const auto slot : {Data::SlotType::Helm, Data::SlotType::Chest, Data::SlotType::Boots})
        warrior.Equip(item(ItemRarity::Legendary, slot));
    EXPECT_EQ(legendary->Value(), 3.f);
    warrior.Equip(item(ItemRarity::Legendary, Data::SlotType::Ring));
    EXPECT_EQ(legendary->Value(), 4.f);
    // From here the number worn goes from 4 to 3 and then to 0, while the tracker keeps the
    // highest it has seen.
    warrior.Equip(item(ItemRarity::Rare, Data::SlotType::Helm));  // replaces a Legendary
    warrior.Equip(item(ItemRarity::Rare, Data::SlotType::Amulet));
    warrior.UnequipAll();
    EXPECT_EQ(legendary->Value(), 4.f);
}

TEST_F(QuestFixture, NewEquipmentCountsAllAndByRarity) {
    Items::EquipmentBag bag;
    auto all = D::NewTotalEquipableItemTracker("TOTAL_ITEM");
    all->WatchBag(bag);
    auto rare = D::NewTotalEquipableItemTracker("TOTAL_ITEM_RARE");
    // Both trackers watch the same bag, so a Rare item raises the two of them and a Normal one
    // only the first.
    rare->WatchBagForRarity(bag, ItemRarity::Rare);
    for (const ItemRarity r : {ItemRarity::Rare, ItemRarity::Normal, ItemRarity::Rare}) {
        bag.AddItemToInventory(QuestItem(r), true);
    }
    EXPECT_EQ(all->Value(), 3.f);
    EXPECT_EQ(rare->Value(), 2.f);
}

TEST_F(QuestFixture, CraftingCountsTheTotalThenTheRecipesRarity) {
    auto crafting = D::NewTotalCraftTracker("CRAFTING_TOTAL");
    // Registers one more counter for each rarity listed, named after the base, such as
    // CRAFTING_TOTAL_LEGENDARY.
    crafting->WatchRarity({ItemRarity::Normal, ItemRarity::Legendary}).ListenEvent("TakeCraftItem");
    CraftingRecipeData recipe;
    recipe.Rarity = ItemRarity::Legendary;
    Messenger::Broadcast<const CraftingRecipeData*>("TakeCraftItem", &recipe);
    EXPECT_EQ(Value("CRAFTING_TOTAL"), 1.f);
    EXPECT_EQ(Value("CRAFTING_TOTAL_LEGENDARY"), 1.f);
    EXPECT_EQ(Value("CRAFTING_TOTAL_NORMAL"), 0.f);
    recipe.Rarity = ItemRarity::Ancient;  // watched by nobody: the total has counted already
    // The exception passes through Broadcast to the sender, so each rarity that can be crafted has
    // to be on the watched list.
    EXPECT_THROW(Messenger::Broadcast<const CraftingRecipeData*>("TakeCraftItem", &recipe), std::out_of_range);
    EXPECT_EQ(Value("CRAFTING_TOTAL"), 2.f);
}

TEST_F(QuestFixture, CountsChainOverEventsAndFilterOnTheirArguments) {
    auto ads = D::NewFloatValueTracker("TOTAL_ADS_WATCH");
    // CountEventCall returns the tracker it was given, so calls can be nested to feed one counter
    // from several events. The empty list stands for an event without arguments.
    D::CountEventCall<>(D::CountEventCall<>(ads, "watchAdReward"), "watchAdInterstitial");
    Messenger::Broadcast("watchAdReward");
    Messenger::Broadcast("watchAdInterstitial");
    EXPECT_EQ(ads->Value(), 2.f);

    auto even = D::NewFloatValueTracker("EVEN");
    Heard heard(*even);
    // A refused argument leaves the counter untouched and unheard, unlike ListenAndAddValue, where
    // adding 0 still raises the event.
    D::CountEventCall<int>(even, "number", [](int n) { return n % 2 == 0; });
    Messenger::Broadcast("number", 3);
    EXPECT_TRUE(heard.values.empty());
    Messenger::Broadcast("number", 4);
    EXPECT_EQ(heard.values, std::vector<float>{1});

    // Four arguments: the predicate is written for the first three.
    std::tuple<int, int, int> seen{};
    // The float has to be in the type list to match the broadcast, although the predicate never
    // receives it.
    D::CountEventCall<int, int, int, float>(D::NewFloatValueTracker("FOUR"), "four", [&](int a, int b, int c) {
        seen = {a, b, c};
        return true;
    });
    Messenger::Broadcast("four", 1, 2, 3, 4.f);
    EXPECT_EQ(seen, std::make_tuple(1, 2, 3));
    EXPECT_EQ(Value("FOUR"), 1.f);
}

TEST_F(QuestFixture, ComputedValuesSetOrAddWhatTheArgumentsGive) {
    // A lower rank is better, and 0 means none yet. Without the test for 0, std::min would hold
    // the fresh tracker at 0 for good.
    const auto best = [](float rank, float old) { return old <= 0 ? rank : std::min(rank, old); };
    D::ListenAndChangeValueBasedOnOldValue<float>(D::NewFloatValueTracker("ARENA_RANK"), "newArenaRank", best);
    Messenger::Broadcast("newArenaRank", 80.f);
    EXPECT_EQ(Value("ARENA_RANK"), 80.f);  // a first rank on 0
    // 50 beats 80, 70 is worse and changes nothing, and 30 beats 50.
    for (const float rank : {50.f, 70.f, 30.f}) Messenger::Broadcast("newArenaRank", rank);
    EXPECT_EQ(Value("ARENA_RANK"), 30.f);

    // The result replaces the old value whatever that was, so winning floor 2 after floor 4 lowers
    // the tracker from 5 to 3.
    D::ListenAndChangeValue<int>(D::NewFloatValueTracker("TOWER_FLOOR"), "winTower", [](int floor) { return floor + 1; });
    Messenger::Broadcast("winTower", 4);
    EXPECT_EQ(Value("TOWER_FLOOR"), 5.f);
    Messenger::Broadcast("winTower", 2);
    EXPECT_EQ(Value("TOWER_FLOOR"), 3.f);

    auto loot = D::NewFloatValueTracker("TOTAL_GOLD_LOOT");
    Heard heard(*loot);
    // The function gives the amount to add, not the new value. It cannot suppress the event: a 0
    // for other currencies is still announced.
    D::ListenAndAddValue<Data::CurrencyType, float>(loot, "addCucLoot", [](Data::CurrencyType t, float amount) {
        return t == Data::CurrencyType::Gold ? amount : 0.f;
    });
    Messenger::Broadcast("addCucLoot", Data::CurrencyType::Gem, 30.f);  // still heard, adds nothing
    Messenger::Broadcast("addCucLoot", Data::CurrencyType::Gold, 12.f);
    EXPECT_EQ(heard.values, (std::vector<float>{0, 12}));
}

TEST_F(QuestFixture, AmountWatchesSumRisesAndFallsEachFromItsOwnPreviousAmount) {
    Items::Currency gold("Gold", Data::CurrencyType::Gold, 1e9f);
    // The opening 100 is set before either watch starts, so it counts as no rise.
    gold.SetAmount(100, false);
    auto rises = D::NewFloatValueTracker("TOTAL_GOLD");
    auto falls = D::NewFloatValueTracker("TOTAL_GOLD_CONSUME");
    D::WatchResourceAppendValue(rises, gold);
    D::WatchConsumeResourceValue(falls, gold);
    // From 100 the steps are +50, -30 and +10, which gives 60 and 30. Each watch moves its
    // previous amount on every change, also on those it does not count; otherwise the step from
    // 120 to 130 would be missed as lying below 150.
    for (const float amount : {150.f, 120.f, 130.f}) gold.SetAmount(amount, true);
    EXPECT_EQ(rises->Value(), 60.f);
    EXPECT_EQ(falls->Value(), 30.f);
}

TEST_F(QuestFixture, ALevelJumpSetsEachStepWithItsEvent) {
    std::vector<ExpData> rows;
    // Level n begins at 100 * (n - 1) points, so 200 points are level 3 and 400 are level 5.
    for (int level = 1; level <= 10; ++level) rows.emplace_back(std::to_string(level), 100 * (level - 1));
    ExpHandler hero(rows);
    hero.SetAmount(200, true);  // level 3
    auto level = D::NewFloatValueTracker("LEVEL");
    D::WatchResourceValue(level, hero);
    // Attached after the watch, so the list holds only what the jump itself raises.
    Heard heard(*level);
    hero.SetAmount(400, true);  // level 5
    // One jump from 3 to 5 is heard as 4 and then 5, so a listener waiting for level 4 does not
    // miss it.
    EXPECT_EQ(heard.values, (std::vector<float>{4, 5}));
}

}  // namespace
}  // namespace QuestTest
