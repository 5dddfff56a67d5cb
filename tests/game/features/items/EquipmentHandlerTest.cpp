/*
 * Checks that an EquipmentHandler keeps a StatGroup in step with what is worn. Equipping puts a
 * piece's affixes on the group, takes off the piece that held the slot, and recounts the set
 * pieces, which switches set bonuses on or off. The SetBonusManager looks bonuses up by set and
 * piece number and is shared between handlers, while each handler remembers which ones it applied
 * itself. In a full refresh the handlers first remove their affixes, then each applies them again
 * and updates its set bonuses.
 */
#include "game/features/items/EquipmentHandler.h"

#include <gtest/gtest.h>

#include "game/battle/actors/stats/StatGroup.h"
#include "game/data/rows/ItemRows.h"
#include "tests/game/features/items/ItemTestSupport.h"

namespace EquipmentHandlerTests {

using Framework::Data::CharacterType;
using Framework::Data::ItemRarity;
using Framework::Data::ItemType;
using Framework::Data::SlotType;
using Framework::Items::EquipableItem;
using Framework::Items::EquipmentHandler;
using Framework::Items::ItemPtr;
using Framework::Items::SetBonusManager;
using Framework::Items::StatAffix;

// The lower and upper end of the value range are both `hp`, so the bonus is a known number with
// nothing left to chance.
std::shared_ptr<Framework::SetBonusData> BonusRow(const std::string& id, const std::string& setId, int pieces, int hp) {
    auto row = std::make_shared<Framework::SetBonusData>();
    row->Id = id;
    row->Spawnable = true;
    row->SetId = setId;
    row->PieceNumber = pieces;
    row->Params = {"Stat", "Hp", "Flat", std::to_string(hp), std::to_string(hp)};
    return row;
}

// A piece of a set giving `damage` Damage.
ItemPtr Piece(ItemType type, SlotType slot, const std::string& setId, float damage) {
    // With an empty `setId` the item gets a null set, so it counts towards no set bonus.
    auto set = std::make_shared<Framework::EquipmentSetData>();
    set->Id = setId;
    auto item = EquipableItem::Create(type, slot, "", "base", setId.empty() ? nullptr : std::move(set), "", "", 1, 0, 1,
                                      ItemRarity::Normal, {}, 0.f, 0.f, 0, CharacterType::None);
    item->AddPrimaryAffix(StatAffix::Create("Dmg", "", "", "Damage", Tallowpine::Stat::StatModType::Flat, damage));
    return item;
}

class HandlerTest : public ::testing::Test {
protected:
    // Both groups start alike. As Damage begins at 0, its value is simply the sum of what the worn
    // pieces give.
    HandlerTest() {
        for (auto* group : {&stats, &opponentStats}) {
            group->AddStat("Damage", 0, 0, 100000);
            group->AddStat("Hp", 100, 0, 100000);
        }
    }
    float Damage() const { return stats.GetValue("Damage", 0); }
    float Hp() const { return stats.GetValue("Hp", 0); }
    // Four pieces of "Iron" (bonuses +10 Hp at 2, +100 Hp at 4, and a 1-piece row that never applies).
    void WearIronSet(EquipmentHandler& h) {
        // Each piece gives 1 Damage, so the full set reads 4.
        for (auto [type, slot] : {std::pair{ItemType::Helm, SlotType::Helm}, std::pair{ItemType::Chest, SlotType::Chest},
                                  std::pair{ItemType::Boots, SlotType::Boots}, std::pair{ItemType::Gloves, SlotType::Gloves}})
            h.Equip(Piece(type, slot, "Iron", 1));
    }

    // Must be declared before `manager`, whose initialiser dereferences it.
    std::shared_ptr<Framework::Items::AffixFactory> affixes = ItemsTest::MakeAffixFactory();
    // "I1" and "I2b" carry 1000 and 5000 Hp, far more than the real bonuses, so applying either by
    // mistake is plain to see in the total.
    SetBonusManager manager{{BonusRow("I1", "Iron", 1, 1000), BonusRow("I2", "Iron", 2, 10), BonusRow("I2b", "Iron", 2, 5000),
                             BonusRow("I4", "Iron", 4, 100)},
                            *affixes};
    Framework::Attributes::StatGroup stats, opponentStats;
    EquipmentHandler handler{CharacterType::Warrior, &manager, &stats};
};

// One helm slot, two helms: Damage must read 7, not 12, and the first helm loses its worn flag,
// its character and its place in the count of "Iron".
TEST_F(HandlerTest, ASecondHelmTakesTheFirstOffWithItsModifiersAndSetCount) {
    const ItemPtr first = Piece(ItemType::Helm, SlotType::Helm, "Iron", 5);
    const ItemPtr second = Piece(ItemType::Helm, SlotType::Helm, "Bronze", 7);
    int raised = 0;
    auto subscription = handler.OnEquipItem.Subscribe([&](const EquipableItem&) { ++raised; });
    handler.Equip(first);
    EXPECT_EQ(first->CurrentEquippedCharacter, CharacterType::Warrior);
    handler.Equip(second);
    EXPECT_FLOAT_EQ(Damage(), 7);
    EXPECT_FALSE(first->IsEquipped);
    EXPECT_EQ(first->CurrentEquippedCharacter, CharacterType::None);
    EXPECT_EQ(handler.GetSetPieceNumber("Iron"), 0);
    EXPECT_EQ(handler.GetSetPieceNumber("Bronze"), 1);
    ASSERT_EQ(handler.EquipedItems().size(), 1u);
    EXPECT_EQ(handler.EquipedItems()[0], second);
    EXPECT_TRUE(handler.IsEquipped(*second));
    EXPECT_FALSE(handler.IsEquipped(*first));
    // One event per Equip; the helm that was pushed out raises none.
    EXPECT_EQ(raised, 2);

    handler.Equip(nullptr);  // only the warning
    EXPECT_EQ(handler.EquipedItems().size(), 1u);
    handler.Unequip(SlotType::Ring);  // empty: nothing
    EXPECT_EQ(handler.GetSetPieceNumber("Never"), 0);
}

// Four pieces switch on both the 2-piece and the 4-piece bonus, 100 + 10 + 100 = 210. Taking the
// boots off leaves three pieces, which is under 4 but still over 2, so 110 remains.
TEST_F(HandlerTest, ThresholdsFromTwoPiecesAreOnTogetherAndDropWithAPiece) {
    WearIronSet(handler);
    const Framework::Items::SetBonus *two = nullptr, *four = nullptr, *one = nullptr;
    ASSERT_TRUE(manager.TryGetSetBonus("Iron", 2, two));
    ASSERT_TRUE(manager.TryGetSetBonus("Iron", 4, four));
    // The manager does find the 1-piece row; it is the handler that leaves it unapplied.
    ASSERT_TRUE(manager.TryGetSetBonus("Iron", 1, one));
    // All four rows of the set are listed, the second 2-piece row included.
    EXPECT_EQ(manager.GetSetBonuses("Iron").size(), 4u);
    EXPECT_TRUE(manager.GetSetBonuses("None").empty());
    // Only the first bonus of a piece number counts, and the 1-piece row never does.
    EXPECT_FLOAT_EQ(Hp(), 100 + 10 + 100);
    EXPECT_TRUE(handler.IsSetBonusApplied(*two));
    EXPECT_TRUE(handler.IsSetBonusApplied(*four));
    EXPECT_FALSE(handler.IsSetBonusApplied(*one));

    handler.Unequip(SlotType::Boots);
    EXPECT_FLOAT_EQ(Hp(), 110);
    EXPECT_FALSE(handler.IsSetBonusApplied(*four));
    EXPECT_EQ(handler.GetSetPieceNumber("Iron"), 3);

    handler.UnequipAll();
    EXPECT_FLOAT_EQ(Hp(), 100);
    EXPECT_FLOAT_EQ(Damage(), 0);
    EXPECT_TRUE(handler.EquipedItems().empty());
    EXPECT_EQ(handler.GetSetPieceNumber("Iron"), 0);
    for (SlotType slot : {SlotType::Helm, SlotType::Chest, SlotType::Gloves}) EXPECT_FALSE(handler.HasEquippedItem(slot));
}

// Set bonuses belong to the handler that applied them: the costume handler of the same hero (on
// the same stat group) and an opponent's handler (on its own) leave the hero's bonuses on.
TEST_F(HandlerTest, AnotherHandlersUpdateLeavesThisHandlersBonusesOn) {
    WearIronSet(handler);
    EquipmentHandler costumes{CharacterType::Warrior, &manager, &stats};
    EquipmentHandler opponent{CharacterType::Witch, &manager, &opponentStats};
    // This handler wears nothing and shares the hero's group, so an update that cleared the
    // bonuses of the group as a whole would pull the hero down from 210 to 100.
    costumes.UpdateSetBonuses();
    WearIronSet(opponent);
    // Three pieces are left on the opponent, so its own group reads 100 + 10.
    opponent.Unequip(SlotType::Boots);
    EXPECT_FLOAT_EQ(Hp(), 210);
    EXPECT_FLOAT_EQ(opponentStats.GetValue("Hp", 0), 110);

    // The refresh of a hero's stats: everything off, then this handler on again, bonuses once.
    for (int twice = 0; twice < 2; ++twice) {
        // Both handlers come off before either goes on again. The second round would show anything
        // left over or applied twice from the first.
        handler.RemoveAllAffixes();
        costumes.RemoveAllAffixes();
        // Back at the start value of 100, so RemoveAllAffixes takes the set bonuses off along with
        // the affixes of the pieces.
        EXPECT_FLOAT_EQ(Hp(), 100);
        handler.ApplyAllAffixes();
        // ApplyAllAffixes is followed by this call so that the bonuses return too, giving 210
        // again.
        handler.UpdateSetBonuses();
        costumes.ApplyAllAffixes();
        costumes.UpdateSetBonuses();
        EXPECT_FLOAT_EQ(Hp(), 210);
        EXPECT_FLOAT_EQ(Damage(), 4);
    }
}

// A piece's affixes are either on or off the group, so repeating a call changes nothing: Damage
// moves between 0 and 3 and never reaches 6.
TEST_F(HandlerTest, AnUnusableSlotsItemCountsOnceWhateverTheOrder) {
    const ItemPtr ring = Piece(ItemType::Ring, SlotType::Ring, "", 3);
    handler.SetSlotUsable(SlotType::Ring, false);
    // The slot's state is looked at when it changes, not when a piece is put on, hence 3 and not
    // 0.
    handler.Equip(ring);  // applied even so
    EXPECT_FLOAT_EQ(Damage(), 3);
    handler.SetSlotUsable(SlotType::Ring, true);  // already on: nothing added
    EXPECT_FLOAT_EQ(Damage(), 3);
    EXPECT_TRUE(handler.IsSlotUsable(SlotType::Ring));
    handler.SetSlotUsable(SlotType::Ring, false);
    EXPECT_FLOAT_EQ(Damage(), 0);
    handler.SetSlotUsable(SlotType::Ring, true);
    handler.SetSlotUsable(SlotType::Ring, true);
    EXPECT_FLOAT_EQ(Damage(), 3);
}

}  // namespace EquipmentHandlerTests
