#pragma once
// The store-review prompt: a review-flow token asked for at each adventure entry and the flow
// launched after the player wins the eighth or twelfth stage of a map, once every tutorial is done.
// The first store error turns reviews off for the rest of the run (not saved).

#include <memory>
#include <optional>

#include "host/platform/StoreServices.h"

namespace Framework {

class PlayerData;
struct AdventureLevelData;
namespace Save {
struct TutorialSave;
}

class RateManager {
public:
    // The player data is not used; the tutorial save decides with the stage.
    RateManager(Save::TutorialSave& tutorialSave, PlayerData& playerData) : RateManager(tutorialSave) { (void)playerData; }
    explicit RateManager(Save::TutorialSave& tutorialSave);

    // Asks for a fresh token and returns at once.
    void RequestReviewObject();
    // Every tutorial finished, no review error yet, and the stage's StageId 7 or 11.
    bool CanShowReview(const AdventureLevelData& data) const;
    void TryShowReview(const AdventureLevelData& data);
    // Launches the flow with the kept token (which it uses up); success broadcasts "rateGame".
    void ShowReview();

    bool ReviewFailed() const { return state_->reviewFailed; }
    bool HasReviewToken() const { return state_->token.has_value(); }

private:
    struct State {
        Save::TutorialSave& tutorialSave;
        std::shared_ptr<Host::Platform::IStoreReview> client;
        std::optional<Host::Platform::ReviewFlowToken> token;
        bool reviewFailed = false;
    };
    std::shared_ptr<State> state_;
};

}  // namespace Framework
