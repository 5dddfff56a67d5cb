#pragma once
// The slot fillers: given a loot (or its text), pick the routine of its kind and set the slot's
// icon, amount, rune level, frame or embedded item cell, and a click that opens an information
// dialog about that loot. The plain handler serves any slot; the general one draws items,
// costumes, runes and crafted items in full on a general slot. The hub makes them once, for the
// whole run; they keep nothing between calls.
//
// Loots are told apart by their kind (LootType) and then checked with a dynamic_cast: several
// classes share a kind, and a loot of another class is shown as having nothing to describe.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/util/Lifetime.h"
#include "game/core/Hook.h"
#include "game/data/sheets/LootType.h"
#include "game/data/tables/GameEnums.h"
#include "game/features/items/EquipableItem.h"
#include "game/features/items/Loot.h"
#include "game/features/items/ui/IconSlots.h"
#include "host/sprites/SpriteAtlas.h"

namespace Tallowpine::UI {
class ModalDialogManager;
}

namespace Framework {

class IItemWearers;
class ItemCompareDialog;
class MaterialRuntime;
class BoosterRuntime;
class CurrencyLoot;
class RuneLoot;
class MaterialLoot;
class BoosterLoot;
class RandomRuneLoot;
class CustomItemLoot;
class ChestLoot;
struct RuneData;
struct PetData;

namespace Items {
class ItemFactory;
class ItemDatabase;
class MaterialBag;
class RuneBag;
class BoosterDatabase;
class ISlotIconSource;
class RuneRuntime;
struct EquipableItemObjectData;
}  // namespace Items

// What the fillers need of the hub, and of the loot kinds that live above the items (costumes,
// pets, crafted items). The hub fills it once: a missing store leaves its kinds unshown, and the
// hooks are required, so a pet, costume or crafted item drawn without them fails by name.
struct IconSlotServices {
    Tallowpine::UI::ModalDialogManager* dialogManager = nullptr;
    Items::ISlotIconSource* icons = nullptr;
    const LootFactory* lootFactory = nullptr;
    const LootHandler* lootHandler = nullptr;
    const Items::ItemFactory* itemFactory = nullptr;
    const Items::ItemDatabase* itemDatabase = nullptr;
    const Items::MaterialBag* materials = nullptr;
    const Items::RuneBag* runes = nullptr;
    const Items::BoosterDatabase* boosters = nullptr;
    const IItemWearers* wearers = nullptr;
    // The stamina recharge period, in seconds.
    Hook<float()> staminaRechargeSeconds{"staminaRechargeSeconds"};
    // The item a costume loot makes (affixes rolled or not); none for any other loot.
    Hook<Items::ItemPtr(const ILoot&, bool rollAffixes)> costumeItem{"costumeItem"};
    // The item type of a costume loot; none for any other loot.
    Hook<std::optional<Data::ItemType>(const ILoot&)> costumeItemType{"costumeItemType"};
    Hook<Items::ItemPtr(const Items::EquipableItemObjectData&)> costumeFromDescription{"costumeFromDescription"};
    // The item a craft-item loot grants; none for any other loot.
    Hook<Items::ItemPtr(const ILoot&)> craftItem{"craftItem"};
    // The pet row a pet loot grants; none for any other loot.
    Hook<const PetData*(const ILoot&)> petOf{"petOf"};
    // Opens the pet's information dialog.
    Hook<void(const PetData&)> showPetInfo{"showPetInfo"};
};

template <class T> class BaseIconSlotHandler {
public:
    virtual ~BaseIconSlotHandler() = default;
    virtual void SetupIconFromLoot(T& slot, const ILoot& loot) const = 0;
};

template <class T> class DefaultIconSlotHandler : public BaseIconSlotHandler<T> {
public:
    static constexpr const char* StaminaIcon = "Icon_Stamina";
    static constexpr const char* GemIcon = "Icon_Currency_Gem";
    static constexpr const char* GoldIcon = "Icon_Currency_Gold";

    // No services: the handler shows amounts and plain items only.
    explicit DefaultIconSlotHandler(std::shared_ptr<const IconSlotServices> services = nullptr);
    ~DefaultIconSlotHandler() override = default;

    // "Missing icon or loot" for either missing.
    void SetupIconFromLoot(T* slot, const ILoot* loot) const;
    void SetupIconFromLoot(T& slot, const ILoot& loot) const override;
    // Each click grants once per set-up: a second click of the same set-up grants nothing.
    // The caller keeps the token for as long as the button may grant.
    virtual Host::ListenerToken SetupButtonClaimLoot(Host::UI::Button& button,
                                                     const LootParams& lootParams) const;
    virtual void SetupIconFromLoot(T& slot, const LootParams& lootParams) const;
    virtual void ShowInfoFromLoot(const ILoot& loot) const;
    virtual void Booster(T& slot, const ILoot& loot) const;
    virtual void Stamina(T& slot, const ILoot& loot) const;
    virtual void SetupStamina(T& slot, int amount) const;
    virtual void RandomRune(T& slot, const ILoot& loot) const;
    virtual void Rune(T& slot, const ILoot& loot) const;
    virtual void Material(T& slot, const ILoot& loot) const;
    virtual void Currency(T& slot, const ILoot& loot) const;
    virtual void CustomItem(T& slot, const ILoot& loot) const;
    virtual void Costume(T& slot, const ILoot& loot) const;
    virtual void Item(T& slot, const ILoot& loot) const;
    virtual void Data(T& slot, const ILoot& loot) const;
    virtual void Pet(T& slot, const ILoot& loot) const;
    virtual void SetupPet(T& slot, const PetData& petData) const;
    virtual void ItemLvOne(T& slot, const ILoot& loot) const;
    virtual void Chest(T& slot, const ILoot& loot) const;
    virtual void Null(T& slot, const ILoot& loot) const;
    virtual void CraftEnergy(T& slot, const ILoot& loot) const;
    virtual void Exp(T& slot, const ILoot& loot) const;
    virtual void CraftItem(T& slot, const ILoot& loot) const;
    virtual void Arena(T& slot, const ILoot& loot) const;
    virtual void VipPoint(T& slot, const ILoot& loot) const;
    virtual void SetupVipPoint(T& slot, const ILoot& loot, int amount) const;
    virtual void SetupArena(T& slot, const ILoot& loot, int amount) const;
    virtual void SetupCurrency(T& slot, Framework::Data::CurrencyType currencyType, int amount) const;
    virtual void SetupBooster(T& slot, const BoosterRuntime& booster, int amount) const;
    virtual void SetupMaterial(T& slot, Framework::Data::MaterialType materialType, int amount) const;
    virtual void SetupMaterial(T& slot, const MaterialRuntime& material, int amount) const;
    virtual void SetupCraftEnergy(T& slot, int amount) const;
    virtual void SetupExp(T& slot, int amount) const;
    virtual void ShowPetInfo(const PetData& petData) const;
    virtual void ShowMaterialInfo(const MaterialRuntime& material, int amount) const;
    virtual void ShowBoosterInfo(int amount, const BoosterRuntime* booster) const;
    virtual void ShowStaminaInfo(int amount) const;
    virtual void ShowCraftEnergyInfo(int amount) const;
    virtual void ShowExpInfo(int amount) const;
    virtual void ShowArenaTicketInfo(int amount) const;
    virtual void ShowRandomRuneInfo(int amount, const std::string& levelText) const;
    virtual void ShowRuneInfo(Framework::Data::RuneType runeType, int level, int amount) const;
    virtual void ShowGoldInfo(int amount) const;
    virtual void ShowGemInfo(int amount) const;
    virtual void ShowGoldTicketInfo(int amount) const;
    // The first of the player's materials holding every tag of the loot; none for no match.
    MaterialRuntime* GetMaterialRuntime(const MaterialLoot& materialLoot) const;

    const IconSlotServices& Services() const { return *_services; }

protected:
    std::string SpriteOf(const Host::SpritePtr& sprite) const;
    // The level text of the first rune a random-rune loot can roll; empty when it can roll none.
    static std::string RandomRuneLevelText(const RandomRuneLoot& loot);

    std::shared_ptr<const IconSlotServices> _services;
    // Ends with the handler, so the claim listeners it hands out stop reaching it.
    Tallowpine::Util::Lifetime _life;
};

class GeneralItemIconSlotHandler : public DefaultIconSlotHandler<GeneralItemIconSlot> {
public:
    using Slot = GeneralItemIconSlot;
    using DefaultIconSlotHandler::DefaultIconSlotHandler;
    using DefaultIconSlotHandler::SetupIconFromLoot;
    using DefaultIconSlotHandler::SetupMaterial;

    // Resets the slot, then fills it.
    void SetupIconFromLoot(Slot& slot, const ILoot& loot) const override;
    void Booster(Slot& slot, const ILoot& loot) const override;
    void RandomRune(Slot& slot, const ILoot& loot) const override;
    void Rune(Slot& slot, const ILoot& loot) const override;
    void CustomItem(Slot& slot, const ILoot& loot) const override;
    void Costume(Slot& slot, const ILoot& loot) const override;
    void Item(Slot& slot, const ILoot& loot) const override;
    void Chest(Slot& slot, const ILoot& loot) const override;
    void CraftItem(Slot& slot, const ILoot& loot) const override;
    void SetupMaterial(Slot& slot, const MaterialRuntime& material, int amount) const override;

    virtual void SetupCraftItem(Slot& slot, const Items::ItemPtr& item, bool hiddenAffix) const;
    virtual void SetupItem(Slot& slot, const Items::ItemPtr& item, bool showSocket, bool compareBaseValue) const;
    virtual void SetupHiddenItem(Slot& slot, const ILoot& itemLoot) const;
    virtual void SetupHiddenItem(Slot& slot, const Items::ItemPtr& item, bool showSocket, bool compareBaseValue) const;
    virtual void SetupRune(Slot& slot, const Items::RuneRuntime& rune, int amount) const;
    virtual void SetupRune(Slot& slot, const RuneData& runeData, int amount) const;
    virtual void SetupRune(Slot& slot, int runeLevel, Framework::Data::RuneType runeType, int amount) const;
    virtual void SetupCostume(Slot& slot, const Items::ItemPtr& item) const;
    virtual void SetupHiddenCostume(Slot& slot, const ILoot& costumeLoot) const;
    virtual void SetupHiddenCostume(Slot& slot, const Items::ItemPtr& item) const;
    // The popup, shown; none for no item or when the dialog manager refuses.
    virtual ItemCompareDialog* ShowItemPopupInfo(const Items::ItemPtr& item, bool showSocket) const;
    virtual ItemCompareDialog* ShowCostumePopupInfo(const Items::ItemPtr& item, bool showSocket) const;

    // The item forms screens call with an item they hold by reference (it must be shared-owned).
    void SetupItem(Slot& slot, const Items::EquipableItem& item, bool showSocket, bool compareBaseValue) const;
    void SetupCostume(Slot& slot, const Items::EquipableItem& item) const;

    void SetupItemToInventorySlot(const Items::ItemPtr& item, bool showSocket, InventorySlot& inventorySlot) const;
    void ShowCompareValueWithItem(Slot& slot, const Items::EquipableItem& item) const;
    void HidePreviewItemInfo(ItemCompareDialog& dialog) const;
    void HideCostumeInfo(ItemCompareDialog& dialog) const;

private:
    ItemCompareDialog* ShowPopup(const Items::ItemPtr& item, bool showSocket, bool costumeFrame) const;
    void FillCustomItem(Slot& slot, const CustomItemLoot& loot) const;
};

extern template class DefaultIconSlotHandler<UIIconSlot>;
extern template class DefaultIconSlotHandler<GeneralItemIconSlot>;

}  // namespace Framework
