/*
 * Gives the store's items their way to the player's profile, pets, ads, dialogs, rewards and
 * saves. FillStoreItemServices writes the hooks into the store manager's own ItemServices, calls
 * FillPackageServices for the part that packages use, and checks the set last. The hooks capture a
 * hub handle and read the manager at each call, and most of them treat a missing manager as zero,
 * false, null or nothing to do. Hooks that need no hub call static helpers directly.
 */
#include "game/hub/wiring/StoreItemHooks.h"
#include "game/core/HookWalk.h"
#include "game/data/rows/CostumeRows.h"
#include "game/hub/HubHandle.h"

#include "framework/ui/StockDialogs.h"
#include "game/core/GameModeManager.h"
#include "game/data/sheets/CellRecords.h"
#include "game/features/items/ui/IconSlotHandlers.h"
#include "game/features/items/ui/IconSlots.h"
#include "game/features/menus/MainMenuPresenter.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/progression/Pets.h"
#include "game/features/progression/ProgressionLoots.h"
#include "game/features/progression/costume/CostumeHandler.h"
#include "game/features/quests/Statistic.h"
#include "game/features/progression/WeaponMastery.h"
#include "game/features/services/FirebaseConfig.h"
#include "game/features/shop/MediationAdsManager.h"
#include "game/features/shop/screens/ShopBuyDialogs.h"
#include "game/features/shop/store/ServerPurchaseVerifier.h"
#include "game/features/shop/store/StoreManager.h"
#include "game/features/shop/vip/VipManager.h"
#include "game/hub/GameSceneManager.h"
#include "game/hub/wiring/HeroUnlockHooks.h"
#include "game/hub/presentation/DialogHelper.h"
#include "game/hub/presentation/DialogTexts.h"
#include "game/hub/presentation/IconSlotHandler.h"
#include "game/hub/presentation/RewardsEffectManager.h"
#include "game/hub/save/SaveContracts.h"
#include "game/hub/save/Account.h"
#include "host/core/Objects.h"

namespace Framework {

void FillStoreItemServices(GameSceneManager& hub) {
    // Installed before the test for a store manager, so the purchase verifier is in place even
    // when the hub has no store and the rest is skipped.
    Shop::InstallDeploymentPurchaseVerifier();
    if (!hub.StoreManager) return;
    // A reference into the store manager: the hooks take effect as they are assigned, with no
    // copying back at the end.
    Shop::StoreItemServices& services = hub.StoreManager->ItemServices;
    services.totalStagesFinished = [hub = HubHandle(hub)] {
        return hub->PlayerData ? hub->PlayerData->AdventureProgression.GetTotalStagesFinished() : 0;
    };
    services.playerLevel = [hub = HubHandle(hub)] {
        return hub->PlayerData ? hub->PlayerData->PlayerLevel() : 0;
    };
    services.heroCreated = [hub = HubHandle(hub)](Data::CharacterType hero) {
        return hub->PlayerData && hub->PlayerData->PlayerInfo.HasCreated(hero);
    };
    // The pet table names its pets "pet<N>", as the store's pet products do.
    services.ownsPet = [hub = HubHandle(hub)](const std::string& id) {
        // The id passed in is the bare number part: "3" is looked up as "pet3". An id that already
        // has the prefix would become "petpet3" and not match.
        return hub->PetManager && hub->PetManager->OwnedPet("pet" + id);
    };
    services.unlockGameMode = [hub = HubHandle(hub)](GameMode mode) {
        // A mode the manager does not know, or a hub without a mode manager, is passed over
        // silently.
        if (IGameMode* gameMode = hub->GameModeManager ? hub->GameModeManager->GetGameMode(mode) : nullptr)
            gameMode->SetUnlock(true);
    };
    // True means a mastery was found for the item type and Unlock was called on it, not that it
    // had been locked before. False covers a missing database, an unknown type and a null entry.
    services.unlockMastery = [hub = HubHandle(hub)](Data::ItemType type) {
        Progression::WeaponMasteryRuntime* mastery = nullptr;
        if (!hub->WeaponMasteryDatabase || !hub->WeaponMasteryDatabase->TryGetMastery(type, mastery) ||
            !mastery)
            return false;
        mastery->Unlock();
        return true;
    };
    services.vipManager = [hub = HubHandle(hub)] { return hub->VipManager.get(); };
    services.adsManager = [hub = HubHandle(hub)]() -> IAdsManager* { return hub->AdsManager(); };
    services.skipInterstitialAdsPackage = [] { return static_cast<int>(FirebaseConfig::SkipInterstitialAdsPackage()); };
    services.piggyBankManager = [hub = HubHandle(hub)] { return hub->PiggyBankManager.get(); };
    services.isLoggedIn = [] { return Save::Account::IsLogin(); };
    // The gift is granted by onHide, not by the icons: the dialog runs it when it hides, whichever
    // way it was closed. The loots are only drawn, so they must match what onHide gives.
    services.showSignInGift = [hub = HubHandle(hub)](const std::vector<LootPtr>& loots,
                                                     std::function<void()> onHide) {
        auto* dialog = DialogHelper::ShowTrickOkGiftDialog(DialogTexts::Localize("Noti_ThankyouSignin"), {});
        // Without the dialog nothing would ever grant the gift: grant it now.
        if (!dialog) {
            if (onHide) onHide();
            return;
        }
        dialog->SetOkButtonText(DialogTexts::Localize("Claim"));
        dialog->AddOnHideAction(std::move(onHide));
        // May be null. The dialog then still gets one slot per loot, but the slots are left
        // without an icon.
        const GeneralItemIconSlotHandler* slots =
            hub->IconSlotHandler ? hub->IconSlotHandler->General.get() : nullptr;
        for (const auto& loot : loots)
            if (auto* slot = dialog->SpawnIconSlot<GeneralItemIconSlot>(); slot && loot && slots)
                slots->SetupIconFromLoot(*slot, *loot);
    };
    // Shown again, the main page redraws what the gift changed (its sign-in offer among them).
    services.refreshMainMenu = [] {
        // Works only on a main page that is on screen. Without a menu scene, as in a battle, or
        // with the page hidden, it returns early, since showing the page then would bring it up
        // over something else.
        auto* menu = Host::FindObjectOfType<Menus::MenuScenePresenter>();
        const auto page = menu ? menu->MainMenu() : nullptr;
        if (!page || !page->IsShowing()) return;
        page->Hide();
        page->Show();
    };
    FillHeroUnlockServices(hub);
    FillItemPackageServices(hub);
    // Fills the same struct as the hooks above, so it has to run before RequireHooks is given the
    // set.
    FillPackageServices(hub, services);
    RequireHooks(services, "StoreItemServices");
}

void FillPackageServices(GameSceneManager& hub, Shop::StoreItemServices& services) {
    services.queueReward = [hub = HubHandle(hub)](const LootPtr& loot) {
        if (hub->RewardsEffectManager && loot) hub->RewardsEffectManager->QueueLoot(loot);
    };
    services.saveGame = [hub = HubHandle(hub)] {
        if (hub->SaveLoadManager) hub->SaveLoadManager->SaveAsync(nullptr);
    };
    services.hadSpendMoney = [] { return Quests::Statistic::HadSpendMoney(); };
    services.gemPurchase = [] { return DialogHelper::GemPurchase(); };
    // The result tells the caller who runs onClose. On true the dialog runs it when it hides; on
    // false it has not been called and will not be, so the caller must carry on by itself.
    services.showOkDialog = [](const std::string& text, std::function<void()> onClose) {
        auto* dialog = DialogHelper::ShowOkDialog(text);
        if (!dialog) return false;
        if (onClose) dialog->AddOnHideAction(std::move(onClose));
        return true;
    };
    // The pet table names its pets "pet<N>", as ownsPet reads them.
    services.givePet = [hub = HubHandle(hub)](const std::string& id) {
        // Set by TryGetPetData. A pet without a row in the database is not given, and the caller
        // gets no sign of it.
        const PetData* row = nullptr;
        if (!hub->PetDatabase || !hub->PetManager || !hub->PetDatabase->TryGetPetData("pet" + id, row) ||
            !row)
            return;
        auto pet = hub->PetManager->AddNewPet(*row);
        // Puts the new pet on only when none is equipped, so a bought pet does not replace the one
        // the player chose.
        if (!hub->PetManager->CurrentEquipPet) hub->PetManager->EquipPet(pet);
    };
    services.ownsPetOf = [hub = HubHandle(hub)](const LootParams& params) {
        if (!hub->LootFactory || !hub->PetManager) return false;
        const auto* pet =
            dynamic_cast<const Progression::PetLoot*>(hub->LootFactory->CreateLoot(params).get());
        return pet && hub->PetManager->OwnedPet(pet->Pet.Id);
    };
    services.ensureHeroRecord = [hub = HubHandle(hub)](Data::CharacterType hero) {
        if (hub->PlayerData) hub->PlayerData->PlayerInfo.PreventNullCharacter(hero);
    };
    // Puts on each costume piece in the bag that this hero may wear and that nobody has on yet.
    services.wearLooseCostumes = [hub = HubHandle(hub)](Data::CharacterType hero) {
        if (!hub->PlayerData) return;
        Progression::CostumeHandler& costumes = hub->PlayerData->GetCostumeHandler(hero);
        const auto inventory = hub->PlayerData->EquipmentBag.Inventory();  // equipping may change the bag
        // The allowed characters are a bit mask. If an item allows 5 (bits 4 and 1), a hero of
        // value 4 gives 5 & 4 = 4 and may wear it, while a hero of value 2 gives 0 and is skipped.
        // The handler is asked again for each item, so a piece equipped earlier in this loop
        // counts as worn.
        for (const auto& item : inventory)
            if (item && item->IsCostumeItem() && !item->IsEquipped &&
                (static_cast<int>(item->AllowEquipCharacterType) & static_cast<int>(hero)) != 0 && !costumes.IsEquipped(*item))
                costumes.Equip(item);
    };
    services.fillIconSlot = [hub = HubHandle(hub)](GeneralItemIconSlot& slot, const ILoot& loot) {
        if (const GeneralItemIconSlotHandler* slots =
                hub->IconSlotHandler ? hub->IconSlotHandler->General.get() : nullptr)
            slots->SetupIconFromLoot(slot, loot);
    };
    // Gives the costume's id and tier, or nullopt for loot of another kind or a costume loot
    // without its costume. The id is copied into the pair, so the result may outlive the loot.
    services.costumeOf = [](const ILoot& loot) -> std::optional<std::pair<std::string, int>> {
        const auto* costume = dynamic_cast<const Progression::CostumeLoot*>(&loot);
        if (!costume || !costume->Costume) return std::nullopt;
        return std::make_pair(costume->Costume->Id, costume->Tier);
    };
}

}  // namespace Framework
