#pragma once
// What the item-package popups need of the floors above the shop: costume pieces and items made
// from their loots, items made from authored descriptions, the pets, the wallet's gem check and
// purchase dialog, the materials' names and the hero figure's skeletons. The hub fills the hooks;
// an unset hook reads as "nothing there".

#include <functional>
#include <optional>
#include <string>

#include "game/core/AssetHandles.h"
#include "game/data/tables/GameEnums.h"
#include "game/features/items/EquipableItem.h"
#include "game/features/items/Loot.h"
#include "host/deferred/Task.h"

namespace Framework {
class GeneralItemIconSlotHandler;
}

namespace Framework::Items {
struct EquipableItemObjectData;
}

namespace Framework::Shop {

// What a costume loot is a piece of.
struct PackageCostumePiece {
    std::string setId;
    Data::ItemType itemType = Data::ItemType::Chest;
    Data::CharacterType hero = Data::CharacterType::All;
};

// A pet as its offer shows it.
struct PackagePet {
    std::string id, name, iconName, skeletonPath;
    int gem = 0;
    Data::ItemRarity rarity = Data::ItemRarity::Normal;
};

struct ItemPackageServices {
    // None for a loot that is no costume loot.
    std::function<std::optional<PackageCostumePiece>(const ILoot&)> costumePiece;
    // The costume item of a costume loot at the loot's tier, affixes rolled.
    std::function<Items::ItemPtr(const ILoot&)> costumeItem;
    // An item or costume from an authored item description.
    std::function<Items::ItemPtr(const Items::EquipableItemObjectData&)> describedItem;
    std::function<const GeneralItemIconSlotHandler*()> iconSlots;
    // The mastery the current hero fights with.
    std::function<Data::ItemType()> currentMastery;
    std::function<Host::Task<SkeletonDataHandle>(Data::ItemType mastery)> masterySkeleton;
    std::function<std::optional<PackagePet>(const std::string& petId)> pet;
    // The shared gem check: false shows the not-enough notice and its offer.
    std::function<bool(int gems)> hasEnoughGem;
    // The shop's buy dialog: the icon, the content, the amount line; `onYes` on the yes button.
    std::function<void(const std::string& iconSprite, const std::string& content, const std::string& title,
                       std::function<void()> onYes)>
        showShopBuyDialog;
    // Takes the gems with a location and product tag.
    std::function<void(int gems, const std::string& location, const std::string& product)> takeGems;
    // The name of the first of the player's materials a material loot matches; none for another loot.
    std::function<std::optional<std::string>(const ILoot&)> materialName;
    std::function<std::string(const std::string& key)> localize;
};

}  // namespace Framework::Shop
