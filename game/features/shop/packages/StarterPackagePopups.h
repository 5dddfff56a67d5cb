#pragma once
// The popups of the one-off packages: the beginner package with its free claim for owners of the
// ad-free package, the starter package's countdown, the daily-gem package's progress and
// countdown to the next day's gems, and the first-purchase popup, which closes at once.

#include <memory>
#include <string>
#include <vector>

#include "framework/events/Subscription.h"
#include "framework/util/DateTimeExtension.h"
#include "game/features/shop/offers/PackagePopups.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"

namespace Framework::Shop {

class DailyGemPackageStoreItem;

class BeginnerPackage : public StorePackage {
public:
    Host::Handle<Host::UI::Button> GetItNowButton;

    // Free for an owner of the ad-free package on sale; anyone else is shown that package.
    void OnClickGetItNow(const std::shared_ptr<ShopItemData>& row);

    static void DeclareFields(Host::TypeBuilder<BeginnerPackage>& builder);

protected:
    void OnCreate() override;
};

class StarterPackage : public StorePackage {
public:
    Host::Handle<Host::UI::Text> timeLeft;
    Host::RuntimeOnly<Tallowpine::Util::DateTime> removeDate;

    void SetupItemData(const std::shared_ptr<ShopItemData>& item, Framework::GameSceneManager& sceneManager) override;
    // "Time_Limit", a space, the time left until the offer ends.
    void RefreshTimeLeft();

    static void DeclareFields(Host::TypeBuilder<StarterPackage>& builder);

protected:
    void Update() override { RefreshTimeLeft(); }

private:
    Host::RuntimeOnly<CountdownLabel> countdown_;
    Host::RuntimeOnly<std::string> prefix_;
};

class DailyGemPackageModal : public OneItemSale {
public:
    Host::Handle<Host::UI::Text> informationText;
    std::vector<Host::Handle<Host::GameObject>> objectsToDisableOnAlreadyBuy;
    Host::RuntimeOnly<DailyGemPackageStoreItem*> _dailyGemPackage;
    Host::RuntimeOnly<bool> isHiding;

    void SetupItemData(const std::shared_ptr<ShopItemData>& item, Framework::GameSceneManager& sceneManager) override;
    void OnClickBuy(const std::shared_ptr<ShopItemData>& row) override;
    // The days and gems so far and the time to the next day's gems; past it, collects and closes.
    void RefreshInformation();

    static void DeclareFields(Host::TypeBuilder<DailyGemPackageModal>& builder);

protected:
    void Update() override { RefreshInformation(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetupAgain();

    Host::RuntimeOnly<Tallowpine::EventSystem::Subscription> purchased_;
    Host::RuntimeOnly<long long, -1> shownSeconds_;
    // The localized pattern, read at set-up, and the texts composed from it each second in place.
    Host::RuntimeOnly<std::string> pattern_, clock_, text_;
};

class FirstPurchasePackageModalPopup : public StorePackage {
public:
    void SetupItemData(const std::shared_ptr<ShopItemData>& item, Framework::GameSceneManager& sceneManager) override;
};

}  // namespace Framework::Shop
