#pragma once
// The shop's and the character screens' way into a try stage: each writes its try record
// (game/core/TryStageMemories.h) and loads the try scene through the scene table. A write with no
// running scene manager, or a table without the try scene, is logged and loads nothing.

#include <string>
#include <vector>

#include "game/data/tables/GameEnums.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/core/TypeRegistry.h"

namespace Host::UI {
class Button;
}

namespace Framework {
struct ShopItemData;
}

namespace Framework::Shop {

class BaseModalStorePackage;

struct TryStageWriters {
    // Set to 1 when a hero is lent for a try.
    static constexpr const char* kJustTryWitchCharacter = "JustTryWitchCharacter";
    static constexpr const char* kJustTryFighterCharacter = "JustTryFighterCharacter";

    // The Witch (the "Orb" set slots) or the Fighter (the "Fighter" ones) with that costume set and
    // active skills, and its preference; another hero is no try hero (logged, false).
    static bool TryCharacter(Data::CharacterType hero, const std::string& setId, std::vector<int> skillIds);
    // The shop's Witch package ("Set11", skills 0, 4, 3) and Fighter package (its set, skills 2, 1, 4).
    static bool TryWitchPackage();
    static bool TryFighterPackage(const std::string& setId);
    static bool TryCostume(const std::string& costumePackStoreItemId, const std::string& setId, std::vector<Data::ItemType> slots,
                           bool hasWeapon, Data::ItemType weaponType);
    static bool TryPet(const std::string& petId, const std::string& petShopId);
    // A costume pack of the costume shop, from its costume rewards (set id and item type each):
    // the weapon costume's type, else the default weapon of the one hero the pack is for. A pack
    // with neither raises "No Weapon data in costume. cannot create try scene" and loads nothing.
    struct CostumePiece {
        std::string setId;
        Data::ItemType itemType;
    };
    static bool TryCostumePack(const ShopItemData& pack, const std::vector<CostumePiece>& costumes);
};

// The try button of a costume pack's screen: a click writes the pack's try record from these
// settings and the pack's current shop item, hides the pack and loads the costume try scene.
class TryCostumeButton : public Host::Behaviour {
public:
    TryCostumeButton() = default;
    TryCostumeButton(const TryCostumeButton&) = default;

    Host::Handle<BaseModalStorePackage> _modalBase;
    Host::Handle<Host::UI::Button> _button;
    bool _hasWeapon = false;
    Data::ItemType _weaponType = Data::ItemType::GreatSword;
    std::string _setId;
    std::vector<Data::ItemType> _itemTypes;

    void OnClickTry();
    static void DeclareFields(Host::TypeBuilder<TryCostumeButton>& builder);

protected:
    void Awake() override;
};

}  // namespace Framework::Shop
