#pragma once
// The store's ad offers (watch an ad for a store item), built after the save load from what
// decides them: the store, the player, the tutorial progress and the scene memory.

#include <functional>
#include <set>
#include <string>

#include "framework/scenes/ShortTermMemory.h"
#include "host/deferred/CancellationToken.h"
#include "host/deferred/Task.h"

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

    // A package's offer popped up over a screen: once a run per key, after a second's wait that the
    // token cancels. Offline the player owns no package, so every key gets its one showing.
    Host::Task<void> ShowPackage(std::string storeItemType, std::string packageKey, Host::CancellationToken cancel) {
        if (shownPackageKeys_.contains(packageKey)) co_return;
        (void)cancel;  // the task watches it at the wait
        co_await Host::Delay(1.0);
        // A cancelled wait leaves the key unshown; of two waits on one key only the first shows.
        if (!shownPackageKeys_.insert(packageKey).second) co_return;
        if (OpenPackagePopup) OpenPackagePopup(storeItemType);
    }
    bool PackageShown(const std::string& packageKey) const { return shownPackageKeys_.contains(packageKey); }
    // Opens the package popup of a store item type; the shop sets it.
    std::function<void(const std::string&)> OpenPackagePopup;

private:
    std::set<std::string> shownPackageKeys_;
    StoreManager& storeManager_;
    PlayerData& playerData_;
    StoreDatabase& storeDatabase_;
    Save::TutorialSave& tutorialSave_;
    Tallowpine::SceneManagement::ShortTermMemory& shortTermMemory_;
    float startMenuAdsTime_ = 0.f;
};

}  // namespace Framework
