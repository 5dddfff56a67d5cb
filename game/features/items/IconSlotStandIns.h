#pragma once
// Thin stand-ins for the icon-slot side of the items and shop modules: the reward card's icon
// slot and the three slot fillers the icon-slot handler bundles.
// A filled slot records what it shows (kind, icon key, amount), so tests can read a popup's cards.
// When those modules land, delete this file and include their headers.

#include <functional>
#include <string>
#include <vector>

#include "game/features/items/ItemStandIns.h"
#include "game/features/items/LootStandIns.h"
#include "game/features/items/ui/ItemSlots.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/ui/Selectable.h"

namespace Framework {

class GameSceneManager;

// One reward card's icon slot.
class GeneralItemIconSlot : public Host::Behaviour {
public:
    std::string Kind;  // "Currency", "Material", "Rune", "Booster", "Item", "Costume" or a loot type's name
    std::string IconKey;
    int Amount = 0;
    void ResetSlot() {
        Kind.clear();
        IconKey.clear();
        Amount = 0;
    }
};

class GeneralItemIconSlotHandler {
public:
    explicit GeneralItemIconSlotHandler(GameSceneManager* gameSceneManager) : hub_(gameSceneManager) {}
    void SetupIconFromLoot(GeneralItemIconSlot& slot, const ILoot& loot) const;
    void SetupMaterial(GeneralItemIconSlot& slot, Data::MaterialType type, int lootAmount) const;
    void SetupRune(GeneralItemIconSlot& slot, const RuneRuntime& rune, int amount) const;
    void SetupBooster(GeneralItemIconSlot& slot, const BoosterRuntime& booster, int amount) const;
    void SetupCurrency(GeneralItemIconSlot& slot, Data::CurrencyType type, int lootAmount) const;
    void SetupItem(GeneralItemIconSlot& slot, const Items::EquipableItem& item, bool showSocket, bool compareBaseValue) const;
    void SetupCostume(GeneralItemIconSlot& slot, const Items::EquipableItem& item) const;
    // The item information pop-up (stand-in: remembers the last item asked for).
    void ShowItemPopupInfo(const Items::ItemPtr& item, bool showSocket) const;
    void SetupItemToInventorySlot(const Items::ItemPtr& item, bool showSocket, InventorySlot& inventorySlot) const;
    mutable Items::ItemPtr LastItemPopup;

private:
    GameSceneManager* hub_;
};

class BlackMarketIconSlotHandler {
public:
    explicit BlackMarketIconSlotHandler(GameSceneManager* gameSceneManager) : hub_(gameSceneManager) {}

private:
    [[maybe_unused]] GameSceneManager* hub_;
};

class UIIconSlot;
template <class Slot>
class DefaultIconSlotHandler {
public:
    explicit DefaultIconSlotHandler(GameSceneManager* gameSceneManager) : hub_(gameSceneManager) {}

private:
    [[maybe_unused]] GameSceneManager* hub_;
};

}  // namespace Framework
