// The tutorial record's two questions: are the counted tutorials done, and finish them all.

#include <gtest/gtest.h>

#include "game/data/save/QuestRecords.h"

namespace {

using Framework::Save::TutorialSave;

TEST(TutorialSave, WeaponSwitchAndCraftingDoNotCountTowardsAllTutorials) {
    TutorialSave save;
    // Eight Complete flags are set in these lines, while CompleteWeaponSwitch and CompleteCrafting
    // keep the value they were built with, and that is enough for a true answer.
    save.CompleteFirstPlayAdventure = save.CompleteTutorialStage = save.CompleteCharacterCreation = true;
    save.CompleteSelectStage = save.CompleteEnhanceItem = save.CompleteWeaponMastery = true;
    save.CompleteChargeMastery = save.CompleteEquipRune = true;
    EXPECT_TRUE(save.IsFinishAllTut());
    // With one counted flag cleared the answer falls back to false, so it follows the flags as
    // they stand now.
    save.CompleteEquipRune = false;
    EXPECT_FALSE(save.IsFinishAllTut());
}

TEST(TutorialSave, FinishTutSetsEveryCompleteFlagAndLeavesTheInventoryMark) {
    // Both marks are tried because a FinishTut that forced the mark to one fixed value would still
    // pass with that value.
    for (const bool mark : {false, true}) {
        TutorialSave save;
        save.JustShowInventoryEnhanceTut = mark;
        save.FinishTut();
        EXPECT_TRUE(save.IsFinishAllTut());
        EXPECT_TRUE(save.CompleteWeaponSwitch && save.CompleteCrafting);
        EXPECT_EQ(save.JustShowInventoryEnhanceTut, mark);
    }
}

}  // namespace
