#include <gtest/gtest.h>

#include <memory>

#include "game/features/shop/UserAnalyzer.h"

namespace Framework {
namespace {

class Fixed : public IUserBehaviour {
public:
    explicit Fixed(bool passes) : passes_(passes) {}
    bool Passed() const override { return passes_; }

private:
    bool passes_;
};

std::shared_ptr<IUserBehaviour> Passing() { return std::make_shared<Fixed>(true); }
std::shared_ptr<IUserBehaviour> Failing() { return std::make_shared<Fixed>(false); }

TEST(UserTest, EveryRequiredBehaviourAndOneOptionalOneMustPass) {
    User plain(UserType::Minnow);
    EXPECT_TRUE(plain.Passed());  // nothing asked

    User required(UserType::Dolphin);
    required.AddBehaviour(Passing());
    required.AddBehaviour(Failing());
    EXPECT_FALSE(required.Passed());

    User optional(UserType::Whale);
    optional.AddOptionalBehaviour(Failing());
    EXPECT_FALSE(optional.Passed());
    optional.AddOptionalBehaviour(Passing());
    EXPECT_TRUE(optional.Passed());
    optional.AddBehaviour(Failing());
    EXPECT_FALSE(optional.Passed());
}

TEST(UserAnalyzerTest, TheLastKindThatPassesWinsAndNoneWhenNonePasses) {
    UserAnalyzer analyzer;
    EXPECT_EQ(analyzer.Analyze(), nullptr);
    auto minnow = std::make_shared<User>(UserType::Minnow);
    auto dolphin = std::make_shared<User>(UserType::Dolphin);
    auto whale = std::make_shared<User>(UserType::Whale);
    minnow->AddOptionalBehaviour(Passing());
    dolphin->AddOptionalBehaviour(Failing());
    whale->AddOptionalBehaviour(Passing());
    analyzer.AddUserType(minnow);
    analyzer.AddUserType(dolphin);
    analyzer.AddUserType(whale);
    EXPECT_EQ(analyzer.Analyze(), whale);

    UserAnalyzer none;
    none.AddUserType(dolphin);
    EXPECT_EQ(none.Analyze(), nullptr);
}

TEST(UserBehaviourTest, TheBehavioursReadTheAnalyticsSaveAsItIsNow) {
    Save::UserAnalyticSave save;
    const PayForAnyOfferBehaviour paid(save);
    const PayForAnyOfferFirstTimeShowBehaviour firstTime(save);
    const CashSpentInPeriodBehaviour spent(save, 100.f, std::chrono::hours(24 * 60), nullptr);
    EXPECT_TRUE(DeclineOfferBehaviour(save).Passed());
    EXPECT_FALSE(paid.Passed());
    EXPECT_FALSE(firstTime.Passed());
    EXPECT_FALSE(spent.Passed());

    save.PayForOfferCount = 1;
    save.BuyHammerPackFirstTime = true;
    save.WhaleCashSpentInPeriod = 100.f;  // the amount itself is enough
    EXPECT_TRUE(paid.Passed());
    EXPECT_TRUE(firstTime.Passed());
    EXPECT_TRUE(spent.Passed());
    save.WhaleCashSpentInPeriod = 99.99f;
    EXPECT_FALSE(spent.Passed());
}

}  // namespace
}  // namespace Framework
