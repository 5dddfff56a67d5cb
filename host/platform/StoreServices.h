#pragma once
// The app store's in-app update and review. Offline the store cannot be asked: the update check
// answers nothing (no update known) and the review flow cannot be prepared.

#include <functional>
#include <optional>

namespace Host::Platform {

struct AppUpdateInfo {
    bool updateAvailable = false;
    bool immediateAllowed = false;
};

class IInAppUpdate {
public:
    virtual ~IInAppUpdate() = default;
    // `done(nullopt)` when the store could not be asked.
    virtual void RequestUpdateInfo(std::function<void(std::optional<AppUpdateInfo>)> done) = 0;
    // Starts the store's immediate update; false when none can start.
    virtual bool StartImmediateUpdate(bool allowAssetPackDeletion) = 0;
};

class OfflineInAppUpdate : public IInAppUpdate {
public:
    using Interface = IInAppUpdate;

    std::optional<AppUpdateInfo> answer;  // what the store says; offline: nothing

    void RequestUpdateInfo(std::function<void(std::optional<AppUpdateInfo>)> done) override;
    bool StartImmediateUpdate(bool allowAssetPackDeletion) override;

    int checks() const { return checks_; }
    int immediateUpdatesStarted() const { return started_; }
    bool lastAllowAssetPackDeletion() const { return lastAllowAssetPackDeletion_; }

private:
    int checks_ = 0;
    int started_ = 0;
    bool lastAllowAssetPackDeletion_ = false;
};

class IStoreReview {
public:
    virtual ~IStoreReview() = default;
    // Prepares the review card; `done(false)` when the store cannot show one.
    virtual void RequestReviewFlow(std::function<void(bool ready)> done) = 0;
    // Shows the prepared card; `done` when it closed (or at once when none was prepared).
    virtual void LaunchReviewFlow(std::function<void()> done) = 0;
};

class OfflineStoreReview : public IStoreReview {
public:
    using Interface = IStoreReview;

    bool storeReachable = false;

    void RequestReviewFlow(std::function<void(bool ready)> done) override;
    void LaunchReviewFlow(std::function<void()> done) override;

    int requests() const { return requests_; }
    int launches() const { return launches_; }  // cards actually shown

private:
    bool prepared_ = false;
    int requests_ = 0;
    int launches_ = 0;
};

}  // namespace Host::Platform
