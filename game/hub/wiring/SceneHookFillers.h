#pragma once
// The hooks of the battle scenes, filled from the hub that loads each scene: the scene table's
// builders (GameScenes::Register) ask the loading hub for them and hand them to the scene they
// build, so nothing of one hub outlives it in a table of its own.

#include <functional>
#include <memory>
#include <string>

#include "game/features/scenes/AdventureScreens.h"
#include "game/features/scenes/BattleMenuHooks.h"
#include "game/features/scenes/RaidSceneHooks.h"
#include "game/features/scenes/SceneDialogHooks.h"
#include "game/features/scenes/TowerSceneHooks.h"
#include "game/features/scenes/TutorialScene.h"
#include "game/features/scenes/WaveScene.h"
#include "game/features/scenes/arena/ArenaSceneHooks.h"
#include "game/hub/rules/HeroLoadouts.h"  // the scenes' templates build the loadouts with it

namespace Host {
class Scene;
}

namespace Framework {

class GameSceneManager;

// The game's hub the host is loading a scene for; a logic_error when there is none.
GameSceneManager& LoadingHub();

namespace Stages {

// The shared yes/no dialog with its texts and answers (no answer for an empty onNo); false when it
// cannot show.
bool ShowSceneYesNo(const std::string& text, const std::string& yes, const std::string& no,
                    std::function<void()> onYes, std::function<void()> onNo);

// The second-generation monster factory over the hub's monster rows and affixes (the raid's and the
// test scene's); none before the hub has built them.
std::shared_ptr<AI::INewMonsterFactory> NewMonsterFactoryOf(GameSceneManager& hub);

// The shared loading dialog shown; the action hides it again (none when it cannot show).
std::function<void()> ShowSceneLoadingDialog();
// What a battle scene's pause menu reads and opens of the hub.
SceneDialogHooks MakeSceneDialogHooks(GameSceneManager& hub);
// Hands the pause menus of a scene just built their dialogs.
void HandSceneDialogs(Host::Scene& scene, GameSceneManager& hub);

BattleMenuHooks MakeBattleMenuHooks(GameSceneManager& hub);
ArenaSceneHooks MakeArenaSceneHooks(GameSceneManager& hub);
AdventureSceneHooks MakeAdventureSceneHooks(GameSceneManager& hub);
TutorialSceneHooks MakeTutorialSceneHooks(GameSceneManager& hub);
WaveSceneHooks MakeWaveSceneHooks(GameSceneManager& hub);
RaidSceneHooks MakeRaidSceneHooks(GameSceneManager& hub);
// Also the menu's tower screen's, whose floor detail loads the tower.
TowerSceneHooks MakeTowerSceneHooks(GameSceneManager& hub);

}  // namespace Stages
}  // namespace Framework
