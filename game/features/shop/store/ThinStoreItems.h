#pragma once
// Store items kept thin until the hero unlocks land: the two heroes for sale, with their real ids
// and the owned flag they save.

#include "game/features/shop/store/IStoreItem.h"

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

class WitchCharacterStoreItem : public ThinOwnedStoreItem {
public:
    std::string ItemId() const override { return "witch_character"; }
};
class FighterCharacterStoreItem : public ThinOwnedStoreItem {
public:
    std::string ItemId() const override { return "fighter_character"; }
};

}  // namespace Framework::Shop
