#pragma once
// The level-up packages: one purchase unlocks a ladder of rungs, each paying gems and one more
// reward once the player's level reaches it. One package per hero; the Fighter is offered the
// Warrior's. An owned package with a passed, unclaimed rung reminds the player on the main menu.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/events/Subscription.h"
#include "game/core/HubRef.h"
#include "game/core/MainMenuEvent.h"
#include "game/data/sheets/CellRecords.h"
#include "game/features/shop/store/IStoreItem.h"
#include "game/features/shop/store/StoreItemServices.h"

namespace Framework::Shop {

class LevelPackageStoreItem : public IStoreItem, public UsesStoreItemServices {
public:
    std::string ItemId() const override { return StoreProductId("levelpackage"); }
    bool CanShow() const override { return true; }
    bool Owned() const override { return _owned; }
    // The owned flag, then one claim flag per rung: "True;True;False;False".
    std::optional<std::string> WriteSave() override;
    void ReadSave(const std::optional<std::string>& save) override;
    // Reads the rungs from the row and listens to every main-menu visit for the reminder.
    void Init(GameSceneManager& hub) override;
    void OnBuyItem(GameSceneManager& hub, const std::shared_ptr<ShopItemData>& row) override;

    // Pays rung `index` once the player's level has reached it; ownership is the caller's to test.
    void ClaimReward(int index);
    // Opens the package's popup when a rung below the player's level is still unclaimed.
    void CheckAndShowLevelUpPopup(Menus::MainMenuPresenter* menu);
    // Whether the reminder would open now.
    bool HasPassedUnclaimedRung() const;

    const std::vector<bool>& ClaimsIndex() const { return claimsIndex; }
    const std::vector<int>& RequireLevel() const { return _requireLevel; }
    const std::vector<int>& GemRewards() const { return _gemRewards; }
    const std::vector<Data::LootParams>& ItemRewards() const { return _itemRewards; }

protected:
    // The rungs from the row: level, gems, a loot type name and that loot's parameters.
    void InitRuntimeData();
    int PlayerLevel() const;

    std::shared_ptr<ShopItemData> _levelUpItemData;
    HubPtr<GameSceneManager> _gameSceneManager;  // absent once the hub has gone
    bool _owned = false;
    std::vector<bool> claimsIndex;
    bool _readSavedClaims = false;  // the last ReadSave had a text to read
    std::vector<int> _requireLevel;
    std::vector<int> _gemRewards;
    std::vector<Data::LootParams> _itemRewards;

private:
    Tallowpine::EventSystem::Subscription _mainMenu;
};

class LevelPackageStoreItemWitch : public LevelPackageStoreItem {
public:
    std::string ItemId() const override { return StoreProductId("levelpackage_witch"); }
};

// Made, saved and reminding like the others, but no screen offers it.
class LevelPackageStoreItemFighter : public LevelPackageStoreItem {
public:
    std::string ItemId() const override { return StoreProductId("levelpackage_fighter"); }
};

}  // namespace Framework::Shop
