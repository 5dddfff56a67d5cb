/*
 * Decides when the menu's red dots light up. Each condition answers one yes-or-no question in
 * Holds by asking a manager the hub owns; GameNotifyCondition::Validate first turns the general
 * scene manager into that hub. The two functions near the end attach conditions to the buttons of
 * the world map and the main page as components and list them in the button's badge. One
 * condition, HasNotifyOfOthers, asks other badges instead of a manager, which is how the mission
 * button sums up quests and achievements.
 */
#include "game/hub/rules/NotifyConditions.h"

#include <initializer_list>

#include "framework/util/DateTimeExtension.h"
#include "game/core/GameModeManager.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/EquipmentBag.h"
#include "game/features/menus/MainView.h"
#include "game/features/menus/adventure/MapSelectionPresenter.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/progression/ChargeMastery.h"
#include "game/features/progression/crafting/CraftingManager.h"
#include "game/features/progression/WeaponMastery.h"
#include "game/features/quests/Achievements.h"
#include "game/features/quests/DailyQuests.h"
#include "game/features/quests/DailyRewardManager.h"
#include "game/features/quests/xmas/XmasSockOpenDialog.h"
#include "game/features/shop/AdsGiftManager.h"
#include "game/features/shop/FreeChestView.h"
#include "game/features/shop/MediationAdsManager.h"
#include "game/features/shop/blackmarket/BlackMarketManager.h"
#include "game/features/shop/store/FreeGifts.h"
#include "game/features/shop/store/StoreManager.h"
#include "game/features/shop/vip/VipManager.h"
#include "game/features/stages/raid/RaidModeManager.h"
#include "game/hub/GameSceneManager.h"
#include "host/core/GameObject.h"
#include "host/core/TypeFields.h"
#include "host/log/Log.h"

namespace Framework::Menus {

namespace NotifyConditionsFile {

// Without an ads manager no rewarded ad counts as ready.
bool RewardedAdReady(const GameSceneManager& hub) {
    const MediationAdsManager* ads = hub.AdsManager();
    return ads && ads->IsRewardedAdReady();
}

}  // namespace NotifyConditionsFile

using NotifyConditionsFile::RewardedAdReady;

// The framework passes its base scene manager type, so the cast is checked at run time. Null or a
// different manager logs an error and leaves the condition unmet; Holds can therefore rely on a
// real hub.
bool GameNotifyCondition::Validate(Tallowpine::SceneManagement::BaseSceneManager* sceneManager) {
    auto* hub = dynamic_cast<GameSceneManager*>(sceneManager);
    if (!hub) {
        Host::Log::Error("A red-dot condition needs the game's scene manager");
        return false;
    }
    return Holds(*hub);
}

std::array<std::string_view, 5> HasAdsReward::GetKey() {
    return {AdsKey::NeedGem, AdsKey::NeedGold, AdsKey::ShopGem, AdsKey::ShopGold, AdsKey::ShopStamina};
}

void HasAdsReward::DeclareFields(Host::TypeBuilder<HasAdsReward>& builder) { builder.Field("adsKey", &HasAdsReward::adsKey); }

bool HasAdsReward::Holds(GameSceneManager& hub) { return RewardedAdReady(hub); }

// Most conditions here follow this form: a manager the hub does not hold means there is nothing to
// show, not an error.
bool HasClaimableAchievement::Holds(GameSceneManager& hub) {
    return hub.AchievementDatabase && hub.AchievementDatabase->HasClaimableAchievement();
}

bool HasClaimableDailyQuest::Holds(GameSceneManager& hub) { return hub.DailyQuestManager && hub.DailyQuestManager->HasClaimableQuest(); }

// Two gates: the raid mode has to be unlocked, and its reset countdown has to have run past zero.
// The comparison is strict, so a countdown of exactly zero still gives no dot.
bool HasClaimableFreeGoldTicket::Holds(GameSceneManager& hub) {
    const IGameMode* raid = hub.GameModeManager ? hub.GameModeManager->GetGameMode(GameMode::RaidMode) : nullptr;
    if (!raid || !raid->Unlocked()) return false;
    return hub.RaidModeManager && hub.RaidModeManager->resetCountdown() < Tallowpine::Util::Ticks::zero();
}

bool HasClaimableShopFreeChest::Holds(GameSceneManager& hub) {
    // Typed look-ups: the ids are longer than a short string and would allocate on every pass.
    const StoreManager* store = hub.StoreManager.get();
    if (!store) return false;
    // The casts bring three different chest types to one base pointer, which the list needs to
    // have a single element type. A chest missing from the store stays null through the cast and
    // is skipped; the first one not owned settles the answer.
    for (const Shop::FreeChestItemBase* chest : {static_cast<const Shop::FreeChestItemBase*>(store->GetStoreItem<Shop::FreeChestArmor>()),
                                                 static_cast<const Shop::FreeChestItemBase*>(store->GetStoreItem<Shop::FreeChestAccessory>()),
                                                 static_cast<const Shop::FreeChestItemBase*>(store->GetStoreItem<Shop::FreeChestWeapon>())})
        if (chest && !chest->Owned()) return true;
    return false;
}

bool HasClaimableShopFreeGold::Holds(GameSceneManager& hub) {
    const auto* gold = hub.StoreManager ? hub.StoreManager->GetStoreItem<Shop::FreeGoldPackage>() : nullptr;
    return gold && gold->Owned();
}

bool HasCraftItemReady::Holds(GameSceneManager& hub) { return hub.CraftingManager && hub.CraftingManager->IsAnyItemCraftDone(); }

bool HasDailyReward::Holds(GameSceneManager& hub) { return hub.DailyRewardManager && hub.DailyRewardManager->HasClaimableRewards(); }

// Both parts are needed: an ad that can be played now and a chest of type T that may be shown. The
// ad is checked first, so without one the store is not searched.
template <class T>
bool HasFreeAdsChest<T>::Holds(GameSceneManager& hub) {
    if (!RewardedAdReady(hub)) return false;
    const T* chest = hub.StoreManager ? hub.StoreManager->GetStoreItem<T>() : nullptr;
    return chest && chest->CanShow();
}
// The body of Holds lives in this source file, so these lines create it for users elsewhere. A
// further chest type needs its own line here.
template class HasFreeAdsChest<Shop::FreeChestAccessory>;
template class HasFreeAdsChest<Shop::FreeChestArmor>;
template class HasFreeAdsChest<Shop::FreeChestWeapon>;

void HasFreeAdsRewardChestStamina::DeclareFields(Host::TypeBuilder<HasFreeAdsRewardChestStamina>& builder) {
    builder.Field("freeChestView", &HasFreeAdsRewardChestStamina::freeChestView);
}

// Asks the view it was wired to and ignores the hub. A view reference that leads to nothing means
// no dot.
bool HasFreeAdsRewardChestStamina::Holds(GameSceneManager&) {
    const FreeChestView* view = freeChestView.get();
    return view && view->CanClaim();
}

// The dot goes out for good once all gifts are received, even if an ad could still be watched.
bool HasFreeGiftAdsReady::Holds(GameSceneManager& hub) {
    const AdsGiftManager* gifts = hub.AdsGiftManager.get();
    return gifts && !gifts->ReceiveAll() && gifts->CanWatchAds();
}

bool HasNewInventoryItem::Holds(GameSceneManager& hub) { return hub.PlayerData && hub.PlayerData->EquipmentBag.HasNewItem(); }

// A list of references to other badges cannot be declared like a plain member, so the field brings
// its own three steps: read from paths, write back to paths, and remap the handles.
void HasNotifyOfOthers::DeclareFields(Host::TypeBuilder<HasNotifyOfOthers>& builder) {
    builder.Field(
        "notifiables",
        [](HasNotifyOfOthers& self, const nlohmann::json& paths, const Host::FieldContext& context) {
            // Reading replaces the list, so loading twice does not double the badges.
            self.notifiables.clear();
            for (const auto& path : paths)
                self.notifiables.emplace_back(
                    Host::detail::ResolveTemplatePath(context, path.get<std::string>()).gameObject().GetComponent<Tallowpine::UI::NotifiableScenelet>());
        },
        [](const HasNotifyOfOthers& self) {
            nlohmann::json paths = nlohmann::json::array();
            for (const auto& badge : self.notifiables) paths.push_back(Host::detail::PathFromRoot(self, badge.id()));
            return paths;
        },
        [](HasNotifyOfOthers& self, const Host::HandleRemap& remap) {
            // Every stored handle has to pass through the remap; one left out would go on naming
            // its former target.
            for (auto& badge : self.notifiables) remap.Remap(badge);
        });
}

bool HasNotifyOfOthers::Holds(GameSceneManager& hub) {
    // By index: a badge's rules may change what this one lists.
    for (std::size_t i = 0; i < notifiables.size(); ++i) {
        // The handle is resolved anew on each pass, and a badge that no longer exists is skipped.
        Tallowpine::UI::NotifiableScenelet* badge = notifiables[i].get();
        if (!badge) continue;
        // Each badge is brought up to date before it is asked, so the answer does not depend on
        // which badge the menu checks first. The search ends at the first lit badge, and those
        // after it are not validated here.
        badge->Validate(&hub);
        if (badge->IsNotify()) return true;
    }
    return false;
}

bool HasRefreshBlackMarket::Holds(GameSceneManager& hub) { return hub.BlackMarketManager && hub.BlackMarketManager->CanRefresh(); }

// Lights up when at least one learnt skill can be raised right now: the wallet covers the next
// level, and the skill is below both the player's level and its own maximum. At player level 10, a
// skill at 9 with a maximum of 20 qualifies if affordable; at 10 it has to wait for the player.
bool HasUpgradableChargeSkill::Holds(GameSceneManager& hub) {
    if (!hub.PlayerData || !hub.ChargeMasteryDatabase) return false;
    const int playerLevel = hub.PlayerData->PlayerLevel();
    const Items::CurrencyBag& wallet = hub.PlayerData->CurrencyBag;
    for (const auto& mastery : hub.ChargeMasteryDatabase->ChargeMasteries) {
        if (!mastery) continue;
        for (const auto& skill : mastery->Skills) {
            if (!skill || !skill->Learnt) continue;
            if (wallet.HasEnough(skill->CurrencyUnit(), static_cast<float>(skill->NextLevelUpCost())) && skill->CurrentLevel < playerLevel &&
                skill->CurrentLevel < skill->MaxLevel)
                return true;
        }
    }
    return false;
}

bool HasVipDailyReward::Holds(GameSceneManager& hub) { return hub.VipManager && hub.VipManager->CanClaimDailyReward(); }

// Only the mastery currently in use is checked; points waiting in other masteries do not light the
// dot.
bool HasWeaponMasterySkillPoint::Holds(GameSceneManager& hub) {
    const Progression::WeaponMasteryRuntime* mastery = hub.PlayerData ? hub.PlayerData->CurrentMasteryData() : nullptr;
    return mastery && mastery->HasPoint();
}

// ---- the main page ----

namespace NotifyConditionsFile {

// Adds the conditions in the order listed and returns the badge so that the caller can configure
// them further. An absent button gives null, which callers have to test before use.
template <class... Conditions>
Tallowpine::UI::NotifiableScenelet* AddConditions(const MainView::MenuButtonHandle& button) {
    Tallowpine::UI::MenuButton* badge = button.get();
    if (!badge) return nullptr;
    Host::GameObject& object = badge->gameObject();
    (badge->_conditions.emplace_back(&object.AddComponent<Conditions>()), ...);
    return badge;
}

// The map's links are plain buttons, so the badge is searched for on the same object. Without a
// button or a badge nothing is added, and no condition is left that nobody asks.
template <class Condition>
void AddWorldMapCondition(const Host::Handle<Host::UI::Button>& link) {
    auto* badge = link ? link->gameObject().GetComponent<Tallowpine::UI::NotifiableScenelet>() : nullptr;
    if (badge) badge->_conditions.emplace_back(&link->gameObject().AddComponent<Condition>());
}

}  // namespace NotifyConditionsFile

void AddWorldMapNotifyConditions(MapSelectionView& view) {
    using NotifyConditionsFile::AddWorldMapCondition;
    AddWorldMapCondition<HasNewInventoryItem>(view.inventoryButton);
    AddWorldMapCondition<HasWeaponMasterySkillPoint>(view.weaponMasteryButton);
    AddWorldMapCondition<HasUpgradableChargeSkill>(view.chargeMasteryButton);
}

// The daily quest and achievement badges are kept in variables because the mission button, set up
// last, has to watch them.
void AddMainPageNotifyConditions(MainView& view) {
    using NotifyConditionsFile::AddConditions;
    AddConditions<HasNewInventoryItem>(view._invetoryButton);
    AddConditions<HasWeaponMasterySkillPoint>(view._weaponMasteryButton);
    AddConditions<HasUpgradableChargeSkill>(view._chargeMasteryButton);
    auto* dailyQuest = AddConditions<HasClaimableDailyQuest>(view._dailyQuestButton);
    // The shop dot lights for free gold or for a ready ad. The ad condition was created by the
    // call itself, so it is fetched back from the button to receive its key.
    if (auto* shop = AddConditions<HasClaimableShopFreeGold, HasAdsReward>(view._shopButton))
        if (auto* ad = shop->gameObject().GetComponent<HasAdsReward>()) ad->adsKey = std::string(AdsKey::ShopGem);
    AddConditions<HasClaimableShopFreeChest, HasFreeAdsChestArmor, HasFreeAdsChestAccessory, HasFreeAdsChestWeapon>(view._chestShopButton);
    AddConditions<HasDailyReward>(view._dailyRewardButton);
    AddConditions<HasFreeGiftAdsReady>(view.adMenuButton);
    auto* achievement = AddConditions<HasClaimableAchievement>(view._achievementButton);
    AddConditions<HasRefreshBlackMarket>(view._blackMarket);
    AddConditions<HasCraftItemReady>(view.craftingButton);
    AddConditions<HasClaimableFreeGoldTicket>(view.raidButton);
    AddConditions<HasVipDailyReward>(view._vipButton);
    if (auto* mission = AddConditions<HasNotifyOfOthers>(view._missionButton)) {
        // Used without a null test because AddConditions has just put this component on the
        // button.
        auto* others = mission->gameObject().GetComponent<HasNotifyOfOthers>();
        // A menu without one of the two buttons yields a null badge, which is left out of the
        // list.
        for (auto* badge : {dailyQuest, achievement})
            if (badge) others->notifiables.emplace_back(badge);
    }
}

}  // namespace Framework::Menus

// Registers the types by full name with their base. The game's base condition hangs under the
// framework's NotifyCondition, and the conditions below hang under the game's base.
HOST_REGISTER_TYPE(Framework::Menus::GameNotifyCondition, Tallowpine::UI::NotifyCondition);
HOST_REGISTER_TYPE(Framework::Menus::HasAdsReward, Framework::Menus::GameNotifyCondition);
HOST_REGISTER_TYPE(Framework::Menus::HasClaimableAchievement, Framework::Menus::GameNotifyCondition);
HOST_REGISTER_TYPE(Framework::Menus::HasClaimableDailyQuest, Framework::Menus::GameNotifyCondition);
HOST_REGISTER_TYPE(Framework::Menus::HasClaimableFreeGoldTicket, Framework::Menus::GameNotifyCondition);
HOST_REGISTER_TYPE(Framework::Menus::HasClaimableShopFreeChest, Framework::Menus::GameNotifyCondition);
HOST_REGISTER_TYPE(Framework::Menus::HasClaimableShopFreeGold, Framework::Menus::GameNotifyCondition);
HOST_REGISTER_TYPE(Framework::Menus::HasCraftItemReady, Framework::Menus::GameNotifyCondition);
HOST_REGISTER_TYPE(Framework::Menus::HasDailyReward, Framework::Menus::GameNotifyCondition);
HOST_REGISTER_TYPE(Framework::Menus::HasFreeAdsChestAccessory, Framework::Menus::GameNotifyCondition);
HOST_REGISTER_TYPE(Framework::Menus::HasFreeAdsChestArmor, Framework::Menus::GameNotifyCondition);
HOST_REGISTER_TYPE(Framework::Menus::HasFreeAdsChestWeapon, Framework::Menus::GameNotifyCondition);
HOST_REGISTER_TYPE(Framework::Menus::HasFreeAdsRewardChestStamina, Framework::Menus::GameNotifyCondition);
HOST_REGISTER_TYPE(Framework::Menus::HasFreeGiftAdsReady, Framework::Menus::GameNotifyCondition);
HOST_REGISTER_TYPE(Framework::Menus::HasNewInventoryItem, Framework::Menus::GameNotifyCondition);
HOST_REGISTER_TYPE(Framework::Menus::HasNotifyOfOthers, Framework::Menus::GameNotifyCondition);
HOST_REGISTER_TYPE(Framework::Menus::HasRefreshBlackMarket, Framework::Menus::GameNotifyCondition);
HOST_REGISTER_TYPE(Framework::Menus::HasUpgradableChargeSkill, Framework::Menus::GameNotifyCondition);
HOST_REGISTER_TYPE(Framework::Menus::HasVipDailyReward, Framework::Menus::GameNotifyCondition);
HOST_REGISTER_TYPE(Framework::Menus::HasWeaponMasterySkillPoint, Framework::Menus::GameNotifyCondition);
