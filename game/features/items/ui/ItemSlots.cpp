/*
 * Fills and switches the parts of the item, loot, material and rune cells. Setters check their
 * part's handle before using it, so one class can serve templates that wire only some parts.
 * InventorySlot adds the most state: SetItem returns the old socket icons to the pool, spawns new
 * ones and updates the marks, while Reset gives the icons back and hides several parts. Clicks
 * reach an equipment cell through a listener list, and material and rune cells through a single
 * OnClick handler. A rune cell can also listen to its rune and rewrite the stack number when the
 * amount changes.
 */
#include "game/features/items/ui/ItemSlots.h"

#include <cmath>

#include "framework/localization/StringNumber.h"
#include "framework/pooling/PoolFactory.h"
#include "framework/pooling/PoolManager.h"
#include "framework/util/FormatExtensions.h"
#include "game/features/items/ItemDatabase.h"
#include "game/features/items/MaterialBag.h"
#include "game/features/items/Runes.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"

namespace Framework {

namespace {
using Tallowpine::Localization::StringNumber;

// The overloads let callers switch an image, a text or a plain object in the same way. They act on
// the whole game object, not just the widget, and ignore an unset handle.
void ShowSlotPart(const Host::Handle<Host::UI::Image>& image, bool on) {
    if (auto* i = image.get()) i->gameObject().SetActive(on);
}
void ShowSlotPart(const Host::Handle<Host::UI::Text>& text, bool on) {
    if (auto* t = text.get()) t->gameObject().SetActive(on);
}
void ShowSlotPart(const Host::Handle<Host::GameObject>& go, bool on) {
    if (auto* g = go.get()) g->SetActive(on);
}
}  // namespace

// ---- UIBaseItemSlot ----

void UIBaseItemSlot::Awake() { _transform = &transform(); }

// A null item clears the reference and stops, leaving the shadow colour and the level text as they
// were.
void UIBaseItemSlot::SetItem(const Items::ItemPtr& item) {
    Item = item;
    if (!item) return;
    if (auto* shadow = _iconShadow.get()) shadow->color = item->ItemColor();
    SetEnhanceLevelText(item->EnhanceLevel());
}

// Level 3 reads "+3". Level 0 or below hides the text object and leaves its old string in place,
// which is not seen until the next call with a level of 1 or more rewrites it.
void UIBaseItemSlot::SetEnhanceLevelText(int level) {
    auto* text = _enhanceLevelText.get();
    if (!text) return;
    text->gameObject().SetActive(level >= 1);
    if (level < 1) return;
    std::string value = "+";
    value += StringNumber::IntToText(level);
    text->SetText(std::move(value));
}

// The requirement is inclusive: level 10 can equip an item that requires 10. Without an item,
// CanEquip keeps its last value.
void UIBaseItemSlot::ValidateLevelRequirement(int level) {
    if (Item.get()) CanEquip = level >= Item.get()->LevelRequirement();
}

void UIBaseItemSlot::SetImage(const std::string& sprite) {
    if (auto* icon = _icon.get()) {
        // InventorySlot::Reset turns the icon object off, so a refill has to turn it on again or
        // the new sprite would stay hidden.
        icon->gameObject().SetActive(true);
        icon->SetEnabled(true);
        icon->sprite = sprite;
    }
}

void UIBaseItemSlot::SetFrameImage(const std::string& sprite) {
    if (auto* frame = _frameImage.get()) frame->sprite = sprite;
}

void UIBaseItemSlot::SetActiveIcon(bool active) { ShowSlotPart(_icon, active); }

void UIBaseItemSlot::SetColor(Host::Color color) {
    if (auto* icon = _icon.get()) icon->color = color;
}

std::string UIBaseItemSlot::Icon() const { return _icon ? _icon->sprite : std::string(); }

std::string UIBaseItemSlot::RarityFrameImage() const {
    return _frameImage ? _frameImage->sprite : std::string();
}

// The frame's transform stands for the middle of the cell; null when the template has no frame, so
// callers must check.
Host::Transform* UIBaseItemSlot::Center() const { return _frameImage ? &_frameImage->transform() : nullptr; }

void UIBaseItemSlot::DeclareFields(Host::TypeBuilder<UIBaseItemSlot>& builder) {
    builder.Field("_icon", &UIBaseItemSlot::_icon)
        .Field("_iconShadow", &UIBaseItemSlot::_iconShadow)
        .Field("_frameImage", &UIBaseItemSlot::_frameImage)
        .Field("_enhanceLevelText", &UIBaseItemSlot::_enhanceLevelText);
}

// ---- UILootInfo ----

void UILootInfo::SetIcon(const std::string& sprite) {
    if (auto* i = icon.get()) i->sprite = sprite;
}

void UILootInfo::SetDescription(std::string_view text) {
    if (auto* d = description.get()) d->SetText(text);
}

void UILootInfo::DeclareFields(Host::TypeBuilder<UILootInfo>& builder) {
    builder.Field("icon", &UILootInfo::icon).Field("description", &UILootInfo::description);
}

// ---- ItemAffixView, SocketAffixView ----

void ItemAffixView::Awake() { _rect = &transform(); }

void ItemAffixView::SetAffixText(std::string_view text) {
    if (auto* t = _affixText.get()) t->SetText(text);
}

// The scale is set after the move, so a view taken from the pool starts at 1 under its new parent
// whatever scale it had before.
void ItemAffixView::SetParent(Host::Transform* parent) {
    Host::Transform& rect = Rect();
    rect.SetParent(parent, false);
    rect.SetLocalScale({1.f, 1.f, 1.f});
}

void ItemAffixView::SetActive(bool active) { gameObject().SetActive(active); }

void ItemAffixView::SetAffixTextColor(Host::Color color) {
    if (auto* t = _affixText.get()) t->color = color;
}

void ItemAffixView::DeclareFields(Host::TypeBuilder<ItemAffixView>& builder) {
    builder.Field("_affixText", &ItemAffixView::_affixText);
}

// An empty name is stored but does not touch the alpha, so an icon made transparent by
// SetActive(false) stays transparent until a real sprite arrives.
void SocketAffixView::SetSocketableIcon(const std::string& sprite) {
    auto* icon = _socketableIcon.get();
    if (!icon) return;
    icon->sprite = sprite;
    if (!sprite.empty()) icon->SetAlpha(1.f);
}

// Hiding also sets the icon's alpha to 0. Showing does not bring it back; SetSocketableIcon does,
// once it is given a sprite.
void SocketAffixView::SetActive(bool active) {
    gameObject().SetActive(active);
    if (!active)
        if (auto* icon = _socketableIcon.get()) icon->SetAlpha(0.f);
}

void SocketAffixView::DeclareFields(Host::TypeBuilder<SocketAffixView>& builder) {
    builder.Field("_socketableIcon", &SocketAffixView::_socketableIcon);
}

// ---- InventorySlot ----

void InventorySlot::Awake() {
    // The base version stores the cell's transform, which this override would otherwise leave
    // unset.
    UIBaseItemSlot::Awake();
    // Socket icons come and go with every fill: pooled, so a refill makes no new objects.
    if (Host::GameObject* socketTemplate = _socketTemplate.get(); socketTemplate && Tallowpine::Pooling::PoolManager::DoesInstanceExist())
        Tallowpine::Pooling::PoolFactory::WarmPool(*socketTemplate, 0);
    // The template is built with the comparison parts visible, so a new cell hides them until a
    // comparison is asked for.
    if (_compareArrowImage) SetActiveCompare(false);
}

// Skips views that no longer exist. Clearing the list afterwards matters: a second call would
// otherwise return the same objects to the pool again.
void InventorySlot::DespawnSockets() {
    for (auto& socket : _socketSlots)
        if (auto* s = socket.get()) Tallowpine::Pooling::PoolFactory::Despawn(&s->gameObject());
    _socketSlots.clear();
}

// The old socket icons go first in every case. With a null item or `includeSocket` false the
// method ends there, and the tier, costume and character marks are not updated.
void InventorySlot::SetItem(const Items::ItemPtr& item, bool includeSocket) {
    UIBaseItemSlot::SetItem(item);
    DespawnSockets();
    if (!includeSocket || !item) return;
    if (auto* root = _socketRoot.get()) {
        root->gameObject().SetActive(true);
        if (Host::GameObject* socketTemplate = _socketTemplate.get()) {
            for (const auto& socket : item->Sockets()) {
                auto spawned = Tallowpine::Pooling::PoolFactory::Spawn<SocketAffixView>(*socketTemplate, root,
                                                                                     Host::Rotation::identity());
                SocketAffixView* view = spawned.get();
                // A failed spawn drops just this icon; the remaining sockets are still shown.
                if (!view) continue;
                view->SetParent(root);
                view->SetActive(true);
                // An empty socket still gets a view, with an empty sprite name. An item with three
                // sockets and one rune therefore has three views, one of them with an icon.
                view->SetSocketableIcon(socket && socket->Socketable() ? socket->Socketable()->Icon() : std::string());
                // The list holds what DespawnSockets must give back, so each spawned view has to
                // be entered here.
                _socketSlots.push_back(spawned);
            }
        }
    }
    if (costumeIndicatorImage) ShowSlotPart(costumeIndicatorImage, item->IsCostumeItem());
    SetEnhanceLevelText(item->EnhanceLevel());
    SetTierText(item->ItemTier);
    SetCharacterWeapon(item->AllowEquipCharacterType);
}

// Tiers from 1 up are shown as Roman numerals; 0 or less hides the text.
void InventorySlot::SetTierText(int level) {
    auto* text = _tierText.get();
    if (!text) return;
    text->gameObject().SetActive(level >= 1);
    if (level >= 1) text->SetText(Tallowpine::Util::IntExtension::ToRomanNumerals(level));
}

// For ready-made text. Unlike the numeric form it shows the part whatever the text is, even when
// empty.
void InventorySlot::SetTierText(std::string_view text) {
    if (auto* t = _tierText.get()) {
        t->gameObject().SetActive(true);
        t->SetText(text);
    }
}

// All marks go off first, because a reused cell may still show the one of its previous item.
void InventorySlot::SetCharacterWeapon(Data::CharacterType characters) {
    ShowSlotPart(warriorOnly, false);
    ShowSlotPart(witchOnly, false);
    ShowSlotPart(fighterOnly, false);
    const int bits = static_cast<int>(characters);
    constexpr int kWarrior = static_cast<int>(Data::CharacterType::Warrior);
    constexpr int kWitch = static_cast<int>(Data::CharacterType::Witch);
    constexpr int kFighter = static_cast<int>(Data::CharacterType::Fighter);
    // An item open to all three characters needs no mark.
    if (bits == (kWarrior | kWitch | kFighter)) return;
    // The chain shows one mark at most, in the order warrior, witch, fighter. A value with only
    // the witch bit fails the first test and shows the witch mark.
    if (bits & kWarrior) ShowSlotPart(warriorOnly, true);
    else if (bits & kWitch) ShowSlotPart(witchOnly, true);
    else if (bits & kFighter) ShowSlotPart(fighterOnly, true);
}

// The sign is told by arrow and colour, the text holds only the size, rounded up. For example,
// -2.3 gives the red arrow and "3", while 0.2 gives the green arrow and "1". Zero counts as up.
void InventorySlot::SetComparisionText(float amount) {
    const bool up = amount >= 0.f;
    if (auto* arrow = _compareArrowImage.get()) arrow->sprite = up ? _greenArrowSprite : _redArrowSprite;
    if (auto* text = _compareText.get()) {
        text->color = up ? _upColor : _downColor;
        text->SetText(StringNumber::IntToText(static_cast<int>(std::ceil(std::fabs(amount)))));
    }
}

void InventorySlot::SetActiveCompare(bool on) {
    ShowSlotPart(_compareArrowImage, on);
    ShowSlotPart(_upArrowImage, on);
    ShowSlotPart(_compareText, on);
}

// The base call must come first, as it sets the CanEquip read here. At level 15, an item requiring
// 20 gives CanEquip false and the overlay is shown.
void InventorySlot::ValidateLevelRequirement(int level) {
    UIBaseItemSlot::ValidateLevelRequirement(level);
    ShowSlotPart(_notEnoughLevelImage, !CanEquip);
}

// Switches the same overlay directly and leaves CanEquip alone; the next ValidateLevelRequirement
// overrides it.
void InventorySlot::SetActiveRedOverlay(bool on) { ShowSlotPart(_notEnoughLevelImage, on); }

// Records and shows the lock only. Click does not look at IsLocked, so a listener that cares must
// check it.
void InventorySlot::LockItem(bool locked) {
    IsLocked = locked;
    ShowSlotPart(_lockImage, locked);
}

void InventorySlot::ShowCannotUseItem() { ShowSlotPart(cannotUseImage, true); }

void InventorySlot::SetActiveNewIcon(bool on) { ShowSlotPart(_newItemIcon, on); }

// The icon's own active flag is the only record of this state, so hiding the icon also makes the
// item count as seen.
bool InventorySlot::IsNewItem() const { return _newItemIcon && _newItemIcon->gameObject().activeSelf(); }

void InventorySlot::SetActiveHighLightFrame(bool on) { ShowSlotPart(_highLightFrame, on); }

// Adding an equal listener again does nothing, so a screen that refills its cells may repeat the
// call without getting two calls per tap.
void InventorySlot::AddOnClickListener(const Listener& listener) {
    for (const auto& l : _listeners)
        if (l == listener) return;
    _listeners.push_back(listener);
}

// A std::function cannot be compared with another, so there is no duplicate check: each call takes
// the next key and appends. The same function added twice runs twice per tap.
void InventorySlot::AddOnClickListener(std::function<void(InventorySlot&)> listener) {
    _listeners.push_back(Listener::Lambda(this, _nextPlainKey = _nextPlainKey.get() + 1, std::move(listener)));
}

void InventorySlot::RemoveOnClickListener(const Listener& listener) {
    for (auto it = _listeners.begin(); it != _listeners.end(); ++it)
        if (*it == listener) {
            // Erasing invalidates the iterator, so the loop must end here. One removal is enough,
            // as the Listener overload above keeps its entries unique.
            _listeners.erase(it);
            return;
        }
}

void InventorySlot::OnPointerClick(const Host::UI::PointerEventData&) { Click(); }

// Runs the listeners in the order they were added. Pointer clicks come through here too, so code
// can call it to act as a tap.
void InventorySlot::Click() {
    // A listener may add or remove listeners; this tap calls the ones there when it began.
    const std::vector<Listener> listeners = _listeners;
    for (const auto& l : listeners) l(*this);
}

// Clears the cell's look for reuse. Item, IsLocked and the click listeners are kept, and SetImage
// shows the icon again on the next fill.
void InventorySlot::Reset() {
    DespawnSockets();
    ShowSlotPart(_tierText, false);
    ShowSlotPart(_icon, false);
    ShowSlotPart(cannotUseImage, false);
    ShowSlotPart(_compareText, false);
    ShowSlotPart(_highLightFrame, false);
}

// The views stay in the list and still belong to this cell; the next SetItem or Reset returns them
// to the pool.
void InventorySlot::HideSocket() {
    for (auto& socket : _socketSlots)
        if (auto* s = socket.get()) s->SetActive(false);
}

// The pointers are borrowed: use them before the next SetItem or Reset, which gives the views back
// to the pool. Views hidden by HideSocket are included.
std::vector<SocketAffixView*> InventorySlot::SocketIcons() const {
    std::vector<SocketAffixView*> out;
    for (const auto& socket : _socketSlots)
        if (auto* s = socket.get()) out.push_back(s);
    return out;
}

// Lists only the fields this class adds; the icon, shadow, frame and level text are declared by
// UIBaseItemSlot.
void InventorySlot::DeclareFields(Host::TypeBuilder<InventorySlot>& builder) {
    builder.Field("_socketTemplate", &InventorySlot::_socketTemplate)
        .Field("_socketRoot", &InventorySlot::_socketRoot)
        .Field("_compareArrowImage", &InventorySlot::_compareArrowImage)
        .Field("_upArrowImage", &InventorySlot::_upArrowImage)
        .Field("_compareText", &InventorySlot::_compareText)
        .Field("_upColor", &InventorySlot::_upColor)
        .Field("_downColor", &InventorySlot::_downColor)
        .Field("_greenArrowSprite", &InventorySlot::_greenArrowSprite)
        .Field("_redArrowSprite", &InventorySlot::_redArrowSprite)
        .Field("_newItemIcon", &InventorySlot::_newItemIcon)
        .Field("_notEnoughLevelImage", &InventorySlot::_notEnoughLevelImage)
        .Field("cannotUseImage", &InventorySlot::cannotUseImage)
        .Field("_lockImage", &InventorySlot::_lockImage)
        .Field("_tierText", &InventorySlot::_tierText)
        .Field("_highLightFrame", &InventorySlot::_highLightFrame)
        .Field("warriorOnly", &InventorySlot::warriorOnly)
        .Field("witchOnly", &InventorySlot::witchOnly)
        .Field("fighterOnly", &InventorySlot::fighterOnly)
        .Field("costumeIndicatorImage", &InventorySlot::costumeIndicatorImage);
}

// ---- StackableSlot, MaterialSlot, RuneInventorySlot ----

void StackableSlot::Awake() { _transform = &transform(); }

void StackableSlot::SetIcon(const std::string& sprite) {
    if (auto* icon = _icon.get()) icon->sprite = sprite;
}

// IntToText is used just for 0 up to kIntCount - 1; a negative or larger amount is formatted by
// std::to_string.
void StackableSlot::SetStackAmount(int amount) {
    if (amount >= 0 && amount < StringNumber::kIntCount) SetStackText(StringNumber::IntToText(amount));
    else SetStackText(std::to_string(amount));
}

void StackableSlot::SetStackText(std::string_view text) {
    if (auto* t = _stackNumberText.get()) t->SetText(text);
}

void StackableSlot::SetStackTextColor(Host::Color color) {
    if (auto* t = _stackNumberText.get()) t->color = color;
}

void StackableSlot::DeclareFields(Host::TypeBuilder<StackableSlot>& builder) {
    builder.Field("_icon", &StackableSlot::_icon).Field("_stackNumberText", &StackableSlot::_stackNumberText);
}

// Acts on the press, whereas a rune cell waits for the click. With no handler set, the press is
// ignored.
void MaterialSlot::OnPointerDown(const Host::UI::PointerEventData&) {
    if (OnClick) OnClick(*this);
}

void MaterialSlot::DeclareFields(Host::TypeBuilder<MaterialSlot>& builder) {
    builder.Field("_selectImage", &MaterialSlot::_selectImage);
}

// The callback is built from this cell and the same method each time, so it matches the one added
// earlier. Removing before adding keeps one registration even when the same rune is set twice.
// Null only detaches.
void RuneInventorySlot::SetRune(RuneRuntime* rune) {
    const Host::Callback<float> listener(*this, &RuneInventorySlot::OnRuneAmountChanged);
    if (RuneRuntime* previous = _rune.get()) previous->RemoveChangeValueListener(listener);
    _rune = Items::StackHandle<RuneRuntime>(rune);
    if (rune) rune->AddChangeValueListener(listener);
}

// Rounds to the nearest whole number, so 2.9999 shows 3 where a plain cast would show 2.
void RuneInventorySlot::OnRuneAmountChanged(float amount) { SetStackAmount(static_cast<int>(std::lround(amount))); }

void RuneInventorySlot::SetLevel(int level) {
    if (auto* t = _levelText.get()) t->SetText(Tallowpine::Util::IntExtension::ToRomanNumerals(level));
}

void RuneInventorySlot::SetBackground(const std::string& sprite) {
    if (auto* b = _background.get()) b->sprite = sprite;
}

void RuneInventorySlot::OnPointerClick(const Host::UI::PointerEventData&) {
    if (OnClick) OnClick(*this);
}

// Detaches from the rune, which could otherwise call back into a destroyed cell.
void RuneInventorySlot::OnDestroy() { SetRune(nullptr); }

void RuneInventorySlot::DeclareFields(Host::TypeBuilder<RuneInventorySlot>& builder) {
    builder.Field("_levelText", &RuneInventorySlot::_levelText)
        .Field("_selectImage", &RuneInventorySlot::_selectImage)
        .Field("_background", &RuneInventorySlot::_background);
}

}  // namespace Framework

// Each line names the type and its direct base, which must match the C++ inheritance; a new cell
// type here needs its own line.
HOST_REGISTER_TYPE(Framework::UIBaseItemSlot, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::UILootInfo, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::ItemAffixView, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::SocketAffixView, Framework::ItemAffixView);
HOST_REGISTER_TYPE(Framework::InventorySlot, Framework::UIBaseItemSlot);
HOST_REGISTER_TYPE(Framework::StackableSlot, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::MaterialSlot, Framework::StackableSlot);
HOST_REGISTER_TYPE(Framework::RuneInventorySlot, Framework::StackableSlot);
