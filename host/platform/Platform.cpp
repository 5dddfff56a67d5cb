/*
 * Keeps one slot per platform interface for the implementation in use, and defines how the offline
 * implementations that fill the slots by default behave. Default pairs an interface with its
 * offline class, SlotOf makes a single slot from that pair, and ResetAll resets the slots when the
 * service registered at the end is reset. Offline methods that take a callback run it before they
 * return, unless it is empty, and many calls are counted or recorded for later reading. A new
 * interface needs a Default entry, an explicit instantiation and a line in ResetAll.
 */
#include "host/platform/Platform.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "host/platform/AdMediation.h"
#include "host/platform/AdRevenue.h"
#include "host/platform/Analytics.h"
#include "host/platform/Attribution.h"
#include "host/platform/Device.h"
#include "host/platform/GamesServices.h"
#include "host/platform/RemoteConfig.h"
#include "host/platform/SocialLogin.h"
#include "host/platform/StorePurchases.h"
#include "host/platform/StoreServices.h"
#include "host/platform/Toasts.h"

namespace Host::Platform {

namespace {
// The offline default of each interface.
template <class I> struct Default;
// The primary template has no definition, so a slot for an interface without an entry here fails
// to compile.
template <> struct Default<IAnalytics> { using Type = OfflineAnalytics; };
template <> struct Default<IAdRevenueAnalytics> { using Type = OfflineAdRevenueAnalytics; };
template <> struct Default<IRemoteConfig> { using Type = OfflineRemoteConfig; };
template <> struct Default<ISocialLogin> { using Type = OfflineSocialLogin; };
template <> struct Default<IAttribution> { using Type = OfflineAttribution; };
template <> struct Default<IGamesServices> { using Type = OfflineGamesServices; };
template <> struct Default<IAdMediation> { using Type = OfflineAdMediation; };
template <> struct Default<IInAppUpdate> { using Type = OfflineInAppUpdate; };
template <> struct Default<IStoreReview> { using Type = OfflineStoreReview; };
template <> struct Default<IStorePurchases> { using Type = OfflineStorePurchases; };
template <> struct Default<IPurchaseVerifier> { using Type = OfflinePurchaseVerifier; };
template <> struct Default<IToasts> { using Type = OfflineToasts; };
template <> struct Default<IDeviceIdentifier> { using Type = OfflineDeviceIdentifier; };
template <> struct Default<IConnectivity> { using Type = OfflineConnectivity; };
template <> struct Default<IEcho> { using Type = OfflineEcho; };
}  // namespace

namespace detail {
// The slot is a function-local static: it is built on first use, so static initialisers in other
// files can reach it whatever order they run in. It receives a function that makes the default,
// not a finished object.
template <class I>
ServiceSlot<I>& SlotOf() {
    static ServiceSlot<I> slot{[] { return std::shared_ptr<I>(std::make_shared<typename Default<I>::Type>()); }};
    return slot;
}
// The template's body is visible only in this file, so callers elsewhere link against these
// instantiations. An interface left out shows up as an unresolved symbol.
template ServiceSlot<IAnalytics>& SlotOf<IAnalytics>();
template ServiceSlot<IAdRevenueAnalytics>& SlotOf<IAdRevenueAnalytics>();
template ServiceSlot<IRemoteConfig>& SlotOf<IRemoteConfig>();
template ServiceSlot<ISocialLogin>& SlotOf<ISocialLogin>();
template ServiceSlot<IAttribution>& SlotOf<IAttribution>();
template ServiceSlot<IGamesServices>& SlotOf<IGamesServices>();
template ServiceSlot<IAdMediation>& SlotOf<IAdMediation>();
template ServiceSlot<IInAppUpdate>& SlotOf<IInAppUpdate>();
template ServiceSlot<IStoreReview>& SlotOf<IStoreReview>();
template ServiceSlot<IStorePurchases>& SlotOf<IStorePurchases>();
template ServiceSlot<IPurchaseVerifier>& SlotOf<IPurchaseVerifier>();
template ServiceSlot<IToasts>& SlotOf<IToasts>();
template ServiceSlot<IDeviceIdentifier>& SlotOf<IDeviceIdentifier>();
template ServiceSlot<IConnectivity>& SlotOf<IConnectivity>();
template ServiceSlot<IEcho>& SlotOf<IEcho>();
}  // namespace detail

// This list is kept by hand beside the instantiations above. Nothing fails to compile when an
// interface is left out; its slot would just be passed over by a reset.
void ResetAll() {
    detail::SlotOf<IAnalytics>().Reset();
    detail::SlotOf<IAdRevenueAnalytics>().Reset();
    detail::SlotOf<IRemoteConfig>().Reset();
    detail::SlotOf<ISocialLogin>().Reset();
    detail::SlotOf<IAttribution>().Reset();
    detail::SlotOf<IGamesServices>().Reset();
    detail::SlotOf<IAdMediation>().Reset();
    detail::SlotOf<IInAppUpdate>().Reset();
    detail::SlotOf<IStoreReview>().Reset();
    detail::SlotOf<IStorePurchases>().Reset();
    detail::SlotOf<IPurchaseVerifier>().Reset();
    detail::SlotOf<IToasts>().Reset();
    detail::SlotOf<IDeviceIdentifier>().Reset();
    detail::SlotOf<IConnectivity>().Reset();
    detail::SlotOf<IEcho>().Reset();
}

// Analytics.

void OfflineAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    // Counted before the callback runs, so the callback already sees its own check in
    // dependencyChecks().
    ++dependencyChecks_;
    if (done) done(dependencyStatus);
}

// Events are kept whether or not collection is enabled; a reader who cares must look at
// collectionEnabled() too.
void OfflineAnalytics::LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) {
    events_.push_back({std::string(name), std::move(parameters)});
}

// Appends instead of replacing, so setting one name twice leaves both entries in the order they
// were set.
void OfflineAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
    userProperties_.emplace_back(std::string(name), std::string(value));
}

// Remote configuration.

bool IRemoteConfig::GetBool(std::string_view key) const {
    // Only "1" and "true" in any letter case are true. A missing key, "yes" and " true" all give
    // false.
    const auto value = GetValue(key);
    if (!value) return false;
    std::string lower(*value);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower == "true" || lower == "1";
}

// The whole text must be a number that fits: "12" gives 12, while "12a", "+12", empty text and an
// overflow give 0. A caller cannot tell these from a stored 0.
std::int64_t IRemoteConfig::GetLong(std::string_view key) const {
    const auto value = GetValue(key);
    std::int64_t result = 0;
    if (!value) return 0;
    const auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), result);
    return error == std::errc{} && end == value->data() + value->size() ? result : 0;
}

// Follows the same whole-text rule as GetLong. from_chars ignores the locale, so "1.5" reads the
// same everywhere and "1,5" gives 0.0; an exponent is accepted, so "1e3" gives 1000.
double IRemoteConfig::GetDouble(std::string_view key) const {
    const auto value = GetValue(key);
    double result = 0.0;
    if (!value) return 0.0;
    const auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), result);
    return error == std::errc{} && end == value->data() + value->size() ? result : 0.0;
}

std::string IRemoteConfig::GetString(std::string_view key) const { return GetValue(key).value_or(std::string()); }

// Replaces the whole map, so a key missing from the new defaults loses its earlier one.
void OfflineRemoteConfig::SetDefaults(std::map<std::string, std::string, std::less<>> defaults) {
    defaults_ = std::move(defaults);
}

// Only parks a copy of the served values in fetched_; GetValue does not see them until Activate
// moves them over. The attempt and the cache lifetime are recorded before the failure check, so a
// failed fetch shows up as well, and it leaves values parked by an earlier fetch in place.
Task<void> OfflineRemoteConfig::Fetch(std::chrono::seconds cacheLifetime) {
    ++fetchAttempts_;
    lastCacheLifetime_ = cacheLifetime;
    if (!served) throw RemoteConfigUnreachable(std::string(kUnreachable));
    fetched_ = *served;
    co_return;
}

// The exchange empties fetched_ on each call, so a second Activate without a new fetch returns
// false. So does a fetched set equal to the active one: true means that the activated values
// changed.
Task<bool> OfflineRemoteConfig::Activate() {
    auto fetched = std::exchange(fetched_, std::nullopt);
    if (!fetched || *fetched == activated_) co_return false;
    activated_ = std::move(*fetched);
    co_return true;
}

std::optional<std::string> OfflineRemoteConfig::GetValue(std::string_view key) const {
    // Activated values win over defaults. A key activated with empty text still counts as found
    // and hides its default.
    if (const auto it = activated_.find(key); it != activated_.end()) return it->second;
    if (const auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return std::nullopt;
}

// Social login.

void OfflineSocialLogin::Initialize(std::function<void()> onInitialized) {
    // Set before the callback, which may already ask whether the library is initialized.
    initialized_ = true;
    if (onInitialized) onInitialized();
}

void OfflineSocialLogin::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                                  std::function<void(const LoginResult&)> done) {
    (void)permissions;
    // The attempt is counted even though the log-in ends in the offline error, so a test can see
    // that it was asked for.
    ++loginAttempts_;
    if (done) done(LoginResult{.error = std::string(kOfflineError)});
}

void OfflineSocialLogin::GraphGet(std::string_view query, std::function<void(const GraphResult&)> done) {
    (void)query;
    if (done) done(GraphResult{.error = std::string(kOfflineError)});
}

// Attribution.

void OfflineAttribution::Start(const AttributionConfig& config) {
    // A second Start is not refused: it replaces the configuration and raises starts_, which lets
    // a test notice a double start.
    ++starts_;
    started_ = true;
    config_ = config;
}

// Games services.

void OfflineGamesServices::Authenticate(std::function<void(bool success)> done) {
    // Fails whether or not Activate was called, and leaves user_ as it was.
    ++attempts_;
    if (done) done(false);
}

// Ads.

void OfflineAdMediation::Init(std::string_view appKey) {
    appKey_ = appKey;
    ++inits_;
}

bool OfflineAdMediation::IsRewardedVideoPlacementCapped(std::string_view placement) const {
    return cappedPlacements.contains(placement);
}

void OfflineAdMediation::ShowRewardedVideo(std::string_view placement) {
    // A refused show raises the event and returns, so rewardedShown_ lists only videos that were
    // shown. The cap is not consulted here; a caller learns of it from
    // IsRewardedVideoPlacementCapped. Unlike an interstitial, a shown video leaves the
    // availability flag as it is.
    if (!rewardedAvailable) {
        RewardedVideoShowFailed.Invoke(AdError{.code = 509, .description = std::string(kNoFill)});
        return;
    }
    rewardedShown_.emplace_back(placement);
}

bool OfflineAdMediation::IsInterstitialPlacementCapped(std::string_view placement) const {
    return cappedInterstitialPlacements.contains(placement);
}

void OfflineAdMediation::ShowInterstitial(std::string_view placement) {
    // With the flag cleared below, two shows in a row record one interstitial and raise one
    // failure, unless something sets interstitialReady in between.
    if (!interstitialReady) {
        InterstitialShowFailed.Invoke(AdError{.code = 509, .description = std::string(kNoFill)});
        return;
    }
    interstitialsShown_.emplace_back(placement);
    interstitialReady = false;  // a shown interstitial must be loaded again
}

// Store services.

std::string_view ToString(StoreErrorCode code) {
    // There is no default branch, so a compiler that checks switches over enums can point out a
    // new code without a name. A value outside the enum falls through to the return below.
    switch (code) {
    case StoreErrorCode::NoError: return "NoError";
    case StoreErrorCode::ErrorUnknown: return "ErrorUnknown";
    case StoreErrorCode::ErrorApiNotAvailable: return "ErrorApiNotAvailable";
    case StoreErrorCode::ErrorInvalidRequest: return "ErrorInvalidRequest";
    case StoreErrorCode::ErrorInstallUnavailable: return "ErrorInstallUnavailable";
    case StoreErrorCode::ErrorInstallNotAllowed: return "ErrorInstallNotAllowed";
    case StoreErrorCode::ErrorDownloadNotPresent: return "ErrorDownloadNotPresent";
    case StoreErrorCode::ErrorInstallInProgress: return "ErrorInstallInProgress";
    case StoreErrorCode::ErrorInternal: return "ErrorInternal";
    case StoreErrorCode::ErrorUserCanceled: return "ErrorUserCanceled";
    case StoreErrorCode::ErrorUpdateFailed: return "ErrorUpdateFailed";
    case StoreErrorCode::ErrorStoreNotFound: return "ErrorStoreNotFound";
    case StoreErrorCode::ErrorNetwork: return "ErrorNetwork";
    }
    return "ErrorUnknown";
}

std::string_view ToString(UpdateAvailability availability) {
    switch (availability) {
    case UpdateAvailability::Unknown: return "Unknown";
    case UpdateAvailability::UpdateNotAvailable: return "UpdateNotAvailable";
    case UpdateAvailability::UpdateAvailable: return "UpdateAvailable";
    case UpdateAvailability::DeveloperTriggeredUpdateInProgress: return "DeveloperTriggeredUpdateInProgress";
    }
    return "Unknown";
}

std::string AppUpdateInfo::ToString() const {
    // The qualifier is needed: inside this member the plain name ToString finds the member itself,
    // which takes no argument and hides the free functions.
    return "availability: " + std::string(Platform::ToString(availability)) + ", version code: " + std::to_string(availableVersionCode) +
           ", immediate: " + (immediateAllowed ? "allowed" : "not allowed") + ", flexible: " + (flexibleAllowed ? "allowed" : "not allowed");
}

void OfflineInAppUpdate::GetAppUpdateInfo(std::function<void(std::optional<AppUpdateInfo>, StoreErrorCode)> done) {
    ++checks_;
    if (!done) return;
    // A set answer wins over checkError, which is reported only while answer is empty.
    if (answer) done(answer, StoreErrorCode::NoError);
    else done(std::nullopt, checkError);
}

// Checks the chosen flow against the info passed in: an immediate update with only flexibleAllowed
// set is refused. The caller gets a read-only view of the object kept in lastRequest_, so a later
// change made through that pointer reaches a caller who is polling it. The deletion option is
// recorded for refused updates too.
std::shared_ptr<const AppUpdateRequest> OfflineInAppUpdate::StartUpdate(const AppUpdateInfo& info, AppUpdateOptions options) {
    lastAllowAssetPackDeletion_ = options.allowAssetPackDeletion;
    lastRequest_ = std::make_shared<AppUpdateRequest>();
    const bool allowed = options.immediate ? info.immediateAllowed : info.flexibleAllowed;
    if (!allowed) {
        // The store refuses a flow the information does not allow.
        lastRequest_->isDone = true;
        lastRequest_->error = StoreErrorCode::ErrorInstallNotAllowed;
    } else if (options.immediate) {
        ++immediate_;
    } else {
        ++flexible_;
    }
    return lastRequest_;
}

void OfflineInAppUpdate::CompleteUpdate(std::function<void(StoreErrorCode)> done) {
    ++completions_;
    if (done) done(completeError);
}

// Store purchases.

void OfflineStorePurchases::StartPurchase(std::string_view productId) {
    started_.emplace_back(productId);
    // Without answerStartedPurchases the start is only recorded and no event follows from here. A
    // purchase failed this way never enters unfinished_, so DeliverUnfinished does not bring it
    // back.
    if (answerStartedPurchases) Failed.Invoke(StorePurchase{std::string(productId), std::string(productId), {}, {}});
}

std::optional<StoreProduct> OfflineStorePurchases::Product(std::string_view productId) const {
    // The product is returned as a copy, so later edits to the catalogue do not reach it.
    auto it = catalogue.find(productId);
    if (it == catalogue.end()) return std::nullopt;
    return it->second;
}

void OfflineStorePurchases::FinishTransaction(std::string_view transactionId) {
    // Removes every entry with this id. An unknown id changes nothing, so finishing a transaction
    // twice has no further effect.
    std::erase_if(unfinished_, [&](const StorePurchase& p) { return p.transactionId == transactionId; });
}

void OfflineStorePurchases::DeliverUnfinished() {
    const std::vector<StorePurchase> pending = unfinished_;  // finishing during delivery edits the list
    // Delivery does not remove anything: a purchase comes again on each call until
    // FinishTransaction is called for it. One that a handler finishes during this pass is still
    // delivered if its turn comes later, since the copy holds it.
    for (const StorePurchase& p : pending) Completed.Invoke(p);
}

void OfflineStorePurchases::Complete(const StorePurchase& purchase) {
    // Listed before the event is raised, so a handler that calls FinishTransaction finds the
    // entry. In the other order the purchase would be added after it was finished and be delivered
    // again.
    unfinished_.push_back(purchase);
    Completed.Invoke(purchase);
}

// The purchase is taken by value so that the coroutine's frame holds its own copy; a reference
// could outlive the caller's object. Verify is virtual, so an implementation that supplies only
// the synchronous check gets this form as well.
Task<bool> IPurchaseVerifier::VerifyAsync(StorePurchase purchase) { co_return Verify(purchase); }

bool OfflinePurchaseVerifier::Verify(const StorePurchase& purchase) {
    // Only the receipt counts, and it must match an entry exactly; with an empty list every
    // purchase is refused.
    return std::find(acceptedReceipts.begin(), acceptedReceipts.end(), purchase.receipt) != acceptedReceipts.end();
}

void OfflineStoreReview::RequestReviewFlow(std::function<void(std::optional<ReviewFlowToken>, StoreErrorCode)> done) {
    ++requests_;
    if (!done) return;
    // The increment comes first, so the newest token's id equals lastToken_ and lies within the
    // range LaunchReviewFlow accepts.
    if (storeReachable) done(ReviewFlowToken{++lastToken_}, StoreErrorCode::NoError);
    else done(std::nullopt, StoreErrorCode::ErrorApiNotAvailable);
}

void OfflineStoreReview::LaunchReviewFlow(ReviewFlowToken token, std::function<void(StoreErrorCode)> done) {
    StoreErrorCode answer = launchError;
    // The token check overrides a configured launchError. With lastToken_ at 2, ids 1 and 2 pass
    // while 0 and 3 are refused. A token is not used up, and launches_ counts only launches that
    // end without an error.
    if (token.id <= 0 || token.id > lastToken_) answer = StoreErrorCode::ErrorInvalidRequest;
    else if (answer == StoreErrorCode::NoError) ++launches_;
    if (done) done(answer);
}

// Toasts.

void OfflineToasts::Show(std::string_view text, ToastLength length) { shown_.push_back({std::string(text), length}); }

// Builds a fresh list on each call, in the order shown and without the lengths.
std::vector<std::string> OfflineToasts::texts() const {
    std::vector<std::string> result;
    result.reserve(shown_.size());
    for (const auto& toast : shown_) result.push_back(toast.text);
    return result;
}

// Looks the service up on each call, so no reference to an implementation is held across a Set or
// a reset.
void ShowToast(std::string_view text, ToastLength length) { Get<IToasts>().Show(text, length); }

namespace {
// The hook captures nothing and finds the slots through ResetAll when it runs, so registering the
// service creates no implementation.
ServiceSpec PlatformService() {
    return {.name = "platform", .order = ServiceOrder::Services + 65, .reset = [] { ResetAll(); }};
}
HOST_INSTALL_SERVICE(PlatformService);
}  // namespace

}  // namespace Host::Platform
