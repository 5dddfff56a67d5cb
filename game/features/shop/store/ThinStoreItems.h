#pragma once
// Store items kept thin until the hero unlocks land: the two heroes for sale, with their real ids
// and the owned flag they save.

#include <string>

#include "game/data/tables/GameEnums.h"
#include "game/features/shop/store/IStoreItem.h"
#include "game/features/shop/store/StoreItemServices.h"

namespace Framework::Shop {

// Bought once; saves "True" or "False".
class ThinOwnedStoreItem : public IStoreItem {
public:
    bool CanShow() const override { return !Owned(); }
    bool Owned() const override { return isOwned; }
    std::optional<std::string> WriteSave() override { return std::string(isOwned ? "True" : "False"); }
    void ReadSave(const std::optional<std::string>& save) override;
    void Init(GameSceneManager&) override {}
    void OnBuyItem(GameSceneManager&, const std::shared_ptr<ShopItemData>&) override { isOwned = true; }

protected:
    bool isOwned = false;
};

// A hero for sale: owned once bought, created once the profile names the hero too.
class ThinHeroStoreItem : public ThinOwnedStoreItem, public UsesStoreItemServices {
public:
    // The store's price text of the item's row; empty without the row.
    std::string PriceTag() const;

protected:
    bool OwnedAndCreated(Data::CharacterType hero) const;
};

class WitchCharacterStoreItem : public ThinHeroStoreItem {
public:
    static constexpr int GemPrice = 5000;
    std::string ItemId() const override { return "witch_character"; }
    bool HasCreatedWitch() const { return OwnedAndCreated(Data::CharacterType::Witch); }
};
class FighterCharacterStoreItem : public ThinHeroStoreItem {
public:
    std::string ItemId() const override { return "fighter_character"; }
    bool HasCreatedFighter() const { return OwnedAndCreated(Data::CharacterType::Fighter); }
};

}  // namespace Framework::Shop
