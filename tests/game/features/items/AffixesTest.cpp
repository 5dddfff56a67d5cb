// Affixes and their creators: value rolls, saved values in any locale, loads, clones, sockets.

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <set>
#include <locale>

#include "game/battle/actors/stats/StatGroup.h"
#include "game/data/rows/ItemRows.h"
#include "game/features/items/EquipableItem.h"
#include "host/log/Log.h"
#include "host/random/Random.h"
#include "tests/game/features/items/ItemTestSupport.h"

namespace {

using namespace Framework;
using namespace Framework::Items;

// Each row has the Id "A", so the log texts checked below end in "A: " and the bad value. The
// first parameter names the affix type and so picks the creator; the rest are that creator's own
// arguments.
AffixData AffixRow(std::vector<std::string> params) {
    AffixData row;
    row.Id = "A";
    row.Params = std::move(params);
    return row;
}

// Seeding before each test makes its rolls the same on every run. GoogleTest builds a new fixture
// for each test, so a factory changed by one test does not reach the next.
class AffixesTest : public ::testing::Test {
protected:
    void SetUp() override { Host::Random::InitState(17); }
    void TearDown() override { Host::Random::Reset(); }
    std::shared_ptr<AffixFactory> factory = ItemsTest::MakeAffixFactory();
};

TEST_F(AffixesTest, StatBoundsWithAPointRollFloatsWithBothEndsElseIntegersBelowTheMaximum) {
    struct Case {
        const char *min, *max;
        float lo, hi;
        bool integral;
    };
    // The text of the bounds picks the kind of roll, not their value: "5" and "5.0" are the same
    // number, yet the first gives whole numbers from 5 to 9 and the second gives fractions up to
    // 10. Equal bounds must still give their one value, here 7, although the integer maximum is
    // otherwise left out.
    for (const Case& c : {Case{"5", "10", 5, 9, true}, Case{"5.0", "10", 5, 10, false}, Case{"7", "7", 7, 7, true}}) {
        SCOPED_TRACE(std::string(c.min) + ".." + c.max);
        // Both start far outside the bounds, so the first roll replaces them.
        float seenMin = 1e9f, seenMax = -1e9f;
        bool fractional = false;
        for (int i = 0; i < 400; ++i) {
            auto affix = std::static_pointer_cast<StatAffix>(factory->CreateAffixInstance(1, AffixRow({"Stat", "Damage", "Flat", c.min, c.max})));
            seenMin = std::min(seenMin, affix->Value());
            seenMax = std::max(seenMax, affix->Value());
            // A value differs from its floor only when it has a fraction, and one such roll in the
            // 400 is enough to set the flag.
            fractional |= affix->Value() != std::floor(affix->Value());
        }
        // These two hold every roll inside the range. They would also pass if all rolls were the
        // same number, which is why the highest roll is checked again below.
        EXPECT_GE(seenMin, c.lo);
        EXPECT_LE(seenMax, c.hi);
        EXPECT_EQ(fractional, !c.integral);
        // 9 comes and 10 never for integers; floats reach close to 10.
        EXPECT_GE(seenMax, c.integral ? c.hi : 9.5f);
    }
}

TEST_F(AffixesTest, CountsAndGroupsOfTheOtherCreators) {
    // The set drops repeats, so comparing it with {1, 2} shows that both counts come up and no
    // other does. The upper bound is included here, unlike in an integer Stat roll.
    std::set<int> sockets;
    for (int i = 0; i < 100; ++i)
        sockets.insert(std::static_pointer_cast<SocketAffix>(factory->CreateAffixInstance(1, AffixRow({"Socket", "1", "2"})))->SocketNumber);
    EXPECT_EQ(sockets, (std::set<int>{1, 2}));
    // The level reduction leaves its upper bound out: "5" to "6" can only give 5.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(std::static_pointer_cast<ReduceLevelRequireAffix>(factory->CreateAffixInstance(1, AffixRow({"ReduceLevelRequire", "5", "6"})))
                      ->LevelReduction(),
                  5);
    // The group id is the stat name and the modifier type joined with nothing between them.
    EXPECT_EQ(factory->GetAffixGroupId(AffixRow({"Stat", "CritChance", "PercentAdd", "1", "2"})), "CritChancePercentAdd");
    Host::LogCapture log;
    // A type without a creator gives the shared null affix rather than a null pointer, so its
    // description can still be asked for, as done below.
    EXPECT_EQ(factory->CreateAffixInstance(1, AffixRow({"Glow", "1"})), AffixFactory::Null());
    EXPECT_TRUE(log.Contains("There is no Affix Creator for Affix Type Glow"));
    EXPECT_EQ(AffixFactory::Null()->AffixDescription(), "???");
    // The factory already holds a Stat creator, and a second one for the same type throws instead
    // of replacing it.
    EXPECT_THROW(factory->AddAffixCreator(std::make_shared<StatAffixCreator>()), std::invalid_argument);
}

TEST_F(AffixesTest, BadParametersAreLoggedAndRollWithZeroAndFlat) {
    Host::LogCapture log;
    // "Sideways" is no modifier type and "x" is no number. The affix is made all the same, with
    // Flat and a minimum of 0, so the roll lies from 0 up to but not including 3.
    auto affix = std::static_pointer_cast<StatAffix>(factory->CreateAffixInstance(1, AffixRow({"Stat", "Hp", "Sideways", "x", "3"})));
    EXPECT_TRUE(log.Contains("Error parsing stat affix modifier type A: Sideways"));
    EXPECT_TRUE(log.Contains("Error parsing min value param stat affix A: x"));
    EXPECT_EQ(affix->ModifierType(), ModType::Flat);
    EXPECT_GE(affix->Value(), 0);
    EXPECT_LT(affix->Value(), 3);
    // Loading is stricter than rolling: a saved value that does not parse gives the null affix,
    // not one with a value of 0.
    EXPECT_EQ(factory->LoadAffixInstance(AffixRow({"Stat", "Hp", "Flat", "1", "2"}), {"lots"}), AffixFactory::Null());
    EXPECT_TRUE(log.Contains("Error parsing stat affix value type A: lots"));
}

// A decimal comma for the C++ global locale (and the C locale when one is installed).
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST_F(AffixesTest, SavedValuesAreInvariantSinglePrecisionTextsWhateverTheLocale) {
    // A default-constructed std::locale is a copy of the current global one, and setlocale with
    // nullptr only asks for the name. That name is copied into a string because a later setlocale
    // call may overwrite the buffer it points to.
    const std::locale before;
    const std::string cBefore = std::setlocale(LC_ALL, nullptr);
    // The locale owns the facet and deletes it with its last copy. A locale built this way has no
    // name, so the C locale is set separately on the next line.
    std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // stays "C" where no such locale is installed
    auto a = StatAffix::Create("A", "HpFlat", "Affix_Hp_Flat", "Hp", ModType::Flat, 12.5f);
    auto b = StatAffix::Create("B", "HpFlat", "Affix_Hp_Flat", "Hp", ModType::Flat, 1.f / 3.f);
    // Saving and loading both run under the decimal comma. The old locales come back before the
    // checks, so a failure is printed in the usual form.
    const auto savedA = a->SerializedValues(), savedB = b->SerializedValues();
    auto loaded = std::static_pointer_cast<StatAffix>(factory->LoadAffixInstance(AffixRow({"Stat", "Hp", "Flat", "1", "2"}), savedA));
    std::locale::global(before);
    std::setlocale(LC_ALL, cBefore.c_str());
    EXPECT_EQ(savedA, std::vector<std::string>{"12.5"});
    // Seven significant digits are kept.
    EXPECT_EQ(savedB, std::vector<std::string>{"0.3333333"});
    EXPECT_FLOAT_EQ(loaded->Value(), 12.5f);
    // The save holds only the number, so the description key and the group id must have come from
    // the row's parameters.
    EXPECT_EQ(loaded->DescKey, "Affix_Hp_Flat");
    EXPECT_EQ(loaded->GroupId, "HpFlat");
}

TEST_F(AffixesTest, ACloneSharesTheModifier) {
    auto affix = StatAffix::Create("A", "", "", "Hp", ModType::Flat, 3);
    auto clone = std::static_pointer_cast<StatAffix>(affix->Clone());
    // Setting 8 through the clone changes the original from 3 to 8, because both hold the same
    // modifier object.
    clone->Modifier()->SetValue(8);
    EXPECT_FLOAT_EQ(affix->Value(), 8);
}

// A clone taken while the original is worn is worn nowhere: unequipping it leaves the wearer's
// modifier, and once the original is off the clone holds no group to reach.
TEST_F(AffixesTest, ACloneOfAWornAffixIsNotWornAndItsUnequipLeavesTheWearer) {
    Framework::Attributes::StatGroup stats;
    stats.AddStat("Hp", 100, 0, 1000);
    auto affix = StatAffix::Create("A", "", "", "Hp", ModType::Flat, 3);
    affix->OnEquip(stats);
    auto clone = affix->Clone();
    // The clone shares the modifier that now raises Hp from 100 to 103. If its unequip took that
    // modifier off the group, the next check would read 100.
    clone->OnUnequip();
    EXPECT_FLOAT_EQ(stats.GetValue("Hp", 0), 103);
    affix->OnUnequip();
    EXPECT_FLOAT_EQ(stats.GetValue("Hp", 0), 100);
    // Leaving an item is a second way an affix could reach stats. The helm is a throwaway
    // argument; Hp must stay at 100.
    clone->OnRemoveFromItem(*EquipableItem::Create(Data::ItemType::Helm, Data::SlotType::Helm, "", "",
                                                   nullptr, "", "", 1, 1, 1, Data::ItemRarity::Normal, {}, 0,
                                                   0, 5, Data::CharacterType::None));
    EXPECT_FLOAT_EQ(stats.GetValue("Hp", 0), 100);
}

TEST_F(AffixesTest, SocketAffixAddsSocketsOnceAndNoneWhenRebuiltFromASave) {
    auto set = std::make_shared<EquipmentSetData>();
    auto item = EquipableItem::Create(Data::ItemType::Helm, Data::SlotType::Helm, "", "", set, "", "", 1, 1, 1,
                                      Data::ItemRarity::Normal, {}, 0, 0, 5, Data::CharacterType::None);
    // One socket added by hand and two from the affix make the three expected below.
    item->AddSocket();
    const AffixPtr extra = std::make_shared<SocketAffix>("ExtraSocket", "Socket", "", 2);
    item->AddPrimaryAffix(extra);
    EXPECT_EQ(item->SocketNumber(), 3);
    item->ClearPrimaryAffixes();
    EXPECT_EQ(item->SocketNumber(), 3);  // removing the affix leaves its sockets
    // The affix loaded from "2" must add nothing when it joins the item; counting its sockets
    // again would give 5.
    auto loaded = factory->LoadAffixInstance(AffixRow({"Socket", "1", "2"}), {"2"});
    item->AddPrimaryAffix(loaded);
    EXPECT_EQ(item->SocketNumber(), 3);

    ItemSocket& socket = *item->Sockets()[0];
    // A socket holds one socketable. The second Add is refused and the first stays in place,
    // rather than being swapped out.
    auto first = std::make_shared<ItemsTest::StoredSocketable>("T", std::vector<std::string>{"1"});
    EXPECT_TRUE(socket.Add(first));
    EXPECT_FALSE(socket.Add(std::make_shared<ItemsTest::StoredSocketable>("T", std::vector<std::string>{"2"})));
    EXPECT_EQ(socket.Socketable(), first);
}

}  // namespace
