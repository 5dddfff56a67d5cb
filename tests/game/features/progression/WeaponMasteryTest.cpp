// The weapon mastery model: skill levels and prices, points and their top-up, slots, stat
// passives, copies, the shared skeleton load and the registry's save record.

#include "game/features/progression/WeaponMastery.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/events/Messenger.h"
#include "game/battle/actors/stats/PlayerStat.h"
#include "game/data/tables/Config.h"
#include "game/data/tables/EnumCollection.h"
#include "host/core/Engine.h"
#include "host/deferred/TaskCompletionSource.h"
#include "host/deferred/TaskLoop.h"
#include "host/io/Files.h"
#include "host/log/Log.h"
#include "host/skeleton/SkeletonDataCache.h"

namespace {

using Framework::CurrencyType;
using Framework::MasterySkillSet;
using Framework::Data::ItemType;
using Framework::Data::SkillSlotType;
using namespace Framework::Progression;

// The skill comes back unlearnt and without tags, with 5 as its top level. Tests that need a
// learnt or tagged skill set that up themselves, and the top-up test relies on the unlearnt state.
WeaponSkillPtr MakeSkill(int id, MasterySkillSet set = MasterySkillSet::Active, int requirePoint = 1) {
    auto skill = std::make_shared<WeaponSkillRuntime>();
    skill->Id = id;
    skill->SkillSet = set;
    skill->MaxLevel = 5;
    skill->RequirePoint = requirePoint;
    return skill;
}

// Config is static, so each test starts from the same buy limit and price and gives the table back
// afterwards. The limit of 10 is what the clamping test counts against.
class WeaponMasteryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Several tests provoke errors and warnings on purpose. This keeps them off the console,
        // while a LogCapture still receives them at their own level.
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        Framework::Data::Config::MaxMasteryBuyPoints = 10;
        Framework::Data::Config::MasteryPointPrice = 20;
    }
    void TearDown() override {
        Framework::Data::Config::Reset();
        Host::Log::Reset();
    }
};

TEST_F(WeaponMasteryTest, LevelsStayWithinOneAndTheMaximum) {
    WeaponSkillRuntime skill;
    skill.MaxLevel = 5;
    // Learning puts the skill at level 1. LevelUp with a number sets that level rather than adding
    // to the current one, so 0 is raised to 1 and 9 is cut to 5.
    skill.Learn();
    skill.LevelUp(0);
    EXPECT_EQ(skill.CurrentLevel, 1);
    skill.LevelUp(9);
    EXPECT_EQ(skill.CurrentLevel, 5);
    skill.LevelUp();
    EXPECT_EQ(skill.CurrentLevel, 5);
    EXPECT_TRUE(skill.ReachMaxLevel());
    // At the top there is no level 6 to price, so the next level stays 5 and the next cost is that
    // of level 5 again. Callers must ask ReachMaxLevel to know that nothing is left to buy.
    EXPECT_EQ(skill.NextLevel(), 5);
    EXPECT_EQ(skill.NextUpgradeCost(), skill.GetUpgradeCost(5));
    skill.Unlearn();
    EXPECT_FALSE(skill.Learnt);
    EXPECT_EQ(skill.CurrentLevel, 0);
}

// The price is the base plus one step for each level above the first, rounded up. Gold 200 at
// level 3 gives 200 + 2 x 50 = 300, gems give 200 + 2 x 100 = 400, and gems at 0.5 on level 2 give
// 100.5, so 101.
TEST_F(WeaponMasteryTest, LevelPricesStepFiftyInGoldAndAHundredOtherwiseRoundedUp) {
    struct Case {
        CurrencyType currency;
        float base;
        int level;
        float price;
    } cases[] = {{CurrencyType::Gold, 200, 3, 300}, {CurrencyType::Gem, 200, 3, 400}, {CurrencyType::Gold, 10.2f, 1, 11},
                 {CurrencyType::Gem, 0.5f, 2, 101}};
    for (const Case& c : cases) {
        WeaponSkillRuntime skill;
        skill.UpgradeCurrency = c.currency;
        skill.BaseUpgradePrice = c.base;
        // Exact comparison works here because the rounded price is a whole number that a float
        // holds exactly.
        EXPECT_EQ(skill.GetUpgradeCost(c.level), c.price) << c.base << " at level " << c.level;
    }
}

// The points accounted for start from remaining minus purchased minus one, and a learnt skill adds
// to them. If the sum is below the player level, the difference goes to the remaining points: 3
// remaining and 3 purchased account for -1, so a level 1 player gets 2 more and ends at 5.
TEST_F(WeaponMasteryTest, TheTopUpBringsUnboughtPointsUpToThePlayerLevelAndNeverLowersThem) {
    struct Case {
        int remaining, purchased, learntLevel, playerLevel, after;
    } cases[] = {
        {3, 3, 0, 1, 5},   // accounted -1
        {0, 0, 1, 5, 4},   // accounted 1 (one skill learnt at level 1)
        {9, 0, 0, 5, 9},   // accounted 8: already above the player
        {6, 0, 0, 5, 6},   // accounted 5: equal, left alone
    };
    for (const Case& c : cases) {
        WeaponMasteryRuntime mastery;
        mastery.RemainingPoint = c.remaining;
        mastery.PurchasedSkillPoint = c.purchased;
        auto skill = MakeSkill(0);
        // A learnt level of 0 has to leave the skill unlearnt, so neither call may run for it.
        if (c.learntLevel > 0) {
            skill->Learn();
            skill->LevelUp(c.learntLevel);
        }
        mastery.AddSkill(skill);
        mastery.AddSkill(MakeSkill(1, MasterySkillSet::Passive, 3));  // not learnt: counts nothing
        WeaponMasteryDatabase::CheckAndCompensateSkillPointsFromOldVersion(mastery, c.playerLevel);
        EXPECT_EQ(mastery.RemainingPoint, c.after) << c.remaining << "/" << c.purchased << " at " << c.playerLevel;
    }
}

TEST_F(WeaponMasteryTest, BoughtPointsAreClampedToTheBuyLimitWhileGainedPointsAreNot) {
    WeaponMasteryRuntime mastery;
    // 8 of the 10 allowed points are bought, which leaves 2. The next 8 would make 16 and are cut
    // to 10.
    mastery.IncreasePurchaseSkillPoint(8);
    EXPECT_EQ(mastery.RemainingPurchasePoint(), 2);
    mastery.IncreasePurchaseSkillPoint(8);
    EXPECT_EQ(mastery.PurchasedSkillPoint, 10);
    EXPECT_FALSE(mastery.CanBuyPoint());
    // The count is clamped below as well: 10 - 30 would be -20 and becomes 0.
    mastery.IncreasePurchaseSkillPoint(-30);
    EXPECT_EQ(mastery.PurchasedSkillPoint, 0);
    // The gain of 30 passes the buy limit of 10 untouched. The total is exactly 30, so the
    // purchase calls above have left nothing behind in the remaining points.
    mastery.GainSkillPoint(30);
    EXPECT_EQ(mastery.RemainingPoint, 30);
    EXPECT_TRUE(mastery.EnoughPoint(30));
    mastery.ConsumePoint(30);
    EXPECT_FALSE(mastery.HasPoint());
}

TEST_F(WeaponMasteryTest, SlotsAreTheThreeActiveSlotsAndOtherValuesAreRefused) {
    WeaponMasteryRuntime mastery;
    auto skill = MakeSkill(4);
    mastery.AddSkill(skill);
    EXPECT_EQ(mastery.EquippedSlotTypes(), (std::vector<SkillSlotType>{SkillSlotType::Active_1, SkillSlotType::Active_2, SkillSlotType::Active_3}));
    mastery.EquipSkill(SkillSlotType::Active_2, skill);
    SkillSlotType slot = SkillSlotType::Active_3;
    EXPECT_TRUE(mastery.TryGetSkillSlotType(4, slot));  // past the empty Active_1
    EXPECT_EQ(slot, SkillSlotType::Active_2);
    // A failed lookup still writes to the slot: it held Active_2 and now reads Active_1. Callers
    // must test the returned bool, since Active_1 is also a real answer.
    EXPECT_FALSE(mastery.TryGetSkillSlotType(5, slot));
    EXPECT_EQ(slot, SkillSlotType::Active_1);
    EXPECT_TRUE(mastery.IsEquipped(*skill));
    // Being equipped is decided by the object and not by its id, so a copy with the same id 4 does
    // not count.
    EXPECT_FALSE(mastery.IsEquipped(*skill->ShallowCopy()));

    Host::LogCapture logs;
    // 9 is outside the three active slots. Equipping and unequipping there each log one error and
    // change nothing, which gives the two errors counted below.
    mastery.EquipSkill(static_cast<SkillSlotType>(9), skill);
    mastery.UnequipSkill(static_cast<SkillSlotType>(9));
    EXPECT_EQ(logs.texts(Host::LogLevel::Error).size(), 2u);
    WeaponSkillPtr held;
    EXPECT_FALSE(mastery.TryGetEquippedSkill(static_cast<SkillSlotType>(9), held));
    // True means that the slot exists, not that it is filled: an empty slot gives true with a null
    // skill. Callers need a null check as well.
    EXPECT_TRUE(mastery.TryGetEquippedSkill(SkillSlotType::Active_1, held));
    EXPECT_EQ(held, nullptr);
    mastery.UnequipSkill(SkillSlotType::Active_2);
    EXPECT_FALSE(mastery.HasEquippedSkill(SkillSlotType::Active_2));

    EXPECT_FALSE(mastery.TryGetSkill(MasterySkillSet::Passive, 0, held));  // no passive set
    EXPECT_EQ(logs.texts(Host::LogLevel::Error).back(), "Skill set does not exist");
    // The same missing set gives an empty list here instead of null, so the result can be walked
    // without a check.
    EXPECT_TRUE(mastery.GetSkillSet(MasterySkillSet::Passive)->empty());
}

// A passive is worth its base value plus its level times the gain per level, divided by 100. Base
// 5 and gain 1 at level 3 give 8, so 0.08.
TEST_F(WeaponMasteryTest, LearntStatPassivesAddTheirValueInHundredthsAndARefreshRemovesThemFirst) {
    auto stats = Framework::PlayerStat::DefaultPlayerStat();
    const Framework::Attributes::StatKey hp("Hp");
    WeaponMasteryRuntime mastery;
    auto passive = MakeSkill(0, MasterySkillSet::Passive);
    // The tags describe the modifier: a stat passive, the stat it changes and the way it is added.
    passive->Tags = {"Stat", "Hp", "PercentAdd"};
    passive->BaseValue = 5;
    passive->UpgradePerLevel = 1;
    passive->Learn();
    passive->LevelUp(3);
    // Unlearnt, so its flat 100 must not reach the stats. A second new modifier in the counts
    // below would give it away.
    auto unlearnt = MakeSkill(1, MasterySkillSet::Passive);
    unlearnt->Tags = {"Stat", "Hp", "Flat"};
    unlearnt->BaseValue = 100;
    auto broken = MakeSkill(2, MasterySkillSet::Passive);
    broken->Tags = {"Stat", "Hp", "Sideways"};
    // It has to be learnt, or it would be passed over before its unknown third tag is looked at.
    broken->Learn();
    for (const auto& s : {passive, unlearnt, broken}) mastery.AddSkill(s);

    Host::LogCapture logs;
    const std::size_t before = stats->GetModifiers(hp).size();  // the hero's own
    mastery.ReApplyStatPassive(*stats);
    // The second call shows the removal: without it the passive would be applied twice and the
    // count would be before + 2.
    mastery.ReApplyStatPassive(*stats);
    EXPECT_EQ(stats->GetModifiers(hp).size(), before + 1);
    // The skill object itself is the source of its modifier, which tells this modifier apart from
    // the hero's own on the same stat.
    EXPECT_EQ(stats->CountModifierFromSource(hp, passive.get()), 1);
    ASSERT_TRUE(passive->PassiveModifier);
    EXPECT_FLOAT_EQ(passive->PassiveModifier->Value(), 0.08f);
    EXPECT_EQ(passive->PassiveModifier->Type(), Tallowpine::Stat::StatModType::PercentAdd);
    EXPECT_TRUE(stats->HasModifier(hp, passive->PassiveModifier));
    EXPECT_EQ(logs.texts(Host::LogLevel::Warning).size(), 1u);  // the bad row, once

    // A new level does not reach the stats by itself; it takes the refresh. Level 4 gives 5 + 4 =
    // 9, so 0.09 replaces 0.08 and the count stays the same.
    passive->LevelUp(4);
    mastery.ReApplyStatPassive(*stats);
    EXPECT_EQ(stats->GetModifiers(hp).size(), before + 1);
    EXPECT_FLOAT_EQ(passive->PassiveModifier->Value(), 0.09f);
    EXPECT_TRUE(stats->HasModifier(hp, passive->PassiveModifier));
    // Removal takes off the mastery's modifier and leaves those the hero had before.
    mastery.RemoveStatPassiveFromPlayer(*stats);
    EXPECT_EQ(stats->GetModifiers(hp).size(), before);
}

TEST_F(WeaponMasteryTest, ADeepCopyStartsFreshAndItsSkillsChangeApartFromTheSource) {
    Framework::WeaponMasteryModel row;
    row.MasteryType = ItemType::Bow;
    row.SkeletonAsset = "skeletons/bow.json";
    // Level 2 is reached at 100 experience, so the 150 set below puts the source there and gives
    // the copy a level it must not inherit.
    std::vector<std::shared_ptr<Framework::ExpData>> exp = {std::make_shared<Framework::ExpData>("1", 0),
                                                            std::make_shared<Framework::ExpData>("2", 100)};
    WeaponMasteryRuntime source(row, exp, "Icon_Bow");
    auto skill = MakeSkill(0);
    skill->Tags = {"Ultimate"};
    source.AddSkill(skill);
    source.Unlock();
    source.RemainingPoint = 4;
    source.SetExp(150);
    skill->Learn();
    source.EquipSkill(SkillSlotType::Active_1, skill);
    EXPECT_EQ(source.CurrentLevel, 2);

    // The copy keeps what describes the mastery, such as its type and skills, and drops its
    // progress: unlock, points, experience, level and equipped slots.
    auto copy = source.DeepCopy();
    EXPECT_FALSE(copy->Unlocked);
    EXPECT_EQ(copy->RemainingPoint, 0);
    EXPECT_EQ(copy->CurrentLevel, 1);
    EXPECT_EQ(copy->ExpAmount, 0);
    EXPECT_FALSE(copy->HasEquippedSkill(SkillSlotType::Active_1));
    EXPECT_EQ(copy->MasteryType, ItemType::Bow);
    ASSERT_EQ(copy->Skills.size(), 1u);
    EXPECT_TRUE(copy->Skills[0]->Learnt);  // the skill state is copied, the object is not
    // If the two masteries shared skill objects, this would also lift the source's skill to 4. It
    // has to stay at 1, where Learn put it.
    copy->Skills[0]->LevelUp(4);
    copy->EquipSkill(SkillSlotType::Active_3, copy->Skills[0]);
    EXPECT_EQ(skill->CurrentLevel, 1);
    EXPECT_FALSE(source.HasEquippedSkill(SkillSlotType::Active_3));
    EXPECT_EQ(copy->Skills[0]->Tags, skill->Tags);
}

TEST_F(WeaponMasteryTest, SkeletonRequestsDuringALoadShareItAndTheAssetIsKept) {
    WeaponMasteryRuntime mastery;
    int loads = 0;
    // The test holds the other end of the load, so the load stays open until TrySetResult and both
    // requests can be made while it runs.
    Host::TaskCompletionSource<Framework::SkeletonDataHandle> pending;
    mastery.SkeletonLoader = [&] {
        ++loads;
        return pending.GetTask();
    };
    auto first = Host::TaskLoop::Run(mastery.GetSkeletonData());
    auto second = Host::TaskLoop::Run(mastery.GetSkeletonData());
    Host::Engine::Step(0.02f);
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(first.IsDone());
    EXPECT_FALSE(second.IsDone());
    // Any non-null handle will do: the model only keeps and shares it.
    auto kept = std::make_shared<int>(1);
    // This shared pointer owns the int but carries a skeleton's type. It may be compared and
    // passed on, but never read through, because no skeleton stands behind it.
    Framework::SkeletonDataHandle handle(kept, reinterpret_cast<const Host::Skeleton::SkeletonData*>(kept.get()));
    pending.TrySetResult(handle);
    Host::Engine::Step(0.02f);
    Host::Engine::Step(0.02f);
    ASSERT_TRUE(first.IsCompleted());
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_EQ(first.Result(), handle);
    EXPECT_EQ(second.Result(), handle);
    EXPECT_TRUE(mastery.IsSkeletonLoaded());
    // This request comes after the load has ended, so it must be answered from the kept asset and
    // the loader count stays at 1.
    auto third = Host::TaskLoop::Run(mastery.GetSkeletonData());
    Host::Engine::Step(0.02f);
    EXPECT_TRUE(third.IsCompleted());
    EXPECT_EQ(loads, 1);
}

// Without a loader of its own a mastery reads its row's skeleton ("hero/GreatSword") from the data
// folder's skeletons, as a battle's hero needs it.
TEST_F(WeaponMasteryTest, TheRowsSkeletonLoadsFromTheDataFoldersSkeletons) {
    // The paths start from the source folder given by the build, so the test does not depend on
    // the directory it is run from.
    Host::Files::SetDataRoot(std::filesystem::path(RPG_SOURCE_DIR) / "data");
    Host::Skeleton::SkeletonDataCache::SetFolder(std::filesystem::path(RPG_SOURCE_DIR) / "data" / "skeletons");
    WeaponMasteryRuntime mastery;
    mastery.SkeletonAsset = "hero/GreatSword";
    auto load = Host::TaskLoop::Run(mastery.GetSkeletonData());
    // The loop ends after 10 steps even if the load never finishes, so a stuck load fails the
    // assertion below instead of hanging the run.
    for (int i = 0; i < 10 && !load.IsDone(); ++i) Host::Engine::Step(0.02f);
    ASSERT_TRUE(load.IsCompleted());
    EXPECT_NE(load.Result(), nullptr);
}

TEST_F(WeaponMasteryTest, TheRegistryKeepsTheFirstMasteryOfATypeAndSumsTheirLevels) {
    WeaponMasteryDatabase db;
    EXPECT_EQ(db.CharacterRemainingPoint.at(Framework::Data::CharacterType::Witch), 1);
    EXPECT_EQ(db.CharacterPurchasedSkillPoint.at(Framework::Data::CharacterType::Fighter), 1);
    // No type is set here, and the lookup below finds it under GreatSword, which is therefore the
    // default. The next mastery has the same type and is dropped when added.
    auto sword = std::make_shared<WeaponMasteryRuntime>();
    sword->CurrentLevel = 3;
    auto again = std::make_shared<WeaponMasteryRuntime>();
    auto orb = std::make_shared<WeaponMasteryRuntime>();
    orb->MasteryType = ItemType::Orb;
    db.AddMastery(sword);
    db.AddMastery(again);
    db.AddMastery(orb);
    ASSERT_EQ(db.Masteries.size(), 2u);
    EXPECT_EQ(db.GetMastery(ItemType::GreatSword), sword.get());
    WeaponMasteryRuntime* found = nullptr;
    EXPECT_FALSE(db.TryGetMastery(ItemType::Hammer, found));
    EXPECT_EQ(found, nullptr);
    // 3 for the sword and 1 for the orb. Had the second sword been kept, the sum would be 5.
    EXPECT_EQ(db.TotalMasteryCurrentLevel(), 4);
}

TEST_F(WeaponMasteryTest, RandomWeaponExcludeOffersAnotherWeaponOfTheCurrentHero) {
    using Framework::Data::Constant;
    WeaponMasteryDatabase db;
    Constant::CurrentCharacter = Framework::Data::CharacterType::Warrior;
    // The pick is random, so it is drawn several times to make a wrong weapon likely to show.
    for (int i = 0; i < 10; ++i) {
        const ItemType other = db.RandomWeaponExclude(ItemType::Bow);
        EXPECT_TRUE(other == ItemType::GreatSword || other == ItemType::Hammer);
    }
    // The excluded weapon must belong to the current hero. The Warrior does not carry the orb, so
    // the call throws instead of picking.
    EXPECT_THROW(db.RandomWeaponExclude(ItemType::Orb), std::invalid_argument);
    Constant::CurrentCharacter = Framework::Data::CharacterType::Witch;
    // The Witch has one weapon besides the orb, so this draw has a single possible result.
    EXPECT_EQ(db.RandomWeaponExclude(ItemType::Orb), ItemType::Helm);
    // The current hero is static and TearDown resets Config but not this, so the test puts it back
    // itself.
    Constant::CurrentCharacter = Framework::Data::CharacterType::None;
}

TEST_F(WeaponMasteryTest, SkillNodesUnlockOnceTheirRequirementsAreMet) {
    SkillNode root(1, 2, 0, 2, false);
    SkillNode leaf(2, 1, 0, 1, false);
    leaf.RequiredNode(root).DependOnNode(root);
    EXPECT_FALSE(root.IsUnlockable(1));
    EXPECT_TRUE(root.IsUnlockable(2));
    // A high enough level is not sufficient: the leaf waits for the root it requires, which is
    // still locked.
    EXPECT_FALSE(leaf.IsUnlockable(5));
    root.Unlock();
    // An unlocked node no longer counts as unlockable, so it cannot be unlocked a second time.
    EXPECT_FALSE(root.IsUnlockable(2));
    EXPECT_TRUE(leaf.IsUnlockable(5));
    // Two upgrades bring the node to its top level of 2. The third returns false and leaves the
    // level alone.
    EXPECT_TRUE(root.Upgrade());
    EXPECT_TRUE(root.Upgrade());
    EXPECT_FALSE(root.Upgrade());
    EXPECT_EQ(root.NodeLevel, 2);
    // The null node stands in for a missing one and must stay locked at any level, here even at
    // 100.
    EXPECT_FALSE(SkillNode::NullValue().IsUnlockable(100));
    EXPECT_NE(leaf.ToString().find("<b>Required Nodes:</b>\n<b>--- Skill Node ---</b>\n<b>Id:</b> 1\n"), std::string::npos);
}

}  // namespace
