/*
 * Connects store items to the rest of the hub. It first installs the purchase verifier, then fills
 * the store manager's ItemServices with callbacks that look up the hub's managers on each call,
 * and finally lets two helpers add the hero unlock and item package services. The callbacks hold
 * the hub by plain reference, so they may run only while it lives.
 */
#include "game/hub/boot/StoreItemHooks.h"

#include "framework/ui/StockDialogs.h"
#include "game/core/GameModeManager.h"
#include "game/features/items/IconSlotStandIns.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/progression/Pets.h"
#include "game/features/progression/WeaponMastery.h"
#include "game/features/services/FirebaseConfig.h"
#include "game/features/shop/MediationAdsManager.h"
#include "game/features/shop/ShopStandIns.h"
#include "game/features/shop/store/ServerPurchaseVerifier.h"
#include "game/hub/boot/GameSceneManager.h"
#include "game/hub/boot/HeroUnlockHooks.h"
#include "game/hub/presentation/DialogHelper.h"
#include "game/hub/presentation/DialogTexts.h"
#include "game/hub/presentation/IconSlotHandler.h"
#include "game/hub/save/Account.h"

namespace Framework {

void FillStoreItemServices(GameSceneManager& hub) {
    Shop::InstallDeploymentPurchaseVerifier();
    // Placed after the verifier, which is therefore installed even when the hub has no store
    // manager. The services need that manager, so it has to exist before this function is called.
    if (!hub.StoreManager) return;
    Shop::StoreItemServices& services = hub.StoreManager->ItemServices;
    // Without player data the count is 0, and the level below is 0 too, so an item asking early
    // gets a number instead of a null access.
    services.totalStagesFinished = [&hub] { return hub.PlayerData ? hub.PlayerData->AdventureProgression.GetTotalStagesFinished() : 0; };
    services.playerLevel = [&hub] { return hub.PlayerData ? hub.PlayerData->PlayerLevel() : 0; };
    services.heroCreated = [&hub](Data::CharacterType hero) { return hub.PlayerData && hub.PlayerData->PlayerInfo.HasCreated(hero); };
    // The pet table names its pets "pet<N>", as the store's pet products do.
    services.ownsPet = [&hub](const std::string& id) { return hub.PetManager && hub.PetManager->OwnedPet("pet" + id); };
    services.unlockGameMode = [&hub](GameMode mode) {
        // A mode the manager doesn't know is skipped silently; the caller gets no result to tell
        // the difference.
        if (IGameMode* gameMode = hub.GameModeManager ? hub.GameModeManager->GetGameMode(mode) : nullptr) gameMode->SetUnlock(true);
    };
    services.unlockMastery = [&hub](Data::ItemType type) {
        Progression::WeaponMasteryRuntime* mastery = nullptr;
        // False covers a missing database, a type with no mastery and a null entry, so true means
        // that Unlock was really called.
        if (!hub.WeaponMasteryDatabase || !hub.WeaponMasteryDatabase->TryGetMastery(type, mastery) || !mastery) return false;
        mastery->Unlock();
        return true;
    };
    services.vipManager = [&hub] { return hub.VipManager.get(); };
    services.adsManager = [&hub]() -> IAdsManager* { return hub.AdsManager(); };
    services.skipInterstitialAdsPackage = [] { return static_cast<int>(FirebaseConfig::SkipInterstitialAdsPackage()); };
    services.piggyBankManager = [&hub] { return hub.PiggyBankManager.get(); };
    services.isLoggedIn = [] { return Save::Account::IsLogin(); };
    // Shows the gift and leaves the granting to onHide, which runs when the dialog hides. The
    // icons are only a display of the loots.
    services.showSignInGift = [&hub](const std::vector<LootPtr>& loots, std::function<void()> onHide) {
        auto* dialog = DialogHelper::ShowTrickOkGiftDialog(DialogTexts::Localize("Noti_ThankyouSignin"), {});
        // Without the dialog nothing would ever grant the gift: grant it now.
        if (!dialog) {
            if (onHide) onHide();
            return;
        }
        dialog->SetOkButtonText(DialogTexts::Localize("Claim"));
        // The move comes after the branch without a dialog, which still needs onHide intact.
        dialog->AddOnHideAction(std::move(onHide));
        // May be null, in which case the slots below are spawned but not filled.
        const GeneralItemIconSlotHandler* slots = hub.IconSlotHandler ? hub.IconSlotHandler->General.get() : nullptr;
        // The slot is spawned before the loot is tested, so three loots with one null still give
        // three slots, one of them not set up.
        for (const auto& loot : loots)
            if (auto* slot = dialog->SpawnIconSlot<GeneralItemIconSlot>(); slot && loot && slots)
                slots->SetupIconFromLoot(*slot, *loot);
    };
    FillHeroUnlockServices(hub);
    FillItemPackageServices(hub);
}

}  // namespace Framework
