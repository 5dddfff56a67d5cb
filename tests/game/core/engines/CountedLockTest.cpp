#include "game/core/engines/CountedLock.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "tests/game/AllocationCount.h"

namespace {

using Framework::Character::CountedLock;
using Framework::Character::LockHold;
using Framework::Character::LockHolds;

TEST(CountedLockTest, EachHoldIsGivenBackOnceByWhoeverHasItAndTheLastOneUnlocks) {
    CountedLock lock;
    EXPECT_FALSE(lock.IsLocked());
    LockHold a = lock.Take();
    {
        LockHold b = lock.Take();
        EXPECT_EQ(lock.HoldCount(), 2);
        a.Release();
        a.Release();  // twice: nothing more to give back
        EXPECT_EQ(lock.HoldCount(), 1);
        EXPECT_TRUE(lock.IsLocked());
    }  // b dies
    EXPECT_FALSE(lock.IsLocked());

    // A move hands the one hold over; assigning over a hold gives back what it had.
    LockHold first = lock.Take();
    LockHold moved(std::move(first));
    EXPECT_FALSE(first.Holds());
    EXPECT_TRUE(moved.Holds(lock));
    first.Release();
    EXPECT_EQ(lock.HoldCount(), 1);
    CountedLock other;
    LockHold onOther = other.Take();
    moved = std::move(onOther);
    EXPECT_FALSE(lock.IsLocked());
    EXPECT_EQ(other.HoldCount(), 1);
    moved = LockHold();
    EXPECT_FALSE(other.IsLocked());
}

TEST(CountedLockTest, TheDirectSettingAndEachHolderOnlyEverUndoTheirOwn) {
    CountedLock lock;
    LockHolds stun, shackle;
    lock.Set(stun, true);
    lock.Set(stun, true);  // one caller's true is one hold
    EXPECT_EQ(lock.HoldCount(), 1);
    lock.Set(true);
    lock.Set(shackle, false);  // a false of someone holding nothing changes nothing
    lock.Set(false);
    EXPECT_TRUE(lock.IsLocked()) << "the direct false leaves the stun's hold";
    lock.Set(shackle, true);
    lock.Set(stun, false);
    EXPECT_TRUE(lock.IsLocked()) << "the shackle still holds";
    lock.Set(shackle, false);
    EXPECT_FALSE(lock.IsLocked());
    lock.Set(true);
    EXPECT_TRUE(lock.DirectlyLocked());
    EXPECT_EQ(lock.HoldCount(), 0);
}

TEST(CountedLockTest, HoldersAndLocksMayDieInEitherOrder) {
    auto lock = std::make_unique<CountedLock>();
    {
        LockHolds holder;
        holder.Take(*lock);
        EXPECT_TRUE(lock->IsLocked());
    }
    EXPECT_FALSE(lock->IsLocked()) << "a holder destroyed gives its hold back";

    LockHolds survivor;
    LockHold single = lock->Take();
    survivor.Take(*lock);
    lock.reset();
    EXPECT_FALSE(single.Holds());
    EXPECT_TRUE(survivor.Empty());
    survivor.Release();  // harmless: nothing refers to the dead lock
    single.Release();
}

TEST(CountedLockTest, CopiesKeepTheDirectSettingButNeverTheHolds) {
    CountedLock templ(true);
    LockHolds holder;
    holder.Take(templ);
    CountedLock copy(templ);
    EXPECT_TRUE(copy.IsLocked());
    EXPECT_EQ(copy.HoldCount(), 0);
    copy.Set(false);
    EXPECT_FALSE(copy.IsLocked());

    // A holder copied (a status template's copy) starts holding nothing; its source keeps its hold.
    LockHolds copiedHolder(holder);
    EXPECT_TRUE(copiedHolder.Empty());
    copiedHolder.Release();
    EXPECT_EQ(templ.HoldCount(), 1);

    // Assigning a lock (a reset to fresh values) leaves every holder with an empty hold.
    templ = CountedLock();
    EXPECT_FALSE(templ.IsLocked());
    EXPECT_TRUE(holder.Empty());
}

TEST(CountedLockTest, ReleaseAllAndFixedAnswers) {
    CountedLock lock;
    LockHolds a, b;
    a.Take(lock);
    b.Take(lock);
    lock.Set(true);
    lock.ReleaseAll();
    EXPECT_FALSE(lock.IsLocked());
    EXPECT_TRUE(a.Empty());
    a.Take(lock);
    EXPECT_EQ(lock.HoldCount(), 1) << "an emptied holder may take it again";

    // The shared do-nothing engines answer one way and keep no holds from anyone.
    CountedLock always = CountedLock::AlwaysLocked(), never = CountedLock::NeverLocked();
    for (CountedLock* fixed : {&always, &never}) {
        const bool answer = fixed->IsLocked();
        a.Take(*fixed);
        fixed->Set(!answer);
        fixed->ReleaseAll();
        EXPECT_EQ(fixed->IsLocked(), answer);
        EXPECT_EQ(fixed->HoldCount(), 0);
        EXPECT_FALSE(a.Holds(*fixed));
    }
    EXPECT_TRUE(always.IsLocked());
    EXPECT_FALSE(never.IsLocked());
}

TEST(CountedLockTest, AHolderOfManyLocksTakesAndGivesBackWithoutAllocatingOnceWarm) {
    GAME_TEST_REQUIRE_ALLOCATION_COUNT();
    // More locks than a holder keeps inline (a taunt holding every skill of a large monster).
    std::vector<CountedLock> skills(12);
    LockHolds taunt;
    auto round = [&] {
        for (CountedLock& skill : skills) taunt.Take(skill);
        for (const CountedLock& skill : skills) EXPECT_EQ(skill.HoldCount(), 1);
        taunt.Release(skills[3]);
        EXPECT_FALSE(skills[3].IsLocked());
        EXPECT_TRUE(skills[4].IsLocked());
        taunt.Release();
        for (const CountedLock& skill : skills) EXPECT_FALSE(skill.IsLocked());
    };
    round();
    const long before = GameTest::AllocationCount();
    round();
    LockHold hold = skills[0].Take();
    hold.Release();
    EXPECT_EQ(GameTest::AllocationCount() - before, 0);
}

}  // namespace
