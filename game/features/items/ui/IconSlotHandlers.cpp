/*
 * Fills icon slots from loot, items, runes and materials, and opens the information dialog when a
 * slot is clicked. SetupIconFromLoot switches on the loot type to one routine per kind, which
 * casts the loot to its class, writes text and icon, and usually stores a click action that calls
 * a Show method. GeneralItemIconSlotHandler resets the slot first and draws equipment and costumes
 * in the slot's inventory cell, with popups that can mask rolled values. Data and dialogs come
 * from the shared services, whose pointers may be null. Click actions capture the handler, so it
 * must outlive the slots it fills.
 */
#include "game/features/items/ui/IconSlotHandlers.h"

#include <cmath>
#include <regex>

#include "framework/pooling/PoolFactory.h"
#include "framework/ui/DialogId.h"
#include "framework/ui/ModalDialogManager.h"
#include "framework/util/EnumNames.h"
#include "framework/util/FormatExtensions.h"
#include "framework/util/TextFormat.h"
#include "game/data/rows/PetRows.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/items/Boosters.h"
#include "game/features/items/EquipmentHandler.h"
#include "game/features/items/ItemDatabase.h"
#include "game/features/items/ItemFactory.h"
#include "game/features/items/ItemObjectJson.h"
#include "game/features/items/LootKinds.h"
#include "game/features/items/MaterialBag.h"
#include "game/features/items/Runes.h"
#include "game/features/items/ui/ItemInfoPanel.h"
#include "game/features/items/ui/ItemSlots.h"
#include "game/features/items/ui/LootInfoDialogs.h"
#include "game/features/items/ui/RuneViews.h"
#include "game/features/items/ui/SlotIconSource.h"
#include "host/assets/Assets.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"

namespace Framework {

namespace SlotFill {

using Data::LootType;
using Tallowpine::Util::EnumToString;

constexpr const char* kNotImplemented = "Not Implemented";
constexpr const char* kHiddenAffixKey = "RandomHiddenAffix";
// Stands in for the real tier where an item's details are kept hidden.
constexpr const char* kHiddenTier = "I-III";
constexpr const char* kCraftEffectPath = "UI/Eff_Craft_Successful";
constexpr const char* kChestIcon = "Treasure_Costume";
// Custom item keys come from server replies too: only item templates are loaded.
constexpr std::string_view kItemTemplateFolder = "items/";

std::string AmountText(int amount) { return std::to_string(amount); }
std::string Text(const std::string& key) { return LocalizedLootText(key); }

void LogNoRoutine(LootType type) { Host::Log::Error("Not write dynamic UI code for type " + EnumToString(type)); }

// Gives null when there is no manager or it does not open the dialog, so each caller tests the
// result before filling anything. All these dialogs open under the same dialog id.
template <class D> D* OpenInfo(Tallowpine::UI::ModalDialogManager* manager) {
    D* dialog = nullptr;
    if (!manager || !manager->TryShowModalDialog<D>(DialogId::GenericOk, dialog)) return nullptr;
    return dialog;
}

// A loot of a kind whose values the slot cannot read (another class, nothing in the stores that
// matches): its amount, and nothing to click.
template <class T> void AmountOnly(T& slot, int amount) {
    slot.SetText(AmountText(amount));
    // A reused slot would otherwise keep the previous loot's click. The rune routine of
    // GeneralItemIconSlotHandler also reads the missing action as a sign that the rune was
    // refused.
    slot.SetClickAction({});
}

// Writes the same text to each line that has a view; empty handles are passed over.
void SetLines(ItemInfoPanel::Lines& lines, const std::string& text) {
    for (auto& line : lines)
        if (ItemAffixView* view = line.get()) view->SetAffixText(text);
}

// "mm:ss" of a period.
std::string MinutesSeconds(float seconds) {
    // Fractions are dropped and negative periods count as zero. Hours are not split off: 3725.8
    // seconds becomes 3725, that is 62 minutes and 5 seconds, shown as 62:05.
    const int whole = std::max(0, static_cast<int>(seconds));
    return Tallowpine::Util::Format("{0:00}:{1:00}", whole / 60, whole % 60);
}

// Registers a bare root with an Image the first time, unless a template already stands under that
// path, in which case that one is used.
Host::GameObject& CraftEffectTemplate() {
    if (!Host::TemplateRegistry::Has(kCraftEffectPath))
        Host::TemplateRegistry::Register(kCraftEffectPath, [](Host::GameObject& root) { root.AddComponent<Host::UI::Image>(); });
    return *Host::TemplateRegistry::Get(kCraftEffectPath);
}

}  // namespace SlotFill

// ---- DefaultIconSlotHandler ----

template <class T>
DefaultIconSlotHandler<T>::DefaultIconSlotHandler(std::shared_ptr<const IconSlotServices> services)
    : _services(services ? std::move(services) : std::make_shared<const IconSlotServices>()) {}

// The slots are given a sprite's key, while most information dialogs below take the sprite itself.
template <class T> std::string DefaultIconSlotHandler<T>::SpriteOf(const Host::SpritePtr& sprite) const {
    return Items::SpriteKey(sprite);
}

// Pointer form for callers that may have nothing to show: a null slot or loot is logged and the
// slot is left alone.
template <class T> void DefaultIconSlotHandler<T>::SetupIconFromLoot(T* slot, const ILoot* loot) const {
    if (!slot || !loot) {
        Host::Log::Error("Missing icon or loot");
        return;
    }
    SetupIconFromLoot(*slot, *loot);
}

// Does not clear the slot before filling it; GeneralItemIconSlotHandler does that in its own
// version before it calls this one.
template <class T> void DefaultIconSlotHandler<T>::SetupIconFromLoot(T& slot, const ILoot& loot) const {
    switch (loot.LootType()) {
        case Data::LootType::Null: Null(slot, loot); return;
        case Data::LootType::Currency: Currency(slot, loot); return;
        case Data::LootType::Item: Item(slot, loot); return;
        case Data::LootType::Rune: Rune(slot, loot); return;
        case Data::LootType::Material: Material(slot, loot); return;
        case Data::LootType::Booster: Booster(slot, loot); return;
        case Data::LootType::RandomRune: RandomRune(slot, loot); return;
        case Data::LootType::Stamina: Stamina(slot, loot); return;
        case Data::LootType::Chest: Chest(slot, loot); return;
        case Data::LootType::ItemLvOne: ItemLvOne(slot, loot); return;
        case Data::LootType::CustomItem: CustomItem(slot, loot); return;
        case Data::LootType::Costume: Costume(slot, loot); return;
        case Data::LootType::Pet: Pet(slot, loot); return;
        case Data::LootType::Arena: Arena(slot, loot); return;
        case Data::LootType::VipPoint: VipPoint(slot, loot); return;
        case Data::LootType::CraftItem: CraftItem(slot, loot); return;
        case Data::LootType::CraftEnergy: CraftEnergy(slot, loot); return;
        case Data::LootType::Exp: Exp(slot, loot); return;
        case Data::LootType::Data: Data(slot, loot); return;
        // A loot type with no routine is logged and the slot keeps what it had.
        default: SlotFill::LogNoRoutine(loot.LootType()); return;
    }
}

template <class T>
Host::ListenerToken DefaultIconSlotHandler<T>::SetupButtonClaimLoot(Host::UI::Button& button,
                                                                    const LootParams& lootParams) const {
    // One grant per set-up: a reward button pressed twice before its screen closes must not pay twice.
    // A token kept past the handler grants nothing: the listener checks the handler's life first.
    auto claimed = std::make_shared<bool>(false);
    // The parameters are copied and the loot is made at the press, not at set-up. The flag is
    // shared, so copies of the listener see the same claim.
    return button.onClick.AddListener([this, life = _life.Token(), lootParams, claimed] {
        if (*claimed || life.IsCancellationRequested()) return;
        const IconSlotServices& services = Services();
        // Tested before the flag is set, so a press made while a service is absent does not use up
        // the claim.
        if (!services.lootFactory || !services.lootHandler) return;
        *claimed = true;
        // The flag is already set here, so a second press during HandleLoot is ignored. The claim
        // is also spent when CreateLoot returns nothing.
        if (LootPtr loot = services.lootFactory->CreateLoot(lootParams))
            services.lootHandler->HandleLoot(*loot);
    });
}

// The loot made here is held only for this call, so the routines have to copy what a later click
// needs instead of keeping a reference to the loot.
template <class T> void DefaultIconSlotHandler<T>::SetupIconFromLoot(T& slot, const LootParams& lootParams) const {
    if (!Services().lootFactory) return;
    if (LootPtr loot = Services().lootFactory->CreateLoot(lootParams)) SetupIconFromLoot(slot, *loot);
}

// Opens the dialog directly, with no slot involved, for the four kinds listed; other kinds are
// logged.
template <class T> void DefaultIconSlotHandler<T>::ShowInfoFromLoot(const ILoot& loot) const {
    switch (loot.LootType()) {
        case Data::LootType::Booster:
            if (const auto* booster = dynamic_cast<const BoosterLoot*>(&loot)) {
                BoosterRuntime* runtime = nullptr;
                if (Services().boosters) Services().boosters->TryGetBoosterInstance(booster->_id, runtime);
                // An unknown booster id leaves the runtime null, and ShowBoosterInfo then returns
                // without opening a dialog.
                ShowBoosterInfo(booster->amount, runtime);
            }
            return;
        case Data::LootType::Stamina: ShowStaminaInfo(loot.Amount()); return;
        case Data::LootType::Arena: ShowArenaTicketInfo(loot.Amount()); return;
        case Data::LootType::CraftEnergy: ShowCraftEnergyInfo(loot.Amount()); return;
        default: SlotFill::LogNoRoutine(loot.LootType()); return;
    }
}

// Needs both a BoosterLoot and a booster known to the store; if either is missing, the slot shows
// just the amount.
template <class T> void DefaultIconSlotHandler<T>::Booster(T& slot, const ILoot& loot) const {
    const auto* booster = dynamic_cast<const BoosterLoot*>(&loot);
    if (!booster) return SlotFill::AmountOnly(slot, loot.Amount());
    BoosterRuntime* runtime = nullptr;
    if (Services().boosters) Services().boosters->TryGetBoosterInstance(booster->_id, runtime);
    if (!runtime) return SlotFill::AmountOnly(slot, booster->amount);
    SetupBooster(slot, *runtime, booster->amount);
}

template <class T> void DefaultIconSlotHandler<T>::SetupBooster(T& slot, const BoosterRuntime& booster, int amount) const {
    slot.SetText(SlotFill::AmountText(amount));
    if (Items::ISlotIconSource* icons = Services().icons) slot.SetIcon(SpriteOf(icons->GetBoosterIconByBoosterId(booster.Id)));
    slot.SetIconScale(0.9f);
    // Keeps a reference to the booster, not a copy, so the booster has to live as long as the slot
    // can be clicked.
    slot.SetClickAction([this, &booster, amount] { ShowBoosterInfo(amount, &booster); });
}

template <class T> void DefaultIconSlotHandler<T>::Stamina(T& slot, const ILoot& loot) const { SetupStamina(slot, loot.Amount()); }

template <class T> void DefaultIconSlotHandler<T>::SetupStamina(T& slot, int amount) const {
    slot.SetText(SlotFill::AmountText(amount));
    // The slot takes its picture from the package icons, whereas ShowStaminaInfo uses the separate
    // stamina icon.
    if (Items::ISlotIconSource* icons = Services().icons) slot.SetIcon(SpriteOf(icons->GetPackageIcon(StaminaIcon)));
    slot.SetClickAction([this, amount] { ShowStaminaInfo(amount); });
}

// Reads the first rune of the roll list alone, so the text describes the whole list when its runes
// share one level. Level 3 gives III; an empty list or a null first entry gives an empty text.
template <class T> std::string DefaultIconSlotHandler<T>::RandomRuneLevelText(const RandomRuneLoot& loot) {
    const Items::RuneRuntime* first = loot.AvailableRollRune.empty() ? nullptr : loot.AvailableRollRune.front();
    return first ? Tallowpine::Util::IntExtension::ToRomanNumerals(first->Level()) : std::string();
}

template <class T> void DefaultIconSlotHandler<T>::RandomRune(T& slot, const ILoot& loot) const {
    const auto* random = dynamic_cast<const RandomRuneLoot*>(&loot);
    if (!random) return SlotFill::AmountOnly(slot, loot.Amount());
    const int amount = random->Amount();
    std::string level = RandomRuneLevelText(*random);
    slot.SetText(SlotFill::AmountText(amount));
    if (Items::ISlotIconSource* icons = Services().icons) slot.SetIcon(SpriteOf(icons->GetRandomRuneIcon()));
    // Amount and level text are copied, so the click needs neither the loot nor its roll list.
    slot.SetClickAction([this, amount, level] { ShowRandomRuneInfo(amount, level); });
}

template <class T> void DefaultIconSlotHandler<T>::Rune(T& slot, const ILoot& loot) const {
    const auto* rune = dynamic_cast<const RuneLoot*>(&loot);
    // Receives the lookup's result, but only success or failure matters here. Without a rune store
    // the check is skipped and the slot is filled from the loot's own type and level.
    Items::RuneRuntime* known = nullptr;
    // A rune the table does not define has nothing to describe.
    if (!rune || (Services().runes && !Services().runes->TryGetRuneItem(rune->runeType, rune->level, known)))
        return SlotFill::AmountOnly(slot, loot.Amount());
    slot.SetText(SlotFill::AmountText(rune->amount));
    if (Items::ISlotIconSource* icons = Services().icons) slot.SetIcon(SpriteOf(icons->GetRuneIcon(rune->runeType)));
    // Set explicitly because a slot that last held a booster was scaled down to 0.9.
    slot.SetIconScale(1.f);
    slot.SetClickAction([this, type = rune->runeType, level = rune->level, amount = rune->amount] { ShowRuneInfo(type, level, amount); });
}

// Takes the first material that matches the loot's tags, so the store's order decides between
// several. Null means no store or no match.
template <class T> MaterialRuntime* DefaultIconSlotHandler<T>::GetMaterialRuntime(const MaterialLoot& materialLoot) const {
    if (!Services().materials) return nullptr;
    const std::vector<MaterialRuntime*> matches = Services().materials->GetMaterials(materialLoot.tags);
    return matches.empty() ? nullptr : matches.front();
}

template <class T> void DefaultIconSlotHandler<T>::Material(T& slot, const ILoot& loot) const {
    const auto* material = dynamic_cast<const MaterialLoot*>(&loot);
    MaterialRuntime* runtime = material ? GetMaterialRuntime(*material) : nullptr;
    // One test covers a loot of another class, an absent store and tags that match nothing, since
    // each leaves the runtime null.
    if (!runtime) return SlotFill::AmountOnly(slot, loot.Amount());
    SetupMaterial(slot, *runtime, material->amount);
}

// Looks the material up by type and passes it to the overload below; an unknown type falls back to
// the bare amount.
template <class T>
void DefaultIconSlotHandler<T>::SetupMaterial(T& slot, Framework::Data::MaterialType materialType, int amount) const {
    MaterialRuntime* material = nullptr;
    if (!Services().materials || !Services().materials->TryGetMaterialItem(materialType, material) || !material)
        return SlotFill::AmountOnly(slot, amount);
    SetupMaterial(slot, *material, amount);
}

template <class T> void DefaultIconSlotHandler<T>::SetupMaterial(T& slot, const MaterialRuntime& material, int amount) const {
    slot.SetIcon(material.Icon());
    slot.SetText(SlotFill::AmountText(amount));
    // The material is captured by reference and must outlive the click action, while the amount is
    // copied.
    slot.SetClickAction([this, &material, amount] { ShowMaterialInfo(material, amount); });
}

template <class T> void DefaultIconSlotHandler<T>::Currency(T& slot, const ILoot& loot) const {
    const auto* currency = dynamic_cast<const CurrencyLoot*>(&loot);
    if (!currency) return SlotFill::AmountOnly(slot, loot.Amount());
    SetupCurrency(slot, currency->currencyType, currency->amount);
}

template <class T>
void DefaultIconSlotHandler<T>::SetupCurrency(T& slot, Framework::Data::CurrencyType currencyType, int amount) const {
    using Framework::Data::CurrencyType;
    slot.SetText(SlotFill::AmountText(amount));
    // Holds the dialog method chosen by the switch, so one lambda below can serve all three
    // currencies.
    void (DefaultIconSlotHandler::*info)(int) const = nullptr;
    switch (currencyType) {
        case CurrencyType::Gold: info = &DefaultIconSlotHandler::ShowGoldInfo; break;
        case CurrencyType::Gem: info = &DefaultIconSlotHandler::ShowGemInfo; break;
        case CurrencyType::GoldDungeonTicket: info = &DefaultIconSlotHandler::ShowGoldTicketInfo; break;
        // Returns with the amount written but before the icon and click action are touched.
        default: Host::Log::Error(std::string("Not Implemented ") + Tallowpine::Util::EnumToString(currencyType)); return;
    }
    if (Items::ISlotIconSource* icons = Services().icons) slot.SetIcon(SpriteOf(icons->GetCurrencyIcon(currencyType)));
    // Calls the chosen member on this handler: for 50 gems the click runs ShowGemInfo(50).
    slot.SetClickAction([this, info, amount] { (this->*info)(amount); });
}

// The six kinds from here to Null only log in the base handler and leave the slot alone.
// GeneralItemIconSlotHandler has its own routines for CustomItem, Costume and Chest.
template <class T> void DefaultIconSlotHandler<T>::CustomItem(T&, const ILoot&) const { Host::Log::Error(SlotFill::kNotImplemented); }
template <class T> void DefaultIconSlotHandler<T>::Costume(T&, const ILoot&) const { Host::Log::Error(SlotFill::kNotImplemented); }
template <class T> void DefaultIconSlotHandler<T>::Data(T&, const ILoot&) const { Host::Log::Error(SlotFill::kNotImplemented); }
template <class T> void DefaultIconSlotHandler<T>::ItemLvOne(T&, const ILoot&) const { Host::Log::Error(SlotFill::kNotImplemented); }
template <class T> void DefaultIconSlotHandler<T>::Chest(T&, const ILoot&) const { Host::Log::Error(SlotFill::kNotImplemented); }
template <class T> void DefaultIconSlotHandler<T>::Null(T&, const ILoot&) const { Host::Log::Error(SlotFill::kNotImplemented); }

// Builds the item just to find its icon; text and click action are not set. When the item cannot
// be made or there is no icon source, the icon key is set to empty.
template <class T> void DefaultIconSlotHandler<T>::Item(T& slot, const ILoot& loot) const {
    const auto* itemLoot = dynamic_cast<const ItemLoot*>(&loot);
    Items::ItemPtr item;
    if (itemLoot && Services().itemFactory) Services().itemFactory->TryCreateEquipment(*itemLoot, item);
    Items::ISlotIconSource* icons = Services().icons;
    slot.SetIcon(item && icons ? SpriteOf(icons->GetItemIcon(*item)) : std::string());
}

template <class T> void DefaultIconSlotHandler<T>::Pet(T& slot, const ILoot& loot) const {
    // petOf is called without a test, unlike the service pointers. When it returns null the slot
    // is not touched.
    if (const PetData* pet = Services().petOf(loot)) SetupPet(slot, *pet);
}

template <class T>
void DefaultIconSlotHandler<T>::SetupPet(T& slot, const PetData& petData) const {
    if (Items::ISlotIconSource* icons = Services().icons)
        slot.SetIcon(SpriteOf(icons->GetPetIcon(petData.IconName)));
    // The row's values, not the loot's: a click may come long after the loot is gone.
    slot.SetClickAction([this, pet = petData] { ShowPetInfo(pet); });
}

// The dialog is left to a service callback instead of being opened through OpenInfo.
template <class T>
void DefaultIconSlotHandler<T>::ShowPetInfo(const PetData& petData) const {
    Services().showPetInfo(petData);
}

template <class T> void DefaultIconSlotHandler<T>::CraftEnergy(T& slot, const ILoot& loot) const {
    SetupCraftEnergy(slot, loot.Amount());
}

template <class T> void DefaultIconSlotHandler<T>::SetupCraftEnergy(T& slot, int amount) const {
    slot.SetText(SlotFill::AmountText(amount));
    if (Items::ISlotIconSource* icons = Services().icons) slot.SetIcon(SpriteOf(icons->GetCraftEnergyIcon()));
    slot.SetClickAction([this, amount] { ShowCraftEnergyInfo(amount); });
}

template <class T> void DefaultIconSlotHandler<T>::Exp(T& slot, const ILoot& loot) const { SetupExp(slot, loot.Amount()); }

template <class T> void DefaultIconSlotHandler<T>::SetupExp(T& slot, int amount) const {
    slot.SetText(SlotFill::AmountText(amount));
    if (Items::ISlotIconSource* icons = Services().icons) slot.SetIcon(SpriteOf(icons->GetExpIcon()));
    slot.SetClickAction([this, amount] { ShowExpInfo(amount); });
}

template <class T> void DefaultIconSlotHandler<T>::CraftItem(T& slot, const ILoot& loot) const {
    // A plain slot has no cell to draw the crafted item in: its icon is set and hidden.
    Items::ItemPtr item = Services().craftItem(loot);
    Items::ISlotIconSource* icons = Services().icons;
    // Without a crafted item or an icon source the slot gets an empty key, which clears any key
    // from an earlier fill.
    slot.SetIcon(item && icons ? SpriteOf(icons->GetItemIcon(*item)) : std::string());
    slot.SetActiveIcon(false);
}

template <class T> void DefaultIconSlotHandler<T>::Arena(T& slot, const ILoot& loot) const {
    SetupArena(slot, loot, loot.Amount());
}

// The loot parameter is unnamed because the amount alone is used here.
template <class T> void DefaultIconSlotHandler<T>::SetupArena(T& slot, const ILoot&, int amount) const {
    slot.SetText(SlotFill::AmountText(amount));
    if (Items::ISlotIconSource* icons = Services().icons) slot.SetIcon(SpriteOf(icons->GetArenaTicketIcon()));
    slot.SetClickAction([this, amount] { ShowArenaTicketInfo(amount); });
}

template <class T> void DefaultIconSlotHandler<T>::VipPoint(T& slot, const ILoot& loot) const {
    SetupVipPoint(slot, loot, loot.Amount());
}

// Sets no click action, as this handler has no dialog for VIP points.
template <class T> void DefaultIconSlotHandler<T>::SetupVipPoint(T& slot, const ILoot&, int amount) const {
    slot.SetText(SlotFill::AmountText(amount));
    if (Items::ISlotIconSource* icons = Services().icons) slot.SetIcon(SpriteOf(icons->GetVipIcon()));
    slot.SetIconScale(0.8f);
}

// ---- information dialogs ----

template <class T> void DefaultIconSlotHandler<T>::ShowMaterialInfo(const MaterialRuntime& material, int amount) const {
    auto* dialog = SlotFill::OpenInfo<MaterialInfoDialog>(Services().dialogManager);
    MaterialInfoView* view = dialog ? dialog->materialInfoView.get() : nullptr;
    if (!view) return;
    // The amount is written after the material, so it is the value left in the view whatever
    // SetMaterial puts there.
    view->SetMaterial(material, material.Icon());
    view->SetAmount(amount);  // the loot's, not the bag's
}

template <class T> void DefaultIconSlotHandler<T>::ShowBoosterInfo(int amount, const BoosterRuntime* booster) const {
    // Tested before the dialog opens, so a missing booster does not bring up an empty one.
    if (!booster) return;
    auto* dialog = SlotFill::OpenInfo<BoosterInfoDialog>(Services().dialogManager);
    if (!dialog) return;
    Items::ISlotIconSource* icons = Services().icons;
    dialog->SetBooster(*booster, amount, icons ? icons->GetBoosterIconByBoosterId(booster->Id) : nullptr);
}

template <class T> void DefaultIconSlotHandler<T>::ShowStaminaInfo(int amount) const {
    auto* dialog = SlotFill::OpenInfo<StaminaInfoDialog>(Services().dialogManager);
    if (!dialog) return;
    Items::ISlotIconSource* icons = Services().icons;
    dialog->Fill(SlotFill::Text("Currency_Stamina_Name"), SlotFill::AmountText(amount), Tallowpine::Util::Format(SlotFill::Text("Stamina_Info_Desc"), amount),
                 icons ? icons->GetStaminaIcon() : nullptr);
    // The recharge period goes into the second description as minutes and seconds: 300 seconds
    // reads 05:00. The widget for that line is optional.
    const float period = Services().staminaRechargeSeconds();
    if (auto* full = dialog->fullDescriptionText.get())
        full->SetText(Tallowpine::Util::Format(SlotFill::Text("Stamina_Full_Info_Desc"), SlotFill::MinutesSeconds(period)));
}

template <class T> void DefaultIconSlotHandler<T>::ShowCraftEnergyInfo(int amount) const {
    auto* dialog = SlotFill::OpenInfo<BasicInfoDialog>(Services().dialogManager);
    if (!dialog) return;
    Items::ISlotIconSource* icons = Services().icons;
    dialog->Fill(SlotFill::Text("CraftingEnergy"), SlotFill::AmountText(amount), Tallowpine::Util::Format(SlotFill::Text("CraftEnergy_Info_Desc"), amount),
                 icons ? icons->GetCraftEnergyIcon() : nullptr);
}

template <class T> void DefaultIconSlotHandler<T>::ShowExpInfo(int amount) const {
    auto* dialog = SlotFill::OpenInfo<BasicInfoDialog>(Services().dialogManager);
    if (!dialog) return;
    Items::ISlotIconSource* icons = Services().icons;
    // The description is a fixed pattern, not a text key: 250 reads 250 EXP.
    dialog->Fill(SlotFill::Text("CharacterExpBonus"), SlotFill::AmountText(amount), Tallowpine::Util::Format("{0} EXP", amount),
                 icons ? icons->GetExpIcon() : nullptr);
}

template <class T> void DefaultIconSlotHandler<T>::ShowArenaTicketInfo(int amount) const {
    auto* dialog = SlotFill::OpenInfo<ArenaTicketInfoDialog>(Services().dialogManager);
    if (!dialog) return;
    Items::ISlotIconSource* icons = Services().icons;
    dialog->Fill(SlotFill::Text("Arena"), SlotFill::AmountText(amount), Tallowpine::Util::Format(SlotFill::Text("ArenaTicket_Desc"), amount),
                 icons ? icons->GetArenaTicketIcon() : nullptr);
}

template <class T> void DefaultIconSlotHandler<T>::ShowRandomRuneInfo(int amount, const std::string& levelText) const {
    auto* dialog = SlotFill::OpenInfo<RandomRuneInfoDialog>(Services().dialogManager);
    if (!dialog) return;
    // The rune view and the description are tested separately, so a dialog that lacks one still
    // gets the other filled.
    if (RuneInfoView* view = dialog->runeInfoView.get()) {
        view->SetLevel(levelText);
        view->SetStackAmount(amount);
    }
    if (auto* description = dialog->descriptionText.get())
        description->SetText(Tallowpine::Util::Format(SlotFill::Text("RandomRune_Desc"), amount, levelText));
}

// Icon, frame, level and amount come straight from the arguments and the icon source; the rune
// store is needed for the rest.
template <class T> void DefaultIconSlotHandler<T>::ShowRuneInfo(Framework::Data::RuneType runeType, int level, int amount) const {
    auto* dialog = SlotFill::OpenInfo<RuneInfoDialog>(Services().dialogManager);
    if (!dialog) return;
    RuneInfoView* view = dialog->runeInfoView.get();
    if (!view) return;
    if (Items::ISlotIconSource* icons = Services().icons) {
        view->SetIcon(SpriteOf(icons->GetRuneIcon(runeType)));
        view->SetFrame(SpriteOf(icons->GetRuneFrameIcon(runeType)));
    }
    view->SetLevel(level);
    view->SetStackAmount(amount);
    // Name and affixes are filled only when the store knows this type and level. The dialog still
    // opens for an unknown rune, with those two parts not written.
    Items::RuneRuntime* rune = nullptr;
    if (Services().runes && Services().runes->TryGetRuneItem(runeType, level, rune) && rune) {
        view->SetName(rune->Name());
        view->SetAffixes(*rune);
    }
}

// Gold, gems and golden tickets share one dialog class and differ in title, description and icon.
// Their descriptions are not formatted with the amount.
template <class T> void DefaultIconSlotHandler<T>::ShowGoldInfo(int amount) const {
    auto* dialog = SlotFill::OpenInfo<GoldInfoDialog>(Services().dialogManager);
    if (!dialog) return;
    Items::ISlotIconSource* icons = Services().icons;
    dialog->Fill(SlotFill::Text("Currency_Gold_Name"), SlotFill::AmountText(amount), SlotFill::Text("Gold_Desc"), icons ? icons->GetPackageIcon(GoldIcon) : nullptr);
}

template <class T> void DefaultIconSlotHandler<T>::ShowGemInfo(int amount) const {
    auto* dialog = SlotFill::OpenInfo<GoldInfoDialog>(Services().dialogManager);
    if (!dialog) return;
    Items::ISlotIconSource* icons = Services().icons;
    dialog->Fill(SlotFill::Text("Currency_Gem_Name"), SlotFill::AmountText(amount), SlotFill::Text("Gem_Desc"), icons ? icons->GetPackageIcon(GemIcon) : nullptr);
}

template <class T> void DefaultIconSlotHandler<T>::ShowGoldTicketInfo(int amount) const {
    auto* dialog = SlotFill::OpenInfo<GoldInfoDialog>(Services().dialogManager);
    if (!dialog) return;
    Items::ISlotIconSource* icons = Services().icons;
    dialog->Fill("Golden Ticket", SlotFill::AmountText(amount), SlotFill::Text("GoldenTicketDesc"), icons ? icons->GetGoldTicketIcon() : nullptr);
}

// The template bodies live in this source file, so each slot type must be instantiated here; using
// the handler with another slot class needs another line, or linking fails.
template class DefaultIconSlotHandler<UIIconSlot>;
template class DefaultIconSlotHandler<GeneralItemIconSlot>;

// ---- GeneralItemIconSlotHandler ----

void GeneralItemIconSlotHandler::SetupIconFromLoot(Slot& slot, const ILoot& loot) const {
    // Slots are reused and many routines set only some parts, so without the reset a new loot
    // could show the previous one's text, level or cell.
    slot.Reset();
    DefaultIconSlotHandler::SetupIconFromLoot(slot, loot);
}

void GeneralItemIconSlotHandler::Booster(Slot& slot, const ILoot& loot) const {
    DefaultIconSlotHandler::Booster(slot, loot);
    // Runs after the base routine, which sets 0.9 for a known booster, so 0.8 is the scale that
    // remains.
    slot.SetIconScale(0.8f);
}

void GeneralItemIconSlotHandler::RandomRune(Slot& slot, const ILoot& loot) const {
    DefaultIconSlotHandler::RandomRune(slot, loot);
    // The base routine uses the level only in its click action; here it also appears on the slot.
    if (const auto* random = dynamic_cast<const RandomRuneLoot*>(&loot)) slot.SetRuneLevelText(RandomRuneLevelText(*random));
}

void GeneralItemIconSlotHandler::Rune(Slot& slot, const ILoot& loot) const {
    // This call ends with a click action for an accepted rune and without one for a refused rune,
    // which the next test relies on.
    DefaultIconSlotHandler::Rune(slot, loot);
    if (!slot.HasClickAction()) return;  // nothing to describe: no level either
    if (const auto* rune = dynamic_cast<const RuneLoot*>(&loot))
        slot.SetRuneLevelText(Tallowpine::Util::IntExtension::ToRomanNumerals(rune->level));
}

void GeneralItemIconSlotHandler::Item(Slot& slot, const ILoot& loot) const {
    const auto* itemLoot = dynamic_cast<const ItemLoot*>(&loot);
    Items::ItemPtr item;
    // If the item cannot be made, the slot stays as the reset left it.
    if (!itemLoot || !Services().itemFactory || !Services().itemFactory->TryCreateEquipment(*itemLoot, item) || !item) return;
    // The plain icon is hidden because SetupItem draws the equipment in the inventory cell.
    slot.SetActiveIcon(false);
    SetupItem(slot, item, true, false);
}

void GeneralItemIconSlotHandler::Costume(Slot& slot, const ILoot& loot) const {
    Items::ItemPtr item = Services().costumeItem(loot, true);
    if (!item) return SlotFill::AmountOnly(slot, loot.Amount());
    SetupCostume(slot, item);
}

// Shows one fixed chest picture whatever the chest holds; the contents affect only the description
// in the dialog.
void GeneralItemIconSlotHandler::Chest(Slot& slot, const ILoot& loot) const {
    const auto* chest = dynamic_cast<const ChestLoot*>(&loot);
    // An empty chest has nothing to describe.
    if (!chest || chest->Loots.empty()) return SlotFill::AmountOnly(slot, loot.Amount());
    if (Items::ISlotIconSource* icons = Services().icons) slot.SetIcon(SpriteOf(icons->GetShopIcon(SlotFill::kChestIcon)));
    std::optional<std::string> description;
    const ILoot* first = chest->Loots.front().get();
    // The first loot alone decides the text: a weapon costume gives the weapon description, any
    // other costume type the armor one. A null first loot or one without a costume type leaves the
    // description unset.
    if (std::optional<Data::ItemType> type = first ? Services().costumeItemType(*first) : std::nullopt)
        description = SlotFill::Text(Data::EnumCollection::IsWeaponType(*type) ? "RandomWeaponCostume_Desc" : "RandomArmorCostume_Desc");
    // Amount and description are copied, so the click does not need the chest any more.
    slot.SetClickAction([this, amount = chest->Amount(), description] {
        auto* dialog = SlotFill::OpenInfo<RandomCostumeChestInfoDialog>(Services().dialogManager);
        if (!dialog) return;
        if (auto* text = dialog->amountText.get()) text->SetText(SlotFill::AmountText(amount));
        // Without a description of its own, the dialog keeps the text it already has.
        if (description) dialog->SetDescription(*description);
    });
}

void GeneralItemIconSlotHandler::CraftItem(Slot& slot, const ILoot& loot) const {
    Items::ItemPtr item = Services().craftItem(loot);
    // Leaves before the effect is spawned, so a slot with no crafted item gets no new effect.
    if (!item) return SlotFill::AmountOnly(slot, loot.Amount());
    // A slot refilled with crafted items keeps one effect, not one per fill.
    if (Host::GameObject* previous = slot.craftEffect.get()) Tallowpine::Pooling::PoolFactory::Despawn(previous);
    // The cast selects the assignment of the base handle type, through which the slot remembers
    // its effect for the next refill to despawn.
    static_cast<Host::LifeHandle<Host::GameObject>&>(slot.craftEffect) =
        Tallowpine::Pooling::PoolFactory::Spawn(SlotFill::CraftEffectTemplate(), &slot.transform());
    if (Host::GameObject* spawned = slot.craftEffect.get()) {
        Host::Transform& at = spawned->transform();
        // The effect is spawned under the slot's own transform and then moved under its root, so
        // the sibling order and scale set next apply there.
        at.SetParent(&slot.RootTrans(), false);
        at.SetAsFirstSibling();  // drawn behind the cell
        at.SetLocalScale({100.f, 100.f, 100.f});
    }
    if (Items::ISlotIconSource* icons = Services().icons) slot.SetIcon(SpriteOf(icons->GetItemIcon(*item)));
    // The key is set but the plain icon stays hidden, as SetupCraftItem draws the item in the
    // cell.
    slot.SetActiveIcon(false);
    SetupCraftItem(slot, item, false);
}

void GeneralItemIconSlotHandler::SetupMaterial(Slot& slot, const MaterialRuntime& material, int amount) const {
    DefaultIconSlotHandler::SetupMaterial(slot, material, amount);
}

// Icon and text are hidden before the template is requested, so the slot shows neither while the
// load is pending, nor when the key is refused.
void GeneralItemIconSlotHandler::CustomItem(Slot& slot, const ILoot& loot) const {
    slot.SetActiveIcon(false);
    slot.SetActiveText(false);
    if (const auto* custom = dynamic_cast<const CustomItemLoot*>(&loot)) FillCustomItem(slot, *custom);
}

void GeneralItemIconSlotHandler::FillCustomItem(Slot& slot, const CustomItemLoot& loot) const {
    // Copied because the load callback may run after the loot is gone.
    const std::string key = loot.ItemDataPath;
    // Registers the folder name without its slash, items instead of items/, before the key is
    // resolved and loaded.
    Host::Assets::AddPrefix(std::string(SlotFill::kItemTemplateFolder.substr(0, SlotFill::kItemTemplateFolder.size() - 1)));
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // items/sword passes it, ui/items/sword does not. A key that resolves to nothing is refused as
    // well.
    if (key.rfind(SlotFill::kItemTemplateFolder, 0) != 0 || Host::Assets::Resolve(key).empty()) {
        Host::Log::Error("Custom item slot refused: " + key + " is not an item template key");
        return;
    }
    // The slot can be destroyed before the load finishes; the handle then gives null, where a
    // plain reference would dangle.
    Host::Handle<Slot> target(slot);
    Host::Assets::Load(key).OnDone([this, target, key](const Host::AssetRequest& request) {
        Items::EquipableItemObjectData data;
        const Host::AssetPtr asset = request.asset();
        // False when the asset did not arrive or its text could not be read as item data; both
        // cases end in the same log line below.
        const bool read = asset && Items::ReadEquipableItemObjectData(asset->text, data);
        Slot* filled = target.get();
        // If the data was read but the slot is gone, nothing is filled and nothing is logged.
        if (read && filled) {
            if (data.isCostume) {
                Items::ItemPtr item = Services().costumeFromDescription(data);
                if (item) {
                    SetupCostume(*filled, item);
                    if (Items::ISlotIconSource* icons = Services().icons) filled->SetFrameImage(SpriteOf(icons->GetItemSlotFrame(item->Rarity)));
                    // Replaces the click set by SetupCostume a moment earlier, so it must come
                    // after that call. The popup is the same, but its primary affix lines show the
                    // hidden text.
                    filled->SetClickAction([this, item] {
                        if (ItemCompareDialog* dialog = ShowCostumePopupInfo(item, false))
                            if (auto* panel = dialog->itemInfoPanel.get()) SlotFill::SetLines(panel->PrimaryAffixViews, SlotFill::Text(SlotFill::kHiddenAffixKey));
                    });
                }
            } else if (Services().itemFactory) {
                // Custom equipment is shown with its sockets and compared with what is worn,
                // unlike item loot, which is not compared.
                if (Items::ItemPtr item = Services().itemFactory->CreateEquipment(data)) SetupItem(*filled, item, true, true);
            }
        } else if (!read) {
            Host::Log::Error("Custom item " + key + " did not load: " + request.error());
        }
        // Reached on every path through the callback, so each Load is matched by one Release.
        Host::Assets::Release(key);
    });
}

void GeneralItemIconSlotHandler::SetupItemToInventorySlot(const Items::ItemPtr& item, bool showSocket, InventorySlot& cell) const {
    // Runs for a null item too, so the cell receives the null; the return after it protects the
    // reads of the item's icon and rarity.
    cell.SetItem(item, showSocket);
    if (!item) return;
    if (Items::ISlotIconSource* icons = Services().icons) {
        cell.SetImage(SpriteOf(icons->GetItemIcon(*item)));
        cell.SetFrameImage(SpriteOf(icons->GetItemSlotFrame(item->Rarity)));
    }
}

void GeneralItemIconSlotHandler::SetupItem(Slot& slot, const Items::ItemPtr& item, bool showSocket, bool compareBaseValue) const {
    if (!item) return;
    // Costumes take their own path here, and the socket and comparison arguments are then ignored.
    if (item->IsCostumeItem()) return SetupCostume(slot, item);
    InventorySlot& cell = slot.InventorySlot();
    SetupItemToInventorySlot(item, showSocket, cell);
    if (compareBaseValue)
        ShowCompareValueWithItem(slot, *item);
    else
        cell.SetActiveCompare(false);
    // The action shares ownership of the item, so the popup can still describe it after the caller
    // has let go.
    slot.SetClickAction([this, item, showSocket] { ShowItemPopupInfo(item, showSocket); });
}

// Recovers the owning pointer from the item itself. An item not held by a shared_ptr gives null
// here, and the slot is then left unchanged.
void GeneralItemIconSlotHandler::SetupItem(Slot& slot, const Items::EquipableItem& item, bool showSocket, bool compareBaseValue) const {
    SetupItem(slot, std::const_pointer_cast<Items::EquipableItem>(item.weak_from_this().lock()), showSocket, compareBaseValue);
}

// Like the SetupItem overload above, it has an effect only for items owned by a shared_ptr.
void GeneralItemIconSlotHandler::SetupCostume(Slot& slot, const Items::EquipableItem& item) const {
    SetupCostume(slot, std::const_pointer_cast<Items::EquipableItem>(item.weak_from_this().lock()));
}

// Compares with the item worn in the same slot. With no wearer or nothing worn there the other
// side is 0, so the full base value is the difference.
void GeneralItemIconSlotHandler::ShowCompareValueWithItem(Slot& slot, const Items::EquipableItem& item) const {
    InventorySlot& cell = slot.InventorySlot();
    const Items::EquipmentHandler* wearer = Services().wearers ? Services().wearers->WearerOf(item) : nullptr;
    const Items::ItemPtr worn = wearer ? wearer->GetEquipableItem(item.Slot) : nullptr;
    const float diff = item.BaseStatValue() - (worn ? worn->BaseStatValue() : 0.f);
    // Differences under one point are hidden in both directions: 120 against 100 shows 20, 95
    // against 100 shows -5, and 100.4 against 100 shows nothing.
    const bool shown = std::fabs(diff) >= 1.f;
    if (shown) cell.SetComparisionText(diff);
    cell.SetActiveCompare(shown);
}

void GeneralItemIconSlotHandler::SetupCostume(Slot& slot, const Items::ItemPtr& item) const {
    if (!item) return;
    SetupItemToInventorySlot(item, true, slot.InventorySlot());
    // The popup is opened with its sockets hidden, although the cell was given showSocket as true.
    slot.SetClickAction([this, item] { ShowCostumePopupInfo(item, false); });
}

// hiddenAffix turns the sockets off in both the cell and the popup and makes the popup mask its
// details. CraftItem passes false, so its items are shown in full.
void GeneralItemIconSlotHandler::SetupCraftItem(Slot& slot, const Items::ItemPtr& item, bool hiddenAffix) const {
    if (!item) return;
    if (item->IsCostumeItem()) {
        Host::Log::Error("craft item dont have costume item");
        return;
    }
    InventorySlot& cell = slot.InventorySlot();
    SetupItemToInventorySlot(item, !hiddenAffix, cell);
    cell.SetActiveCompare(false);
    const bool legendary = item->Rarity == Data::ItemRarity::Legendary;
    // Only a Legendary item has its tier replaced by the range; other rarities keep the text the
    // cell already shows.
    if (legendary && hiddenAffix) cell.SetTierText(std::string_view(SlotFill::kHiddenTier));
    // Rarity is read at set-up, and the cell and the later popup use that same answer.
    slot.SetClickAction([this, item, hiddenAffix, legendary] {
        ItemCompareDialog* dialog = ShowItemPopupInfo(item, !hiddenAffix);
        if (!dialog || !hiddenAffix) return;
        HidePreviewItemInfo(*dialog);
        if (!legendary) return;
        // The popup has a cell of its own, so the tier has to be masked there again.
        if (PopupItemInfoPanel* panel = dialog->itemInfoPanel.get())
            if (InventorySlot* popupCell = panel->ItemIconSlot()) popupCell->SetTierText(std::string_view(SlotFill::kHiddenTier));
    });
}

// Does nothing when the loot is of another class or the item cannot be made, so the caller's slot
// keeps its earlier contents.
void GeneralItemIconSlotHandler::SetupHiddenItem(Slot& slot, const ILoot& itemLoot) const {
    const auto* loot = dynamic_cast<const ItemLoot*>(&itemLoot);
    Items::ItemPtr item;
    // Made under the loot's seed: the preview is the item the grant gives.
    if (!loot || !Services().itemFactory || !Services().itemFactory->TryCreateEquipment(*loot, item) || !item) return;
    SetupHiddenItem(slot, item, false, false);
}

void GeneralItemIconSlotHandler::SetupHiddenItem(Slot& slot, const Items::ItemPtr& item, bool showSocket, bool compareBaseValue) const {
    // Must come first: it stores an ordinary click action, which the one below replaces with a
    // masking version. Null is tested afterwards because SetupItem accepts it.
    SetupItem(slot, item, showSocket, compareBaseValue);
    if (!item) return;
    slot.SetClickAction([this, item, showSocket] {
        if (ItemCompareDialog* dialog = ShowItemPopupInfo(item, showSocket)) HidePreviewItemInfo(*dialog);
    });
}

// Both short overloads reduce the rune to level and type, so the click action holds values and not
// the rune.
void GeneralItemIconSlotHandler::SetupRune(Slot& slot, const Items::RuneRuntime& rune, int amount) const {
    SetupRune(slot, rune.Level(), rune.Type(), amount);
}

void GeneralItemIconSlotHandler::SetupRune(Slot& slot, const RuneData& runeData, int amount) const {
    SetupRune(slot, runeData.Level, runeData.Type, amount);
}

// Unlike the Rune routine it does not ask the store whether the rune exists, and it also sets a
// frame. ShowRuneInfo copes with an unknown rune by leaving out name and affixes.
void GeneralItemIconSlotHandler::SetupRune(Slot& slot, int runeLevel, Data::RuneType runeType, int amount) const {
    slot.SetText(SlotFill::AmountText(amount));
    slot.SetRuneLevelText(Tallowpine::Util::IntExtension::ToRomanNumerals(runeLevel));
    if (Items::ISlotIconSource* icons = Services().icons) {
        slot.SetIcon(SpriteOf(icons->GetRuneIcon(runeType)));
        slot.SetFrameImage(SpriteOf(icons->GetRuneFrameIcon(runeType)));
    }
    slot.SetIconScale(1.f);
    slot.SetClickAction([this, runeType, runeLevel, amount] { ShowRuneInfo(runeType, runeLevel, amount); });
}

void GeneralItemIconSlotHandler::SetupHiddenCostume(Slot& slot, const ILoot& costumeLoot) const {
    if (Items::ItemPtr item = Services().costumeItem(costumeLoot, false)) SetupHiddenCostume(slot, item);
}

// The cell is drawn just as for an ordinary costume; the masking happens in the popup, after it
// has been filled.
void GeneralItemIconSlotHandler::SetupHiddenCostume(Slot& slot, const Items::ItemPtr& item) const {
    if (!item) return;
    SetupItemToInventorySlot(item, true, slot.InventorySlot());
    slot.SetClickAction([this, item] {
        if (ItemCompareDialog* dialog = ShowCostumePopupInfo(item, false)) HideCostumeInfo(*dialog);
    });
}

ItemCompareDialog* GeneralItemIconSlotHandler::ShowItemPopupInfo(const Items::ItemPtr& item, bool showSocket) const {
    return ShowPopup(item, showSocket, false);
}

// Differs from ShowItemPopupInfo only in the frame, which is chosen by GetCostumeSlotFrame.
ItemCompareDialog* GeneralItemIconSlotHandler::ShowCostumePopupInfo(const Items::ItemPtr& item, bool showSocket) const {
    return ShowPopup(item, showSocket, true);
}

// Fills the dialog before showing it and returns it, so callers can then mask parts of it. Null
// means no item, no manager or no dialog, and callers have to test for that.
ItemCompareDialog* GeneralItemIconSlotHandler::ShowPopup(const Items::ItemPtr& item, bool showSocket, bool costumeFrame) const {
    const IconSlotServices& services = Services();
    ItemCompareDialog* dialog = nullptr;
    if (!item || !services.dialogManager || !services.dialogManager->TryShowModalDialogDelayShow(DialogId::GenericOk, dialog) || !dialog)
        return nullptr;
    dialog->gameSceneManager = services.wearers;
    std::string icon, frame;
    if (Items::ISlotIconSource* icons = services.icons) {
        icon = SpriteOf(icons->GetItemIcon(*item));
        frame = SpriteOf(costumeFrame ? icons->GetCostumeSlotFrame(item->Rarity) : icons->GetItemSlotFrame(item->Rarity));
    }
    dialog->SetItem(item, icon, frame, true);
    const std::string setId = item->SetId();
    // Null for an item without a set id or when there is no wearer source. Otherwise it points at
    // data owned by that source, not at a copy.
    const ItemInfoPanel::SetBonuses* bonuses = services.wearers && !setId.empty() ? &services.wearers->SetBonusesOf(setId) : nullptr;
    const Items::EquipmentHandler* wearer = services.wearers ? services.wearers->WearerOf(*item) : nullptr;
    // The piece count comes from the item's wearer and is 0 when nobody wears it or it belongs to
    // no set.
    dialog->SetItemWithSetBonus(item, icon, frame, bonuses, wearer && !setId.empty() ? wearer->GetSetPieceNumber(setId) : 0, true);
    // Done after both fills, so neither of them can bring the sockets back.
    if (!showSocket)
        if (PopupItemInfoPanel* panel = dialog->itemInfoPanel.get()) panel->HideSocket();
    dialog->Show();
    return dialog;
}

// Masks a filled popup by rewriting it from the rarity row, the slot's socket limit and the affix
// rollers instead of the item's own rolls. Each part depends on its own data, so a missing row
// skips just that part.
void GeneralItemIconSlotHandler::HidePreviewItemInfo(ItemCompareDialog& dialog) const {
    PopupItemInfoPanel* panel = dialog.itemInfoPanel.get();
    const IconSlotServices& services = Services();
    if (!panel || !services.itemDatabase) return;
    // A copy of the pointer, so the item stays alive while the panel is being rewritten.
    const Items::ItemPtr item = static_cast<const Items::ItemPtr&>(panel->Item);
    if (!item) return;
    if (std::shared_ptr<RarityData> rarity = services.itemDatabase->GetRarityData(item->Rarity))
        panel->HideAndShowFullRandomAffixes(*rarity);
    std::shared_ptr<SocketData> sockets;
    if (services.itemDatabase->TryGetSocketData(item->Slot, sockets) && sockets) panel->ShowRandomSocket(sockets->MaxSocket());
    // Affix rollers come from the factory; without one, the random affixes and sockets are already
    // masked and the rest stays as it was.
    if (!services.itemFactory) return;
    panel->ShowHiddenBaseAffix(services.itemFactory->BaseAffixRoller());
    // The special affix is masked for Legendary items alone, using the base rows of the item's
    // type.
    if (item->Rarity == Data::ItemRarity::Legendary)
        panel->ShowHiddenLegendAffix(services.itemDatabase->GetBaseEquipmentData(item->ItemType), services.itemFactory->SpecialAffixRoller());
}

// The item is taken from the popup's panel, so the popup has to be filled first; an empty panel is
// left alone.
void GeneralItemIconSlotHandler::HideCostumeInfo(ItemCompareDialog& dialog) const {
    PopupItemInfoPanel* panel = dialog.itemInfoPanel.get();
    const Items::ItemPtr item = panel ? static_cast<const Items::ItemPtr&>(panel->Item) : nullptr;
    if (!item) return;
    if (Services().itemDatabase) {
        // Only rows tagged as costumes of this rarity are used, so the range below does not mix in
        // ordinary equipment.
        const auto rows = Services().itemDatabase->GetBaseEquipmentData(item->ItemType, {"Costume", Tallowpine::Util::EnumToString(item->Rarity)});
        if (!rows.empty() && rows.front() && rows.back()) {
            // Joins the first row's x with the last row's y, which spans all the rows when they
            // are ordered from low to high. Rows of 10 to 12 and 20 to 25 give 10-25.
            const std::string range = Tallowpine::Util::Format("{0}-{1}", rows.front()->BaseStat.x, rows.back()->BaseStat.y);
            // Swaps the number inside the existing label and keeps its words: with that range,
            // Attack 18 becomes Attack 10-25. Every digit run that starts at a word boundary is
            // replaced, so the label should hold a single whole number.
            if (auto* text = panel->baseStatText.get())
                text->SetText(std::regex_replace(text->text(), std::regex(R"(\b(\d+))", std::regex::multiline), range));
        }
    }
    // Tier and primary affixes are masked even when no rows were found and the base value could
    // not be turned into a range.
    if (InventorySlot* cell = panel->ItemIconSlot()) cell->SetTierText(std::string_view(SlotFill::kHiddenTier));
    SlotFill::SetLines(panel->PrimaryAffixViews, SlotFill::Text(SlotFill::kHiddenAffixKey));
}

}  // namespace Framework
