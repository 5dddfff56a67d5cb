/*
 * Builds the cell templates in code and hands out pooled cells made from them. The builders put
 * the parts under a root and store their handles in the slot component; Register ties each builder
 * to a path in the template registry. A Create call goes through Spawn to Template, which looks in
 * the asset cache first and then in the registry, registering the builders if the path is missing.
 * The spawned cell is then filled with sprites from the icon database and returned to the caller.
 * When no template can be had, the returned handle is empty and the filling is skipped.
 */
#include "game/features/items/ui/ItemSlotFactory.h"

#include "framework/pooling/PoolFactory.h"
#include "game/core/AssetCache.h"
#include "game/features/items/EquipableItem.h"
#include "game/features/items/ui/ItemSlots.h"
#include "game/features/items/ui/PetInventorySlot.h"
#include "game/features/items/ui/SlotIconSource.h"
#include "host/core/GameObject.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Graphic.h"
#include "host/ui/Text.h"

namespace Framework::Items {

namespace {

// What the asset cache keeps of a cell template.
struct SlotTemplateAsset {
    // Template checks this handle on each reuse, so an entry whose root is no longer there counts
    // as a cache miss.
    Host::Handle<Host::GameObject> root;
};

// Makes a child of `parent` holding one widget and returns the handle to that widget, ready to be
// stored in a slot field. Pass `active` as false for parts that must stay hidden until a setter
// turns them on.
template <class W>
Host::Handle<W> SlotPart(Host::GameObject& parent, const char* name, bool active = true) {
    Host::GameObject& go = Host::GameObject::CreateWithRect(name, &parent.transform());
    auto& widget = go.AddComponent<W>();
    go.SetActive(active);
    return Host::Handle<W>(widget);
}

// Like a hidden SlotPart, but returns the object instead of its Image, because the marker fields
// are switched as whole objects.
Host::Handle<Host::GameObject> SlotMarker(Host::GameObject& parent, const char* name) {
    Host::GameObject& go = Host::GameObject::CreateWithRect(name, &parent.transform());
    go.AddComponent<Host::UI::Image>();
    go.SetActive(false);
    return go.handle();
}

// Parts shared by the equipment and pet cells. The level text starts hidden; SetEnhanceLevelText
// shows it from level 1 up.
void BuildBaseItemSlot(Host::GameObject& root, UIBaseItemSlot& slot) {
    slot._frameImage = SlotPart<Host::UI::Image>(root, "Frame");
    slot._iconShadow = SlotPart<Host::UI::Image>(root, "IconShadow");
    slot._icon = SlotPart<Host::UI::Image>(root, "Icon");
    slot._enhanceLevelText = SlotPart<Host::UI::Text>(root, "EnhanceLevel", false);
}

// One socket of an equipment cell. Only the icon is wired, since a cell shows no affix line beside
// it.
void BuildItemSlotSocketIcon(Host::GameObject& root) {
    auto& view = root.AddComponent<SocketAffixView>();
    view._socketableIcon = SlotPart<Host::UI::Image>(root, "SocketableIcon");
}

}  // namespace

void ItemSlotTemplates::BuildInventorySlot(Host::GameObject& root) {
    auto& slot = root.AddComponent<InventorySlot>();
    BuildBaseItemSlot(root, slot);
    // A cell built into another template may come before the slot templates are registered.
    if (!Host::TemplateRegistry::Has(SocketIconPath)) Host::TemplateRegistry::Register(SocketIconPath, &BuildItemSlotSocketIcon);
    // The registration above must come first: this handle is what the cell later spawns its socket
    // icons from.
    slot._socketTemplate = Host::TemplateRegistry::Get(ItemSlotTemplates::SocketIconPath);
    slot._socketRoot = Host::Handle<Host::Transform>(Host::GameObject::CreateWithRect("Sockets", &root.transform()).transform());
    // The three comparison parts are made visible here; InventorySlot::Awake hides them together
    // once the arrow handle is set.
    slot._compareArrowImage = SlotPart<Host::UI::Image>(root, "CompareArrow");
    slot._upArrowImage = SlotPart<Host::UI::Image>(root, "UpArrow");
    slot._compareText = SlotPart<Host::UI::Text>(root, "CompareText");
    slot._greenArrowSprite = "SpriteAt_General/Icon_ArrowUp_Green";
    slot._redArrowSprite = "SpriteAt_General/Icon_ArrowDown_Red";
    // From here on the parts start hidden, and each waits for its own setter: a new, locked,
    // unusable or highlighted cell is a state that has to be asked for.
    slot._newItemIcon = SlotPart<Host::UI::Image>(root, "NewItem", false);
    slot._notEnoughLevelImage = SlotPart<Host::UI::Image>(root, "NotEnoughLevel", false);
    slot.cannotUseImage = SlotPart<Host::UI::Image>(root, "CannotUse", false);
    slot._lockImage = SlotPart<Host::UI::Image>(root, "Lock", false);
    slot._tierText = SlotPart<Host::UI::Text>(root, "Tier", false);
    slot._highLightFrame = SlotPart<Host::UI::Image>(root, "HighLight", false);
    // SetCharacterWeapon shows at most one of these three marks.
    slot.warriorOnly = SlotMarker(root, "WarriorOnly");
    slot.witchOnly = SlotMarker(root, "WitchOnly");
    slot.fighterOnly = SlotMarker(root, "FighterOnly");
    slot.costumeIndicatorImage = SlotMarker(root, "CostumeIndicator");
}

namespace {

// The caller adds the component itself, because the rune and material cells use different types
// derived from StackableSlot.
void BuildStackSlot(Host::GameObject& root, StackableSlot& slot) {
    slot._icon = SlotPart<Host::UI::Image>(root, "Icon");
    slot._stackNumberText = SlotPart<Host::UI::Text>(root, "StackNumber");
}

// Serves both the currency and the booster path; the two cells differ only in what the factory
// writes into them.
void BuildLootInfo(Host::GameObject& root) {
    auto& info = root.AddComponent<UILootInfo>();
    info.icon = SlotPart<Host::UI::Image>(root, "Icon");
    info.description = SlotPart<Host::UI::Text>(root, "Description");
}

}  // namespace

void ItemSlotTemplates::Register() {
    // Kept when already there: the cells built so far hold its template.
    if (!Host::TemplateRegistry::Has(SocketIconPath)) Host::TemplateRegistry::Register(SocketIconPath, &BuildItemSlotSocketIcon);
    Host::TemplateRegistry::Register(ItemSlotFactory::InventorySlotPath, &ItemSlotTemplates::BuildInventorySlot);
    Host::TemplateRegistry::Register(ItemSlotFactory::PetSlotPath, [](Host::GameObject& root) {
        auto& slot = root.AddComponent<PetInventorySlot>();
        BuildBaseItemSlot(root, slot);
        slot._checkImage = SlotPart<Host::UI::Image>(root, "Check", false);
    });
    Host::TemplateRegistry::Register(ItemSlotFactory::RuneSlotPath, [](Host::GameObject& root) {
        auto& slot = root.AddComponent<RuneInventorySlot>();
        // Made before the stack parts, so the background is the first child of the root.
        slot._background = SlotPart<Host::UI::Image>(root, "Background");
        BuildStackSlot(root, slot);
        slot._levelText = SlotPart<Host::UI::Text>(root, "Level");
        slot._selectImage = SlotPart<Host::UI::Image>(root, "Select", false);
    });
    Host::TemplateRegistry::Register(ItemSlotFactory::MaterialSlotPath, [](Host::GameObject& root) {
        auto& slot = root.AddComponent<MaterialSlot>();
        BuildStackSlot(root, slot);
        slot._selectImage = SlotPart<Host::UI::Image>(root, "Select", false);
    });
    Host::TemplateRegistry::Register(ItemSlotFactory::CurrencySlotPath, &BuildLootInfo);
    Host::TemplateRegistry::Register(ItemSlotFactory::BoosterSlotPath, &BuildLootInfo);
}

// Returns null when the registry has nothing for the path, and caches nothing then, so the next
// call tries again. For example, the first CreateItemSlot misses the cache, loads the template,
// stores it under "inventorySlot" and warms 10 cells; the second returns from the first `if`.
Host::GameObject* ItemSlotFactory::Template(const char* cacheId, const char* path) {
    std::shared_ptr<SlotTemplateAsset> cached;
    if (assetCache_.HasCache(cacheId) && assetCache_.TryGetCache(cacheId, cached) && cached && cached->root)
        return cached->root.get();
    // One missing path registers the whole set, so later calls for other cell kinds find theirs
    // already there.
    if (!Host::TemplateRegistry::Has(path)) ItemSlotTemplates::Register();
    const Host::Handle<Host::GameObject> loaded = Host::TemplateRegistry::Get(path);
    if (!loaded) return nullptr;
    // The entry is not permanent. If it is gone on a later call, the steps from the registry check
    // down run again, warming included.
    assetCache_.CacheAsset(cacheId, std::make_shared<SlotTemplateAsset>(SlotTemplateAsset{loaded}), /*permanent=*/false);
    // The string_view makes this a comparison of text; two `const char*` would be compared by
    // address.
    if (std::string_view(cacheId) == InventorySlotId) Tallowpine::Pooling::PoolFactory::WarmPool(*loaded, InventorySlotWarmCount);
    return loaded.get();
}

// Defined here and not in the header, so only this source file can instantiate it. An empty handle
// means there was no template; callers test `slot.get()` before filling.
template <class T>
Host::LifeHandle<T> ItemSlotFactory::Spawn(const char* cacheId, const char* path) {
    Host::GameObject* prefab = Template(cacheId, path);
    if (!prefab) return {};
    return Tallowpine::Pooling::PoolFactory::Spawn<T>(*prefab, Host::Vector3::zero(), Host::Rotation::identity());
}

// A null item still yields a spawned cell, only without item, icon or frame being set.
Host::LifeHandle<InventorySlot> ItemSlotFactory::CreateItemSlot(const std::shared_ptr<EquipableItem>& item) {
    auto slot = Spawn<InventorySlot>(InventorySlotId, InventorySlotPath);
    if (InventorySlot* s = slot.get(); s && item) {
        s->SetItem(item);
        s->SetImage(SpriteKey(iconDatabase_.GetItemIcon(*item)));
        s->SetFrameImage(SpriteKey(iconDatabase_.GetItemSlotFrame(item->Rarity)));
    }
    return slot;
}

// Uses the same template and pool as CreateItemSlot; only the frame differs, taken from the
// costume set for the item's rarity.
Host::LifeHandle<InventorySlot> ItemSlotFactory::CreateCostumeItemSlot(const std::shared_ptr<EquipableItem>& item) {
    auto slot = Spawn<InventorySlot>(InventorySlotId, InventorySlotPath);
    if (InventorySlot* s = slot.get(); s && item) {
        s->SetItem(item);
        s->SetImage(SpriteKey(iconDatabase_.GetItemIcon(*item)));
        s->SetFrameImage(SpriteKey(iconDatabase_.GetCostumeSlotFrame(item->Rarity)));
    }
    return slot;
}

// Asks for the base type, which is enough to fill the cell; the component on the template is a
// PetInventorySlot.
Host::LifeHandle<UIBaseItemSlot> ItemSlotFactory::CreateItemPetSlot(const std::shared_ptr<EquipableItem>& item) {
    auto slot = Spawn<UIBaseItemSlot>(PetSlotId, PetSlotPath);
    if (UIBaseItemSlot* s = slot.get(); s && item) {
        s->SetItem(item);
        s->SetImage(SpriteKey(iconDatabase_.GetItemIcon(*item)));
        // Costume pets share this cell, so the frame set is chosen per item here instead of by a
        // separate method.
        s->SetFrameImage(SpriteKey(item->IsCostumeItem() ? iconDatabase_.GetCostumeSlotFrame(item->Rarity)
                                                         : iconDatabase_.GetItemSlotFrame(item->Rarity)));
    }
    return slot;
}

// Writes the amount once. The cell follows later changes only after someone calls SetRune on it.
Host::LifeHandle<RuneInventorySlot> ItemSlotFactory::CreateRuneSlot(Data::RuneType runeType, int level, int amount) {
    auto slot = Spawn<RuneInventorySlot>(RuneSlotId, RuneSlotPath);
    if (RuneInventorySlot* s = slot.get()) {
        s->SetIcon(SpriteKey(iconDatabase_.GetRuneIcon(runeType)));
        s->SetLevel(level);
        s->SetStackAmount(amount);
        s->SetBackground(SpriteKey(iconDatabase_.GetRuneFrameIcon(runeType)));
    }
    return slot;
}

Host::LifeHandle<MaterialSlot> ItemSlotFactory::CreateMaterialSlot(Data::MaterialType materialType, int amount) {
    auto slot = Spawn<MaterialSlot>(MaterialSlotId, MaterialSlotPath);
    if (MaterialSlot* s = slot.get()) {
        s->SetIcon(SpriteKey(iconDatabase_.GetMaterialIcon(materialType)));
        s->SetStackAmount(amount);
    }
    return slot;
}

// The amount is written as plain digits, so 1500 reads "1500", with no separators or shortening.
Host::LifeHandle<UILootInfo> ItemSlotFactory::CreateCurrencySlot(Data::CurrencyType currencyType, int amount) {
    auto slot = Spawn<UILootInfo>(CurrencySlotId, CurrencySlotPath);
    if (UILootInfo* s = slot.get()) {
        s->SetIcon(SpriteKey(iconDatabase_.GetCurrencyIcon(currencyType)));
        s->SetDescription(std::to_string(amount));
    }
    return slot;
}

Host::LifeHandle<UILootInfo> ItemSlotFactory::CreateBoosterSlot(const std::string& boosterId, int amount) {
    auto slot = Spawn<UILootInfo>(BoosterSlotId, BoosterSlotPath);
    if (UILootInfo* s = slot.get()) {
        s->SetIcon(SpriteKey(iconDatabase_.GetBoosterIconByBoosterId(boosterId)));
        s->SetDescription(std::to_string(amount));
    }
    return slot;
}

}  // namespace Framework::Items
