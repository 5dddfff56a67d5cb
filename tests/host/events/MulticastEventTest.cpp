/*
 * Checks that an event calls its listeners in subscription order and that each subscription lasts
 * as long as its token. Dropping or unsubscribing the token ends it, even during a raise or after
 * the event itself is gone.
 */
#include "host/events/MulticastEvent.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using Host::EventSubscription;
using Host::MulticastEvent;

TEST(MulticastEventTest, TellsInSubscriptionOrderUntilTheTokenIsDropped) {
    MulticastEvent<int> event;
    std::vector<int> heard;
    auto first = event.Subscribe([&](int v) { heard.push_back(v); });
    {
        auto second = event.Subscribe([&](int v) { heard.push_back(v * 10); });
        event.Invoke(1);
    }
    event.Invoke(2);
    first.Unsubscribe();
    event.Invoke(3);
    EXPECT_EQ(heard, (std::vector<int>{1, 10, 2}));
    EXPECT_FALSE(event.HasListeners());
}

TEST(MulticastEventTest, CallbackMayUnsubscribeItselfAndOthersWhileRaised) {
    MulticastEvent<> event;
    int calls = 0;
    std::optional<EventSubscription> later;
    // The lambda captures self before it is initialised, which works because the callback runs
    // only on Invoke. The first Invoke makes both calls although this one drops the other's token;
    // the second Invoke finds nobody, so the count stays at 2.
    EventSubscription self = event.Subscribe([&] {
        ++calls;
        self.Unsubscribe();
        later.reset();
    });
    later.emplace(event.Subscribe([&] { ++calls; }));
    event.Invoke();  // both were subscribed when raising began
    event.Invoke();
    EXPECT_EQ(calls, 2);
}

TEST(MulticastEventTest, EmptyCallbackSubscribesNothing) {
    MulticastEvent<int> event;
    EventSubscription token = event.Subscribe({});
    EXPECT_FALSE(token.Active());
    EXPECT_FALSE(event.HasListeners());
    EXPECT_NO_THROW(event.Invoke(1));
}

TEST(MulticastEventTest, TokenOutlivingTheEventIsHarmless) {
    EventSubscription token;
    {
        MulticastEvent<> event;
        token = event.Subscribe([] {});
    }
    token.Unsubscribe();
    EXPECT_FALSE(token.Active());
}

}  // namespace
