#pragma once
// The store items that smash the piggy banks: bought once each, the purchase pays the bank out.

#include <memory>
#include <string>

#include "game/features/shop/store/StoreItemBases.h"

namespace Framework::Shop {

class PiggyBankGoldStoreItem : public BaseDefaultStoreItem {
public:
    std::string ItemID() const override { return StoreProductId("piggybank_gold"); }
    void OnBuyItem(GameSceneManager& hub, const std::shared_ptr<ShopItemData>& row) override;
};

class PiggyBankGemStoreItem : public BaseDefaultStoreItem {
public:
    std::string ItemID() const override { return StoreProductId("piggybank_gem"); }
    void OnBuyItem(GameSceneManager& hub, const std::shared_ptr<ShopItemData>& row) override;
};

}  // namespace Framework::Shop
