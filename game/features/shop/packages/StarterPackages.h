#pragma once
// The one-off packages of new and early players and the seasonal bundles: the first-purchase gift,
// the beginner package (free for owners of the ad-free package), the 3-day starter package, the
// daily-gem package paying gems for each UTC midnight, the first costume purchase's tier-III
// guarantee, and the two bundles.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/events/Subscription.h"
#include "game/core/MainMenuEvent.h"
#include "framework/util/DateTimeExtension.h"
#include "game/features/shop/store/StoreItemBases.h"

namespace Framework::Shop {

// A gift for the first purchase, granted once and never offered.
class FirstPurchaseStoreItem : public IStoreItem, public UsesStoreItemServices {
public:
    std::string ItemId() const override { return "first_purchase"; }
    bool CanShow() const override { return false; }
    bool Owned() const override { return _isClaimed; }
    std::optional<std::string> WriteSave() override { return std::string(_isClaimed ? "True" : "False"); }
    void ReadSave(const std::optional<std::string>& save) override;
    void Init(GameSceneManager&) override {}
    // Grants the "first_purchase" row once; the grant's own success notice comes back here.
    void OnBuyItem(GameSceneManager& hub, const std::shared_ptr<ShopItemData>& row) override;

private:
    bool _isClaimed = false;
};

class BeginnerPackageStoreItem : public BaseDefaultStoreItemWithVipPoints {
public:
    static constexpr const char* kCompensatedPetId = "4";
    bool HadCompensateBeginnerPet4 = false;

    std::string ItemID() const override { return StoreProductId("beginnerpack"); }
    int CompensateVipPoints() const override { return 100; }
    // The family's start-up, then pet "4" for buyers from before the package held it, once.
    void Init(GameSceneManager& hub) override;
    void OnBuyItem(GameSceneManager& hub, const std::shared_ptr<ShopItemData>& row) override;
    // The family's text, ";", the pet flag.
    std::optional<std::string> WriteSave() override;
    void ReadSave(const std::optional<std::string>& save) override;
};

class StarterPackageStoreItem : public BaseDefaultStoreItemWithVipPoints {
public:
    static constexpr int kOfferDays = 3;
    // The end of the offer, fixed at the first load that lacks it.
    Tallowpine::Util::DateTime RemoveDate = Tallowpine::Util::DateTimeExtension::MinValue();

    std::string ItemID() const override { return StoreProductId("starterpack"); }
    int CompensateVipPoints() const override { return 0; }
    bool CanShow() const override;
    void OnBuyItem(GameSceneManager& hub, const std::shared_ptr<ShopItemData>& row) override;
    std::optional<std::string> WriteSave() override;
    void ReadSave(const std::optional<std::string>& save) override;
};

// Gems every day for a number of days after the purchase; bought again only once it has ended.
class DailyGemPackageStoreItem : public IStoreItem, public UsesStoreItemServices {
public:
    static constexpr const char* KEY = "DailyGem";
    static constexpr int kCompensatedVipPoints = 300;

    std::string ItemId() const override { return StoreProductId("dailygem"); }
    bool CanShow() const override { return true; }
    bool Owned() const override { return owned; }
    // Buy date, last reward date, gems a day, days, owned, compensated.
    std::optional<std::string> WriteSave() override;
    void ReadSave(const std::optional<std::string>& save) override;
    // The amounts from the row's "DailyGem" entry, the VIP compensation of old buyers, and the
    // collection on every main-menu visit.
    void Init(GameSceneManager& hub) override;
    void OnBuyItem(GameSceneManager& hub, const std::shared_ptr<ShopItemData>& row) override;

    // Pays the days passed since the last collection (none after the end) once its notice closes.
    // Nothing while that notice is open: a menu visit and the popup's countdown may both ask.
    void TryCollectDailyGem(Menus::MainMenuPresenter* menu);

    Tallowpine::Util::DateTime NextDayReward() const;
    int DayPassed() const;
    int TotalGemReceive() const { return DayPassed() * _gemRewardEachDay; }
    int GemRewardEachDay() const { return _gemRewardEachDay; }
    int TotalDays() const { return _totalDays; }
    Tallowpine::Util::DateTime BuyDate() const { return _buyDate; }
    Tallowpine::Util::DateTime LastRewardDate() const { return _lastRewardDate; }
    bool CompensateVipPoint() const { return compensateVipPoint; }
    bool Collecting() const { return collecting_; }

private:
    void FinishCollecting(int days, bool final);

    int _gemRewardEachDay = 0;
    int _totalDays = 0;
    bool owned = false;
    bool compensateVipPoint = false;
    Tallowpine::Util::DateTime _buyDate = Tallowpine::Util::DateTimeExtension::MinValue();
    Tallowpine::Util::DateTime _lastRewardDate = Tallowpine::Util::DateTimeExtension::MinValue();
    bool collecting_ = false;
    Tallowpine::EventSystem::Subscription _mainMenu;
};

// Makes the first costume purchase hand out a tier-III costume.
class CostumeFirstPurchaseTierIII : public BaseDefaultStoreItem {
public:
    std::string ItemID() const override { return "CostumeFirstPurchaseTierIII"; }
    // Unchanged when a costume of tier 3 is there or no costume at all; otherwise the first
    // costume becomes the same costume at tier 3.
    std::vector<LootPtr> MakeSureLootIncludedCostumeTier3(std::vector<LootPtr> loots) const;
};

// 500 gems more for each pet reward of the row.
class NoelBundle1StoreItem : public BaseDefaultStoreItem {
public:
    static constexpr int kGemsPerPet = 500;
    std::string ItemID() const override { return StoreProductId("noel_bundle_1"); }
    void OnBuyItem(GameSceneManager& hub, const std::shared_ptr<ShopItemData>& row) override;
};

// Unlocks and selects the Witch (500 gems when she is owned already) and dresses her.
class NoelBundle2StoreItem : public BaseDefaultStoreItem {
public:
    static constexpr int kGemsWhenOwned = 500;
    static constexpr Data::CharacterType characterType = Data::CharacterType::Witch;
    std::string ItemID() const override { return StoreProductId("noel_bundle_2"); }
    void OnBuyItem(GameSceneManager& hub, const std::shared_ptr<ShopItemData>& row) override;
};

// Gems without a location tag, granted and queued on the reward popup.
void GrantBundleGems(const StoreItemServices& services, int gems);

}  // namespace Framework::Shop
