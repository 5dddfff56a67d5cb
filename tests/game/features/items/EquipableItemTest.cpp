// The equipment item: prices, the level requirement, enhancement counters, affix-list events and
// wearing, over items made by hand.

#include <gtest/gtest.h>

#include "game/battle/actors/stats/StatGroup.h"
#include "game/features/items/EquipableItem.h"
#include "tests/game/features/items/ItemTestSupport.h"

namespace {

using namespace Framework;
using namespace Framework::Items;
using Data::ItemType;
using Data::SlotType;

// The item type stays Helm whatever the slot, so differences between slots in these tests come
// from the slot alone. Defaults: price 101, enhancement cap 10, level requirement 5.
ItemPtr Item(SlotType slot, float price = 101.f, int maxEnhance = 10, int requirement = 5) {
    auto set = std::make_shared<EquipmentSetData>();
    set->Id = "S";
    return EquipableItem::Create(ItemType::Helm, slot, "icon", "base", set, "", "", 10, 1, requirement, Data::ItemRarity::Rare,
                                 {"All"}, price, 100.f, maxEnhance, Data::CharacterType::None);
}

// From the same start of 101, three levels bring a helm to 154 and a costume helm to 117, so the
// growth depends on the slot. At level 0 the price is the start price for both weapon slots.
TEST(EquipableItemTest, PriceGrowsPerEnhanceLevelByTheSlotsFormula) {
    struct Case {
        SlotType slot;
        int level;
        float price;
    };
    for (const Case& c : {Case{SlotType::Helm, 3, 154.f}, Case{SlotType::CostumeHelm, 3, 117.f}, Case{SlotType::CostumeWeapon, 0, 101.f},
                          Case{SlotType::Weapon, 0, 101.f}}) {
        SCOPED_TRACE(static_cast<int>(c.slot));
        auto item = Item(c.slot);
        // Level 0 is skipped because EnhanceToLevel refuses it, which would end the test at the
        // assertion.
        if (c.level) {
            ASSERT_TRUE(item->EnhanceToLevel(c.level));
        }
        EXPECT_FLOAT_EQ(item->Price(), c.price);
    }
}

// 5 - 10 would be -5, yet the requirement reads 1. The hidden affix works as soon as it is added,
// without the item being worn, and the base requirement of 5 stays readable beside it.
TEST(EquipableItemTest, AReductionBelowTheMinimumReadsOneAndKeepsTheBase) {
    auto item = Item(SlotType::Helm);
    item->AddHiddenAffix(ReduceLevelRequireAffix::Create("R", "", "", 10));
    EXPECT_EQ(item->LevelRequirement(), 1);
    EXPECT_EQ(item->BaseLevelRequirement(), 5);
}

// The level an item has now decides whether it may change: at 8 of 10 it can still go down to 5,
// at 10 it can go nowhere, not even down.
TEST(EquipableItemTest, EnhanceToLevelRefusesZeroAndEveryLevelAtTheCap) {
    auto item = Item(SlotType::Helm, 101.f, 10);
    EXPECT_FALSE(item->EnhanceToLevel(0));
    ASSERT_TRUE(item->EnhanceToLevel(8));
    EXPECT_TRUE(item->EnhanceToLevel(5));  // downwards too, below the cap
    EXPECT_EQ(item->EnhanceLevel(), 5);
    ASSERT_TRUE(item->EnhanceToLevel(10));
    EXPECT_TRUE(item->ReachMaxEnhanceLevel());
    EXPECT_FALSE(item->EnhanceToLevel(5));
    EXPECT_FALSE(item->Enhance());
    EXPECT_EQ(item->EnhanceLevel(), 10);
    // Above the cap by a jump: no longer "at" the cap, yet every further step is refused.
    auto over = Item(SlotType::Helm, 101.f, 10);
    ASSERT_TRUE(over->EnhanceToLevel(12));
    EXPECT_FALSE(over->ReachMaxEnhanceLevel());
    EXPECT_FALSE(over->Enhance());
}

// A swap puts the new affix at the old one's index and raises neither event, so "three" is never
// reported as added and "one" never as removed. The clear then reports what is in the list at that
// moment, in list order: "three", "two".
TEST(EquipableItemTest, AClearRaisesOneRemovalPerAffixAndASwapRaisesNone) {
    auto item = Item(SlotType::Helm);
    std::vector<std::string> added, removed;
    auto a = item->SubscribeAddAffix([&](BaseAffix& affix) { added.push_back(affix.Id); });
    auto r = item->SubscribeRemoveAffix([&](BaseAffix& affix) { removed.push_back(affix.Id); });
    const AffixPtr one = StatAffix::Create("one", "g1", "", "Damage", ModType::Flat, 1);
    item->AddPrimaryAffix(one);
    item->AddPrimaryAffix(StatAffix::Create("two", "g2", "", "Damage", ModType::Flat, 2));
    item->SwapPrimaryAffix(one, StatAffix::Create("three", "g3", "", "Damage", ModType::Flat, 3));
    item->SwapPrimaryAffix(one, StatAffix::Create("four", "g4", "", "Damage", ModType::Flat, 4));  // no longer there: nothing
    // Had the second swap taken effect, "four" would stand here.
    EXPECT_EQ(item->PrimaryAffixes()[0]->Id, "three");
    item->ClearPrimaryAffixes();
    EXPECT_EQ(added, (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(removed, (std::vector<std::string>{"three", "two"}));
    EXPECT_EQ(item->PrimaryAffixNumber(), 0);
}

// A socketable giving one fixed affix on every item.
class FixedSocketable : public ISocketable {
public:
    // Hands out the same affix object on each call and ignores the item, so a test knows exactly
    // what a used socket adds.
    explicit FixedSocketable(AffixPtr affix) : affix_(std::move(affix)) {}
    std::string SocketType() const override { return "Fixed"; }
    std::vector<std::string> SerializedData() const override { return {}; }
    AffixPtr GetAffix(const EquipableItem&) const override { return affix_; }

private:
    AffixPtr affix_;
};

// Flat modifiers are summed before the percentages apply, whatever the order of adding: Damage is
// (10 + 5 + 2) * (1 + 1) = 34, Hp is (100 + 1 + 9) * (1 + 0.5) = 165. The empty socket adds
// nothing, and the affix for the stat "Missing" is passed over without disturbing the others.
TEST(EquipableItemTest, WearingPutsEveryListAndUsedSocketOnTheGroupAndTakingOffRestoresIt) {
    Attributes::StatGroup stats;
    stats.AddStat("Damage", 10, 0, 1000);
    stats.AddStat("Hp", 100, 0, 1000);
    auto item = Item(SlotType::Weapon);
    item->SetBaseStat(StatAffix::Create("base", "", "", "Damage", ModType::Flat, 5));
    item->AddHiddenAffix(StatAffix::Create("h", "", "", "Hp", ModType::Flat, 1));
    item->AddSpecialAffix(StatAffix::Create("s", "", "", "Hp", ModType::PercentAdd, 0.5f));
    item->AddBaseAffix(StatAffix::Create("b", "", "", "Damage", ModType::Flat, 2));
    item->AddPrimaryAffix(StatAffix::Create("p", "", "", "Damage", ModType::PercentAdd, 1));
    item->AddSecondaryAffix(StatAffix::Create("x", "", "", "Missing", ModType::Flat, 7));  // a stat the group lacks
    item->AddSocket();
    item->AddSocket(std::make_shared<FixedSocketable>(StatAffix::Create("r", "", "", "Hp", ModType::Flat, 9)));
    EXPECT_FALSE(item->FullSockets());

    item->OnEquip(stats);
    EXPECT_FLOAT_EQ(stats.GetValue("Damage", 0), (10 + 5 + 2) * 2.f);
    EXPECT_FLOAT_EQ(stats.GetValue("Hp", 0), (100 + 1 + 9) * 1.5f);
    // No group is passed in: the item itself has to know which group it was put on.
    item->OnUnequip();
    EXPECT_FLOAT_EQ(stats.GetValue("Damage", 0), 10);
    EXPECT_FLOAT_EQ(stats.GetValue("Hp", 0), 100);
    // Equal values alone could hide modifiers that cancel out, so the lists themselves must be
    // empty.
    EXPECT_TRUE(stats.GetModifiers("Damage").empty());
    EXPECT_TRUE(stats.GetModifiers("Hp").empty());
}

// The copy can be given another base stat without touching the original, but a socket added to
// either item shows on both.
TEST(EquipableItemTest, ADeepCopyClonesOnlyTheBaseStat) {
    auto item = Item(SlotType::Weapon);
    item->SetBaseStat(StatAffix::Create("base", "", "", "Damage", ModType::Flat, 5));
    item->AddSocket();
    auto copy = item->DeepCopy();
    EXPECT_NE(copy->BaseStatAffix(), item->BaseStatAffix());
    EXPECT_FLOAT_EQ(copy->BaseStatValue(), 5);
    copy->SetBaseStat(StatAffix::Create("base", "", "", "Damage", ModType::Flat, 9));
    EXPECT_FLOAT_EQ(item->BaseStatValue(), 5);  // the before-image keeps its own
    item->AddSocket();
    // One socket from before the copy and one added to the original afterwards.
    EXPECT_EQ(copy->SocketNumber(), 2);  // sockets are shared
    // An item without sockets counts as full, as there is no free one.
    EXPECT_TRUE(Item(SlotType::Ring)->FullSockets());
}

}  // namespace
