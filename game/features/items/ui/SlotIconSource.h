#pragma once
// The icons item cells and loot slots show, as the hub's icon database answers them: the database
// lives a floor above the items, so the cells ask through this interface.

#include <string>

#include "game/data/tables/GameEnums.h"
#include "host/sprites/SpriteAtlas.h"

namespace Framework::Items {

class EquipableItem;

class ISlotIconSource {
public:
    virtual ~ISlotIconSource() = default;
    virtual Host::SpritePtr GetItemIcon(const EquipableItem& item) = 0;
    virtual Host::SpritePtr GetItemSlotFrame(Data::ItemRarity rarity) = 0;
    virtual Host::SpritePtr GetCostumeSlotFrame(Data::ItemRarity rarity) = 0;
    virtual Host::SpritePtr GetRuneIcon(Data::RuneType runeType) = 0;
    virtual Host::SpritePtr GetRuneFrameIcon(Data::RuneType runeType) = 0;
    virtual Host::SpritePtr GetMaterialIcon(Data::MaterialType materialType) = 0;
    virtual Host::SpritePtr GetCurrencyIcon(Data::CurrencyType type) = 0;
    virtual Host::SpritePtr GetBoosterIconByBoosterId(const std::string& boosterId) = 0;
    // The loot slots' icons; none where a source has no such atlas.
    virtual Host::SpritePtr GetPackageIcon(const std::string&) { return nullptr; }
    virtual Host::SpritePtr GetShopIcon(const std::string&) { return nullptr; }
    virtual Host::SpritePtr GetVipIcon() { return nullptr; }
    virtual Host::SpritePtr GetGoldTicketIcon() { return nullptr; }
    virtual Host::SpritePtr GetStaminaIcon() { return nullptr; }
    virtual Host::SpritePtr GetCraftEnergyIcon() { return nullptr; }
    virtual Host::SpritePtr GetExpIcon() { return nullptr; }
    virtual Host::SpritePtr GetArenaTicketIcon() { return nullptr; }
    virtual Host::SpritePtr GetRandomRuneIcon() { return nullptr; }
    virtual Host::SpritePtr GetPetIcon(const std::string&) { return nullptr; }
};

// The key an image names a sprite by ("atlas/name"); empty for none.
inline std::string SpriteKey(const Host::SpritePtr& sprite) {
    if (!sprite) return {};
    return sprite->atlasTag() + "/" + sprite->name();
}

}  // namespace Framework::Items
