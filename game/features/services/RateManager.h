#pragma once
// The store-review prompt's owner: it keeps what decides when to ask (the tutorial progress and
// the player) and the store's review client.

#include <memory>

#include "host/platform/StoreServices.h"

namespace Framework {

class PlayerData;
namespace Save {
struct TutorialSave;
}

class RateManager {
public:
    RateManager(Save::TutorialSave& tutorialSave, PlayerData& playerData);

    Save::TutorialSave& TutorialSave() const { return tutorialSave_; }
    PlayerData& Player() const { return playerData_; }
    Host::Platform::IStoreReview& ReviewClient() const { return *review_; }

private:
    Save::TutorialSave& tutorialSave_;
    PlayerData& playerData_;
    std::shared_ptr<Host::Platform::IStoreReview> review_;
};

}  // namespace Framework
