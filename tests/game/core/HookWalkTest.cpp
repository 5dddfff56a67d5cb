/*
 * Checks the walk that finds hook fields inside plain structs, and the checks built on it that
 * list or refuse hooks left unset. The walk goes through fields in declaration order, descends
 * into nested structs and containers, and gives each hook a path that the error text then shows.
 * The structs below supply the field shapes and the extreme field counts.
 */
#include "game/core/HookWalk.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Framework {
namespace {

struct Inner {
    Hook<void()> ping{"ping"};
    int depth = 0;
};

// One field for each shape the walk must cope with; title and pointer are there to be passed over,
// and maybe and many contribute hooks only once they hold something.
struct Outer {
    Hook<int(int)> twice{"twice"};
    OptionalHook<void()> reload{"reload", [] {}};
    std::string title;
    int* pointer = nullptr;
    Inner inner;
    std::array<Inner, 2> pair;
    std::optional<Inner> maybe;
    std::vector<Inner> many;
};

struct Unconverted {
    Hook<void()> done{"done"};
    std::function<void(int)> legacy;
};

// Declares ten ints at a time to reach the field limit. Widest has 7 * 10 + 9 ints and one hook,
// 80 fields in all.
#define HOOKWALK_TEN(p) int p##0, p##1, p##2, p##3, p##4, p##5, p##6, p##7, p##8, p##9;
struct Widest {
    HOOKWALK_TEN(a)
    HOOKWALK_TEN(b) HOOKWALK_TEN(c) HOOKWALK_TEN(d) HOOKWALK_TEN(e) HOOKWALK_TEN(f) HOOKWALK_TEN(g) int h0,
        h1, h2, h3, h4, h5, h6, h7, h8;
    Hook<void()> last{"last"};
};
// A nested struct counts as one field, so this is 1 + 8 * 10 = 81, one past the limit.
struct TooWide {
    Widest widest;
    HOOKWALK_TEN(a)
    HOOKWALK_TEN(b) HOOKWALK_TEN(c) HOOKWALK_TEN(d) HOOKWALK_TEN(e) HOOKWALK_TEN(f) HOOKWALK_TEN(g)
        HOOKWALK_TEN(h)
};
#undef HOOKWALK_TEN

// Records the visit as text so order and kind can be compared at once: optional hooks get a
// trailing question mark and bare functions a leading "raw".
std::vector<std::string> Paths(Outer& outer) {
    std::vector<std::string> paths;
    WalkHooks(
        outer, "Outer",
        [&](auto& hook, const std::string& path) { paths.push_back(path + (hook.IsOptional() ? "?" : "")); },
        [&](const std::string& path) { paths.push_back("raw " + path); });
    return paths;
}

TEST(HookWalkTest, VisitsHooksOfNestedStructsArraysOptionalsAndVectorsInOrder) {
    Outer outer;
    EXPECT_EQ(HookWalk::FieldCount<Outer>(), 8u);
    // Elements are named by the owner and index, not by the field, so pair[0] appears as Outer[0];
    // the empty optional and vector add nothing.
    EXPECT_EQ(Paths(outer), (std::vector<std::string>{"Outer.twice", "Outer.reload?", "Outer.Inner.ping",
                                                      "Outer[0].ping", "Outer[1].ping"}));
    outer.maybe.emplace();
    outer.many.resize(2);
    const auto paths = Paths(outer);
    // The five paths from before, one for the filled optional and two for the vector's elements
    // make 8.
    EXPECT_EQ(paths.size(), 8u);
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "Outer[1].ping"), 2);  // the array's and the vector's
}

TEST(HookWalkTest, RequireHooksNamesEveryUnsetRequiredHookAndPassesWhenFilled) {
    Outer outer;
    outer.maybe.emplace();
    // The optional reload is left out because it has a default, and the value held by maybe is
    // reported as plain Outer.ping, without a field name or index.
    EXPECT_EQ(UnsetHooks(outer, "Outer"),
              (std::vector<std::string>{"Outer.twice", "Outer.Inner.ping", "Outer[0].ping", "Outer[1].ping",
                                        "Outer.ping"}));
    try {
        RequireHooks(outer, "Outer");
        FAIL() << "unset hooks passed";
    } catch (const UnsetHookError& error) {
        EXPECT_STREQ(error.what(),
                     "hook 'Outer.twice', 'Outer.Inner.ping', 'Outer[0].ping', 'Outer[1].ping', 'Outer.ping' "
                     "is not set");
    }
    outer.twice = [](int x) { return 2 * x; };
    outer.inner.ping = [] {};
    for (Inner& inner : outer.pair) inner.ping = [] {};
    outer.maybe->ping = [] {};
    EXPECT_NO_THROW(RequireHooks(outer, "Outer"));  // the optional one keeps its default
}

TEST(HookWalkTest, ABareStdFunctionFieldIsReportedAsNotConverted) {
    Unconverted unconverted;
    unconverted.done = [] {};
    unconverted.legacy = [](int) {};  // set or not, it is not a hook
    const auto missing = UnsetHooks(unconverted, "Unconverted");
    ASSERT_EQ(missing.size(), 1u);
    // Fields are numbered from zero: done is field 0, so legacy is field 1.
    EXPECT_EQ(missing[0],
              "Unconverted: field 1 (std::function<void(int)>) is a bare std::function, not a Hook");
    EXPECT_THROW(RequireHooks(unconverted, "Unconverted"), UnsetHookError);
}

TEST(HookWalkTest, WalksUpToTheFieldLimitAndCountsPastIt) {
    static_assert(HookWalk::FieldCount<Widest>() == HookWalk::kMaxFields);
    // One more field than the limit: ForEachField's static_assert refuses to walk it.
    static_assert(HookWalk::FieldCount<TooWide>() == HookWalk::kMaxFields + 1);
    Widest widest;
    // The only hook is the 80th field, so finding it proves the walk reaches the very end.
    EXPECT_EQ(UnsetHooks(widest, "Widest"), std::vector<std::string>{"Widest.last"});
}

TEST(HookWalkTest, AHookFilledFromAnotherKeepsItsOwnName) {
    Inner source;
    Outer target;
    // Assignment brings over the callable, or its absence, but leaves the target's name alone.
    target.inner.ping = source.ping;  // unset: the target is still reported under its own path
    EXPECT_EQ(UnsetHooks(target.inner, "Inner"), std::vector<std::string>{"Inner.ping"});
    int pings = 0;
    source.ping = [&] { ++pings; };
    Hook<void()> copy{"copy"};
    copy = source.ping;
    copy();
    EXPECT_EQ(pings, 1);
    EXPECT_STREQ(copy.Name(), "copy");
}

}  // namespace
}  // namespace Framework
