#pragma once
// The red-dot rules of the menus: each answers one question about the game state, read from the
// hub that the badge passes in. They keep no state between calls; the three with a field hold a
// reference the screen's author sets. Any scene manager other than the hub is a programming error:
// it is logged and the rule does not hold.

#include <array>
#include <string_view>
#include <vector>

#include "framework/ui/NotifiableScenelet.h"
#include "host/core/Handle.h"

namespace Host {
template <class T>
class TypeBuilder;
}

namespace Framework {
class FreeChestView;
class GameSceneManager;
class MapSelectionView;
namespace Shop {
class FreeChestAccessory;
class FreeChestArmor;
class FreeChestWeapon;
}  // namespace Shop
namespace Menus {
class MainView;
}
}  // namespace Framework

namespace Framework::Menus {

// Base of the rules: Validate resolves the hub once and hands it to Holds.
class GameNotifyCondition : public Tallowpine::UI::NotifyCondition {
public:
    bool Validate(Tallowpine::SceneManagement::BaseSceneManager* sceneManager) override;

protected:
    GameNotifyCondition() = default;
    GameNotifyCondition(const GameNotifyCondition&) = default;
    virtual bool Holds(GameSceneManager& hub) = 0;
};

// The ad placement keys a screen's author picks from.
struct AdsKey {
    static constexpr std::string_view NeedGem = "need_gem";
    static constexpr std::string_view NeedGold = "need_gold";
    static constexpr std::string_view ShopGem = "shop_gem";
    static constexpr std::string_view ShopGold = "shop_gold";
    static constexpr std::string_view ShopStamina = "shop_stamina";
};

// A rewarded ad is ready (asked without placement; the key only documents the badge's use).
class HasAdsReward : public GameNotifyCondition {
public:
    std::string adsKey;
    static std::array<std::string_view, 5> GetKey();
    static void DeclareFields(Host::TypeBuilder<HasAdsReward>& builder);

protected:
    bool Holds(GameSceneManager& hub) override;
};

class HasClaimableAchievement : public GameNotifyCondition {
protected:
    bool Holds(GameSceneManager& hub) override;
};

class HasClaimableDailyQuest : public GameNotifyCondition {
protected:
    bool Holds(GameSceneManager& hub) override;
};

// The raid is open and its ticket reset is overdue.
class HasClaimableFreeGoldTicket : public GameNotifyCondition {
protected:
    bool Holds(GameSceneManager& hub) override;
};

// One of the shop's three free chests (armor, accessory, weapon) has reopened.
class HasClaimableShopFreeChest : public GameNotifyCondition {
protected:
    bool Holds(GameSceneManager& hub) override;
};

// The free gold package never reports itself owned, so this never holds.
class HasClaimableShopFreeGold : public GameNotifyCondition {
protected:
    bool Holds(GameSceneManager& hub) override;
};

class HasCraftItemReady : public GameNotifyCondition {
protected:
    bool Holds(GameSceneManager& hub) override;
};

class HasDailyReward : public GameNotifyCondition {
protected:
    bool Holds(GameSceneManager& hub) override;
};

// A rewarded ad is ready and the chest of T may be shown.
template <class T>
class HasFreeAdsChest : public GameNotifyCondition {
protected:
    bool Holds(GameSceneManager& hub) override;
};

class HasFreeAdsRewardChestStamina : public GameNotifyCondition {
public:
    Host::Handle<FreeChestView> freeChestView;  // may be empty: then it does not hold
    static void DeclareFields(Host::TypeBuilder<HasFreeAdsRewardChestStamina>& builder);

protected:
    bool Holds(GameSceneManager& hub) override;
};

class HasFreeGiftAdsReady : public GameNotifyCondition {
protected:
    bool Holds(GameSceneManager& hub) override;
};

class HasNewInventoryItem : public GameNotifyCondition {
protected:
    bool Holds(GameSceneManager& hub) override;
};

// One of the listed badges shows its dot once validated again; the walk stops there. The list
// must not hold the badge carrying this rule.
class HasNotifyOfOthers : public GameNotifyCondition {
public:
    std::vector<Host::Handle<Tallowpine::UI::NotifiableScenelet>> notifiables;
    static void DeclareFields(Host::TypeBuilder<HasNotifyOfOthers>& builder);  // copies remap the list

protected:
    bool Holds(GameSceneManager& hub) override;
};

class HasRefreshBlackMarket : public GameNotifyCondition {
protected:
    bool Holds(GameSceneManager& hub) override;
};

// Some learnt charge skill below its maximum and below the player's level is affordable.
class HasUpgradableChargeSkill : public GameNotifyCondition {
protected:
    bool Holds(GameSceneManager& hub) override;
};

class HasVipDailyReward : public GameNotifyCondition {
protected:
    bool Holds(GameSceneManager& hub) override;
};

// The current weapon's mastery has unspent points.
class HasWeaponMasterySkillPoint : public GameNotifyCondition {
protected:
    bool Holds(GameSceneManager& hub) override;
};

class HasFreeAdsChestAccessory : public HasFreeAdsChest<Shop::FreeChestAccessory> {};
class HasFreeAdsChestArmor : public HasFreeAdsChest<Shop::FreeChestArmor> {};
class HasFreeAdsChestWeapon : public HasFreeAdsChest<Shop::FreeChestWeapon> {};

// Puts the rules on the main page's badges (a template holds no list of handles): each button
// the layout has gets its rules in order; the mission button shows the dots of the daily quest
// and achievement buttons.
void AddMainPageNotifyConditions(MainView& view);
// The same rules on the world map's inventory and mastery links.
void AddWorldMapNotifyConditions(MapSelectionView& view);

}  // namespace Framework::Menus
