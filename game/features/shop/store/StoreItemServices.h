#pragma once
// What store items need of the game beyond their rows: progress for unlock conditions, the pet
// and mastery owners, the VIP compensation, the sign-in gift's dialog. The hub fills the hooks
// (StoreManager::ItemServices); an unset hook reads as "nothing there" (0, false, no effect).

#include <functional>
#include <string>
#include <vector>

#include "game/core/GameModeManager.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/items/Loot.h"
#include "game/features/shop/heroes/HeroUnlockServices.h"
#include "game/features/shop/itempackages/ItemPackageServices.h"

namespace Framework {
class IAdsManager;
class PiggyBankManager;
class StoreDatabase;
class StoreManager;
class VipManager;
}  // namespace Framework

namespace Framework::Shop {

struct StoreItemServices {
    // Set by the store manager itself.
    StoreDatabase* storeDatabase = nullptr;
    StoreManager* storeManager = nullptr;

    std::function<int()> totalStagesFinished;      // every difficulty, every unlocked map
    std::function<int()> playerLevel;
    // Whether the profile has named the hero.
    std::function<bool(Data::CharacterType)> heroCreated;
    std::function<bool(const std::string&)> ownsPet;
    std::function<void(GameMode)> unlockGameMode;
    // False when the weapon type has no mastery.
    std::function<bool(Data::ItemType)> unlockMastery;
    std::function<VipManager*()> vipManager;
    std::function<IAdsManager*()> adsManager;
    // The remote value "skip_interstitial_ads_package": which ad-free item is on sale (1 on error).
    std::function<int()> skipInterstitialAdsPackage;
    std::function<PiggyBankManager*()> piggyBankManager;
    std::function<bool()> isLoggedIn;
    // The sign-in gift's confirmation ("Noti_ThankyouSignin", a "Claim" button) with the rewards as
    // icons; its hide runs `onHide`. Unset: the gift is granted at once.
    std::function<void(const std::vector<LootPtr>& loots, std::function<void()> onHide)> showSignInGift;
    // The main menu shows again what it shows (after the sign-in gift).
    std::function<void()> refreshMainMenu;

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
