#pragma once
// The Witch's and the Fighter's package popups: the pack with a figure of the hero in the "Set11"
// pieces, a try button that lends the hero in a try stage, and a buy that, from an adventure
// stage, goes back to the menu's hero selection at once.

#include <memory>
#include <string>
#include <vector>

#include "game/data/tables/GameEnums.h"
#include "game/features/shop/itempackages/ItemPackages.h"

namespace Framework::Shop {

class BaseHeroPackage : public EquipableItemPackage {
public:
    Host::Handle<Host::UI::Button> tryBtn;
    std::string SetId = "Set11";

    Host::Task<std::vector<Items::ItemPtr>> CreateShownItemList(std::shared_ptr<ShopItemData> item,
                                                                 Framework::GameSceneManager& sceneManager) override;
    bool TryCostume();
    void OnClickBuy(const std::shared_ptr<ShopItemData>& storeItem) override;

    virtual Data::CharacterType Hero() const = 0;
    virtual Data::ItemType WeaponType() const = 0;
    // The skills lent in the try stage, in skill-slot order.
    virtual std::vector<int> LentSkills() const = 0;
    // Chest, boots, gloves, helm, then the hero's weapon.
    std::vector<Data::ItemType> PreviewItemTypes() const;

    static void DeclareFields(Host::TypeBuilder<BaseHeroPackage>& builder);

protected:
    void OnCreate() override;
};

class WitchPackage : public BaseHeroPackage {
public:
    Data::CharacterType Hero() const override { return Data::CharacterType::Witch; }
    Data::ItemType WeaponType() const override { return Data::ItemType::Orb; }
    std::vector<int> LentSkills() const override { return {0, 4, 3}; }
};

class FighterPackage : public BaseHeroPackage {
public:
    Data::CharacterType Hero() const override { return Data::CharacterType::Fighter; }
    Data::ItemType WeaponType() const override { return Data::ItemType::Fighter; }
    std::vector<int> LentSkills() const override { return {2, 1, 4}; }
};

}  // namespace Framework::Shop
