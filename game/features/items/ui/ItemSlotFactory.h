#pragma once
// Every screen's item, rune, material, currency and booster cells: the templates are loaded once
// into the asset cache and the cells spawned from the pools (the equipment cell's pool warmed with
// 10); a caller moves a cell under its own parent and gives it back to the pool when done.

#include <memory>
#include <string>

#include "game/data/tables/GameEnums.h"
#include "host/core/Handle.h"
#include "host/core/LifeHandle.h"

namespace Host {
class GameObject;
}

namespace Framework {
class IAssetCache;
class IconSlotHandler;
class InventorySlot;
class UIBaseItemSlot;
class RuneInventorySlot;
class MaterialSlot;
class UILootInfo;
}  // namespace Framework

namespace Framework::Items {

class EquipableItem;
class ISlotIconSource;

class ItemSlotFactory {
public:
    static constexpr const char* InventorySlotId = "inventorySlot";
    static constexpr const char* InventorySlotPath = "UI/UI_Inventory_Slot";
    static constexpr const char* PetSlotId = "inventoryPetSlot";
    static constexpr const char* PetSlotPath = "UI/UI_Pet_Inventory_Slot";
    static constexpr const char* RuneSlotId = "runeSlot";
    static constexpr const char* RuneSlotPath = "UI/UI_Rune_Slot";
    static constexpr const char* MaterialSlotId = "matSlot";
    static constexpr const char* MaterialSlotPath = "UI/UI_Material_Slot";
    static constexpr const char* CurrencySlotId = "currencySlot";
    static constexpr const char* CurrencySlotPath = "UI/UI_LootInfo_Gold";
    static constexpr const char* BoosterSlotId = "boosterSlot";
    static constexpr const char* BoosterSlotPath = "UI/UI_LootInfo_ExpChar";
    static constexpr int InventorySlotWarmCount = 10;

    ItemSlotFactory(IAssetCache& assetCache, ISlotIconSource& iconDatabase, IconSlotHandler& iconSlotHandler)
        : assetCache_(assetCache), iconDatabase_(iconDatabase), iconSlotHandler_(iconSlotHandler) {}

    Host::LifeHandle<InventorySlot> CreateItemSlot(const std::shared_ptr<EquipableItem>& item);
    Host::LifeHandle<InventorySlot> CreateCostumeItemSlot(const std::shared_ptr<EquipableItem>& item);
    Host::LifeHandle<UIBaseItemSlot> CreateItemPetSlot(const std::shared_ptr<EquipableItem>& item);
    Host::LifeHandle<RuneInventorySlot> CreateRuneSlot(Data::RuneType runeType, int level, int amount);
    Host::LifeHandle<MaterialSlot> CreateMaterialSlot(Data::MaterialType materialType, int amount);
    Host::LifeHandle<UILootInfo> CreateCurrencySlot(Data::CurrencyType currencyType, int amount);
    Host::LifeHandle<UILootInfo> CreateBoosterSlot(const std::string& boosterId, int amount);

    // The cached template of a cell kind, loaded (and for the equipment cell, its pool warmed) on first use.
    Host::GameObject* Template(const char* cacheId, const char* path);

    IAssetCache& assetCache_;
    ISlotIconSource& iconDatabase_;
    IconSlotHandler& iconSlotHandler_;  // held for the screens that reach it through the factory

private:
    template <class T> Host::LifeHandle<T> Spawn(const char* cacheId, const char* path);
};

// The cell templates at the factory's paths (and the socket icon "UI/UI_Socket_Icon"); again
// after an engine reset. The factory registers them when they are missing.
struct ItemSlotTemplates {
    static constexpr const char* SocketIconPath = "UI/UI_Socket_Icon";
    static void Register();
    // The equipment cell on `root`, for templates that embed one.
    static void BuildInventorySlot(Host::GameObject& root);
};

}  // namespace Framework::Items
