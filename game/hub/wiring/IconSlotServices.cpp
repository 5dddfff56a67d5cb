/*
 * Gives the loot slot fillers and item popups one shared object with the hub's stores, icons and
 * factories. The stores are raw pointers copied when the object is built, while the callbacks look
 * up their parts of the hub when called. The object also contains the adapter that answers who
 * wears an item, and its `wearers` pointer refers to that member. Pet details take a separate
 * path, opening a dialog and filling it from the pet's data.
 */
#include "game/hub/wiring/IconSlotServices.h"
#include "game/features/progression/costume/CostumeFactory.h"
#include "game/hub/HubHandle.h"

#include <chrono>

#include "framework/ui/DialogId.h"
#include "framework/ui/ModalDialogManager.h"
#include "game/features/items/Affixes.h"
#include "game/features/items/ItemDatabase.h"
#include "game/features/items/LootKinds.h"
#include "game/features/items/SetBonusManager.h"
#include "game/features/items/ui/ItemInfoPanel.h"
#include "game/features/menus/PetScreen.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/progression/Pets.h"
#include "game/features/progression/ProgressionLoots.h"
#include "game/features/shop/stamina/EnergyController.h"
#include "game/hub/GameSceneManager.h"
#include "game/features/items/ui/IconDatabase.h"

namespace Framework {

namespace {

// Who wears what, for the item popups: the current hero's equipment.
class HubItemWearers : public IItemWearers {
public:
    explicit HubItemWearers(GameSceneManager& hub) : _hub(hub) {}
    // Costumes get no wearer. Other items get the current hero's equipment whether or not the item
    // is in it, so a result does not mean that the item is worn.
    const Items::EquipmentHandler* WearerOf(const Items::EquipableItem& item) const override {
        if (item.IsCostumeItem() || !_hub.PlayerData) return nullptr;
        return &_hub.PlayerData->CurrentEquipmentHandler();
    }
    const std::vector<Items::SetBonus>& SetBonusesOf(const std::string& setId) const override {
        // The function returns a reference, so the empty answer needs an object that outlives the
        // call.
        static const std::vector<Items::SetBonus> kNone;
        return _hub.SetBonusManager ? _hub.SetBonusManager->GetSetBonuses(setId) : kNone;
    }
    Items::ISlotIconSource& Icons() const override { return _hub.IconDatabase(); }

private:
    // A plain reference, not a HubHandle: the hub must outlive the services that contain this
    // adapter.
    GameSceneManager& _hub;
};

// Keeps the adapter in the same allocation as the services, so both share one lifetime. A copy
// would still have `wearers` pointing into the original, so the object is passed around by shared
// pointer.
struct HubIconSlotServices : IconSlotServices {
    explicit HubIconSlotServices(GameSceneManager& hub) : hubWearers(hub) {}
    HubItemWearers hubWearers;
};

// A pet not owned yet: level 1, and its affixes unknown.
void ShowPetInfo(GameSceneManager& hub, const PetData& pet) {
    PetInfoDialog* dialog = nullptr;
    Tallowpine::UI::ModalDialogManager* manager = hub.DialogManager();
    if (!manager || !manager->TryShowModalDialog(DialogId::GenericOk, dialog) || !dialog) return;
    PetInfoPanel* panel = dialog->petInfoPanel.get();
    if (!panel) return;
    Framework::IconDatabase& icons = hub.IconDatabase();
    panel->SetPetName(pet.Name);
    panel->SetLevel(1);
    panel->SetPetIcon(Items::SpriteKey(icons.GetPetIcon(pet.IconName)));
    panel->SetRarityFrame(Items::SpriteKey(icons.GetItemSlotFrame(pet.Rarity)));
    panel->SetRarityText(pet.Rarity, Items::ItemDatabase::GetRarityColor(pet.Rarity));
    panel->SetActiveEquipText(false);
    // Without rarity data the attack time shows as 0 and no placeholder affixes are added below.
    const PetRarityData* rarity = hub.PetDatabase ? hub.PetDatabase->GetPetRarityData(pet.Rarity) : nullptr;
    panel->SetAttackTimeText(rarity ? rarity->AtkCooldown : 0.f);
    panel->SetSkillIcon(Items::SpriteKey(icons.GetPetSkillIcon(pet.SkillIcon)));
    panel->SetSkillDesc(LocalizedLootText(pet.SkillDescKey));
    panel->SetExpProgress(0.f);
    // The name, icon, level and skill are already set by now, so without a pet factory the dialog
    // still shows those and lacks only the item information.
    if (!hub.PetFactory) return;
    if (Items::ItemPtr item = hub.PetFactory->CreateRawPetItem(pet, pet.Rarity, 1)) {
        // What the pet will roll is not known yet.
        for (int i = 0; rarity && i < rarity->AffixNumber; ++i)
            item->AddPrimaryAffix(std::make_shared<Items::NullAffix>("Null", "Group", "???"));
        panel->SetItemInfo(*item);
    }
}

}  // namespace

// The store pointers are not refreshed afterwards. If the hub replaces a store or factory, this
// object has to be made again.
std::shared_ptr<const IconSlotServices> MakeIconSlotServices(GameSceneManager& hub) {
    auto services = std::make_shared<HubIconSlotServices>(hub);
    services->dialogManager = hub.DialogManager();
    services->icons = &hub.IconDatabase();
    services->lootFactory = hub.LootFactory.get();
    services->lootHandler = hub.LootHandler.get();
    services->itemFactory = hub.ItemFactory.get();
    services->itemDatabase = hub.ItemDatabase.get();
    services->materials = hub.materials.get();
    services->runes = hub.runes.get();
    services->boosters = hub.BoosterDatabase.get();
    // Has to point at the member inside the shared object, not at a local adapter, which would be
    // gone after the return.
    services->wearers = &services->hubWearers;
    // Converts the period to seconds as a float, so five minutes become 300. Zero means that there
    // is no energy controller, so callers must not divide by it unchecked.
    services->staminaRechargeSeconds = [hub = HubHandle(hub)] {
        return hub->EnergyController
                   ? std::chrono::duration<float>(hub->EnergyController->RechargePeriod()).count()
                   : 0.f;
    };
    // The caller decides whether affixes are rolled, which lets a preview ask for the item without
    // them.
    services->costumeItem = [hub = HubHandle(hub)](const ILoot& loot, bool rollAffixes) -> Items::ItemPtr {
        const auto* costume = dynamic_cast<const Progression::CostumeLoot*>(&loot);
        if (!costume || !costume->Costume || !hub->CostumeFactory) return nullptr;
        return hub->CostumeFactory->CreateCostumeItem(*costume->Costume, costume->Tier, rollAffixes);
    };
    services->costumeItemType = [](const ILoot& loot) -> std::optional<Data::ItemType> {
        const auto* costume = dynamic_cast<const Progression::CostumeLoot*>(&loot);
        if (!costume || !costume->Costume) return std::nullopt;
        return costume->Costume->ItemType;
    };
    services->costumeFromDescription =
        [hub = HubHandle(hub)](const Items::EquipableItemObjectData& data) -> Items::ItemPtr {
        return hub->CostumeFactory ? hub->CostumeFactory->CreateCostumeItem(data) : nullptr;
    };
    // The loot handler's own craft processor makes the item, so the result follows the same path
    // as the real reward. Both the cast and the processor must succeed, otherwise the result is
    // null.
    services->craftItem = [hub = HubHandle(hub)](const ILoot& loot) -> Items::ItemPtr {
        const auto* craft = dynamic_cast<const Progression::CraftItemLoot*>(&loot);
        auto* processor = hub->LootHandler
                              ? hub->LootHandler->GetLootProcessor<Progression::CraftItemLootProcessor>()
                              : nullptr;
        return craft && processor ? processor->CreateCraftItem(*craft) : nullptr;
    };
    // No copy is made: the pointer refers to the loot's Pet, so it is to be used while the loot
    // lives.
    services->petOf = [](const ILoot& loot) -> const PetData* {
        const auto* pet = dynamic_cast<const Progression::PetLoot*>(&loot);
        return pet ? &pet->Pet : nullptr;
    };
    services->showPetInfo = [hub = HubHandle(hub)](const PetData& pet) { ShowPetInfo(*hub, pet); };
    return services;
}

}  // namespace Framework
