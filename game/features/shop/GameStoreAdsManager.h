#pragma once
// The store's ad offers (watch an ad for a store item), built after the save load from what
// decides them: the store, the player, the tutorial progress and the scene memory.

#include "framework/scenes/ShortTermMemory.h"

namespace Framework {

class PlayerData;
class StoreDatabase;
class StoreManager;
namespace Save {
struct TutorialSave;
}

class GameStoreAdsManager {
public:
    GameStoreAdsManager(StoreManager& storeManager, PlayerData& playerData, StoreDatabase& storeDatabase,
                        Save::TutorialSave& tutorialSave, Tallowpine::SceneManagement::ShortTermMemory& shortTermMemory)
        : storeManager_(storeManager),
          playerData_(playerData),
          storeDatabase_(storeDatabase),
          tutorialSave_(tutorialSave),
          shortTermMemory_(shortTermMemory) {}

    StoreManager& Store() const { return storeManager_; }
    PlayerData& Player() const { return playerData_; }
    StoreDatabase& Offers() const { return storeDatabase_; }
    Save::TutorialSave& Tutorial() const { return tutorialSave_; }
    Tallowpine::SceneManagement::ShortTermMemory& Memory() const { return shortTermMemory_; }
    // The game time from which the menu's ad offers may show; set by the main page.
    void SetStartMenuAdsTimer(float time) { startMenuAdsTime_ = time; }
    float StartMenuAdsTime() const { return startMenuAdsTime_; }

private:
    StoreManager& storeManager_;
    PlayerData& playerData_;
    StoreDatabase& storeDatabase_;
    Save::TutorialSave& tutorialSave_;
    Tallowpine::SceneManagement::ShortTermMemory& shortTermMemory_;
    float startMenuAdsTime_ = 0.f;
};

}  // namespace Framework
