/*
 * Checks two stores: the manager that keeps game modes by id and in the order added, and the
 * short-term memory that passes one record per type between scenes. Modes are shared objects, so a
 * change made through a lookup shows in the list as well. Booster records hold ids instead of
 * pointers and are resolved against whichever database the reader passes in.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "game/core/GameModeManager.h"
#include "game/features/profile/SceneMemories.h"

namespace {

using Framework::GameMode;
using Framework::GameModeManager;

// Smallest mode the manager can hold: the id is fixed at construction and the lock state is a
// plain flag that starts locked, so a test can tell whether two accesses reach the same object.
class FakeMode : public Framework::IGameMode {
public:
    explicit FakeMode(GameMode id) : id_(id) {}
    GameMode GameModeId() const override { return id_; }
    bool Unlocked() const override { return unlocked_; }
    void InitGameMode() override {}
    void SetUnlock(bool unlock) override { unlocked_ = unlock; }

private:
    GameMode id_;
    bool unlocked_ = false;
};

TEST(GameModeManagerTest, LooksModesUpByIdAndListsThemInTheOrderAdded) {
    GameModeManager manager;
    const GameMode order[] = {GameMode::TowerOfLust, GameMode::RaidMode, GameMode::Arena, GameMode::Fighter};
    for (GameMode id : order) manager.AddGameMode(std::make_shared<FakeMode>(id));

    ASSERT_EQ(manager.GameModes().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(manager.GameModes()[i]->GameModeId(), order[i]);
    ASSERT_NE(manager.GetGameMode(GameMode::RaidMode), nullptr);
    EXPECT_EQ(manager.GetGameMode(GameMode::RaidMode)->GameModeId(), GameMode::RaidMode);
    // Unlocks through the lookup and reads through the list, where Arena is at index 2 as the
    // third mode added; this passes only if both hand out the same object.
    manager.GetGameMode(GameMode::Arena)->SetUnlock(true);
    EXPECT_TRUE(manager.GameModes()[2]->Unlocked());

    // An id with no mode gives null, not an exception, whether it is None or a real mode such as
    // Pet that was not added.
    EXPECT_EQ(manager.GetGameMode(GameMode::None), nullptr);
    EXPECT_EQ(manager.GetGameMode(GameMode::Pet), nullptr);
}

TEST(GameModeManagerTest, ASecondModeUnderAnIdAlreadyStoredFailsAndKeepsTheFirst) {
    GameModeManager manager;
    auto first = std::make_shared<FakeMode>(GameMode::Pet);
    manager.AddGameMode(first);
    try {
        manager.AddGameMode(std::make_shared<FakeMode>(GameMode::Pet));
        // Reached only if the add did not throw; it records the failure and leaves the test, so
        // the checks below never run on a manager that took the duplicate.
        FAIL() << "a repeated id was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("Pet"), std::string::npos) << e.what();
    }
    // Compares addresses, since both modes carry the id Pet and only the pointer shows which one
    // was kept.
    EXPECT_EQ(manager.GetGameMode(GameMode::Pet), first.get());
    EXPECT_EQ(manager.GameModes().size(), 1u);
}

TEST(SceneMemoriesTest, RecordsAreKeptByTypeAndCarryTheirValue) {
    Tallowpine::SceneManagement::ShortTermMemory memory;
    memory.Remember(Framework::UnlockGameModeMemory(GameMode::BlackMarket));
    memory.Remember(Framework::UnlockDifficultyMemory(Framework::Data::Difficulty::Hard));
    memory.Remember(Framework::UseBoosterMemory({"AutoFight"}));

    // The record's type is the key, so three records of different types live side by side without
    // replacing each other.
    EXPECT_EQ(memory.RetrieveMemory<Framework::UnlockGameModeMemory>()->GameModeId(), GameMode::BlackMarket);
    EXPECT_EQ(memory.RetrieveMemory<Framework::UnlockDifficultyMemory>()->UnlockedDifficulty(),
              Framework::Data::Difficulty::Hard);
    EXPECT_EQ(memory.RetrieveMemory<Framework::UseBoosterMemory>()->UsedBoosterIds(),
              std::vector<std::string>{"AutoFight"});
    // Nothing of this type was remembered, so the query must say no even though the memory holds
    // other records.
    EXPECT_FALSE(memory.HasMemory<Framework::BackFromBlacksmith>());
}

// The record names its boosters: once the database that held them is gone, a reader finds them in
// the database it holds now, never the freed runtimes.
TEST(SceneMemoriesTest, TheBoosterRecordOutlivesTheDatabaseItNamedItsBoostersIn) {
    Tallowpine::SceneManagement::ShortTermMemory memory;
    // Held by pointer so the test can destroy it while the record is still in memory.
    auto first = std::make_unique<Framework::Items::BoosterDatabase>();
    first->Add("AutoFight");
    first->Add("Gold");
    memory.Remember(Framework::UseBoosterMemory({"Gold", "AutoFight"}));
    first.reset();

    Framework::Items::BoosterDatabase next;
    Framework::BoosterRuntime& autoFight = next.Add("AutoFight");
    const auto record = memory.RetrieveMemory<Framework::UseBoosterMemory>();
    // The record names Gold and AutoFight, but the new database has only AutoFight, so the result
    // is one pointer, into the new database.
    EXPECT_EQ(record->UsedBoosters(&next),
              std::vector<Framework::BoosterRuntime*>{&autoFight});  // "Gold" left out
    // With no database at all the ids cannot be resolved, and the answer is an empty list.
    EXPECT_TRUE(record->UsedBoosters(nullptr).empty());
}

}  // namespace
