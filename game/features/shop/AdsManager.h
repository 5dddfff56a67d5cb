#pragma once
// A self-contained pooled ads manager: it loads ads through pluggable ad-network controllers (the
// controller components on its own object), keeps each outstanding load as a ticket with a
// time-out, and caches loaded ads in one pool per kind up to a dynamic cap that callers raise.
// Ads take the application out of focus while they play, so completion is raised only once focus
// returns. It has no placements and is not the hub's IAdsManager.

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/Hook.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/deferred/Task.h"
#include "host/events/MulticastEvent.h"
#include "host/log/Log.h"

namespace Framework {

class IAd {
public:
    virtual ~IAd() = default;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    // Drops every handler of the ad's events.
    virtual void Dispose() {
        OnAdLoaded.Clear();
        OnAdFailedToLoad.Clear();
        Handlers.clear();
    }
    Host::MulticastEvent<> OnAdLoaded;
    Host::MulticastEvent<const std::string&> OnAdFailedToLoad;
    // The subscriptions the ad's owner made to its events, kept as long as the ad.
    std::vector<Host::EventSubscription> Handlers;
};

class IInterstitialAd : public IAd {
public:
    virtual void Destroy() { Dispose(); }
    void Dispose() override {
        IAd::Dispose();
        OnAdOpening.Clear();
        OnAdClosed.Clear();
        OnAdLeavingApplication.Clear();
    }
    Host::MulticastEvent<> OnAdOpening;
    Host::MulticastEvent<> OnAdClosed;
    Host::MulticastEvent<> OnAdLeavingApplication;
};

class IRewardVideoAd : public IAd {
public:
    void Dispose() override {
        IAd::Dispose();
        OnAdOpening.Clear();
        OnAdFailedToShow.Clear();
        OnAdClosed.Clear();
        OnAdRewarded.Clear();
    }
    Host::MulticastEvent<> OnAdOpening;
    Host::MulticastEvent<const std::string&> OnAdFailedToShow;
    Host::MulticastEvent<> OnAdClosed;
    Host::MulticastEvent<> OnAdRewarded;
};

// Null ads: never loaded; a show reports a load failure instead.
class EmptyInterstitialAd : public IInterstitialAd {
public:
    bool IsLoaded() const override { return false; }
    void Show() override { OnAdFailedToLoad.Invoke(std::string("EmptyInterstitial")); }
};

class EmptyRewardVideoAd : public IRewardVideoAd {
public:
    bool IsLoaded() const override { return false; }
    void Show() override { OnAdFailedToLoad.Invoke(std::string("EmptyRewardVideo")); }
};

struct RewardArgs {
    std::string Type;
    double Amount = 0.0;
};

struct AdFailedToLoadArgs {
    std::string Message;
};

// The ids of one platform's ads.
struct AdSettings {
    std::string appId;
    std::string interstitialAdId;
    std::string rewardAdId;
};

class IAdsController {
public:
    virtual ~IAdsController() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Initialize() = 0;
    virtual std::shared_ptr<IInterstitialAd> RequestInterstitialAd() = 0;
    virtual std::shared_ptr<IRewardVideoAd> RequestRewardVideoAd() = 0;
};

// The base of ad-network controllers; a concrete one makes the network's ad objects.
class BaseAdController : public Host::Behaviour, public IAdsController {
public:
    AdSettings androidSettings;
    AdSettings iosSettings;

    bool IsInitialized() const override { return initialized_; }
    // Chooses the settings of the running platform (none elsewhere, logged), then DoInitialize.
    void Initialize() override;
    std::shared_ptr<IInterstitialAd> RequestInterstitialAd() override { return DoRequestInterstitialAd(); }
    std::shared_ptr<IRewardVideoAd> RequestRewardVideoAd() override { return DoRequestRewardVideoAd(); }

    const std::string& AppId() const { return settings_.appId; }
    const std::string& InterstitialAdId() const { return settings_.interstitialAdId; }
    const std::string& RewardAdId() const { return settings_.rewardAdId; }

protected:
    virtual void DoInitialize() {}
    virtual std::shared_ptr<IInterstitialAd> DoRequestInterstitialAd() = 0;
    virtual std::shared_ptr<IRewardVideoAd> DoRequestRewardVideoAd() = 0;

private:
    Host::RuntimeOnly<bool> initialized_;
    Host::RuntimeOnly<AdSettings> settings_;
};

// One outstanding load: times out after its countdown or at the ad's load failure.
class AdTicket {
public:
    AdTicket(std::shared_ptr<IAd> ad, float timeOut);
    AdTicket(AdTicket&&) noexcept = default;
    AdTicket& operator=(AdTicket&&) noexcept = default;
    ~AdTicket() { Dispose(); }

    void UpdateTimer(float deltaTime);
    bool IsLoaded() const { return Ad && Ad->IsLoaded(); }
    bool TimeOut() const { return timedOut_ || (failed_ && *failed_); }
    // Unsubscribes from the ad and drops it.
    void Dispose();

    std::shared_ptr<IAd> Ad;

private:
    float countdown_ = 0.f;
    bool timedOut_ = false;
    // Shared so the failure handler reaches the flag after the ticket moves in its list.
    std::shared_ptr<bool> failed_;
    Host::EventSubscription failure_;
};

template <class TAd>
class AdPool {
public:
    explicit AdPool(int size) : size_(size) {
        tickets_.reserve(static_cast<std::size_t>(size > 0 ? size : 0));
        loaded_.reserve(static_cast<std::size_t>(size > 0 ? size : 0));
    }

    int CurrentDynamicCap() const { return std::max(0, std::min(dynamicCap_, size_)); }
    bool IsRequestFull() const { return RequestCount() >= CurrentDynamicCap(); }
    bool IsCacheFull() const { return LoadedAdCount() >= CurrentDynamicCap(); }
    int RemainingCacheSlotNumber() const { return CurrentDynamicCap() - LoadedAdCount(); }
    bool IsAdReady() const { return !loaded_.empty(); }
    int LoadedAdCount() const { return static_cast<int>(loaded_.size()); }
    int RequestCount() const { return static_cast<int>(tickets_.size()); }
    int DynamicCap() const { return dynamicCap_; }

    void RequestTicket(AdTicket ticket) { tickets_.push_back(std::move(ticket)); }
    void Tick(float deltaTime) {
        for (auto& ticket : tickets_) ticket.UpdateTimer(deltaTime);
    }
    // Newest ticket first: a loaded ad joins the cache while there is room (else the walk stops
    // and older tickets wait), a timed-out ticket goes.
    void CheckAdAvailability() {
        for (std::size_t i = tickets_.size(); i-- > 0;) {
            AdTicket& ticket = tickets_[i];
            if (ticket.IsLoaded()) {
                if (IsCacheFull()) return;
                loaded_.push_back(std::static_pointer_cast<TAd>(ticket.Ad));
                tickets_.erase(tickets_.begin() + static_cast<std::ptrdiff_t>(i));
            } else if (ticket.TimeOut()) {
                tickets_.erase(tickets_.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }
    // The most recently cached ad, taken out of the cache; none when empty.
    std::shared_ptr<TAd> GetAd() {
        if (loaded_.empty()) return nullptr;
        std::shared_ptr<TAd> ad = std::move(loaded_.back());
        loaded_.pop_back();
        return ad;
    }
    void IncreaseDynamicCap(int amount) { dynamicCap_ += amount; }
    void DecreaseDynamicCap(int amount) { dynamicCap_ -= amount; }
    void ResetDynamicCap() { dynamicCap_ = 0; }

private:
    int size_;
    int dynamicCap_ = 0;
    std::vector<AdTicket> tickets_;
    std::vector<std::shared_ptr<TAd>> loaded_;
};

class AdsManager : public Host::Behaviour {
public:
    static constexpr const char* kRewardInProcessKey = "rewardAdInProcess";
    static constexpr const char* kWaitLoadingKey = "Noti_AdsWaitLoading";

    // Scene settings.
    bool autoLoad = false;
    float adLoadingInterval = 0.f;
    float adCheckingInterval = 0.f;
    int interstitialPoolSize = 1;
    int rewardedPoolSize = 1;
    float requestTimeOut = 3.f;

    // Shows an OK dialog with the localized text of a key. The hub's ads are the mediation
    // adapter's, so no screen owns this manager: without an owner that sets it, the key is logged.
    OptionalHook<void(const std::string&)> ShowOk{"ShowOk",
                                                  [](const std::string& key) { Host::Log::Warning(key); }};

    Host::RuntimeOnly<Host::MulticastEvent<>> RewardedAdCompleted;
    Host::RuntimeOnly<Host::MulticastEvent<>> RewardedAdCancel;
    Host::RuntimeOnly<Host::MulticastEvent<>> InterstitialAdCompleted;

    void Initialize();
    void Tick(float deltaTime);
    void RequestInterstitialAd();
    void RequestRewardedAd();
    void ShowInterstitialAd();
    void ShowRewardedAd();
    bool TryShowRewardedAd();
    bool IsInterstitialAdReady() const { return interstitialPool_ && interstitialPool_->IsAdReady(); }
    bool IsRewardedAdReady() const { return rewardedPool_ && rewardedPool_->IsAdReady(); }
    void IncreaseInterstitialAdCap(int amount);
    void IncreaseRewardedAdCap(int amount);
    void DecreaseInterstitialAdCap(int amount);
    void DecreaseRewardedAdCap(int amount);
    void ResetDynamicAdCap();
    // Removes every RewardedAdCompleted handler.
    void Dispose() { RewardedAdCompleted.Clear(); }

    bool IsInitialized() const { return initialized_; }
    bool EnableInterstitialAd() const { return enableInterstitialAd_; }
    void EnableInterstitialAd(bool enable) { enableInterstitialAd_ = enable; }
    const AdPool<IInterstitialAd>* InterstitialPool() const { return interstitialPool_.get(); }
    const AdPool<IRewardVideoAd>* RewardedPool() const { return rewardedPool_.get(); }

protected:
    void OnApplicationFocus(bool hasFocus) override;

private:
    IAdsController* PickController();
    void SetTimersToIntervals();
    Host::Task<void> WaitForReward();
    Host::Task<void> WaitForInterstitial();

    Host::RuntimeOnly<bool> initialized_;
    Host::RuntimeOnly<bool> enableInterstitialAd_;
    Host::RuntimeOnly<std::vector<Host::Handle<BaseAdController>>> controllers_;
    Host::RuntimeOnly<std::unique_ptr<AdPool<IInterstitialAd>>> interstitialPool_;
    Host::RuntimeOnly<std::unique_ptr<AdPool<IRewardVideoAd>>> rewardedPool_;
    Host::RuntimeOnly<float> checkingTimer_;
    Host::RuntimeOnly<float> loadingTimer_;
    Host::RuntimeOnly<bool> rewardComplete_;
    Host::RuntimeOnly<bool> interstitialComplete_;
    Host::RuntimeOnly<bool> interstitialInProcess_;
    Host::RuntimeOnly<Host::RoutineHandle> rewardRoutine_;
    Host::RuntimeOnly<Host::RoutineHandle> interstitialRoutine_;
    // The ads on screen, kept until the next show of their kind.
    Host::RuntimeOnly<std::shared_ptr<IInterstitialAd>> showingInterstitial_;
    Host::RuntimeOnly<std::shared_ptr<IRewardVideoAd>> showingRewarded_;
};

}  // namespace Framework
