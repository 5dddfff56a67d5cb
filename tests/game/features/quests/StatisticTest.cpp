// The registry of named counters and the text forms of their values.

#include <stdexcept>

#include "game/features/quests/StatisticDirector.h"
#include "tests/game/features/quests/QuestTestSupport.h"

namespace QuestTest {
namespace {

using D = StatisticDirector;

// Exercises the static registry of named trackers and the text forms in which their values are
// saved. A tracker made by the director is registered under its name, and the registry's float
// calls then find it by that name or answer with -1 or false. The tests reuse names such as
// TOTAL_GOLD freely, because the fixture resets the engine around each one. Writing and reading
// text are not mirror images: writing keeps seven digits while reading takes looser forms, so a
// value can change on its way through a save.
TEST_F(QuestFixture, AbsentAndNonFloatNamesReadMinusOneAndRefuseChanges) {
    D::NewCompleteMapDifficultyTracker("COMPLETE_MAP_0");
    for (const char* name : {"NEVER_REGISTERED", "COMPLETE_MAP_0"}) {
        EXPECT_EQ(Value(name), -1.f) << name;
        EXPECT_FALSE(Statistic::AddFloatValueToTracker(name, 1, true)) << name;
        EXPECT_FALSE(Statistic::SetFloatValueToTracker(name, 1, true)) << name;
    }
    std::shared_ptr<FloatValueTracker> asFloat;
    std::shared_ptr<BaseStatisticTracker> any;
    // The type of the out pointer decides what counts as found: the map tracker exists but holds
    // no float, so only the lookup by base type succeeds.
    EXPECT_FALSE(Statistic::TryGetTracker("COMPLETE_MAP_0", asFloat));
    EXPECT_TRUE(Statistic::TryGetTracker("COMPLETE_MAP_0", any));
    EXPECT_FALSE(Statistic::TryGetTracker("NEVER_REGISTERED", any));
}

TEST_F(QuestFixture, SetAndAddRaiseTheChangeEventOnlyWhenAsked) {
    auto tracker = D::NewFloatValueTracker("KILLS");
    Heard heard(*tracker);
    EXPECT_TRUE(Statistic::SetFloatValueToTracker("KILLS", 5, false));
    EXPECT_EQ(Value("KILLS"), 5.f);
    EXPECT_TRUE(heard.values.empty());
    // The value is 5 already, yet the event is raised: the flag decides, not whether the value
    // changed.
    EXPECT_TRUE(Statistic::SetFloatValueToTracker("KILLS", 5, true));
    EXPECT_TRUE(Statistic::AddFloatValueToTracker("KILLS", 2, true));
    // This silent step to 8 leaves no entry of its own. The touch after it reports the total, 8,
    // and not the added 0.
    EXPECT_TRUE(Statistic::AddFloatValueToTracker("KILLS", 1, false));
    tracker->AddAmount(0);  // a touch of the counter is heard even when it does not move
    EXPECT_EQ(heard.values, (std::vector<float>{5, 7, 8}));
    EXPECT_EQ(Value("KILLS"), 8.f);
}

TEST_F(QuestFixture, ASecondTrackerUnderATakenNameIsRefusedByNameAndTheFirstStays) {
    auto first = D::NewFloatValueTracker("TOTAL_GOLD");
    first->SetValue(3);
    // Caught by hand and not with EXPECT_THROW, because the message has to name the taken tracker.
    // The refused one is of another kind, so a clash goes by the name alone.
    try {
        D::NewTotalBundleItemTracker("TOTAL_GOLD");
        FAIL() << "a taken name was accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("TOTAL_GOLD"), std::string::npos);
    }
    EXPECT_EQ(Value("TOTAL_GOLD"), 3.f);
    // An ASSERT, because indexing an empty list on the next line would be undefined.
    ASSERT_EQ(Statistic::AllTrackers().size(), 1u);
    EXPECT_EQ(Statistic::AllTrackers()[0], first);
}

TEST_F(QuestFixture, MoneyCountsAsSpentAbove97Cents) {
    EXPECT_FALSE(Statistic::HadSpendMoney());  // no counter at all
    D::NewFloatValueTracker("CASH_SPEND");
    Statistic::SetFloatValueToTracker("CASH_SPEND", 0.97f, false);
    EXPECT_FALSE(Statistic::HadSpendMoney());
    Statistic::SetFloatValueToTracker("CASH_SPEND", 0.99f, false);
    EXPECT_TRUE(Statistic::HadSpendMoney());
}

TEST_F(QuestFixture, AResetForgetsEveryTracker) {
    D::NewFloatValueTracker("A");
    D::NewFloatValueTracker("B");
    Statistic::Reset();
    EXPECT_TRUE(Statistic::AllTrackers().empty());
    EXPECT_EQ(Value("A"), -1.f);
    // Needs no expectation: a name still taken would throw here and fail the test.
    D::NewFloatValueTracker("A");  // the name is free again
}

// Read in both directions: the save tests go from value to text, the load tests from text to
// value.
struct SavedText {
    float value;
    const char* text;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SavedText. Without it a failing case would be shown as raw bytes.
void PrintTo(const SavedText& c, std::ostream* os) { *os << c.text; }

class StatisticSaveText : public ::testing::TestWithParam<SavedText> {};

// General format, seven significant digits, exponent from 10^7 and at 10^-5 and below.
TEST_P(StatisticSaveText, IsTheInvariantGeneralFormWithSevenDigits) {
    EXPECT_EQ(FormatStatisticFloat(GetParam().value), GetParam().text);
}
// The pairs sit on both sides of each limit: 9999999 stays plain while 10000001 rounds to seven
// digits and becomes 1E+07, and 0.0001 stays plain while 0.00001 does not.
INSTANTIATE_TEST_SUITE_P(Values, StatisticSaveText,
                         ::testing::Values(SavedText{0, "0"}, SavedText{2.5f, "2.5"}, SavedText{1500, "1500"},
                                           SavedText{-3.25f, "-3.25"}, SavedText{9999999.f, "9999999"},
                                           SavedText{10000001.f, "1E+07"}, SavedText{123456789.f, "1.234568E+08"},
                                           SavedText{0.0001f, "0.0001"}, SavedText{0.00001f, "1E-05"},
                                           SavedText{1.0f / 3, "0.3333333"}));

TEST_F(QuestFixture, TenMillionAndOneComesBackAsTenMillion) {
    auto tracker = D::NewFloatValueTracker("TOTAL_GOLD");
    // A float holds 10000001 exactly. The last digit is lost in the seven-digit text, not in the
    // tracker.
    tracker->SetValue(10000001);
    const std::string text = tracker->SaveValue();
    tracker->LoadValue(text);
    EXPECT_EQ(tracker->Value(), 10000000.f);
}

class StatisticLoadText : public ::testing::TestWithParam<SavedText> {};

TEST_P(StatisticLoadText, ReadsTheLenientInvariantForms) { EXPECT_FLOAT_EQ(ParseStatisticFloat(GetParam().text), GetParam().value); }
// The literal before "5" is split because a hex escape takes in all hex digits that follow, so the
// 5 would otherwise become part of it.
INSTANTIATE_TEST_SUITE_P(Texts, StatisticLoadText,
                         ::testing::Values(SavedText{1500.5f, " 1,500.5 "}, SavedText{-12, "(12)"}, SavedText{-300, "-3e2"},
                                           SavedText{7, "+7"}, SavedText{5, "\xC2\xA4" "5"}, SavedText{0.5f, ".5"},
                                           SavedText{10000000.f, "1E+07"}, SavedText{1234567.f, "1,234,567"}));

TEST(StatisticLoadRefusals, TextThatIsNoNumberThrows) {
    // Close to accepted forms but refused: a bracketed number may not carry a sign as well, a
    // comma needs a digit before it, and blanks may stand only around the number.
    for (const char* text : {"", "abc", "1.2.3", "1e", "--1", "(-1)", ",5", "12 3"})
        EXPECT_THROW(ParseStatisticFloat(text), std::invalid_argument) << "'" << text << "'";
}

TEST_F(QuestFixture, LoadingSetsTheValueSilentlyAndABadTextLeavesIt) {
    auto tracker = D::NewFloatValueTracker("TOTAL_GOLD");
    Heard heard(*tracker);
    tracker->LoadValue(" 1,500.5 ");
    EXPECT_EQ(tracker->Value(), 1500.5f);
    // The exception reaches the caller with the old value still in place. LoadAllStatistic relies
    // on this to log a bad entry and go on with the next.
    EXPECT_THROW(tracker->LoadValue("lots"), std::invalid_argument);
    EXPECT_EQ(tracker->Value(), 1500.5f);
    EXPECT_TRUE(heard.values.empty());
    EXPECT_EQ(tracker->ToString(), "Value: 1500.5");
}

TEST_F(QuestFixture, AMapTrackerSavesItsStepAndLoadsAtMostMaster) {
    auto map = D::NewCompleteMapDifficultyTracker("COMPLETE_MAP_1");
    EXPECT_EQ(map->SaveValue(), "0");
    // The text is the step's number, 0 for Normal up to 3 for Master. Whole numbers outside that
    // range are pulled to the nearest end, so 4 gives Master and -2 gives Normal, while "2.5" is
    // refused and leaves the step at 2.
    map->LoadValue("4");
    EXPECT_EQ(map->GetDifficulty(), Data::Difficulty::Master);
    map->LoadValue("-2");
    EXPECT_EQ(map->GetDifficulty(), Data::Difficulty::Normal);
    map->LoadValue("2");
    EXPECT_EQ(map->SaveValue(), "2");
    EXPECT_THROW(map->LoadValue("2.5"), std::invalid_argument);
    EXPECT_EQ(map->GetDifficulty(), Data::Difficulty::Expert);
}

}  // namespace
}  // namespace QuestTest
