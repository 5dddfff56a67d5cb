/*
 * Formulas are built from text and evaluated with a base value and a tier, and the results are
 * compared with worked numbers for precedence, functions and dice. The dice draw from the shared
 * Host::Random, so tests that need a known sequence seed it first and the fixture resets it
 * afterwards. Malformed text must fail while the formula is being built. The last test needs no
 * fixture: it pins single values of the price, drop and pet functions in FormulaHelper.
 */
#include "game/data/sheets/Formula.h"

#include <gtest/gtest.h>

#include "game/data/tables/FormulaHelper.h"
#include "host/random/Random.h"

namespace {

using namespace Framework::Data;

class FormulaTest : public ::testing::Test {
protected:
    // The generator is shared by the whole process, so a seed left behind would leak into the next
    // test.
    void TearDown() override { Host::Random::Reset(); }
};

TEST_F(FormulaTest, AuthoredExampleAndOperators) {
    // The first argument is baseVal and the second is tier: 10*(1+3*0.1) = 13.
    EXPECT_FLOAT_EQ(Formula("baseVal*(1+tier*0.1)").Calculate(10.f, 3), 13.f);
    struct Case {
        const char* expression;
        double expected;
    };
    // Evaluated with baseVal 2 and tier 5. Power groups from the right, so 2^3^2 is 2^9 = 512, and
    // it binds tighter than a leading minus, so -2^2 is -4. A half rounds to the even number, 2.5
    // to 2. A dice count of zero or below rolls 0, while -1@1 is the negated roll of one die.
    for (const auto& c : std::vector<Case>{
             {"1+2*3", 7}, {"10-4-3", 3}, {"8/4/2", 1}, {"2^3^2", 512}, {"-2^2", -4}, {"2*-3", -6},
             {"(1+2)*3", 9}, {"f_max(1,tier,3)", 5}, {"f_clamp(baseVal,0,1)", 1}, {"f_clamp01(-3)", 0},
             {"f_floor(2.7)+f_ceiling(2.1)", 5}, {"f_round(2.5)", 2}, {"f_sqrt(16)*f_abs(-1)", 4},
             {"f_atan2(0,1)", 0}, {"f_ln(k_e)", 1}, {"0@6", 0}, {"(-3)@6", 0}, {"-1@1", -1}, {"2#1", 0}, {"3@1", 3},
         }) {
        EXPECT_NEAR(Formula(c.expression).Evaluate(2.0, 5.0), c.expected, 1e-9) << c.expression;
    }
}

TEST_F(FormulaTest, DiceBindTighterThanPowerAndStayInRange) {
    Host::Random::InitState(99);
    // An @ die starts at 1, so 2@6 spans 2 to 12; a # die starts at 0, so 3#4 spans 0 to 3*3 = 9.
    const Formula dice("2@6");
    const Formula zero("3#4");
    for (int i = 0; i < 200; ++i) {
        const double d = dice.Evaluate(0, 0);
        EXPECT_GE(d, 2);
        EXPECT_LE(d, 12);
        const double z = zero.Evaluate(0, 0);
        EXPECT_GE(z, 0);
        EXPECT_LE(z, 9);
    }
    EXPECT_NEAR(Formula("2^1@1").Evaluate(0, 0), 2.0, 1e-12);  // 2^(1@1)
}

TEST_F(FormulaTest, SeededRollRepeats) {
    const Formula roll("baseVal + 4@20 + f_rnd(0, 1)");
    Host::Random::InitState(1234);
    // The state is taken after seeding and before the first roll, so restoring it replays all
    // eight rolls, which must match exactly.
    const auto state = Host::Random::state();
    std::vector<float> first;
    for (int i = 0; i < 8; ++i) first.push_back(roll.Calculate(1.f, 0));
    Host::Random::setState(state);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(roll.Calculate(1.f, 0), first[static_cast<std::size_t>(i)]);
}

TEST_F(FormulaTest, BadExpressionsFailWithTheReason) {
    for (const char* bad : {"", "baseVal*", "level+1", "f_sqrt(1,2)", "(1+2", "1+2)", "f_nope(1)", "1..2", "f_min"}) {
        EXPECT_THROW(Formula{bad}, FormulaError) << bad;
    }
    // Extreme nesting has to end in an error that can be caught, which running out of stack could
    // not.
    EXPECT_THROW(Formula(std::string(10000, '(') + "1"), FormulaError);
    EXPECT_THROW(Formula("2@" + std::string(1000000, '-') + "1"), FormulaError);  // signs after a dice
    // The two signs cancel, leaving two dice with one side each, so the sum is 2.
    EXPECT_NEAR(Formula("2@--1").Evaluate(0, 0), 2.0, 1e-12);
    // An empty Formula can be built without an expression; it fails only when it is calculated.
    EXPECT_THROW(Formula().Calculate(1.f, 1), std::logic_error);
}

TEST(FormulaHelperTest, DocumentedValues) {
    using H = FormulaHelper;
    EXPECT_EQ(H::GetItemBasePrice(1, 0, 0), 8.f);
    EXPECT_EQ(H::GetItemBasePrice(10, 1, 2), 15.f);
    EXPECT_EQ(H::GetItemEnhancePrice(100, 2), 169.f);
    EXPECT_EQ(H::GetItemPrice(100, 2), 133.f);
    EXPECT_EQ(H::GetCostumePrice(100, 3), 115.f);
    EXPECT_EQ(H::GetRuneRemovePrice(3), 225.f);
    EXPECT_EQ(H::GetRunePrice(3), 144.f);
    EXPECT_EQ(H::GetRuneCombineGoldPrice(3), 4000.f);
    EXPECT_EQ(H::GetRuneCombineGemPrice(3), -200.f);
    // The currency changes between 5 and 6, so both sides of the boundary are pinned.
    EXPECT_EQ(H::GetRuneCurrencyCostType(5), CurrencyType::Gold);
    EXPECT_EQ(H::GetRuneCurrencyCostType(6), CurrencyType::Gem);
    EXPECT_FLOAT_EQ(H::GetGoldDropMonster(1), 13.f);
    EXPECT_EQ(H::GetGoldDropMonster(60), H::GetGoldDropMonster(100));
    EXPECT_NEAR(H::GetGoldDropMonster(60), 74.36f, 0.01f);
    EXPECT_EQ(H::GetChargeUpgradeCost(100, 1), 100);
    EXPECT_EQ(H::GetChargeUpgradeCost(100, 3), 200);
    // The same price and level cost more in gems than in gold, so the currency takes part in the
    // sum.
    EXPECT_EQ(H::GetSkillUpgradeCost(CurrencyType::Gold, 100, 3), 200.f);
    EXPECT_EQ(H::GetSkillUpgradeCost(CurrencyType::Gem, 100, 3), 300.f);
    EXPECT_NEAR(H::GetItemExpForPet(10, ItemRarity::Rare, 2), 388.f, 0.01f);
    EXPECT_NEAR(H::GetItemExpForPet(10, ItemRarity::Ancient, 0), 150.f, 0.01f);
    EXPECT_EQ(H::GetItemGoldCostForPet(ItemRarity::Ancient), 9999.f);
}

}  // namespace
