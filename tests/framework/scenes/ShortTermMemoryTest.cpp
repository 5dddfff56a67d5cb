/*
 * Checks a store that holds at most one record for each type. Remember files a record under its
 * type, RetrieveMemory hands it back as a shared pointer without removing it, and Forget and
 * CheckAndForget take it out and report whether it was there.
 */
#include "framework/scenes/ShortTermMemory.h"

#include <gtest/gtest.h>

namespace {

using namespace Tallowpine::SceneManagement;

struct StageChoice : ISceneMemory {
    explicit StageChoice(int s) : stage(s) {}
    int stage;
};
struct BaseRecord : ISceneMemory {};
struct DerivedRecord : BaseRecord {};
struct OneShotFlag : ISceneMemory {};

TEST(ShortTermMemoryTest, SecondRememberReplacesTheFirstAndReadingKeepsIt) {
    ShortTermMemory memory;
    memory.Remember(StageChoice{1});
    memory.Remember(StageChoice{2});
    ASSERT_TRUE(memory.HasMemory<StageChoice>());
    EXPECT_EQ(memory.RetrieveMemory<StageChoice>()->stage, 2);
    EXPECT_EQ(memory.RetrieveMemory<StageChoice>()->stage, 2);
}

// A DerivedRecord is not found under BaseRecord or ISceneMemory, so callers must ask with the very
// type they stored.
TEST(ShortTermMemoryTest, RecordsAreKeyedByTheStoredTypeOnly) {
    ShortTermMemory memory;
    memory.Remember(DerivedRecord{});
    EXPECT_EQ(memory.RetrieveMemory<BaseRecord>(), nullptr);
    EXPECT_EQ(memory.RetrieveMemory<ISceneMemory>(), nullptr);
    EXPECT_NE(memory.RetrieveMemory<DerivedRecord>(), nullptr);
}

TEST(ShortTermMemoryTest, ForgetAndCheckAndForgetReportWhetherARecordWasThere) {
    ShortTermMemory memory;
    EXPECT_FALSE(memory.Forget<OneShotFlag>());
    memory.Remember(OneShotFlag{});
    EXPECT_TRUE(memory.CheckAndForget<OneShotFlag>());
    EXPECT_FALSE(memory.CheckAndForget<OneShotFlag>());
}

// Starts from a pointer that is not null, so a miss that left the argument alone would show up.
TEST(ShortTermMemoryTest, OutFormClearsItsArgumentWhenNothingIsStored) {
    ShortTermMemory memory;
    auto out = std::make_shared<StageChoice>(9);
    EXPECT_FALSE(memory.RetrieveMemory(out));
    EXPECT_EQ(out, nullptr);
    memory.Remember(StageChoice{3});
    EXPECT_TRUE(memory.RetrieveMemory(out));
    EXPECT_EQ(out->stage, 3);
}

TEST(ShortTermMemoryTest, ReadyMadeRecordCarriesItsValueAndTag) {
    ShortTermMemory memory;
    memory.Remember(SceneMemory<int>(42, "answer"));
    const auto record = memory.RetrieveMemory<SceneMemory<int>>();
    EXPECT_EQ(record->Value, 42);
    EXPECT_EQ(record->tag, "answer");
}

}  // namespace
