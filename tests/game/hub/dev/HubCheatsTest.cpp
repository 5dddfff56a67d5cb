// The hub's console commands on a bare hub: each line parsed by the console and run on the live hub,
// changing the loaded player data; without the developer switch none runs.

#include <gtest/gtest.h>

#include "framework/events/Messenger.h"
#include "game/data/rows/StageRows.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/items/EquipmentBag.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/stages/tower/TowerProgression.h"
#include "tests/support/BareHub.h"
#include "host/console/Console.h"
#include "host/console/DeveloperSwitch.h"
#include "host/core/Engine.h"
#include "host/log/Log.h"
#include "tests/game/features/items/ItemTestSupport.h"

namespace {

using namespace Framework;
using Host::Console;

// Sends text lines through Console::Run and checks what they did to the player data of a live bare
// hub, without calling any command directly. Each test gets its own hub; where the starting state
// matters, the test first replaces a part of it, such as the adventure, the runes or the tower,
// with a few known entries. The reply tells whether a line worked and how many calls it made, and
// the player data shows the effect. The fixture plays as the Warrior and puts the earlier hero
// back afterwards.
class HubCheatsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        // The current hero is process-wide, so the old value is kept here for TearDown to restore.
        hero = Data::Constant::CurrentCharacter;
        Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;
        hub = MakeBareHub();
    }
    void TearDown() override {
        hub.reset();
        Data::Constant::CurrentCharacter = hero;
        Tallowpine::EventSystem::Messenger::Reset();
        Host::Engine::Reset();
        Host::Log::Reset();
    }
    PlayerData& Player() { return *hub->PlayerData; }
    // Two difficulties of two maps of three stages, every stage locked.
    void LockedAdventure() {
        Stages::AdventureProgression& progression = Player().AdventureProgression;
        // Old maps are cleared first, so a test can call this again to lock everything a second
        // time.
        progression.ClearMapProgression();
        for (Data::Difficulty difficulty : {Data::Difficulty::Normal, Data::Difficulty::Hard})
            for (int map = 0; map < 2; ++map)
                progression.AddMapProgression(
                    difficulty, Stages::AdventureMapProgression(map, {{0, 0, true}, {0, 1, true}, {0, 2, true}}, {false, false, false}));
    }
    // Lists the six stages in play order, with true for open: the index is map x 3 + stage, so
    // stage 2 of map 1 is at 5.
    std::vector<bool> Unlocked(Data::Difficulty difficulty) {
        std::vector<bool> open;
        for (int map = 0; map < 2; ++map)
            for (int stage = 0; stage < 3; ++stage) open.push_back(!Player().AdventureProgression.IsStageLocked(difficulty, map, stage));
        return open;
    }

    Data::CharacterType hero = Data::CharacterType::None;
    BareHubPtr hub;
};

// The number is the zero-based place of the last stage to open, counted across maps and
// difficulties.
TEST_F(HubCheatsTest, UnlockTotalMapOpensThatManyStagesInPlayOrder) {
    LockedAdventure();
    // Zero still opens one stage, the very first.
    EXPECT_TRUE(Console::Run("unlock-total-map(0)").ok);
    EXPECT_EQ(Unlocked(Data::Difficulty::Normal), (std::vector<bool>{true, false, false, false, false, false}));
    EXPECT_EQ(Unlocked(Data::Difficulty::Hard), std::vector<bool>(6, false));
    EXPECT_FALSE(Player().AdventureProgression.IsDifficultyUnlocked(Data::Difficulty::Hard));

    // Past the first difficulty's six stages into the next, which it unlocks on the way.
    Console::Run("unlock-total-map(7)");
    EXPECT_EQ(Unlocked(Data::Difficulty::Normal), std::vector<bool>(6, true));
    // 7 opens eight stages: the six of Normal and the first two of Hard.
    EXPECT_EQ(Unlocked(Data::Difficulty::Hard), (std::vector<bool>{true, true, false, false, false, false}));
    EXPECT_TRUE(Player().AdventureProgression.IsDifficultyUnlocked(Data::Difficulty::Hard));

    LockedAdventure();
    // A number below zero reaches no stage, so everything stays locked.
    Console::Run("unlock-total-map(-1)");
    EXPECT_EQ(Unlocked(Data::Difficulty::Normal), std::vector<bool>(6, false));
}

// The first argument picks the rune type and the second the level. Here 1 gives Reality, while 7
// matches no type and falls back to Power.
TEST_F(HubCheatsTest, AddRuneGivesAHundredRunesOfTheLevelPowerForAnUnknownId) {
    Items::RuneDatabase database({ItemsTest::RuneRow(Data::RuneType::Power, 5), ItemsTest::RuneRow(Data::RuneType::Reality, 5), ItemsTest::RuneRow(Data::RuneType::Power, 4)});
    const auto affixes = ItemsTest::MakeAffixFactory();
    Items::RuneFactory factory(database, *affixes);
    *hub->runes = Items::RuneBag(database, factory);
    // Returns -1 when the bag does not know the rune at all, so the zeros expected below mean
    // known but none held.
    const auto amount = [&](Data::RuneType type, int level) {
        RuneRuntime* rune = nullptr;
        return Player().RuneBag.TryGetRuneItem(type, level, rune) ? rune->Amount() : -1;
    };
    EXPECT_TRUE(Console::Run("add-rune(7, 5)").ok);
    EXPECT_EQ(amount(Data::RuneType::Power, 5), 100);
    // Same type at another level: it must stay at zero, or the level argument would be ignored.
    EXPECT_EQ(amount(Data::RuneType::Power, 4), 0);
    EXPECT_EQ(amount(Data::RuneType::Reality, 5), 0);
    Console::Run("add-rune(1, 5)");
    EXPECT_EQ(amount(Data::RuneType::Reality, 5), 100);
}

// The command sets the state of all floors, so it can also take a completion away.
TEST_F(HubCheatsTest, TowerCompletesTheFloorsBelowTheOneAskedForAndNothingElse) {
    std::vector<std::shared_ptr<TowerFloorData>> floors;
    for (int id = 0; id < 6; ++id) {
        floors.push_back(std::make_shared<TowerFloorData>());
        floors.back()->FloorId = id;
    }
    *hub->towerProgress = Stages::TowerProgression(floors);
    // Floor 4 is completed beforehand and lies above the one asked for, so the test can see it
    // being cleared.
    Player().TowerProgression.SetFloorCompletion(4, true);
    EXPECT_TRUE(Console::Run("tower(3)").ok);
    std::vector<bool> complete;
    for (int id = 0; id < 6; ++id) complete.push_back(Player().TowerProgression.IsFloorCompleted(id));
    // For tower(3), floors 0, 1 and 2 are complete, and floor 3 itself is left to be played.
    EXPECT_EQ(complete, (std::vector<bool>{true, true, true, false, false, false}));
}

TEST_F(HubCheatsTest, AddLevelSetsTheExperienceOfTheLevelThatManyAbove) {
    ExpHandler& exp = Player().CharacterExpHandler();
    // Starts exactly on the threshold of level 10, so the expected results are thresholds as well.
    exp.SetAmount(static_cast<float>(exp.LevelToExp(10)), false);
    ASSERT_EQ(Player().PlayerLevel(), 10);
    EXPECT_TRUE(Console::Run("add-lv(2)").ok);
    // 10 + 2 = 12, and the experience is set to the start of level 12 with nothing carried over.
    EXPECT_FLOAT_EQ(exp.TotalAmountFloat(), static_cast<float>(exp.LevelToExp(12)));
    EXPECT_EQ(Player().PlayerLevel(), 12);

    Console::Run("add-lv(500)");  // past the table: its last level, never back to level 1
    EXPECT_FLOAT_EQ(exp.TotalAmountFloat(), static_cast<float>(exp.LevelToExp(exp.MaxLevel())));
    Console::Run("add-lv(-500)");
    // Going far below the first level stops at level 1.
    EXPECT_EQ(Player().PlayerLevel(), 1);

    // From level 1 this leads to level 12, the figure expected in the log line.
    Console::Run("add-lv(11)");
    // Capturing starts after the level change, so the first Info line belongs to show-cexp.
    Host::LogCapture log;
    Console::Run("show-cexp");
    EXPECT_EQ(log.texts(Host::LogLevel::Info).front(), "Player Exp " + std::to_string(exp.LevelToExp(12)));
}

// The value in the brackets has no effect, but without it the line is refused and the bag keeps
// its item.
TEST_F(HubCheatsTest, ClearInventoryNeedsItsIgnoredArgument) {
    const auto item = Items::EquipableItem::Create(Data::ItemType::Ring, Data::SlotType::Ring, "R1", "R1", nullptr, "R1", "Ring", 1, 1, 1,
                                                   Data::ItemRarity::Normal, {}, 40.f, 10.f, 20, Data::CharacterType::All);
    Player().EquipmentBag.AddItemToInventory(item, false);
    ASSERT_FALSE(Player().EquipmentBag.Inventory().empty());

    const Host::ConsoleReply bare = Console::Run("clear-inventory");
    EXPECT_FALSE(bare.ok);
    EXPECT_FALSE(Player().EquipmentBag.Inventory().empty());
    EXPECT_TRUE(Console::Run("clear-inventory(0)").ok);
    EXPECT_TRUE(Player().EquipmentBag.Inventory().empty());
}

TEST_F(HubCheatsTest, CurrencyCommandsChangeTheWalletUntagged) {
    Items::CurrencyBag& wallet = Player().CurrencyBag;
    Console::Run("set-gem(40)");
    // Amounts may have fractions, and add builds on what set left: 40 + 2.5 = 42.5.
    Console::Run("add-gem(2.5)");
    Console::Run("add-gold(1000)");
    EXPECT_FLOAT_EQ(wallet.GetCurrency(Data::CurrencyType::Gem).TotalAmountFloat(), 42.5f);
    EXPECT_FLOAT_EQ(wallet.GetCurrency(Data::CurrencyType::Gold).TotalAmountFloat(), 1000.f);
}

TEST_F(HubCheatsTest, WithoutTheDeveloperSwitchEveryCommandIsRefused) {
    LockedAdventure();
    Host::DeveloperSwitch::Override(false);
    // Mixes commands with and without arguments, as the switch has to stop both kinds.
    for (const char* line : {"unlock-total-map(0)", "add-gem(5)", "add-lv(2)", "tut", "unlock-map"}) {
        const Host::ConsoleReply reply = Console::Run(line);
        EXPECT_FALSE(reply.ok) << line;
        // Zero calls means the line was turned away before any command ran, not that a command ran
        // and failed.
        EXPECT_EQ(reply.calls, 0) << line;
    }
    EXPECT_EQ(Unlocked(Data::Difficulty::Normal), std::vector<bool>(6, false));
    EXPECT_FLOAT_EQ(Player().CurrencyBag.GetCurrency(Data::CurrencyType::Gem).TotalAmountFloat(), 0.f);
}

// The line itself parses; the failure comes when the command turns the word into an item type.
TEST_F(HubCheatsTest, SetItemWithAnUnknownTypeFailsInsideTheCallAndAddsNothing) {
    const std::size_t before = Player().EquipmentBag.Inventory().size();
    const Host::ConsoleReply reply = Console::Run("set-item(Set1, Spoon, Rare, 10, 2)");
    EXPECT_FALSE(reply.ok);
    // The message quotes the rejected word, so the person at the console can see which argument
    // was wrong.
    EXPECT_NE(reply.message.find("\"Spoon\" is not an item type"), std::string::npos);
    EXPECT_EQ(Player().EquipmentBag.Inventory().size(), before);
}

}  // namespace
