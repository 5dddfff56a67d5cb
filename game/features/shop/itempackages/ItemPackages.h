#pragma once
// The package popups that sell items and show them their own way: an equipment or costume offer
// whose slots show the very items of the offer beside a figure of the hero wearing them, the
// costume offer with its try button and first-purchase tier-III guarantee, the pet offer with its
// gem purchase, and the list of crafting-material packages.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/tables/GameEnums.h"
#include "game/features/items/EquipableItem.h"
#include "game/features/items/Loot.h"
#include "game/features/items/ui/IconSlots.h"
#include "game/features/shop/itempackages/ItemPackageServices.h"
#include "game/features/shop/offers/PackagePopups.h"
#include "host/core/Component.h"
#include "host/deferred/Task.h"

namespace Host::Skeleton {
class SkeletonGraphic;
}

namespace Framework::Shop {

struct StoreItemServices;

// Only keys under the item-template folder ("items/") name an item description; anything else
// (a server's loot text among them) loads nothing.
bool IsItemTemplateKey(const std::string& key);

class EquipableItemPackage : public OneItemSale {
public:
    static constexpr const char* kHiddenTierText = "I-III";
    static constexpr const char* kNoSkinWarning = "Not found correct skin for this costume package. remember to change this";

    // Extra reward icons: copies of the template under the root.
    Host::Handle<GeneralItemIconSlot> iconSlotTemplate;
    Host::Handle<Host::Transform> iconSlotRoot;
    Host::Handle<Host::Skeleton::SkeletonGraphic> playerGraphic;

    // Every item slot under the popup in layout order (the extra icons' template not among them).
    Host::RuntimeOnly<std::vector<Host::Handle<GeneralItemIconSlot>>> equipableItemSlot;
    // The extra icons made, in reward order, and whether each is highlighted.
    Host::RuntimeOnly<std::vector<Host::Handle<GeneralItemIconSlot>>> extraIcons;
    Host::RuntimeOnly<std::vector<bool>> extraIconHighlighted;
    // What the figure wears and whose skeleton it uses, once chosen.
    Host::RuntimeOnly<std::vector<Items::ItemPtr>> shownItems;
    Host::RuntimeOnly<std::optional<Data::ItemType>> figureMastery;

    void SetupItemData(const std::shared_ptr<ShopItemData>& item, Framework::GameSceneManager& sceneManager) override;
    // The items the figure wears; fills the item slots and the extra icons on the way.
    virtual Host::Task<std::vector<Items::ItemPtr>> CreateShownItemList(std::shared_ptr<ShopItemData> item,
                                                                         Framework::GameSceneManager& sceneManager);
    Host::Task<void> SetupSkin(std::vector<Items::ItemPtr> items);

    // The mastery whose skeleton shows these items: the first weapon's, else the one hero all of
    // them allow (the Warrior first), else `current` with the warning.
    static Data::ItemType ChooseFigureMastery(const std::vector<Items::ItemPtr>& items, Data::ItemType current);

    static void DeclareFields(Host::TypeBuilder<EquipableItemPackage>& builder);

protected:
    void OnCreate() override;
    // Every item slot under the popup, the extra icons' template aside.
    void CollectItemSlots();
    const StoreItemServices* PackageServices() const;
    const ItemPackageServices* Packages() const;

private:
    Host::Task<void> BuildAndDress(std::shared_ptr<ShopItemData> item, Framework::GameSceneManager& sceneManager);
    void AddExtraIcon(const ILoot& loot);
    Host::Task<Items::ItemPtr> LoadCustomItem(std::string key);
    // The layout had fewer item slots than the row has items: no figure.
    Host::RuntimeOnly<bool> slotsRanOut_;
};

class CostumeItemPackage : public EquipableItemPackage {
public:
    static constexpr const char* kNoWeaponError = "No Weapon data in costume. cannot create try scene";

    Host::Handle<Host::UI::Button> tryBtn;

    // What the try stage lends: the last costume's set, the costume slots (the weapon last when no
    // costume is one) and the weapon.
    struct TryPlan {
        std::string setId;
        std::vector<Data::ItemType> slots;
        Data::ItemType weapon = Data::ItemType::GreatSword;
    };

    void OnClickBuy(const std::shared_ptr<ShopItemData>& storeItem) override;
    // None, logged, when the costumes name no weapon and no single hero.
    std::optional<TryPlan> PlanTryCostume() const;
    // False when there is no plan or no try scene to load.
    bool TryCostume();

    static void DeclareFields(Host::TypeBuilder<CostumeItemPackage>& builder);

protected:
    void OnCreate() override;
};

class PetBaseModalStorePackage : public BaseModalStorePackage {
public:
    Host::Handle<Host::UI::Text> moneyPriceText, gemPriceText, petTittle;
    Host::Handle<Host::UI::Button> gemBuyButton, tryButton, infoButton, petInfoCloseBut;
    Host::Handle<Host::UI::Image> petIcon;
    Host::Handle<Host::GameObject> petInfoCanvas;
    Host::Handle<Host::Skeleton::SkeletonGraphic> petGraphic;

    Host::RuntimeOnly<std::optional<PackagePet>> _pet;
    // The one gem price of the offer, shown, tested and taken: the row's; none for pet "1".
    Host::RuntimeOnly<std::optional<int>> gemPrice;

    void SetupItemData(const std::shared_ptr<ShopItemData>& item, Framework::GameSceneManager& sceneManager) override;
    void TryBuyPetUsingGem();
    bool TryPet();
    void ShowInfo();
    void OnClosePetInfoPanel();

    static void DeclareFields(Host::TypeBuilder<PetBaseModalStorePackage>& builder);

private:
    Host::Task<void> LoadPetGraphic(std::string skeletonPath);
    const ItemPackageServices* Packages() const;
};

// One line of the crafting package: a material package with its own price and buy button.
class TextBundleItem : public Host::Behaviour {
public:
    Host::Handle<Host::UI::Image> icon;
    Host::Handle<Host::UI::Text> tittleText, contentText, priceText;
    Host::Handle<Host::UI::Button> buyBtn;
    Host::Handle<Host::GameObject> soldOutGo;

    static void DeclareFields(Host::TypeBuilder<TextBundleItem>& builder);
};

class CraftingPackage : public BaseModalStorePackage {
public:
    static constexpr const char* kNotMaterialError = "Not support this loot inside this package";

    Host::RuntimeOnly<std::vector<IStoreItem*>> bundleItems;
    Host::RuntimeOnly<std::vector<Host::Handle<TextBundleItem>>> textItems;

    void SetupItemData(const std::shared_ptr<ShopItemData>& item, Framework::GameSceneManager& sceneManager) override;
    virtual void SetupBundleItemButton(TextBundleItem& textItem, IStoreItem& storeItem, Framework::GameSceneManager& sceneManager);
    virtual void OnBuyItem(IStoreItem& item);
    void ResetView();

protected:
    void OnCreate() override;

private:
    void CollectLines();
};

}  // namespace Framework::Shop
