/*
 * Fills the shop's offer popups for gear, costumes, pets and crafting bundles from a store row,
 * and starts their try-outs and purchases. A popup gets its row through SetupItemData, which turns
 * the reward parameters into loots, then into icons, text lines or a dressed hero figure. Slow
 * loads run as coroutines that hold a handle to the popup and test it after a wait, since the
 * popup can close meanwhile. Whatever lies above the shop is reached through the hooks kept in the
 * store manager, so without a store manager these lookups come back null and the popup shows less.
 */
#include "game/features/shop/itempackages/ItemPackages.h"

#include <algorithm>
#include <charconv>

#include "framework/events/Messenger.h"
#include "game/battle/actors/animation/EquipmentMixers.h"
#include "game/battle/actors/animation/SpineGraphicEngine.h"
#include "game/data/rows/EconomyRows.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/items/ItemFactory.h"
#include "game/features/items/ItemObjectJson.h"
#include "game/features/items/LootKinds.h"
#include "game/features/items/ui/IconSlotHandlers.h"
#include "game/features/items/ui/ItemSlots.h"
#include "game/features/shop/TryStageWriters.h"
#include "game/features/shop/packages/StarterPackages.h"
#include "game/features/shop/store/ShopHelper.h"
#include "game/features/shop/store/StoreDatabase.h"
#include "game/features/shop/store/StoreManager.h"
#include "host/assets/Assets.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/platform/Platform.h"
#include "host/skeleton/SkeletonAnimation.h"
#include "host/skeleton/SkeletonData.h"
#include "host/skeleton/SkeletonDataCache.h"
#include "framework/util/TextFormat.h"
#include "host/ui/Graphic.h"

namespace Framework::Shop {

namespace ItemPackagesFile {

// Serves twice in IsItemTemplateKey: as the start a key must have, and as the asset prefix
// registered before the key is resolved.
constexpr std::string_view kTemplateFolder = "items";

// A layout may leave a label out: an empty handle makes this a no-op, so callers pass their
// handles unchecked.
void SetPackageLabel(const Host::Handle<Host::UI::Text>& handle, const std::string& text) {
    if (Host::UI::Text* label = handle.get()) label->SetText(text);
}

void SetPackageShown(Host::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// The store's localized price of the row's product, else "$" and the row's price.
std::string PackagePriceText(const ShopItemData& row) {
    auto product = Host::Platform::Get<Host::Platform::IStorePurchases>().Product(row.Id);
    if (product && product->hasPriceDetails && !product->localizedPriceString.empty()) return product->localizedPriceString;
    return ShopHelper::GetPriceTag(row);
}

// Accepts the text only when all of it is one int: "250" gives 250, while "", "250 gems", "+5" and
// a number too large for int give none. A minus sign is accepted.
std::optional<int> WholeNumber(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first character it can't use, so "12a" would read as 12
    // without the check that the end was reached.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// "1234567" -> "1,234,567".
std::string GroupedNumber(int value) {
    // Widened first: the most negative int has no positive int.
    const long long magnitude = value < 0 ? -static_cast<long long>(value) : value;
    // The digits carry no sign, so the comma positions below count digits only.
    const std::string digits = std::to_string(magnitude);
    std::string grouped;
    grouped.reserve(digits.size() + digits.size() / 3 + 1);
    if (value < 0) grouped.push_back('-');
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: with 7 digits, before
        // index 1 (6 left) and index 4 (3 left). The test for i > 0 keeps "123" from becoming
        // ",123".
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped.push_back(',');
        grouped.push_back(digits[i]);
    }
    return grouped;
}

// The pointer reaches into the store manager's own services, so it is valid only as long as that
// store manager; fetch it anew rather than keeping it.
const ItemPackageServices* PackagesOf(const BaseModalStorePackage& popup) {
    Framework::StoreManager* store = popup.storeManager.get();
    return store ? &store->ItemServices.packages : nullptr;
}

// Null both when no store database is set and when the factory makes nothing of the parameters;
// callers test the loot, not the reason.
LootPtr PackageLoot(const StoreItemServices& services, const Data::LootParams& params) {
    return services.storeDatabase ? services.storeDatabase->lootFactory_.CreateLoot(params) : nullptr;
}

// Treats the hero values as bit masks: true when the item has no bit outside the hero's. An item
// mask of 3 against hero 1 leaves 2, so it is false; an item mask of 0 passes for any hero.
bool AllowsOnly(const Items::EquipableItem& item, Data::CharacterType hero) {
    return (static_cast<int>(item.AllowEquipCharacterType) & ~static_cast<int>(hero)) == 0;
}

}  // namespace ItemPackagesFile

using ItemPackagesFile::SetPackageLabel;
using ItemPackagesFile::SetPackageShown;

// Guards the paths that come out of reward data before they reach the asset loader. The cheap text
// checks run first and only a well-formed key is resolved, so a true result also means that the
// asset was found.
bool IsItemTemplateKey(const std::string& key) {
    const std::string folder = std::string(ItemPackagesFile::kTemplateFolder) + "/";
    if (key.size() <= folder.size() || key.rfind(folder, 0) != 0) return false;
    // No way out of the folder: no parent or empty segment, no other separator.
    if (key.find('\\') != std::string::npos || key.find("//") != std::string::npos) return false;
    // The bound includes key.size() so that a trailing slash yields one last empty segment: for
    // "items/a/" start reaches 8, the segment is empty and the key is refused. Without the slash,
    // the last step sets start past the size and ends the loop.
    for (size_t start = 0; start <= key.size();) {
        // When no slash is left, find gives npos, and the minimum turns that into the end of the
        // key.
        const size_t end = std::min(key.find('/', start), key.size());
        const std::string_view segment(key.data() + start, end - start);
        if (segment == ".." || segment == "." || segment.empty()) return false;
        start = end + 1;
    }
    Host::Assets::AddPrefix(std::string(ItemPackagesFile::kTemplateFolder));  // again after an engine reset: kept once
    return !Host::Assets::Resolve(key).empty();
}

// ---- EquipableItemPackage ----

void EquipableItemPackage::OnCreate() {
    BaseModalStorePackage::OnCreate();
    CollectItemSlots();
}

// Starts from an empty list, so it can run again without doubling slots. The order of the list
// matters: CreateShownItemList fills it from the front.
void EquipableItemPackage::CollectItemSlots() {
    equipableItemSlot.value().clear();
    for (GeneralItemIconSlot* slot : gameObject().GetComponentsInChildren<GeneralItemIconSlot>(true)) {
        // The template is itself an icon slot; counted here, it would take an item that belongs in
        // a real slot.
        if (slot == iconSlotTemplate.get()) continue;
        equipableItemSlot.value().emplace_back(slot);
    }
}

const StoreItemServices* EquipableItemPackage::PackageServices() const {
    Framework::StoreManager* store = storeManager.get();
    return store ? &store->ItemServices : nullptr;
}

const ItemPackageServices* EquipableItemPackage::Packages() const { return ItemPackagesFile::PackagesOf(*this); }

// Returns before the items are shown: BuildAndDress goes on as a coroutine. The slots must be
// collected by then, because the walk over the rewards checks their number.
void EquipableItemPackage::SetupItemData(const std::shared_ptr<ShopItemData>& item, Framework::GameSceneManager& sceneManager) {
    OneItemSale::SetupItemData(item, sceneManager);
    CollectItemSlots();  // again: a layout built by hand sets the template after the creation step
    if (auto* engine = playerGraphic.get() ? playerGraphic->GetComponent<Character::SpineGraphicAnimationEngine>() : nullptr)
        engine->Initialize();
    if (item) StartCoroutine(BuildAndDress(item, sceneManager));
}

// Takes the row by value so that the coroutine shares its ownership while it waits. The items come
// first, because the figure's mastery and skin are chosen from them.
Host::Task<void> EquipableItemPackage::BuildAndDress(std::shared_ptr<ShopItemData> item, Framework::GameSceneManager& sceneManager) {
    const Host::Handle<EquipableItemPackage> self(this);
    std::vector<Items::ItemPtr> items = co_await CreateShownItemList(item, sceneManager);
    if (!self || IsDestroyed) co_return;
    // With more items than slots the item list is incomplete, so the figure is left undressed
    // rather than shown in part of the outfit.
    if (!slotsRanOut_) StartCoroutine(SetupSkin(std::move(items)));
}

// Gives null for a refused key, a failed load, unreadable text or an unset hook, and the caller
// then skips the reward. The key is taken by value because the coroutine can outlast the caller's
// string.
Host::Task<Items::ItemPtr> EquipableItemPackage::LoadCustomItem(std::string key) {
    if (!IsItemTemplateKey(key)) {
        Host::Log::Error("Item package " + (cacheShopItemData.value() ? cacheShopItemData.value()->Id : std::string()) +
                         ": the custom item " + key + " is not an item template key");
        co_return nullptr;
    }
    const Host::AssetPtr asset = co_await Host::Assets::LoadAsync(key);
    Items::EquipableItemObjectData data;
    Items::ItemPtr item;
    if (!asset || !Items::ReadEquipableItemObjectData(asset->text, data)) {
        Host::Log::Error("Item package: the custom item " + key + " did not load");
    } else if (const ItemPackageServices* packages = Packages(); packages && packages->describedItem) {
        item = packages->describedItem(data);
    }
    // Reached after failed loads and reads as well. It comes last because the description is read
    // out of the asset's text above.
    Host::Assets::Release(key);
    co_return item;
}

// Walks the rewards in order and sends each one of two ways: costumes and custom items take the
// prepared slots, anything else gets an extra icon. For a material, a costume and a custom item,
// the material becomes an extra icon, the costume goes to slot 0 and the custom item to slot 1.
// The returned list holds the slotted kinds only, for SetupSkin.
Host::Task<std::vector<Items::ItemPtr>> EquipableItemPackage::CreateShownItemList(std::shared_ptr<ShopItemData> item,
                                                                                   Framework::GameSceneManager&) {
    std::vector<Items::ItemPtr> items;
    const StoreItemServices* services = PackageServices();
    if (!item || !services) co_return items;
    const Host::Handle<EquipableItemPackage> self(this);
    const GeneralItemIconSlotHandler* slots = services->packages.iconSlots ? services->packages.iconSlots() : nullptr;
    size_t k = 0;
    const std::shared_ptr<ShopItemData> row = item;  // kept for the whole walk
    for (const Data::LootParams& params : row->RewardParams) {
        const LootPtr loot = ItemPackagesFile::PackageLoot(*services, params);
        if (!loot) continue;
        const bool custom = loot->LootType() == Data::LootType::CustomItem;
        const bool costume = loot->LootType() == Data::LootType::Costume;
        if (!custom && !costume) {
            AddExtraIcon(*loot);
            continue;
        }
        // Tested before the item is made, so a reward without a slot costs no load. The items made
        // so far are still returned, and the flag tells BuildAndDress to leave the figure alone.
        if (k >= equipableItemSlot.value().size()) {
            Host::Log::Error("Item package " + row->Id + " has more items than item slots: the rest is not shown");
            slotsRanOut_ = true;
            co_return items;
        }
        Items::ItemPtr made;
        if (const auto* customLoot = dynamic_cast<const CustomItemLoot*>(loot.get())) {
            made = co_await LoadCustomItem(customLoot->ItemDataPath);
            // The popup may have gone during the load; its slots must not be touched then.
            if (!self || IsDestroyed) co_return items;
        } else if (costume && services->packages.costumeItem) {
            made = services->packages.costumeItem(*loot);
        }
        // k moves only for an item that was made, so a failed one leaves no gap: if the first of
        // two fails, the second takes slot 0.
        if (!made) continue;
        items.push_back(made);
        GeneralItemIconSlot* slot = equipableItemSlot.value()[k].get();
        ++k;
        // The item is already in the list, so the figure still wears it when its icon can't be
        // drawn.
        if (!slot || !slots) continue;
        if (custom) {
            slots->SetupItem(*slot, made, true, true);
        } else {
            slots->SetupHiddenCostume(*slot, made);
            // Comes after the setup call so that this text stands whatever the setup wrote.
            slot->InventorySlot().SetTierText(kHiddenTierText);
        }
    }
    co_return items;
}

// Shows a reward that needs no prepared slot by copying the template under the icon root. Without
// a template or a root the reward simply gets no icon.
void EquipableItemPackage::AddExtraIcon(const ILoot& loot) {
    GeneralItemIconSlot* prefab = iconSlotTemplate.get();
    Host::Transform* root = iconSlotRoot.get();
    if (!prefab || !root) return;
    Host::GameObject& copy = Host::Instantiate(prefab->gameObject(), *root);
    // The template may be switched off in the layout, and its copy would then start hidden.
    copy.SetActive(true);
    auto* slot = copy.GetComponent<GeneralItemIconSlot>();
    if (!slot) return;
    const StoreItemServices* services = PackageServices();
    if (const GeneralItemIconSlotHandler* slots = services && services->packages.iconSlots ? services->packages.iconSlots() : nullptr)
        slots->SetupIconFromLoot(*slot, loot);
    const Data::LootType type = loot.LootType();
    // From CreateShownItemList only pets and items can turn this on, since costumes and custom
    // items never come here from there.
    const bool highlighted = type == Data::LootType::Pet || type == Data::LootType::Item || type == Data::LootType::Costume ||
                             type == Data::LootType::CustomItem;
    // The two lists run in parallel: entry i of the flags belongs to icon i, so both must grow
    // together.
    extraIcons.value().emplace_back(slot);
    extraIconHighlighted.value().push_back(highlighted);
}

// Picks the mastery whose skeleton the figure uses. The first weapon in the list decides; without
// one, a hero decides if no item allows anyone else. A chest for the warrior plus a helmet for the
// witch fits no single hero, so the current mastery is kept with a warning.
Data::ItemType EquipableItemPackage::ChooseFigureMastery(const std::vector<Items::ItemPtr>& items, Data::ItemType current) {
    for (const Items::ItemPtr& item : items)
        if (item && (item->Slot == Data::SlotType::Weapon || item->Slot == Data::SlotType::CostumeWeapon)) return item->ItemType;
    // Null items don't count against a hero, and an empty list satisfies the test, so with nothing
    // to go by the first check below answers GreatSword.
    const auto all = [&](Data::CharacterType hero) {
        return std::all_of(items.begin(), items.end(), [hero](const Items::ItemPtr& item) {
            return !item || ItemPackagesFile::AllowsOnly(*item, hero);
        });
    };
    if (all(Data::CharacterType::Warrior)) return Data::ItemType::GreatSword;
    if (all(Data::CharacterType::Witch)) return Data::ItemType::Orb;
    if (all(Data::CharacterType::Fighter)) return Data::ItemType::Fighter;
    Host::Log::Warning(kNoSkinWarning);
    return current;
}

// Loads the skeleton for the chosen mastery, then puts the items' looks on it. Mastery and items
// are recorded before the first exit, so they are set even when there is no figure to draw.
Host::Task<void> EquipableItemPackage::SetupSkin(std::vector<Items::ItemPtr> items) {
    const Host::Handle<EquipableItemPackage> self(this);
    const ItemPackageServices* packages = Packages();
    const Data::ItemType current =
        packages && packages->currentMastery ? packages->currentMastery() : Data::ItemType::GreatSword;
    const Data::ItemType mastery = ChooseFigureMastery(items, current);
    figureMastery = mastery;
    shownItems = items;
    Host::Skeleton::SkeletonGraphic* graphic = playerGraphic.get();
    if (!graphic || !packages || !packages->masterySkeleton) co_return;
    SkeletonDataHandle data = co_await packages->masterySkeleton(mastery);
    if (!self || IsDestroyed || !data) co_return;
    // Read again because the graphic can be destroyed during the wait while the popup lives on.
    graphic = playerGraphic.get();
    if (!graphic) co_return;
    // Holds the animation still while skeleton, skin and pose are exchanged. No exit lies between
    // here and the line that sets the scale back to 1, so the figure can't stay frozen.
    graphic->timeScale = 0.f;
    graphic->SetSkeletonData(data);
    graphic->Initialize(true);
    if (Host::Skeleton::Skeleton* skeleton = graphic->skeleton()) skeleton->SetToSetupPose();
    std::string idle;
    // Takes the first animation whose name ends in "/idle"; a bare "idle" doesn't match. With none
    // found, the figure keeps its setup pose.
    for (const auto& animation : data->animations())
        if (animation.name().ends_with("/idle")) {
            idle = animation.name();
            break;
        }
    if (auto* engine = graphic->GetComponent<Character::SpineGraphicAnimationEngine>()) {
        Character::SkinEquipmentMixer mixer(*engine);
        for (const Items::ItemPtr& item : items)
            if (item) mixer.SetItemSlot(item->SetId(), item->ItemType, true);
        // The skeleton is fetched again rather than carried over, and the skin is set only when
        // the mixer produced one.
        if (Host::Skeleton::Skeleton* skeleton = graphic->skeleton(); skeleton && mixer.MixedSkin()) {
            skeleton->SetSkin(mixer.MixedSkin());
            // As in Spine, a new skin doesn't by itself put its attachments on the slots; going
            // back to the setup pose does.
            skeleton->SetToSetupPose();
        }
    }
    if (!idle.empty()) graphic->SetAnimation(idle, true);
    graphic->timeScale = 1.f;
}

// The field names are plain strings, so renaming a member does not rename its field.
void EquipableItemPackage::DeclareFields(Host::TypeBuilder<EquipableItemPackage>& builder) {
    builder.Field("iconSlotTemplate", &EquipableItemPackage::iconSlotTemplate)
        .Field("iconSlotRoot", &EquipableItemPackage::iconSlotRoot)
        .Field("playerGraphic", &EquipableItemPackage::playerGraphic);
}

// ---- CostumeItemPackage ----

void CostumeItemPackage::OnCreate() {
    EquipableItemPackage::OnCreate();
    // The listener holds a handle instead of the bare pointer, so a click that arrives after the
    // popup is gone does nothing.
    if (Host::UI::Button* button = tryBtn.get())
        KeepListener(button->onClick.AddListener([self = Host::Handle<CostumeItemPackage>(this)] {
            if (CostumeItemPackage* popup = self.get()) popup->TryCostume();
        }));
}

// Works out the set, the pieces and the weapon for a costume try-out without changing the popup.
// It gives none when the row or the hook is missing, or when no weapon can be settled on.
std::optional<CostumeItemPackage::TryPlan> CostumeItemPackage::PlanTryCostume() const {
    const std::shared_ptr<ShopItemData>& row = cacheShopItemData.value();
    const StoreItemServices* services = PackageServices();
    if (!row || !services || !services->packages.costumePiece) return std::nullopt;
    TryPlan plan;
    std::optional<Data::ItemType> weapon;
    std::vector<Data::CharacterType> heroes;
    for (const Data::LootParams& params : row->RewardParams) {
        if (params.LootType != Data::LootType::Costume) continue;
        const LootPtr loot = ItemPackagesFile::PackageLoot(*services, params);
        const auto piece = loot ? services->packages.costumePiece(*loot) : std::nullopt;
        if (!piece) continue;
        // Each piece overwrites the set, so the last one names it; the weapon below follows the
        // same rule.
        plan.setId = piece->setId;
        plan.slots.push_back(piece->itemType);
        heroes.push_back(piece->hero);
        if (Data::EnumCollection::IsWeaponType(piece->itemType)) weapon = piece->itemType;
    }
    // A set without a weapon piece gets its hero's default one: chest and helmet for the witch
    // alone give Orb.
    if (!weapon) {
        // A piece for every hero is no piece of one hero.
        const auto every = [&](Data::CharacterType hero) {
            return std::all_of(heroes.begin(), heroes.end(), [hero](Data::CharacterType h) {
                return (static_cast<int>(h) & ~static_cast<int>(hero)) == 0;
            });
        };
        if (every(Data::CharacterType::Warrior)) weapon = Data::ItemType::GreatSword;
        else if (every(Data::CharacterType::Witch)) weapon = Data::ItemType::Orb;
        else if (every(Data::CharacterType::Fighter)) weapon = Data::ItemType::Fighter;
        else {
            Host::Log::Error(kNoWeaponError);
            return std::nullopt;
        }
        // Keeps the rule that the slots contain the plan's weapon; a weapon piece was already
        // added in the loop.
        plan.slots.push_back(*weapon);
    }
    plan.weapon = *weapon;
    return plan;
}

// Plans before hiding, so a failed plan leaves the popup on screen and returns false.
bool CostumeItemPackage::TryCostume() {
    std::optional<TryPlan> plan = PlanTryCostume();
    if (!plan) return false;
    gameObject().SetActive(false);
    return TryStageWriters::TryCostume(cacheShopItemData.value()->Id, plan->setId, std::move(plan->slots), true, plan->weapon);
}

// Prepares the one-time tier bonus, when the store has it and it isn't owned yet, and then buys as
// usual. The database hook must be in place before the base click starts the purchase.
void CostumeItemPackage::OnClickBuy(const std::shared_ptr<ShopItemData>& storeItem) {
    Framework::StoreManager* store = storeManager.get();
    CostumeFirstPurchaseTierIII* tierIII = store ? store->GetStoreItem<CostumeFirstPurchaseTierIII>() : nullptr;
    if (tierIII && !tierIII->Owned()) {
        // Spent by the click: the next completed purchase gets it, and the item stays owned even
        // when this purchase is cancelled. The hook holds the item weakly: it belongs to the store.
        std::weak_ptr<IStoreItem> held;
        // Looked up by id to get a shared pointer, which a weak one needs. If the store has no
        // such entry, the hook passes the loots through unchanged.
        if (auto it = store->StoreItems.find(tierIII->ItemId()); it != store->StoreItems.end()) held = it->second;
        store->Database().BeforeGivePurchasedItemToPlayer = [held](std::vector<LootPtr> loots) {
            const auto item = std::dynamic_pointer_cast<CostumeFirstPurchaseTierIII>(held.lock());
            return item ? item->MakeSureLootIncludedCostumeTier3(std::move(loots)) : loots;
        };
        if (GameSceneManager.get()) tierIII->OnBuyItem(*GameSceneManager.get(), nullptr);
    }
    EquipableItemPackage::OnClickBuy(storeItem);
}

void CostumeItemPackage::DeclareFields(Host::TypeBuilder<CostumeItemPackage>& builder) {
    builder.Field("tryBtn", &CostumeItemPackage::tryBtn);
}

// ---- PetBaseModalStorePackage ----

const ItemPackageServices* PetBaseModalStorePackage::Packages() const { return ItemPackagesFile::PackagesOf(*this); }

// Needs a row whose first reward names a known pet and throws otherwise, so the code after the
// lookup can rely on the pet. The gem price is settled before the price label and the gem button
// are set, since both depend on it.
void PetBaseModalStorePackage::SetupItemData(const std::shared_ptr<ShopItemData>& item, Framework::GameSceneManager& sceneManager) {
    BaseModalStorePackage::SetupItemData(item, sceneManager);
    if (!item || item->RewardParams.empty() || item->RewardParams.front().Params.empty())
        throw std::runtime_error("The pet offer has no pet reward");
    std::string petId = item->RewardParams.front().Params.front();
    // Accepts the id with or without its prefix: "pet2" and "2" both become "2" and are looked up
    // as "pet2".
    if (petId.rfind("pet", 0) == 0) petId = petId.substr(3);
    const ItemPackageServices* packages = Packages();
    _pet = packages && packages->pet ? packages->pet("pet" + petId) : std::nullopt;
    if (!_pet.value()) throw std::runtime_error("The pet database has no pet " + petId);
    // Pet "1" is never sold for gems; the shared row keeps its price for everyone else.
    if (petId == "1") {
        Host::Log::Info("Pet 1 is offered without a gem price");
        gemPrice = std::nullopt;
    } else {
        // A value that is no whole number means the pet has no gem price, which hides the gem
        // button below.
        gemPrice = ItemPackagesFile::WholeNumber(item->DynamicValue);
    }
    const PackagePet& pet = *_pet.value();
    if (Host::UI::Image* image = petIcon.get()) image->sprite = pet.iconName;
    SetPackageLabel(petTittle, pet.name);
    if (!pet.skeletonPath.empty()) StartCoroutine(LoadPetGraphic(pet.skeletonPath));
    // A price of 1500 reads "1,500"; without a price the label is emptied so that no old text
    // stays.
    SetPackageLabel(gemPriceText, gemPrice.value() ? ItemPackagesFile::GroupedNumber(*gemPrice.value()) : std::string());
    SetPackageShown(gemBuyButton.get() ? &gemBuyButton->gameObject() : nullptr, gemPrice.value().has_value());
    SetPackageLabel(moneyPriceText, ItemPackagesFile::PackagePriceText(*item));
    const Host::Handle<PetBaseModalStorePackage> self(this);
    if (Host::UI::Button* button = tryButton.get())
        KeepListener(button->onClick.AddListener([self] {
            if (auto* popup = self.get()) popup->TryPet();
        }));
    if (Host::UI::Button* button = gemBuyButton.get())
        KeepListener(button->onClick.AddListener([self] {
            if (auto* popup = self.get()) popup->TryBuyPetUsingGem();
        }));
    if (Host::UI::Button* button = petInfoCloseBut.get())
        KeepListener(button->onClick.AddListener([self] {
            if (auto* popup = self.get()) popup->OnClosePetInfoPanel();
        }));
    if (Host::UI::Button* button = infoButton.get())
        KeepListener(button->onClick.AddListener([self] {
            if (auto* popup = self.get()) popup->ShowInfo();
        }));
}

// The pet's skeleton path is a skeleton key ("pets/pet2"), as the masteries' are: its file lies
// under the skeletons folder.
Host::Task<void> PetBaseModalStorePackage::LoadPetGraphic(std::string skeletonPath) {
    const Host::Handle<PetBaseModalStorePackage> self(this);
    const Host::AssetPtr asset = co_await Host::Assets::LoadAsync(Host::Skeleton::SkeletonDataCache::AssetKey(skeletonPath));
    if (!self) co_return;
    Host::Skeleton::SkeletonGraphic* graphic = petGraphic.get();
    if (!asset || !graphic) {
        Host::Log::Error("The pet figure " + skeletonPath + " did not load");
        co_return;
    }
    graphic->SetSkeletonDataKey(skeletonPath);
    graphic->Initialize(true);
    // Switched on only once the figure is built, so a failed load doesn't bring up an empty one.
    graphic->gameObject().SetActive(true);
    if (Host::Skeleton::Skeleton* skeleton = graphic->skeleton()) skeleton->SetToSetupPose();
    graphic->SetAnimation("idle", true);
}

// Runs in two halves: the checks and the question now, payment and delivery when the player says
// yes. Nothing is taken until then.
void PetBaseModalStorePackage::TryBuyPetUsingGem() {
    const ItemPackageServices* packages = Packages();
    const std::shared_ptr<ShopItemData>& row = cacheShopItemData.value();
    if (!packages || !row || !_pet.value() || !gemPrice.value()) return;  // no gem price: no gem purchase
    const int price = *gemPrice.value();
    if (!packages->hasEnoughGem || !packages->hasEnoughGem(price)) return;
    if (!packages->showShopBuyDialog) return;
    const PackagePet pet = *_pet.value();
    SetPackageLabel(petTittle, pet.name);
    // Without a localizer the key itself serves as the text.
    const std::string content = packages->localize ? packages->localize("Noti_BuyConfirmGem") : std::string("Noti_BuyConfirmGem");
    const Host::Handle<PetBaseModalStorePackage> self(this);
    // The price is copied into the callback, so the player pays the amount the question named.
    packages->showShopBuyDialog(pet.iconName, Tallowpine::Util::Format(content, price), pet.name, [self, price] {
        PetBaseModalStorePackage* popup = self.get();
        if (!popup) return;
        const ItemPackageServices* services = popup->Packages();
        Framework::StoreManager* store = popup->storeManager.get();
        // A shared copy keeps the row alive until the purchase has been handed over.
        const std::shared_ptr<ShopItemData> bought = popup->cacheShopItemData.value();
        if (!services || !store || !bought) return;
        // The wallet may have shrunk while the question was open.
        if (!services->takeGems(price, "Shop", "Pet")) return;
        // Reached only after the gems were taken, so a refused payment delivers nothing and leaves
        // the popup open.
        store->Database().ForceRetrievePurchaseItem(bought->Id);
        Tallowpine::EventSystem::Messenger::Broadcast("buinshop");
        popup->Hide();
    });
}

// Returns false and stays visible without a row or a pet; otherwise it hides the popup before
// asking for the try-out stage.
bool PetBaseModalStorePackage::TryPet() {
    const std::shared_ptr<ShopItemData>& row = cacheShopItemData.value();
    if (!row || !_pet.value()) return false;
    gameObject().SetActive(false);
    return TryStageWriters::TryPet(_pet.value()->id, row->Id);
}

void PetBaseModalStorePackage::ShowInfo() { SetPackageShown(petInfoCanvas.get(), true); }

void PetBaseModalStorePackage::OnClosePetInfoPanel() { SetPackageShown(petInfoCanvas.get(), false); }

void PetBaseModalStorePackage::DeclareFields(Host::TypeBuilder<PetBaseModalStorePackage>& builder) {
    builder.Field("moneyPriceText", &PetBaseModalStorePackage::moneyPriceText)
        .Field("gemPriceText", &PetBaseModalStorePackage::gemPriceText)
        .Field("petTittle", &PetBaseModalStorePackage::petTittle)
        .Field("gemBuyButton", &PetBaseModalStorePackage::gemBuyButton)
        .Field("tryButton", &PetBaseModalStorePackage::tryButton)
        .Field("infoButton", &PetBaseModalStorePackage::infoButton)
        .Field("petInfoCloseBut", &PetBaseModalStorePackage::petInfoCloseBut)
        .Field("petIcon", &PetBaseModalStorePackage::petIcon)
        .Field("petInfoCanvas", &PetBaseModalStorePackage::petInfoCanvas)
        .Field("petGraphic", &PetBaseModalStorePackage::petGraphic);
}

// ---- CraftingPackage ----

void TextBundleItem::DeclareFields(Host::TypeBuilder<TextBundleItem>& builder) {
    builder.Field("icon", &TextBundleItem::icon)
        .Field("tittleText", &TextBundleItem::tittleText)
        .Field("contentText", &TextBundleItem::contentText)
        .Field("priceText", &TextBundleItem::priceText)
        .Field("buyBtn", &TextBundleItem::buyBtn)
        .Field("soldOutGo", &TextBundleItem::soldOutGo);
}

// Connects the close button itself rather than through the base step, then gathers the text lines.
void CraftingPackage::OnCreate() {
    if (Host::UI::Button* close = CloseButton.get())
        KeepListener(close->onClick.AddListener([self = Host::Handle<BaseModalStorePackage>(this)] {
            if (BaseModalStorePackage* popup = self.get()) popup->Hide();
        }));
    CollectLines();
}

void CraftingPackage::CollectLines() {
    textItems.value().clear();
    for (TextBundleItem* line : gameObject().GetComponentsInChildren<TextBundleItem>(true)) textItems.value().emplace_back(line);
}

// Resolves each reward's first parameter to a store item and pairs the items with the text lines
// by position. Rewards without parameters or without a store item are left out, so the remaining
// members move up.
void CraftingPackage::SetupItemData(const std::shared_ptr<ShopItemData>& item, Framework::GameSceneManager& sceneManager) {
    BaseModalStorePackage::SetupItemData(item, sceneManager);
    if (textItems.value().empty()) CollectLines();
    bundleItems.value().clear();
    if (item)
        for (const Data::LootParams& reward : item->RewardParams) {
            if (reward.Params.empty()) continue;
            if (IStoreItem* member = StoreItem(reward.Params.front())) bundleItems.value().push_back(member);
        }
    // ResetView indexes the lines by member number; this check keeps that index in range.
    if (bundleItems.value().size() > textItems.value().size())
        throw std::runtime_error("The crafting package has fewer lines than members");
    ResetView();
}

// Can be called repeatedly to redraw the members. Lines beyond the last member aren't touched:
// with three lines and two members, the third stays as the layout has it.
void CraftingPackage::ResetView() {
    Framework::GameSceneManager* hub = GameSceneManager.get();
    if (!hub) return;
    for (size_t i = 0; i < bundleItems.value().size(); ++i)
        if (TextBundleItem* line = textItems.value()[i].get()) SetupBundleItemButton(*line, *bundleItems.value()[i], *hub);
}

// Fills one line from the member's own store row, and leaves the line as it is when the store has
// no such row.
void CraftingPackage::SetupBundleItemButton(TextBundleItem& textItem, IStoreItem& storeItem, Framework::GameSceneManager&) {
    Framework::StoreManager* store = storeManager.get();
    const auto row = store ? store->Database().GetItem(storeItem.ItemId()) : nullptr;
    if (!row) return;
    const bool canShow = storeItem.CanShow();
    // The buy button and the sold-out mark exclude each other, both following CanShow.
    SetPackageShown(textItem.buyBtn.get() ? &textItem.buyBtn->gameObject() : nullptr, canShow);
    SetPackageShown(textItem.soldOutGo.get(), !canShow);
    if (!row->ShopIconName.empty())
        if (Host::UI::Image* image = textItem.icon.get()) image->sprite = row->ShopIconName;
    const ItemPackageServices& packages = store->ItemServices.packages;
    SetPackageLabel(textItem.tittleText, row->NameKey.empty() ? std::string()
                                         : packages.localize ? packages.localize(row->NameKey) : row->NameKey);
    std::string content;
    for (const Data::LootParams& params : row->RewardParams) {
        const LootPtr loot = ItemPackagesFile::PackageLoot(store->ItemServices, params);
        const auto name = loot && loot->LootType() == Data::LootType::Material && packages.materialName
                              ? packages.materialName(*loot) : std::nullopt;
        // A reward that is no known material is logged and left out of the text; the others are
        // still listed.
        if (!name) {
            Host::Log::Error(kNotMaterialError);
            continue;
        }
        // The break goes before each entry but the first, so the text neither starts nor ends with
        // an empty line.
        if (!content.empty()) content += "\n";
        content += "-" + *name + " x<color=green>" + std::to_string(loot->Amount()) + "</color>";
    }
    SetPackageLabel(textItem.contentText, content);
    if (Host::UI::Button* button = textItem.buyBtn.get()) {
        // ResetView may run again on the same line; without clearing first, one click would start
        // several purchases.
        button->onClick.RemoveAllListeners();
        // The popup is reached through a handle, but the store item is captured by reference and
        // so must outlive the listener.
        KeepListener(button->onClick.AddListener([self = Host::Handle<CraftingPackage>(this), &storeItem] {
            if (CraftingPackage* popup = self.get()) popup->OnBuyItem(storeItem);
        }));
    }
    SetPackageLabel(textItem.priceText, ItemPackagesFile::PackagePriceText(*row));
}

// Hands the purchase to the platform store and closes at once, without waiting for the result;
// nothing here grants the reward.
void CraftingPackage::OnBuyItem(IStoreItem& item) {
    Tallowpine::EventSystem::Messenger::Broadcast("userbuyoffer");
    Host::Platform::Get<Host::Platform::IStorePurchases>().StartPurchase(item.ItemId());
    DestroyThisGameobject();
}

}  // namespace Framework::Shop

// Each registration names the type and the type it extends; a new popup needs its own line here
// with the right base.
HOST_REGISTER_TYPE(Framework::Shop::EquipableItemPackage, Framework::Shop::OneItemSale);
HOST_REGISTER_TYPE(Framework::Shop::CostumeItemPackage, Framework::Shop::EquipableItemPackage);
HOST_REGISTER_TYPE(Framework::Shop::PetBaseModalStorePackage, Framework::Shop::BaseModalStorePackage);
HOST_REGISTER_TYPE(Framework::Shop::TextBundleItem, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Shop::CraftingPackage, Framework::Shop::BaseModalStorePackage);
