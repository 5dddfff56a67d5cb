#pragma once
// The Witch and the Fighter for sale, and the costume packs sold with them. Buying a hero unlocks
// its weapon mastery, teaches its first active skill, arms it when it wears no weapon and uploads
// the save; a pack unlocks its hero too (or pays 300 gems when the hero is owned already) and puts
// the hero's loose costumes on.

#include <memory>
#include <string>

#include "game/data/tables/GameEnums.h"
#include "game/features/shop/store/StoreItemBases.h"

namespace Framework::Shop {

class BaseHeroStoreItem : public BaseDefaultStoreItem {
public:
    void OnBuyItem(GameSceneManager& hub, const std::shared_ptr<ShopItemData>& row) override;
    // The store's price text of the item's row; empty without the row.
    std::string PriceTag() const;

    virtual Data::CharacterType Hero() const = 0;
    virtual Data::ItemType MasteryType() const = 0;

protected:
    // Owned, and the profile has named the hero.
    bool OwnedAndCreated() const;
    void GiveStartingWeapon() const;
};

class WitchCharacterStoreItem : public BaseHeroStoreItem {
public:
    static constexpr int GemPrice = 5000;
    std::string ItemID() const override { return StoreProductId("witch_character"); }
    Data::CharacterType Hero() const override { return Data::CharacterType::Witch; }
    Data::ItemType MasteryType() const override { return Data::ItemType::Orb; }
    bool HasCreatedWitch() const { return OwnedAndCreated(); }
};

class FighterCharacterStoreItem : public BaseHeroStoreItem {
public:
    std::string ItemID() const override { return StoreProductId("fighter_character"); }
    Data::CharacterType Hero() const override { return Data::CharacterType::Fighter; }
    Data::ItemType MasteryType() const override { return Data::ItemType::Fighter; }
    bool HasCreatedFighter() const { return OwnedAndCreated(); }
};

// A hero's costume set sold with the hero. The purchase has granted the row's costumes already.
class BaseCostumeUnlockStoreItem : public BaseDefaultStoreItem {
public:
    static constexpr int kOwnedHeroGems = 300;

    void Init(GameSceneManager& hub) override;
    void OnBuyItem(GameSceneManager& hub, const std::shared_ptr<ShopItemData>& row) override;

    virtual Data::CharacterType Hero() const = 0;
    // The preference that tells the hero selection to select this hero when it opens.
    virtual const char* JustTryPreference() const = 0;
    // Whether the jump to the hero selection waits for the shop screen to close.
    virtual bool StaysInShop() const = 0;

protected:
    virtual BaseHeroStoreItem* FindHeroItem() const = 0;

    BaseHeroStoreItem* heroItem = nullptr;
};

class WitchCostumeUnlockStoreItem : public BaseCostumeUnlockStoreItem {
public:
    std::string ItemID() const override { return StoreProductId("WitchPackage"); }
    Data::CharacterType Hero() const override { return Data::CharacterType::Witch; }
    const char* JustTryPreference() const override { return "JustTryWitchCharacter"; }
    bool StaysInShop() const override { return true; }

protected:
    BaseHeroStoreItem* FindHeroItem() const override;
};

class FighterCostumeUnlockStoreItem : public BaseCostumeUnlockStoreItem {
public:
    std::string ItemID() const override { return StoreProductId("FighterPackage"); }
    Data::CharacterType Hero() const override { return Data::CharacterType::Fighter; }
    const char* JustTryPreference() const override { return "JustTryFighterCharacter"; }
    bool StaysInShop() const override { return false; }

protected:
    BaseHeroStoreItem* FindHeroItem() const override;
};

}  // namespace Framework::Shop
