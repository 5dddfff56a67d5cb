#pragma once
// What store items need of the game beyond their rows: progress for unlock conditions, the pet
// and mastery owners, the VIP compensation, the sign-in gift's dialog. The hub fills the hooks
// (StoreManager::ItemServices); an unset hook reads as "nothing there" (0, false, no effect).

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/core/GameModeManager.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/items/Loot.h"
#include "game/features/shop/heroes/HeroUnlockServices.h"
#include "game/features/shop/itempackages/ItemPackageServices.h"
#include "game/core/Hook.h"

namespace Framework {
class GeneralItemIconSlot;
class IAdsManager;
class PiggyBankManager;
class StoreDatabase;
class StoreManager;
class VipManager;
struct ShopGemPurchase;
}  // namespace Framework

namespace Framework::Shop {

struct StoreItemServices {
    // Set by the store manager itself.
    StoreDatabase* storeDatabase = nullptr;
    StoreManager* storeManager = nullptr;

    Hook<int()> totalStagesFinished{"totalStagesFinished"};      // every difficulty, every unlocked map
    Hook<int()> playerLevel{"playerLevel"};
    // Whether the profile has named the hero.
    Hook<bool(Data::CharacterType)> heroCreated{"heroCreated"};
    Hook<bool(const std::string&)> ownsPet{"ownsPet"};
    Hook<void(GameMode)> unlockGameMode{"unlockGameMode"};
    // False when the weapon type has no mastery.
    Hook<bool(Data::ItemType)> unlockMastery{"unlockMastery"};
    Hook<VipManager*()> vipManager{"vipManager"};
    Hook<IAdsManager*()> adsManager{"adsManager"};
    // The remote value "skip_interstitial_ads_package": which ad-free item is on sale (1 on error).
    Hook<int()> skipInterstitialAdsPackage{"skipInterstitialAdsPackage"};
    Hook<PiggyBankManager*()> piggyBankManager{"piggyBankManager"};
    Hook<bool()> isLoggedIn{"isLoggedIn"};
    // The sign-in gift's confirmation ("Noti_ThankyouSignin", a "Claim" button) with the rewards as
    // icons; its hide runs `onHide`. Unset: the gift is granted at once.
    Hook<void(const std::vector<LootPtr>& loots, std::function<void()> onHide)> showSignInGift{"showSignInGift"};
    // The main menu shows again what it shows (after the sign-in gift).
    Hook<void()> refreshMainMenu{"refreshMainMenu"};

    // ---- what the packages need ----
    Hook<void(const LootPtr&)> queueReward{"queueReward"};  // the reward popup
    Hook<void()> saveGame{"saveGame"};                   // an asynchronous save
    // "CASH_SPEND" above 0.97.
    Hook<bool()> hadSpendMoney{"hadSpendMoney"};
    // An OK notice whose close runs `onClose`; false when none could be shown.
    Hook<bool(const std::string& text, std::function<void()> onClose)> showOkDialog{"showOkDialog"};
    // The pet of the pet table (a short id, "4"), added to the player's pets and equipped when
    // none is equipped.
    Hook<void(const std::string&)> givePet{"givePet"};
    // The wallet test, the question and the grant of an offer popup's gem sale.
    Hook<ShopGemPurchase()> gemPurchase{"gemPurchase"};
    // Whether the player owns the pet a pet reward names.
    Hook<bool(const LootParams&)> ownsPetOf{"ownsPetOf"};
    // The profile gets a record of the hero when it has none.
    Hook<void(Data::CharacterType)> ensureHeroRecord{"ensureHeroRecord"};
    // Every costume of the inventory the hero may wear and nobody wears goes on the hero.
    Hook<void(Data::CharacterType)> wearLooseCostumes{"wearLooseCostumes"};
    // The shared icon-slot filler (the reward cards' look), also of the offer popups' reward icons;
    // unset, an icon stays empty.
    Hook<void(GeneralItemIconSlot&, const ILoot&)> fillIconSlot{"fillIconSlot"};
    // The costume id and tier of a costume loot; none for any other loot.
    Hook<std::optional<std::pair<std::string, int>>(const ILoot&)> costumeOf{"costumeOf"};

    // The hero unlocks and the costume packs sold with them.
    HeroUnlockServices heroes;
    // The item, costume, pet and crafting package popups.
    ItemPackageServices packages;
};

// A store item that uses the services; the store manager hands them over when it makes the item.
class UsesStoreItemServices {
public:
    virtual ~UsesStoreItemServices() = default;
    void UseServices(const StoreItemServices* services) { services_ = services; }

protected:
    const StoreItemServices& Services() const;

private:
    const StoreItemServices* services_ = nullptr;
};

// A store product id: the deployment's product-id prefix (Host::ApplicationSettings) and the suffix.
std::string StoreProductId(const std::string& suffix);

}  // namespace Framework::Shop
