/*
 * Drives the hero package popups: what the figure wears, the try button and the buy. The concrete
 * packs supply only the hero, the weapon type and the lent skills, while BaseHeroPackage does the
 * work through hooks from PackageServices, which may be absent.
 */
#include "game/features/shop/heroes/HeroPackages.h"

#include "game/data/rows/EconomyRows.h"
#include "game/features/items/ItemFactory.h"
#include "game/features/shop/TryStageWriters.h"
#include "game/features/shop/store/StoreManager.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"

namespace Framework::Shop {

std::vector<Data::ItemType> BaseHeroPackage::PreviewItemTypes() const {
    return {Data::ItemType::Chest, Data::ItemType::Boots, Data::ItemType::Gloves, Data::ItemType::Helm, WeaponType()};
}

void BaseHeroPackage::OnCreate() {
    EquipableItemPackage::OnCreate();
    // The listener holds a handle instead of this, so a click that arrives after the popup is gone
    // finds null and is ignored.
    if (Host::UI::Button* button = tryBtn.get())
        KeepListener(button->onClick.AddListener([self = Host::Handle<BaseHeroPackage>(this)] {
            if (BaseHeroPackage* popup = self.get()) popup->TryCostume();
        }));
}

Host::Task<std::vector<Items::ItemPtr>> BaseHeroPackage::CreateShownItemList(std::shared_ptr<ShopItemData> item,
                                                                             Framework::GameSceneManager& sceneManager) {
    // Taken before the co_await because the popup may be destroyed while the coroutine is
    // suspended. No member may be touched after it resumes until the handle has been checked.
    const Host::Handle<BaseHeroPackage> self(this);
    // The pack's own slots are filled; the figure shows the hero in the preview set instead.
    co_await EquipableItemPackage::CreateShownItemList(item, sceneManager);
    std::vector<Items::ItemPtr> preview;
    if (!self) co_return preview;
    const StoreItemServices* services = PackageServices();
    const Items::ItemFactory* factory =
        services && services->heroes.itemFactory ? services->heroes.itemFactory() : nullptr;
    if (!factory) co_return preview;
    // Pieces the factory cannot make are left out, so the list may be shorter than five: a Witch
    // set without a helm gives chest, boots, gloves and orb.
    for (Data::ItemType type : PreviewItemTypes())
        if (Items::ItemPtr piece = factory->CreateEquipment(type, Data::ItemRarity::Normal, 1, SetId)) preview.push_back(piece);
    co_return preview;
}

// With the default SetId the Witch is tried as "Set11" with skills 0, 4 and 3, in that slot order.
bool BaseHeroPackage::TryCostume() { return TryStageWriters::TryCharacter(Hero(), SetId, LentSkills()); }

void BaseHeroPackage::OnClickBuy(const std::shared_ptr<ShopItemData>& storeItem) {
    EquipableItemPackage::OnClickBuy(storeItem);
    // The purchase completes wherever the player is by then: the menu opens the hero selection.
    const StoreItemServices* services = PackageServices();
    if (services && services->heroes.leaveStageForHeroSelection) services->heroes.leaveStageForHeroSelection();
}

void BaseHeroPackage::DeclareFields(Host::TypeBuilder<BaseHeroPackage>& builder) {
    builder.Field("tryBtn", &BaseHeroPackage::tryBtn).Field("SetId", &BaseHeroPackage::SetId);
}

}  // namespace Framework::Shop

// BaseHeroPackage is abstract; the two packs registered after it are the ones that can be created.
HOST_REGISTER_TYPE(Framework::Shop::BaseHeroPackage, Framework::Shop::EquipableItemPackage);
HOST_REGISTER_TYPE(Framework::Shop::WitchPackage, Framework::Shop::BaseHeroPackage);
HOST_REGISTER_TYPE(Framework::Shop::FighterPackage, Framework::Shop::BaseHeroPackage);
