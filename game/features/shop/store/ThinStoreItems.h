#pragma once
// A store item kept thin: bought once, with the owned flag it saves.

#include <string>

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

}  // namespace Framework::Shop
