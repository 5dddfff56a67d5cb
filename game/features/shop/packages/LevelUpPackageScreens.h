#pragma once
// Where a level-up package shows its ladder: the popup (also the main menu's reminder), the shop's
// growth-fund tab (a view and its presenter) and one row per rung. Both screens read the rungs
// and the claim flags from the store item and claim through it.

#include <memory>
#include <vector>

#include "framework/events/Subscription.h"
#include "framework/ui/BaseView.h"
#include "framework/ui/BaseViewPresenter.h"
#include "framework/ui/ProgressBar.h"
#include "game/core/HubRef.h"
#include "game/features/items/ui/IconSlots.h"
#include "game/features/shop/offers/PackagePopups.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/events/MulticastEvent.h"
#include "host/ui/ScrollRect.h"

namespace Framework {
class StoreDatabase;
class StoreManager;
}  // namespace Framework

namespace Framework::Shop {

class LevelPackageStoreItem;

// One rung: its level, the claim button or a claimed or not-reached mark, two reward icons.
class LvPackage : public Host::Behaviour {
public:
    Host::Handle<Host::UI::Text> LevelRequirementText;
    Host::Handle<Host::UI::Button> claimButton;
    Host::Handle<Host::GameObject> claimedMark, notReachedMark;
    Host::Handle<Host::Transform> slotRoot;
    Host::Handle<SelectableIconSlot> iconSlotTemplate;
    Host::Handle<Host::UI::Image> highlightBackground;
    Host::RuntimeOnly<std::vector<Host::Handle<Host::GameObject>>> shinyEffects;

    // "Lv " and the level.
    void SetLvRequirement(int lv);
    SelectableIconSlot* SpawnIconSlot();
    void HideAllButton();
    void ShowCanClaimButton();
    void ShowCompleteButton();
    void ShowInProgressButton();
    void ShowEffects();
    void HideEffects();

    bool ClaimShown() const;
    bool ClaimedShown() const;
    bool NotReachedShown() const;

    static void DeclareFields(Host::TypeBuilder<LvPackage>& builder);
};

class LevelUpPackageModalPopup : public StorePackage {
public:
    Host::Handle<Host::Transform> rootContent;
    Host::Handle<LvPackage> lvPackageTemplate;
    Host::Handle<Host::UI::Text> totalGemText, levelText;
    Host::Handle<Tallowpine::UI::ProgressBar> progressBar;
    Host::Handle<Host::UI::ScrollRect> ScrollRect;

    Host::RuntimeOnly<LevelPackageStoreItem*> storeItem;
    Host::RuntimeOnly<bool> isSpawned;
    Host::RuntimeOnly<std::vector<Host::Handle<LvPackage>>> LvPackages;

    void SetupItemData(const std::shared_ptr<ShopItemData>& item, Framework::GameSceneManager& sceneManager) override;
    void SetupItems(const std::shared_ptr<ShopItemData>& item);
    void RefreshView();
    void OnClickBuy(const std::shared_ptr<ShopItemData>& storeItem) override;

    static void DeclareFields(Host::TypeBuilder<LevelUpPackageModalPopup>& builder);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Host::RuntimeOnly<Tallowpine::EventSystem::Subscription> purchased_;
};

// The growth-fund tab's page: the same ladder with its own price tag and buy button.
class LevelUpPackageView : public Tallowpine::UI::BaseView {
public:
    Host::Handle<Host::Transform> rootContent;
    Host::Handle<LvPackage> lvPackageTemplate;
    Host::Handle<Host::UI::Text> totalGemText, levelText;
    Host::Handle<Tallowpine::UI::ProgressBar> progressBar;
    Host::Handle<Host::UI::ScrollRect> ScrollRect;
    Host::Handle<Host::UI::Text> OriginalPrice, Price, SalePercentage;
    Host::Handle<Host::GameObject> saleBadge;
    Host::Handle<Host::UI::Button> BuyButton;

    Host::RuntimeOnly<Framework::HubPtr<Framework::GameSceneManager>> GameSceneManager;
    Host::RuntimeOnly<Framework::StoreManager*> storeManager;
    Host::RuntimeOnly<std::shared_ptr<ShopItemData>> cacheShopItemData;
    Host::RuntimeOnly<LevelPackageStoreItem*> storeItem;
    Host::RuntimeOnly<bool> isSpawned;
    Host::RuntimeOnly<std::vector<Host::Handle<LvPackage>>> LvPackages;

    void SetupItemData(const std::shared_ptr<ShopItemData>& item, Framework::GameSceneManager& sceneManager);
    void SetupItems(const std::shared_ptr<ShopItemData>& item);
    void RefreshView();
    void OnClickBuy(const std::shared_ptr<ShopItemData>& item);

    static void DeclareFields(Host::TypeBuilder<LevelUpPackageView>& builder);

    // Wires the buy button once.
    void Initialize() override;

private:
    Host::RuntimeOnly<bool> buyWired_;
};

// The growth-fund tab: the Warrior's package for the Warrior and the Fighter, the Witch's for her.
class LevelUpPackagePresenter1 : public Tallowpine::UI::BaseViewPresenter {
public:
    using BaseViewPresenter::BaseViewPresenter;

    // The store and the hub the page reads; a page without them shows nothing.
    void Bind(Framework::StoreManager& store, Framework::GameSceneManager& hub);
    void ResetView();

    LevelUpPackageView* view = nullptr;
    std::shared_ptr<ShopItemData> levelPackageData;

protected:
    void AddViews() override;
    void AddChildren() override {}
    void OnShow() override;
    void OnHide() override;

private:
    Framework::StoreDatabase* _storeDatabase = nullptr;
    Framework::StoreManager* _storeManager = nullptr;
    Framework::HubPtr<Framework::GameSceneManager> _hub;
    Host::EventSubscription _purchaseSuccess;
};

}  // namespace Framework::Shop
