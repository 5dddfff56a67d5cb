// The restart the hub hands the cloud-save dialog, on the shipped game: after a restore has
// written its file, the game resets, boots the start-up scene again on the kept hub and plays on
// from what the files hold, not from what was in memory; the process then ends cleanly.

#include <gtest/gtest.h>

#include "game/data/tables/EnumCollection.h"
#include "game/features/profile/PlayerData.h"
#include "game/hub/save/SaveContracts.h"
#include "game/hub/wiring/SaveGameDialogHooks.h"
#include "tests/game/hub/RoadKit.h"

namespace {

using namespace Framework;

class SaveGameDialogHooksTest : public BootTest::RoadFixture {};

TEST_F(SaveGameDialogHooksTest, TheRestartBootsTheStartupSceneAgainOnTheFiles) {
    GameSceneManager* hub = BootTest::BootReturningPlayer();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(hub->SaveLoadManager->Save());
    const Data::CharacterType hero = Data::Constant::CurrentCharacter;
    hub->PlayerData->PlayerInfo.SetName(hero, "Unsaved");

    MakeSaveGameDialogServices(*hub).restartGame();
    ASSERT_TRUE(BootTest::StepUntil(BootTest::AtTapToPlay));
    EXPECT_EQ(Tallowpine::SceneManagement::BaseSceneManager::Instance(), hub);  // the hub was kept
    ASSERT_TRUE(BootTest::TapToMainPage());
    EXPECT_EQ(hub->PlayerData->PlayerInfo.Name(), "Hero");
    // The analytics bridge listens again on the new start (the reset emptied the messenger).
    EXPECT_NE(hub->_firebaseEventListener, nullptr);
}

}  // namespace
