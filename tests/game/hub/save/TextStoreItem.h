#pragma once
// A store item of any id whose whole state is its save text, for the shop record's tests.

#include <optional>
#include <string>

#include "game/features/shop/store/IStoreItem.h"

namespace Framework {

class TextStoreItem : public Shop::IStoreItem {
public:
    explicit TextStoreItem(std::string id = "text_item") : id_(std::move(id)) {}
    std::string ItemId() const override { return id_; }
    bool CanShow() const override { return true; }
    bool Owned() const override { return false; }
    std::optional<std::string> WriteSave() override { return Text; }
    void ReadSave(const std::optional<std::string>& save) override { Text = save; }
    void Init(GameSceneManager&) override {}
    void OnBuyItem(GameSceneManager&, const std::shared_ptr<ShopItemData>&) override {}
    std::optional<std::string> Text;

private:
    std::string id_;
};

}  // namespace Framework
