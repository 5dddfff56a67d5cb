#pragma once
// The store items that cost nothing: the sign-in gift, three free chests that reopen after a few
// hours, the free gold of the gold shop's ads (five a day), and the stateless rows granted after
// an ad (free gems, free stamina, the free gold package, the ad-gift chain).

#include "game/features/shop/store/StoreItemBases.h"

namespace Framework::Shop {

// Owned once its rewards are granted, when the player closes its dialog; a second take while the
// dialog is open does nothing.
class FreeLoginGift : public BaseDefaultStoreItem {
public:
    std::string ItemID() const override { return "free_login_gift"; }
    void OnBuyItem(GameSceneManager& hub, const std::shared_ptr<ShopItemData>& row) override;

private:
    bool granting_ = false;  // the dialog is open: its hide grants
};

// Owned: waiting for NextOpenTime. Taking one grants its row and starts the wait.
class FreeChestItemBase : public IStoreItem, public UsesStoreItemServices {
public:
    bool Owned() const override;
    bool CanShow() const override { return !Owned(); }
    void OnBuyItem(GameSceneManager& hub, const std::shared_ptr<ShopItemData>& row) override;
    std::optional<std::string> WriteSave() override;
    void ReadSave(const std::optional<std::string>& save) override;
    void Init(GameSceneManager&) override {}
    virtual float ResetHours() const { return 3.f; }

    Tallowpine::Util::DateTime NextOpenTime = Tallowpine::Util::DateTimeExtension::MinValue();
};
class FreeChestWeapon : public FreeChestItemBase {
public:
    std::string ItemId() const override { return "free_chest_weapon"; }
    float ResetHours() const override { return 5.f; }
};
class FreeChestArmor : public FreeChestItemBase {
public:
    std::string ItemId() const override { return "free_chest_armor"; }
    float ResetHours() const override { return 3.f; }
};
class FreeChestAccessory : public FreeChestItemBase {
public:
    std::string ItemId() const override { return "free_chest_accessory"; }
    float ResetHours() const override { return 3.f; }
};

// Owned here means claimable (the opposite of the chests): from NextOpenTime on.
class FreeGoldItem : public IStoreItem {
public:
    std::string ItemId() const override { return "freegold"; }
    bool CanShow() const override { return false; }
    bool Owned() const override;
    std::optional<std::string> WriteSave() override;
    // Empty, missing or unreadable: claimable now.
    void ReadSave(const std::optional<std::string>& save) override;
    void Init(GameSceneManager&) override {}
    void OnBuyItem(GameSceneManager&, const std::shared_ptr<ShopItemData>&) override {}
    // Locks the offer for a day.
    void ResetOpenTime();

    Tallowpine::Util::DateTime NextOpenTime = Tallowpine::Util::DateTimeExtension::MinValue();
};

// A row granted by id after an ad; no state of its own.
class StatelessFreeStoreItem : public IStoreItem {
public:
    bool CanShow() const override { return true; }
    bool Owned() const override { return false; }
    std::optional<std::string> WriteSave() override { return std::nullopt; }
    void ReadSave(const std::optional<std::string>&) override {}
    void Init(GameSceneManager&) override {}
    void OnBuyItem(GameSceneManager&, const std::shared_ptr<ShopItemData>&) override {}
};
class FreeGoldPackage : public StatelessFreeStoreItem {
public:
    std::string ItemId() const override { return "freegoldpackage"; }
};
class FreeGemItem : public StatelessFreeStoreItem {
public:
    std::string ItemId() const override { return "freegem"; }
};
class FreeStaminaItem : public StatelessFreeStoreItem {
public:
    std::string ItemId() const override { return "freestamina"; }
};
// Its row lists the rows of the ad-gift chain (each reward entry's first parameter).
class FreeWatchAdsGiftStoreItem : public StatelessFreeStoreItem {
public:
    static constexpr const char* Id = "watch_ads_gift";
    std::string ItemId() const override { return Id; }
    bool CanShow() const override { return false; }
};

}  // namespace Framework::Shop
