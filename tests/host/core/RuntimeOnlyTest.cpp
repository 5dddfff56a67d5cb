// Runtime-only members start fresh in every copy, keep their value through moves and assignment,
// and read like the value they wrap.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "host/core/RuntimeOnly.h"
#include "host/events/MulticastEvent.h"

namespace {

struct Probe {
    int hits = 0;
    void Hit() { ++hits; }
};

struct Owner {
    std::string data = "template";
    Host::RuntimeOnly<int, -1> slot;
    Host::RuntimeOnly<bool> running;
    Host::RuntimeOnly<Probe*> probe;
    Host::RuntimeOnly<std::vector<int>> seen;
    Host::RuntimeOnly<Host::EventSubscription> subscription;  // not copyable itself
};

TEST(RuntimeOnlyTest, ACopyStartsEveryRuntimeMemberAfreshAndKeepsTheRest) {
    Probe probe;
    Host::MulticastEvent<> event;
    Owner original;
    original.data = "changed";
    original.slot = 4;
    original.running = true;
    original.probe = &probe;
    original.seen.push_back(7);
    original.subscription = event.Subscribe([] {});

    const Owner copy = original;
    EXPECT_EQ(copy.data, "changed");
    EXPECT_EQ(copy.slot, -1);
    EXPECT_FALSE(copy.running);
    EXPECT_EQ(copy.probe, nullptr);
    EXPECT_TRUE(copy.seen.empty());

    // Copy assignment would have to pick a value silently: code names it instead.
    static_assert(!std::is_copy_assignable_v<Host::RuntimeOnly<int>>);
    static_assert(!std::is_copy_assignable_v<Host::RuntimeOnly<std::vector<int>>>);
    Owner target;
    target.slot = original.slot.get();
    EXPECT_EQ(target.slot, 4);

    // A move carries the value: a container growing keeps what its elements hold.
    Owner moved = std::move(original);
    EXPECT_EQ(moved.slot, 4);
    ASSERT_EQ(moved.seen.size(), 1u);
    moved.probe->Hit();
    EXPECT_EQ(probe.hits, 1);
}

TEST(RuntimeOnlyTest, ReadsAndWritesLikeTheValue) {
    Host::RuntimeOnly<float> timer;
    timer += 0.5f;
    timer = timer * 2.f;
    EXPECT_FLOAT_EQ(*timer, 1.f);
    EXPECT_LT(timer, 2.f);

    Host::RuntimeOnly<std::unique_ptr<Probe>> owned;
    EXPECT_FALSE(owned);
    owned = std::make_unique<Probe>();
    owned->Hit();
    EXPECT_EQ(owned->hits, 1);
    owned = {};
    EXPECT_EQ(owned, nullptr);
}

}  // namespace
