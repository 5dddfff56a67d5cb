#pragma once
// The app store's in-app update and review. The update service tells the update information
// (availability, which flows are allowed), runs an immediate (blocking) or flexible (background)
// update as a request the game polls once a frame (done flag, download progress, error code), and
// completes a downloaded flexible update (the store installs and restarts the application). The
// review service hands out a review-flow token and launches the flow with it. Offline the store
// cannot be asked: the update check and the review request fail with "API not available".

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Host::Platform {

enum class UpdateAvailability { Unknown, UpdateNotAvailable, UpdateAvailable, DeveloperTriggeredUpdateInProgress };

// The store's answers; NoError is success.
enum class StoreErrorCode {
    NoError,
    ErrorUnknown,
    ErrorApiNotAvailable,
    ErrorInvalidRequest,
    ErrorInstallUnavailable,
    ErrorInstallNotAllowed,
    ErrorDownloadNotPresent,
    ErrorInstallInProgress,
    ErrorInternal,
    ErrorUserCanceled,
    ErrorUpdateFailed,
    ErrorStoreNotFound,
    ErrorNetwork,
};
std::string_view ToString(StoreErrorCode code);
std::string_view ToString(UpdateAvailability availability);

struct AppUpdateInfo {
    UpdateAvailability availability = UpdateAvailability::Unknown;
    int availableVersionCode = 0;
    bool immediateAllowed = false;
    bool flexibleAllowed = false;
    // One line for the log.
    std::string ToString() const;
};

struct AppUpdateOptions {
    bool immediate = true;  // false: flexible
    bool allowAssetPackDeletion = false;
};

// A running update flow as the store reports it.
struct AppUpdateRequest {
    bool isDone = false;
    float downloadProgress = 0.f;  // 0 to 1
    StoreErrorCode error = StoreErrorCode::NoError;
};

class IInAppUpdate {
public:
    virtual ~IInAppUpdate() = default;
    // `done(info, NoError)`, or `done(nullopt, error)` when the store could not be asked.
    virtual void GetAppUpdateInfo(std::function<void(std::optional<AppUpdateInfo>, StoreErrorCode)> done) = 0;
    // Starts an update flow; the request is updated by the store until it is done.
    virtual std::shared_ptr<const AppUpdateRequest> StartUpdate(const AppUpdateInfo& info, AppUpdateOptions options) = 0;
    // Installs a downloaded flexible update and restarts; `done` only when that did not happen.
    virtual void CompleteUpdate(std::function<void(StoreErrorCode)> done) = 0;
};

class OfflineInAppUpdate : public IInAppUpdate {
public:
    using Interface = IInAppUpdate;

    std::optional<AppUpdateInfo> answer;  // what the store says; offline: nothing
    StoreErrorCode checkError = StoreErrorCode::ErrorApiNotAvailable;  // told without an answer
    StoreErrorCode completeError = StoreErrorCode::ErrorUpdateFailed;  // told when completing returns

    void GetAppUpdateInfo(std::function<void(std::optional<AppUpdateInfo>, StoreErrorCode)> done) override;
    std::shared_ptr<const AppUpdateRequest> StartUpdate(const AppUpdateInfo& info, AppUpdateOptions options) override;
    void CompleteUpdate(std::function<void(StoreErrorCode)> done) override;

    int checks() const { return checks_; }
    int immediateUpdatesStarted() const { return immediate_; }
    int flexibleUpdatesStarted() const { return flexible_; }
    int completions() const { return completions_; }
    bool lastAllowAssetPackDeletion() const { return lastAllowAssetPackDeletion_; }
    // The last flow started, for a test to move along; null before the first.
    const std::shared_ptr<AppUpdateRequest>& lastRequest() const { return lastRequest_; }

private:
    int checks_ = 0;
    int immediate_ = 0;
    int flexible_ = 0;
    int completions_ = 0;
    bool lastAllowAssetPackDeletion_ = false;
    std::shared_ptr<AppUpdateRequest> lastRequest_;
};

// What the review service hands out for one review flow.
struct ReviewFlowToken {
    int id = 0;
};

class IStoreReview {
public:
    virtual ~IStoreReview() = default;
    // `done(token, NoError)`, or `done(nullopt, error)` when the store has no flow to give.
    virtual void RequestReviewFlow(std::function<void(std::optional<ReviewFlowToken>, StoreErrorCode)> done) = 0;
    // Shows the flow of the token; `done` when it closed.
    virtual void LaunchReviewFlow(ReviewFlowToken token, std::function<void(StoreErrorCode)> done) = 0;
};

class OfflineStoreReview : public IStoreReview {
public:
    using Interface = IStoreReview;

    bool storeReachable = false;
    StoreErrorCode launchError = StoreErrorCode::NoError;  // told by a launch with a valid token

    void RequestReviewFlow(std::function<void(std::optional<ReviewFlowToken>, StoreErrorCode)> done) override;
    void LaunchReviewFlow(ReviewFlowToken token, std::function<void(StoreErrorCode)> done) override;

    int requests() const { return requests_; }
    int launches() const { return launches_; }  // flows actually shown

private:
    int requests_ = 0;
    int launches_ = 0;
    int lastToken_ = 0;
};

}  // namespace Host::Platform
