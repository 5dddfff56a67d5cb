/*
 * Checks that a Subscription registers its handler with Messenger on construction and takes out
 * that one registration, at most once, when it is destroyed, reset or assigned over. The tests
 * broadcast "addgold" and read the sum in Counter to see how many handlers are still registered.
 * Messenger's tables are static, so the fixture resets them before and after each test.
 */
#include "framework/events/Subscription.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Tallowpine::EventSystem::Callback;
using Tallowpine::EventSystem::Messenger;
using Tallowpine::EventSystem::Subscription;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Sums instead of recording, so a handler that is lost or registered twice shows directly as a
// wrong total.
struct Counter {
    void OnGold(int gold) { total += gold; }
    int total = 0;
};

class SubscriptionTest : public ::testing::Test {
protected:
    void SetUp() override { Messenger::Reset(); }
    void TearDown() override { Messenger::Reset(); }
    Counter counter;
};

TEST_F(SubscriptionTest, RemovesItsHandlerWhenDestroyed) {
    {
        const Subscription subscription("addgold", Callback<int>::Bind<&Counter::OnGold>(counter));
        Messenger::Broadcast("addgold", 5);
    }
    EXPECT_EQ(counter.total, 5);
    Messenger::Broadcast("addgold", 5);
    EXPECT_EQ(counter.total, 5);
    // The entry went with its only handler.
    EXPECT_THROW(Messenger::RemoveListener("addgold", Callback<int>::Bind<&Counter::OnGold>(counter)),
                 Messenger::ListenerException);
}

TEST_F(SubscriptionTest, AddFailsLikeAddListener) {
    Messenger::AddListener("addgold", Callback<int>::Bind<&Counter::OnGold>(counter));
    // The optional lets the constructor run inside EXPECT_THROW. When it throws, the optional
    // stays empty, so nothing is unregistered at the end of the test.
    std::optional<Subscription> subscription;
    EXPECT_THROW(subscription.emplace("addgold", Callback<float>::Lambda(&counter, 0, [](float) {})),
                 Messenger::ListenerException);
}

// A scene exit or game reset may drop the handler before its owner goes away; the owner's
// teardown must not fail then, nor take a handler registered after the clean-up.
TEST_F(SubscriptionTest, OutlivingACleanupIsHarmless) {
    for (const bool permanent : {false, true}) {
        SCOPED_TRACE(permanent ? "permanent" : "ordinary");
        Messenger::Reset();
        counter.total = 0;
        std::optional<Subscription> old;
        old.emplace("addgold", Callback<int>::Bind<&Counter::OnGold>(counter), permanent);
        // Passing the flag on matters: a plain Cleanup would leave the permanent handler in place,
        // and the second pass would test nothing.
        Messenger::Cleanup(permanent);
        EXPECT_NO_THROW(old.reset());  // the entry is gone

        old.emplace("addgold", Callback<int>::Bind<&Counter::OnGold>(counter), permanent);
        Messenger::Cleanup(permanent);
        Messenger::AddListener("addgold", Callback<int>::Bind<&Counter::OnGold>(counter), permanent);
        // The two callbacks compare equal, so a removal by equality alone would take the new one
        // and leave the total at 0 instead of 3.
        old.reset();  // the equal handler added after the clean-up isn't its own
        Messenger::Broadcast("addgold", 3);
        EXPECT_EQ(counter.total, 3);
    }
}

TEST_F(SubscriptionTest, MoveHandsOverTheRegistration) {
    Subscription first("addgold", Callback<int>::Bind<&Counter::OnGold>(counter));
    Subscription second = std::move(first);
    // The handler is now owned by second; if first still removed it, the broadcast below would add
    // nothing.
    first.Reset();  // moved-from: owns nothing
    EXPECT_TRUE(second.active());
    Messenger::Broadcast("addgold", 1);
    EXPECT_EQ(counter.total, 1);

    // Re-subscribing by assignment keeps exactly one handler.
    second = Subscription("addgold", Callback<int>::Bind<&Counter::OnGold>(counter));
    // The right-hand side registers before the old registration is dropped, so two equal handlers
    // exist for a moment. One must remain: 1 + 10 = 11, where two would give 21.
    Messenger::Broadcast("addgold", 10);
    EXPECT_EQ(counter.total, 11);
    second.Reset();
    EXPECT_FALSE(second.active());
    Messenger::Broadcast("addgold", 100);
    EXPECT_EQ(counter.total, 11);
}

TEST_F(SubscriptionTest, LambdaHandlerResetFromInsideTheBroadcast) {
    std::vector<int> seen;
    // Created empty first, so that the lambda can capture it by reference and reset it later.
    Subscription subscription;
    subscription = Subscription("addgold", Callback<int>::Lambda(&seen, 1, [&](int gold) {
                                    seen.push_back(gold);
                                    subscription.Reset();
                                }));
    Messenger::AddListener("addgold", Callback<int>::Bind<&Counter::OnGold>(counter));
    Messenger::Broadcast("addgold", 4);
    Messenger::Broadcast("addgold", 6);
    EXPECT_THAT(seen, ElementsAre(4));
    // 4 + 6: the counter behind the removed handler is still called in the first broadcast.
    EXPECT_EQ(counter.total, 10);
}

}  // namespace
