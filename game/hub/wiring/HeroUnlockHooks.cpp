/*
 * Fills the hero and item-package callbacks inside the store manager's ItemServices, so that shop
 * code can act on the profile, the databases, the menu and the dialogs. The callbacks are written
 * in place, so the store manager must exist before either fill function runs. Most of them go
 * through a HubHandle when called and answer a missing part with null, false or an empty optional.
 * The hero callbacks also steer the scenes: they open the hero selection in the running menu, or
 * leave a stage for it. The upload runs as a separate routine after the purchase has returned.
 */
#include "game/hub/wiring/HeroUnlockHooks.h"

#include <memory>

#include "framework/ui/BaseScenePresenter.h"
#include "game/data/rows/CostumeRows.h"
#include "game/data/rows/PetRows.h"
#include "game/features/items/ItemFactory.h"
#include "game/features/items/LootKinds.h"
#include "game/features/items/MaterialBag.h"
#include "game/features/menus/MainMenuPresenter.h"
#include "game/features/menus/MenuMemories.h"
#include "game/features/menus/MenuSceneController.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/progression/Pets.h"
#include "game/features/progression/ProgressionLoots.h"
#include "game/features/progression/WeaponMastery.h"
#include "game/features/progression/costume/CostumeFactory.h"
#include "game/features/progression/costume/CostumeHandler.h"
#include "game/features/shop/screens/ShopBuyDialogs.h"
#include "game/features/shop/screens/ShopScreen.h"
#include "game/features/shop/store/StoreManager.h"
#include "game/features/stages/AdventureSceneController.h"
#include "game/hub/GameSceneManager.h"
#include "game/hub/HubHandle.h"
#include "game/hub/presentation/DialogHelper.h"
#include "game/hub/presentation/DialogTexts.h"
#include "game/hub/presentation/IconSlotHandler.h"
#include "game/hub/presentation/RewardsEffectManager.h"
#include "game/hub/save/Account.h"
#include "host/core/Objects.h"
#include "host/deferred/Scheduler.h"
#include "host/deferred/Task.h"
#include "host/log/Log.h"

namespace Framework {

namespace HeroUnlockHooksFile {

// The scene the hub runs now, as the given controller class; none while another runs or loads.
template <class Controller>
Controller* Running(const HubHandle& hub) {
    // A dynamic_cast of null gives null, so the time when no controller is current needs no test
    // of its own.
    return dynamic_cast<Controller*>(hub->CurrentSceneController());
}

// Both steps can fail: the running scene may not be the menu, or its presenter may be of another
// class. Either way the result is null, and callers treat that as the menu not being open.
Menus::MenuScenePresenter* OpenMenu(const HubHandle& hub) {
    auto* menu = Running<Menus::MenuSceneController>(hub);
    return menu ? dynamic_cast<Menus::MenuScenePresenter*>(menu->ScenePresenter()) : nullptr;
}

// Started from inside the purchase, before the purchase grants the rest and saves: the upload
// waits a frame, so that it saves and sends what the whole purchase left.
Host::Task<void> UploadAfterPurchase(std::weak_ptr<Save::ISaveLoadManager> saves) {
    co_await Host::NextFrame();
    // A locked account delays the upload rather than cancelling it.
    co_await Host::WaitWhile([] { return Account::IsLocked(); });
    // The routine was suspended above, so the save manager may have gone meanwhile. The weak
    // pointer was passed by value and therefore lives in the coroutine's own frame across the
    // waits.
    auto manager = saves.lock();
    // The login is tested after the waits, because its state may have changed during them.
    if (!manager || !Account::IsLogin()) co_return;
    // A failed upload is only logged; nothing in this routine undoes the purchase.
    co_await Account::UploadSaveGame(*manager, {}, [](const CloudFailure& failure) {
        Host::Log::Warning("The save with the new hero did not reach the server: " + failure.message);
    });
}

}  // namespace HeroUnlockHooksFile

// Without a store manager nothing is filled, and a later one is not picked up until this is called
// again.
void FillHeroUnlockServices(GameSceneManager& hub) {
    if (!hub.StoreManager) return;
    Shop::HeroUnlockServices& heroes = hub.StoreManager->ItemServices.heroes;
    // Finds the mastery of the weapon type, then the skill in its Active set. True means that the
    // skill was found and Learn was called; false means that nothing changed.
    heroes.learnActiveSkill = [hub = HubHandle(hub)](Data::ItemType type, int skillId) {
        Progression::WeaponMasteryRuntime* mastery = nullptr;
        if (!hub->WeaponMasteryDatabase || !hub->WeaponMasteryDatabase->TryGetMastery(type, mastery) ||
            !mastery)
            return false;
        Progression::WeaponSkillPtr skill;
        if (!mastery->TryGetSkill(MasterySkillSet::Active, skillId, skill) || !skill) return false;
        skill->Learn();
        return true;
    };
    // The hero is looked for with contains first, so one without a handler gives null instead of
    // reaching GetEquipmentHandler.
    heroes.equipmentOf = [hub = HubHandle(hub)](Data::CharacterType hero) -> Items::EquipmentHandler* {
        if (!hub->PlayerData || !hub->PlayerData->EquipmentHandlers.contains(hero)) return nullptr;
        return &hub->PlayerData->GetEquipmentHandler(hero);
    };
    // The address lies inside the profile, so it must not be kept beyond the profile's life.
    heroes.equipmentBag = [hub = HubHandle(hub)]() -> Items::EquipmentBag* {
        return hub->PlayerData ? &hub->PlayerData->EquipmentBag : nullptr;
    };
    heroes.itemFactory = [hub = HubHandle(hub)]() -> const Items::ItemFactory* {
        return hub->ItemFactory.get();
    };
    heroes.inMenuScene = [hub = HubHandle(hub)] {
        return HeroUnlockHooksFile::Running<Menus::MenuSceneController>(hub) != nullptr;
    };
    // The shop counts as showing only if the menu runs, has a shop presenter and that presenter is
    // showing. A missing link at any stage gives false.
    heroes.shopScreenShowing = [hub = HubHandle(hub)] {
        Menus::MenuScenePresenter* menu = HeroUnlockHooksFile::OpenMenu(hub);
        const auto shop = menu ? menu->GetViewPresenter<ShopPresenter>() : nullptr;
        return shop && shop->IsShowing();
    };
    // Does nothing outside the menu; a stage is left through leaveStageForHeroSelection instead.
    heroes.openHeroSelection = [hub = HubHandle(hub)] {
        Menus::MenuScenePresenter* menu = HeroUnlockHooksFile::OpenMenu(hub);
        if (const auto page = menu ? menu->MainMenu() : nullptr) page->OnClickCharacterSelection();
    };
    // Works only from the adventure scene; false tells the caller that no scene change was
    // started. The selection cannot be opened yet, as the menu page does not exist, so the click
    // is stored as an action for that page before the load begins. Without a short-term memory the
    // menu still loads and the result is still true, but the selection does not open.
    heroes.leaveStageForHeroSelection = [hub = HubHandle(hub)] {
        if (!HeroUnlockHooksFile::Running<Stages::AdventureSceneController>(hub)) return false;
        if (auto* memory = hub->GetShortTermMemory())
            memory->Remember(Menus::DoActionMainMenuMemory([](Menus::MainMenuPresenter& page) { page.OnClickCharacterSelection(); }));
        hub->LoadSceneAsync<MenuSceneController>();
        return true;
    };
    // Only starts the routine and returns at once, so the purchase that calls it can finish first.
    heroes.uploadSaveAfterPurchase = [hub = HubHandle(hub)] {
        Host::Scheduler::RunRoutine(HeroUnlockHooksFile::UploadAfterPurchase(hub->SaveLoadManager),
                                    "HeroUnlockUpload");
    };
}

void FillItemPackageServices(GameSceneManager& hub) {
    if (!hub.StoreManager) return;
    Shop::ItemPackageServices& packages = hub.StoreManager->ItemServices.packages;
    // An empty result means that the loot is not a costume, or is a costume loot without its data.
    packages.costumePiece = [](const ILoot& loot) -> std::optional<Shop::PackageCostumePiece> {
        const auto* costume = dynamic_cast<const Progression::CostumeLoot*>(&loot);
        if (!costume || !costume->Costume) return std::nullopt;
        return Shop::PackageCostumePiece{costume->Costume->SetId, costume->Costume->ItemType, costume->Costume->CharacterType};
    };
    // The final argument has the factory roll the affixes, so two calls for the same loot may give
    // different items.
    packages.costumeItem = [hub = HubHandle(hub)](const ILoot& loot) -> Items::ItemPtr {
        const auto* costume = dynamic_cast<const Progression::CostumeLoot*>(&loot);
        if (!costume || !costume->Costume || !hub->CostumeFactory) return nullptr;
        return hub->CostumeFactory->CreateCostumeItem(*costume->Costume, costume->Tier, true);
    };
    // The description's isCostume flag picks the factory. Null means that the factory in question
    // is missing or made no item.
    packages.describedItem =
        [hub = HubHandle(hub)](const Items::EquipableItemObjectData& data) -> Items::ItemPtr {
        if (data.isCostume)
            return hub->CostumeFactory ? hub->CostumeFactory->CreateCostumeItem(data) : nullptr;
        return hub->ItemFactory ? hub->ItemFactory->CreateEquipment(data) : nullptr;
    };
    packages.iconSlots = [hub = HubHandle(hub)]() -> const GeneralItemIconSlotHandler* {
        return hub->IconSlotHandler ? hub->IconSlotHandler->General.get() : nullptr;
    };
    // Great sword is the fallback when there is no profile or no current mastery, so the caller
    // always has a type to show.
    packages.currentMastery = [hub = HubHandle(hub)] {
        const Progression::WeaponMasteryRuntime* mastery =
            hub->PlayerData ? hub->PlayerData->CurrentMasteryData() : nullptr;
        return mastery ? mastery->MasteryType : Data::ItemType::GreatSword;
    };
    // This lambda is a plain function that passes on the mastery's task, so the failure path needs
    // a task of its own that yields null. The small coroutine makes one. It captures nothing,
    // since its closure is destroyed at the end of the return statement while the task lives on.
    packages.masterySkeleton = [hub = HubHandle(hub)](Data::ItemType type) -> Host::Task<SkeletonDataHandle> {
        Progression::WeaponMasteryRuntime* mastery = nullptr;
        if (!hub->WeaponMasteryDatabase || !hub->WeaponMasteryDatabase->TryGetMastery(type, mastery) ||
            !mastery)
            return [](Data::ItemType) -> Host::Task<SkeletonDataHandle> { co_return nullptr; }(type);
        return mastery->GetSkeletonData();
    };
    // Copies the fields the popup needs, so the result does not depend on the database entry
    // staying in place. The cast to int would drop a fraction in Gem.
    packages.pet = [hub = HubHandle(hub)](const std::string& id) -> std::optional<Shop::PackagePet> {
        const PetData* pet = nullptr;
        if (!hub->PetDatabase || !hub->PetDatabase->TryGetPetData(id, pet) || !pet) return std::nullopt;
        return Shop::PackagePet{pet->Id, pet->Name, pet->IconName, pet->SkeletonPath, static_cast<int>(pet->Gem), pet->Rarity};
    };
    packages.hasEnoughGem = [](int gems) { return DialogHelper::HasEnoughGem(static_cast<float>(gems)); };
    // If the dialog does not open, onYes is dropped and the purchase goes no further.
    packages.showShopBuyDialog = [](const std::string& icon, const std::string& content, const std::string& title,
                                    std::function<void()> onYes) {
        ShopBuyDialog* dialog = DialogHelper::ShowShopBuyDialog();
        if (!dialog) return;
        dialog->SetImage(icon);
        dialog->SetContentText(content);
        dialog->SetTitleText(title);
        dialog->SetYesCallback(std::move(onYes));
    };
    // Checks the balance before taking anything, so false means that the wallet was left alone.
    // With 100 gems a price of 80 leaves 20 and gives true; with 50 gems the same price gives
    // false and 50 remain. Amounts pass through float, which holds whole numbers exactly up to
    // 16,777,216.
    packages.takeGems = [hub = HubHandle(hub)](int gems, const std::string& location,
                                               const std::string& product) {
        if (!hub->PlayerData) return false;
        Items::CurrencyBag& wallet = hub->PlayerData->CurrencyBag;
        if (!wallet.HasEnough(Data::CurrencyType::Gem, static_cast<float>(gems))) return false;
        wallet.SubstractAmount(Data::CurrencyType::Gem, static_cast<float>(gems), location, product);
        return true;
    };
    // Takes the name of the first material that matches the tags. Unlike the login calendar's
    // version, a failure is an empty optional and not an empty string.
    packages.materialName = [hub = HubHandle(hub)](const ILoot& loot) -> std::optional<std::string> {
        const auto* material = dynamic_cast<const MaterialLoot*>(&loot);
        if (!material || !hub->materials) return std::nullopt;
        const auto found = hub->materials->GetMaterials(material->tags);
        if (found.empty() || !found.front()) return std::nullopt;
        return found.front()->Name();
    };
    packages.localize = [](const std::string& key) { return DialogTexts::Localize(key); };
}

}  // namespace Framework
