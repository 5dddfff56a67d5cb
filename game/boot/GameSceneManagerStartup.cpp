// The hub's start-up steps after the data is built: the save load, the after-load step, the game
// modes and the user analysis. Placeholder bodies until the start-up sequence lands.

#include "game/boot/GameSceneManager.h"

namespace Framework {

void GameSceneManager::LoadSaveData() { SaveLoadManager->Load(); }
void GameSceneManager::AfterLoadSaveGame() {}
std::shared_ptr<Framework::GameModeManager> GameSceneManager::InitGameModes() { return nullptr; }
std::shared_ptr<Framework::UserAnalyzer> GameSceneManager::InitUserAnalyzer() { return nullptr; }

}  // namespace Framework
