#pragma once
// Store items kept thin until their families land: the two heroes for sale, the sign-in gift and
// the craft-energy packs, with their real ids and the owned flag or purchase count they save.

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

// Bought any number of times; saves the count.
class ThinCountedStoreItem : public IStoreItem {
public:
    bool CanShow() const override { return true; }
    bool Owned() const override { return false; }
    std::optional<std::string> WriteSave() override { return std::to_string(buyCount); }
    void ReadSave(const std::optional<std::string>& save) override;
    void Init(GameSceneManager&) override {}
    void OnBuyItem(GameSceneManager&, const std::shared_ptr<ShopItemData>&) override { ++buyCount; }
    int BuyCount() const { return buyCount; }

protected:
    int buyCount = 0;
};

class WitchCharacterStoreItem : public ThinOwnedStoreItem {
public:
    std::string ItemId() const override { return "witch_character"; }
};
class FighterCharacterStoreItem : public ThinOwnedStoreItem {
public:
    std::string ItemId() const override { return "fighter_character"; }
};
class FreeLoginGift : public ThinOwnedStoreItem {
public:
    std::string ItemId() const override { return "free_login_gift"; }
};
class CraftEnergyX10 : public ThinCountedStoreItem {
public:
    std::string ItemId() const override { return "craft_energy_x10"; }
};
class CraftEnergyX50 : public ThinCountedStoreItem {
public:
    std::string ItemId() const override { return "craft_energy_x50"; }
};
class CraftEnergyX100 : public ThinCountedStoreItem {
public:
    std::string ItemId() const override { return "craft_energy_x100"; }
};

}  // namespace Framework::Shop
