/*
 * Puts the store's in-app update and review flows behind two managers. Each keeps its client and
 * the last answer in a shared state that the store callbacks and the frame-by-frame tasks hold
 * too, so an answer that comes after the manager is gone still has a place to land. Updates go in
 * order: a check stores the info, then a start uses it. Reviews do likewise: a request stores a
 * token, and a later show spends it. The update events are shared by the whole process, while a
 * finished review goes out as a broadcast.
 */
#include "game/features/services/InAppUpdateManager.h"
#include "game/features/services/RateManager.h"

#include <exception>
#include <string>

#include "framework/events/Messenger.h"
#include "game/data/rows/StageRows.h"
#include "game/data/save/QuestRecords.h"
#include "host/core/Service.h"
#include "host/deferred/Task.h"
#include "host/deferred/TaskLoop.h"
#include "host/log/Log.h"
#include "host/platform/Platform.h"

namespace Framework {

namespace StoreClientsFile {

namespace P = Host::Platform;

constexpr const char* kUpdateLog = "InAppUpdateManager::: ";
constexpr const char* kReviewLog = "RateManager::: ";

struct UpdateEvents {
    Host::MulticastEvent<bool> available;
    Host::MulticastEvent<> failed;
};
// Built on first use, so a handler added while other statics are still being set up finds the
// events ready.
UpdateEvents& TheUpdateEvents() {
    static UpdateEvents events;
    return events;
}

// The static events outlive every manager, so a reset has to drop their handlers; otherwise they
// would stay, along with whatever they captured.
Host::ServiceSpec UpdateEventsService() {
    return {.name = "in-app-update-events", .order = Host::ServiceOrder::Framework + 8, .reset = [] {
                TheUpdateEvents().available.Clear();
                TheUpdateEvents().failed.Clear();
            }};
}
HOST_INSTALL_SERVICE(UpdateEventsService);

// Waits for the request, reporting its progress each frame; the flow returned when it is done.
Host::Task<void> WaitForUpdateRequest(std::shared_ptr<const P::AppUpdateRequest> request, std::function<void(float)> progress) {
    // Request and callback are held by value because the caller's own may be gone by a later
    // frame. The loop ends as soon as the request is done, so the final progress value is not
    // reported.
    while (!request->isDone) {
        if (progress) progress(request->downloadProgress);
        co_await Host::NextFrame();
    }
}

// A platform without the store's service (the headless desktop) answers every request so: an
// expected condition there, said at info; any other failure is an error.
void LogStoreError(Host::Platform::StoreErrorCode error, const std::string& text) {
    if (error == Host::Platform::StoreErrorCode::ErrorApiNotAvailable)
        Host::Log::Info(text);
    else
        Host::Log::Error(text);
}

}  // namespace StoreClientsFile

// ---- in-app update

InAppUpdateManager::InAppUpdateManager() : state_(std::make_shared<State>()) {
    state_->client = Host::Platform::Shared<Host::Platform::IInAppUpdate>();
}

// Both are static: the store callback and the update tasks raise them while holding only the
// state, not a manager.
Host::MulticastEvent<bool>& InAppUpdateManager::OnUpdateAvailable() { return StoreClientsFile::TheUpdateEvents().available; }
Host::MulticastEvent<>& InAppUpdateManager::OnUpdateFailed() { return StoreClientsFile::TheUpdateEvents().failed; }

// Answers on success only. After an error, or with no info, neither the callback nor the event
// runs, and the info and hasUpdate of an earlier check stay as they were.
void InAppUpdateManager::CheckUpdate(std::function<void(bool)> callback) {
    namespace P = Host::Platform;
    state_->client->GetAppUpdateInfo([state = state_, callback = std::move(callback)](std::optional<P::AppUpdateInfo> info,
                                                                                       P::StoreErrorCode error) {
        if (!info || error != P::StoreErrorCode::NoError) {
            StoreClientsFile::LogStoreError(error, std::string(StoreClientsFile::kUpdateLog) +
                                                       "Check Update error " +
                                                       std::string(P::ToString(error)));
            return;
        }
        state->info = info;
        Host::Log::Info(std::string(StoreClientsFile::kUpdateLog) + "Update Info " + info->ToString());
        // An update that the game has already set going counts as one too; every other
        // availability gives false.
        state->hasUpdate = info->availability == P::UpdateAvailability::UpdateAvailable ||
                           info->availability == P::UpdateAvailability::DeveloperTriggeredUpdateInProgress;
        // The caller's own callback, which may be empty, runs before the shared event.
        if (callback) callback(state->hasUpdate);
        OnUpdateAvailable().Invoke(state->hasUpdate);
    });
}

void InAppUpdateManager::StartImmediateUpdate(bool allowAssetPackDeletion) {
    if (!HasUpdate()) return;
    Host::TaskLoop::Run([state = state_, allowAssetPackDeletion]() -> Host::Task<void> {
        namespace P = Host::Platform;
        // Missing info gets one frame to arrive; after that the task ends quietly, with no request
        // made and no failure event.
        if (!state->info) co_await Host::NextFrame();
        if (!state->info) co_return;
        const auto request = state->client->StartUpdate(*state->info, {.immediate = true, .allowAssetPackDeletion = allowAssetPackDeletion});
        co_await StoreClientsFile::WaitForUpdateRequest(request, {});
        // Back in the game: the update was not installed.
        OnUpdateFailed().Invoke();
        Host::Log::Error(std::string(StoreClientsFile::kUpdateLog) + "Immediate Update error " + std::string(P::ToString(request->error)));
    }).Forget();
}

// Differs from the immediate kind in two ways: the download's progress is passed on while it runs,
// and a separate CompleteUpdate call follows once the request is done.
void InAppUpdateManager::StartFlexibleUpdate(std::function<void(float)> downloadProgress, bool allowAssetPackDeletion) {
    if (!HasUpdate()) return;
    Host::TaskLoop::Run([state = state_, progress = std::move(downloadProgress), allowAssetPackDeletion]() -> Host::Task<void> {
        namespace P = Host::Platform;
        if (!state->info) co_await Host::NextFrame();
        if (!state->info) co_return;
        const auto request = state->client->StartUpdate(*state->info, {.immediate = false, .allowAssetPackDeletion = allowAssetPackDeletion});
        co_await StoreClientsFile::WaitForUpdateRequest(request, progress);
        // The answer may come frames later, so callback and task share ownership of the flag that
        // the task polls.
        auto completed = std::make_shared<bool>(false);
        state->client->CompleteUpdate([completed](P::StoreErrorCode) { *completed = true; });
        while (!*completed) co_await Host::NextFrame();
        // Getting this far means the game is still running after the completion answer, which is
        // taken as the update not being installed.
        OnUpdateFailed().Invoke();
        Host::Log::Error(std::string(StoreClientsFile::kUpdateLog) + "Flexible Update error " + std::string(P::ToString(request->error)));
    }).Forget();
}

// ---- review

RateManager::RateManager(Save::TutorialSave& tutorialSave)
    : state_(std::make_shared<State>(State{tutorialSave, Host::Platform::Shared<Host::Platform::IStoreReview>(), std::nullopt, false})) {}

void RateManager::RequestReviewObject() {
    namespace P = Host::Platform;
    try {
        // NoError without a token counts as a failure too. A failure leaves an older token in
        // place, but CanShowReview is false from then on; a success replaces the older token.
        state_->client->RequestReviewFlow([state = state_](std::optional<P::ReviewFlowToken> token, P::StoreErrorCode error) {
            if (error != P::StoreErrorCode::NoError || !token) {
                StoreClientsFile::LogStoreError(error, std::string(StoreClientsFile::kReviewLog) +
                                                           "Request review error " +
                                                           std::string(P::ToString(error)));
                state->reviewFailed = true;
                return;
            }
            state->token = token;
        });
    } catch (const std::exception& e) {
        // Covers a throw out of the request call itself and treats it like an error answer, so the
        // caller never sees the exception.
        Host::Log::Error(std::string(StoreClientsFile::kReviewLog) + "Request review exception " + e.what());
        state_->reviewFailed = true;
    }
}

// Stage ids count from zero: 7 is the eighth stage and 11 the twelfth, while 6 or 8 gives false.
// Whether a token has arrived is not tested here but in ShowReview.
bool RateManager::CanShowReview(const AdventureLevelData& data) const {
    return state_->tutorialSave.IsFinishAllTut() && !state_->reviewFailed && (data.StageId == 7 || data.StageId == 11);
}

void RateManager::TryShowReview(const AdventureLevelData& data) {
    if (CanShowReview(data)) ShowReview();
}

void RateManager::ShowReview() {
    namespace P = Host::Platform;
    if (!state_->token) {
        // The request has not answered (or was used up): the store has nothing to show yet.
        Host::Log::Warning(std::string(StoreClientsFile::kReviewLog) + "No review flow to launch");
        return;
    }
    // The token is copied out and cleared before the launch, so it serves one launch even if that
    // launch fails or throws. Another show needs a new RequestReviewObject first.
    const P::ReviewFlowToken token = *state_->token;
    state_->token.reset();
    try {
        state_->client->LaunchReviewFlow(token, [state = state_](P::StoreErrorCode error) {
            if (error != P::StoreErrorCode::NoError) {
                Host::Log::Error(std::string(StoreClientsFile::kReviewLog) + "Launch review error " + std::string(P::ToString(error)));
                state->reviewFailed = true;
                return;
            }
            Tallowpine::EventSystem::Messenger::Broadcast("rateGame");
        });
    } catch (const std::exception& e) {
        Host::Log::Error(std::string(StoreClientsFile::kReviewLog) + "Launch review exception " + e.what());
    }
}

}  // namespace Framework
