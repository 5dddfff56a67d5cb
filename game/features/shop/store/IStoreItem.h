#pragma once
// Anything the game sells or gives away: one object per class, made once by the StoreManager,
// found by id or class, told when it is bought and keeping its own text in the shop record.

#include <memory>
#include <optional>
#include <string>

namespace Framework {
class GameSceneManager;
struct ShopItemData;
}  // namespace Framework

namespace Framework::Shop {

class IStoreItem {
public:
    virtual ~IStoreItem() = default;
    // The key of the item's shop row and of its text in the shop record.
    virtual std::string ItemId() const = 0;
    // Whether the item may be offered now.
    virtual bool CanShow() const = 0;
    // Whether it counts as bought or used up; each family says what that means.
    virtual bool Owned() const = 0;
    // The item's save text; none: nothing to save.
    virtual std::optional<std::string> WriteSave() = 0;
    // None when the save has no entry for the item.
    virtual void ReadSave(const std::optional<std::string>& save) = 0;
    // After the save has been loaded.
    virtual void Init(GameSceneManager& hub) = 0;
    // Bought or taken: the item's own effect. The row is none only when taken by class without one.
    virtual void OnBuyItem(GameSceneManager& hub, const std::shared_ptr<ShopItemData>& row) = 0;
};

}  // namespace Framework::Shop
