#pragma once
// The rarity weights of chest contents and their balanced roll. The weights are asset data: the
// random-settings template ("settings/RandomSettings") carries them in a RandomDatabase component,
// read again after every engine reset.

#include <map>
#include <vector>

#include "game/data/tables/GameEnums.h"
#include "game/features/items/BlackMarketRandomDatabase.h"
#include "host/core/Component.h"
#include "host/core/TypeLookup.h"

namespace Framework::Items {

// Rarity -> weight, in rarity order.
using ChestRatio = std::map<Data::ItemRarity, float>;

class ChestRandomDatabase {
public:
    ChestRatio openShopChest;
    ChestRatio freeShopChest;

    // `amount` rarities of openShopChest, each rarity's share after its weight and its places spread
    // along the list with a jitter of up to clusterRange percent of their spacing.
    std::vector<Data::ItemRarity> BalanceChestRoll(int amount, float clusterRange) const;
    Data::ItemRarity RollChestRarity() const;
    Data::ItemRarity RollFreeChest() const;

    // Developer checks: log n rarities rolled each way.
    void RollNormalTestChest(int n) const;
    void RollFreeTestChest(int n) const;
    void RollBalanceTestChest(int n, float clusterRange) const;
};

// The random-settings asset's component.
class RandomDatabase : public Host::Behaviour {
public:
    static constexpr const char* kAssetKey = "settings/RandomSettings";

    ChestRandomDatabase shopChest;
    BlackMarketRandomDatabase blackMarket;

    // The shop-chest weights of the built-in asset; empty tables when it cannot be read.
    static const ChestRandomDatabase& ShopChest();
    // The black market's curves and templates of the built-in asset; empty when it cannot be read.
    static const BlackMarketRandomDatabase& BlackMarket();

    static void DeclareFields(Host::TypeBuilder<RandomDatabase>& builder);
};

}  // namespace Framework::Items
