#pragma once
// The shared behaviour of the store-item families: a one-time purchase with an optional unlock
// condition (and its VIP compensation for early buyers), gem packs whose first purchase pays
// twice, purchase counters, costumes, group entries, weekly and daily sale limits, chests, pets.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/util/DateTimeExtension.h"
#include "game/data/sheets/CellRecords.h"
#include "game/features/shop/store/IStoreItem.h"
#include "game/features/shop/store/StoreItemServices.h"

namespace Framework::Shop {

class BaseDefaultStoreItem : public IStoreItem, public UsesStoreItemServices {
public:
    enum class CheckType { None = 0, Any = 1, All = 2 };
    struct Conditional {
        CheckType checkType = CheckType::None;
        std::vector<std::function<bool()>> CheckFunctions;
        // No checks: true. `None` with checks throws std::out_of_range.
        bool IsTrue() const;
    };

    std::string ItemId() const override { return ItemID(); }
    virtual std::string ItemID() const = 0;
    bool CanShow() const override;
    bool Owned() const override { return isOwned; }
    void OnBuyItem(GameSceneManager& hub, const std::shared_ptr<ShopItemData>& row) override;
    std::optional<std::string> WriteSave() override;
    void ReadSave(const std::optional<std::string>& save) override;
    void Init(GameSceneManager& hub) override;
    // None without "UnlockCondition"; a bad value throws std::invalid_argument naming the row.
    std::optional<Conditional> CreateSpecialCondition(const Data::ConfigData& configs, GameSceneManager& hub) const;

protected:
    std::optional<Conditional> conditional;
    bool isOwned = false;
};

class BaseDefaultStoreItemWithVipPoints : public BaseDefaultStoreItem {
public:
    bool HadCompensateVip = false;
    virtual int CompensateVipPoints() const = 0;

    void OnBuyItem(GameSceneManager& hub, const std::shared_ptr<ShopItemData>& row) override;
    std::optional<std::string> WriteSave() override;
    void ReadSave(const std::optional<std::string>& save) override;
    void Init(GameSceneManager& hub) override;
};

// Gem packs: never offered as popups; the first purchase pays the row's currency once more.
class BaseGemFirstBuyStoreItem : public BaseDefaultStoreItemWithVipPoints {
public:
    bool CanShow() const override { return false; }
    void OnBuyItem(GameSceneManager& hub, const std::shared_ptr<ShopItemData>& row) override;
};

class BaseCountBoughtStoreItem : public BaseDefaultStoreItem {
public:
    void OnBuyItem(GameSceneManager& hub, const std::shared_ptr<ShopItemData>& row) override;
    std::optional<std::string> WriteSave() override;
    void ReadSave(const std::optional<std::string>& save) override;
    int BuyCount() const { return buyCount; }

protected:
    int buyCount = 0;
};

// A costume stays on sale once owned.
class BaseCostumeDefault : public BaseDefaultStoreItem {
public:
    bool CanShow() const override { return true; }
};

// Only points to its members (the first parameter of each reward entry); never sold itself.
class GroupStoreItemBase : public BaseDefaultStoreItem {
public:
    bool Owned() const override { return false; }
    void OnBuyItem(GameSceneManager& hub, const std::shared_ptr<ShopItemData>& row) override;
    std::optional<std::string> WriteSave() override { return std::nullopt; }
    void ReadSave(const std::optional<std::string>&) override {}
};

// A number of sales per period (a week from Monday 00:00 UTC unless overridden). A period that
// is over counts as a new one at once, not only from the next save.
class LimitSaleStoreItemBase : public IStoreItem {
public:
    bool CanShow() const override { return SaleLeft() > 0; }
    bool Owned() const override { return SaleLeft() < 1; }
    void OnBuyItem(GameSceneManager& hub, const std::shared_ptr<ShopItemData>& row) override;
    // Starts a new period first when the current one is over.
    std::optional<std::string> WriteSave() override;
    void ReadSave(const std::optional<std::string>& save) override;
    void Init(GameSceneManager&) override {}

    virtual int SaleLimit() const { return 5; }
    virtual Tallowpine::Util::DateTime NextResetTime() const;
    int SaleLeft() const { return PeriodOver() ? SaleLimit() : _saleLimit; }
    void ResetSaleLimit();
    Tallowpine::Util::DateTime CachedNextResetTime() const { return cachedNextResetTime; }

protected:
    bool PeriodOver() const;

    int _saleLimit = 5;
    Tallowpine::Util::DateTime cachedNextResetTime = Tallowpine::Util::DateTimeExtension::MinValue();
};

// One sale per UTC day.
class BaseStaminaStoreItem : public LimitSaleStoreItemBase {
public:
    int SaleLimit() const override { return 1; }
    Tallowpine::Util::DateTime NextResetTime() const override;
};

// Taken through the store manager, a chest grants its row once more itself.
class ChestItemBase : public IStoreItem, public UsesStoreItemServices {
public:
    bool CanShow() const override { return true; }
    bool Owned() const override { return false; }
    std::optional<std::string> WriteSave() override { return std::nullopt; }
    void ReadSave(const std::optional<std::string>&) override {}
    void Init(GameSceneManager&) override {}
    void OnBuyItem(GameSceneManager& hub, const std::shared_ptr<ShopItemData>& row) override;
};

// Owned while the pet manager owns the pet; ownership is the pet manager's to save.
class BasePetStoreItem : public IStoreItem, public UsesStoreItemServices {
public:
    std::string ItemId() const override { return StoreProductId("pet" + PetId()); }
    virtual std::string PetId() const = 0;
    bool CanShow() const override { return !Owned(); }
    bool Owned() const override;
    std::optional<std::string> WriteSave() override { return std::nullopt; }
    void ReadSave(const std::optional<std::string>&) override {}
    void Init(GameSceneManager& hub) override;
    // Unlocks the pet feature; the pet itself is a reward of the row.
    void OnBuyItem(GameSceneManager& hub, const std::shared_ptr<ShopItemData>& row) override;
};

// The row's rewards made and granted through the loot pipeline, in order; a currency loot may be
// tagged (location, product) or left untagged.
void GrantStoreRowLoots(const StoreItemServices& services, const ShopItemData& row, const char* location = nullptr,
                        const char* product = nullptr, bool currencyOnly = false);

}  // namespace Framework::Shop
