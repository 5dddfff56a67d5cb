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
#include "game/core/Hook.h"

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
    Hook<std::optional<PackageCostumePiece>(const ILoot&)> costumePiece{"costumePiece"};
    // The costume item of a costume loot at the loot's tier, affixes rolled.
    Hook<Items::ItemPtr(const ILoot&)> costumeItem{"costumeItem"};
    // An item or costume from an authored item description.
    Hook<Items::ItemPtr(const Items::EquipableItemObjectData&)> describedItem{"describedItem"};
    Hook<const GeneralItemIconSlotHandler*()> iconSlots{"iconSlots"};
    // The mastery the current hero fights with.
    Hook<Data::ItemType()> currentMastery{"currentMastery"};
    Hook<Host::Task<SkeletonDataHandle>(Data::ItemType mastery)> masterySkeleton{"masterySkeleton"};
    Hook<std::optional<PackagePet>(const std::string& petId)> pet{"pet"};
    // The shared gem check: false shows the not-enough notice and its offer.
    Hook<bool(int gems)> hasEnoughGem{"hasEnoughGem"};
    // The shop's buy dialog: the icon, the content, the amount line; `onYes` on the yes button.
    Hook<void(const std::string& iconSprite, const std::string& content, const std::string& title, std::function<void()> onYes)> showShopBuyDialog{"showShopBuyDialog"};
    // Takes the gems with a location and product tag when the wallet holds them; false, taking
    // nothing, when it does not.
    Hook<bool(int gems, const std::string& location, const std::string& product)> takeGems{"takeGems"};
    // The name of the first of the player's materials a material loot matches; none for another loot.
    Hook<std::optional<std::string>(const ILoot&)> materialName{"materialName"};
    Hook<std::string(const std::string& key)> localize{"localize"};
};

}  // namespace Framework::Shop
