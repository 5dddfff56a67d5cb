/*
 * Builds and fills the squares that show an icon with an amount, and their richer variants.
 * Setters that fill a part first call the virtual EnsureParts, so a call through the base class
 * also makes the parts a derived slot adds, and a slot can be filled before Awake has run. New
 * parts start inactive and come on when given content. Taps go from the button through one
 * listener to Click, which reads the action of that moment. The embedded item cell stays out of
 * EnsureParts and is made by InventorySlot or CopyFrom.
 */
#include "game/features/items/ui/IconSlots.h"

#include "game/features/items/ui/ItemSlotFactory.h"
#include "game/features/items/ui/ItemSlots.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/core/TypeRegistry.h"
#include "host/templates/TemplateRegistry.h"

namespace Framework {

namespace IconSlotsParts {

template <class W>
Host::Handle<W> MakePart(Host::Transform& parent, const char* name, bool active) {
    Host::GameObject& go = Host::GameObject::CreateWithRect(name, &parent);
    auto& widget = go.AddComponent<W>();
    go.SetActive(active);
    return Host::Handle<W>(widget);
}

// Tests the part's own object and widget, so a slot whose box is hidden can still report its icon
// as shown. A part not made yet counts as hidden.
template <class W> bool PartShown(const Host::Handle<W>& part) {
    const W* widget = part.get();
    return widget && widget->gameObject().activeSelf() && widget->enabled();
}

}  // namespace IconSlotsParts

// ---- UIIconSlot ----

void UIIconSlot::Awake() { EnsureParts(); }

// May be called repeatedly: a part is made only while its handle is empty, so parts set from a
// template are kept. Without a named box the slot's own object takes that role.
void UIIconSlot::EnsureParts() {
    using IconSlotsParts::MakePart;
    if (!boxGameobject) boxGameobject = Host::Handle<Host::GameObject>(gameObject());
    if (!iconImage) iconImage = MakePart<Host::UI::Image>(transform(), "Icon", false);
    if (!amountText) amountText = MakePart<Host::UI::Text>(transform(), "Amount", false);
    // The button may be set after the first call. The flag goes up only once a button was found,
    // so a later call can still wire it, and a second listener, which would run the action twice
    // per tap, is not added.
    if (_wired.get()) return;
    if (Host::UI::Button* b = button.get()) {
        _wired = true;
        KeepListener(b->onClick.AddListener([this] { Click(); }));
    }
}

// The object and the widget have separate switches and both are turned on, as IconShown needs
// both. SetActiveIcon touches the object's switch alone.
void UIIconSlot::SetIcon(const std::string& sprite) {
    EnsureParts();
    Host::UI::Image& image = *iconImage;
    image.gameObject().SetActive(true);
    image.SetEnabled(true);
    image.sprite = sprite;
}

void UIIconSlot::SetText(std::string_view text) {
    EnsureParts();
    amountText->gameObject().SetActive(true);
    amountText->SetEnabled(true);
    amountText->SetText(text);
}

void UIIconSlot::SetIconScale(float scale) {
    EnsureParts();
    iconImage->transform().SetLocalScale({scale, scale, scale});
}

void UIIconSlot::SetActiveIcon(bool active) {
    EnsureParts();
    iconImage->gameObject().SetActive(active);
}

void UIIconSlot::SetActiveText(bool active) {
    EnsureParts();
    amountText->gameObject().SetActive(active);
}

void UIIconSlot::SetActive(bool active) {
    EnsureParts();
    if (Host::GameObject* box = boxGameobject.get()) box->SetActive(active);
}

void UIIconSlot::Reset() { SetClickAction({}); }

void UIIconSlot::Click() const {
    // A copy: the action may refill this slot, replacing itself.
    if (ClickAction action = static_cast<const ClickAction&>(onClick)) action();
}

bool UIIconSlot::IconShown() const { return IconSlotsParts::PartShown(iconImage); }
bool UIIconSlot::TextShown() const { return IconSlotsParts::PartShown(amountText); }
float UIIconSlot::IconScale() const { return iconImage ? iconImage->transform().localScale().x : 1.f; }

void UIIconSlot::DeclareFields(Host::TypeBuilder<UIIconSlot>& builder) {
    builder.Field("boxGameobject", &UIIconSlot::boxGameobject)
        .Field("iconImage", &UIIconSlot::iconImage)
        .Field("amountText", &UIIconSlot::amountText)
        .Field("button", &UIIconSlot::button);
}

// ---- GeneralItemIconSlot ----

void GeneralItemIconSlot::EnsureParts() {
    using IconSlotsParts::MakePart;
    // The frame goes first so it is drawn behind the icon.
    if (!frame) frame = MakePart<Host::UI::Image>(transform(), "Frame", false);
    if (!rootTrans) rootTrans = Host::Handle<Host::Transform>(transform());
    UIIconSlot::EnsureParts();
    if (!runeLevel) runeLevel = MakePart<Host::UI::RichText>(transform(), "RuneLevel", false);
}

Host::Transform& GeneralItemIconSlot::RootTrans() {
    EnsureParts();
    return *rootTrans;
}

void GeneralItemIconSlot::SetRuneLevelText(std::string_view text) {
    EnsureParts();
    runeLevel->gameObject().SetActive(true);
    runeLevel->SetEnabled(true);
    runeLevel->SetText(text);
}

void GeneralItemIconSlot::SetFrameImage(const std::string& sprite) {
    EnsureParts();
    frame->gameObject().SetActive(true);
    frame->SetEnabled(true);
    frame->sprite = sprite;
}

// Works on the handles directly, without EnsureParts, so no part is made just to be hidden. The
// cell is kept for InventorySlot to show again.
void GeneralItemIconSlot::Reset() {
    UIIconSlot::Reset();
    if (auto* label = runeLevel.get()) label->gameObject().SetActive(false);
    if (auto* cell = inventorySlot.get()) {
        cell->gameObject().SetActive(false);
        cell->Reset();
    }
}

// An existing cell is reused. Otherwise the template comes from inventorySlotTemplate, then from
// the registry, and with neither a bare object is made and built up in place.
Framework::InventorySlot& GeneralItemIconSlot::InventorySlot() {
    EnsureParts();
    if (!inventorySlot) {
        Host::GameObject* cellTemplate = inventorySlotTemplate.get();
        if (!cellTemplate) {
            if (!Host::TemplateRegistry::Has(Items::ItemSlotFactory::InventorySlotPath)) Items::ItemSlotTemplates::Register();
            cellTemplate = Host::TemplateRegistry::Get(Items::ItemSlotFactory::InventorySlotPath).get();
        }
        Host::GameObject& made = cellTemplate ? Host::Instantiate(*cellTemplate, *rootTrans)
                                              : Host::GameObject::CreateWithRect("ItemCell", rootTrans.get());
        if (!made.GetComponent<Framework::InventorySlot>()) Items::ItemSlotTemplates::BuildInventorySlot(made);
        inventorySlot = Host::Handle<Framework::InventorySlot>(made.GetComponent<Framework::InventorySlot>());
    }
    Framework::InventorySlot& cell = *inventorySlot;
    cell.gameObject().SetActive(true);
    // The button's target graphic is pointed at the cell's frame on each call, which also covers a
    // button set after the cell was made.
    if (Host::UI::Button* b = button.get()) b->targetGraphic = Host::Handle<Host::UI::Graphic>(cell._frameImage.get());
    return cell;
}

// Copies origin's content into this slot's own parts. Of the icon, amount, frame and rune level,
// one that origin lacks is emptied and hidden, so nothing of the previous content stays there. The
// click action is copied as well.
void GeneralItemIconSlot::CopyFrom(const GeneralItemIconSlot& origin) {
    EnsureParts();
    auto copyImage = [](const Host::Handle<Host::UI::Image>& from, Host::UI::Image& to) {
        const Host::UI::Image* source = from.get();
        to.sprite = source ? source->sprite : std::string();
        to.gameObject().SetActive(source && source->gameObject().activeSelf());
    };
    auto copyText = [](const auto& from, auto& to) {
        const auto* source = from.get();
        to.SetText(source ? source->text() : std::string());
        to.gameObject().SetActive(source && source->gameObject().activeSelf());
    };
    copyImage(origin.iconImage, *iconImage);
    copyText(origin.amountText, *amountText);
    copyImage(origin.frame, *frame);
    copyText(origin.runeLevel, *runeLevel);
    SetClickAction(static_cast<const ClickAction&>(origin.onClick));
    // The cell is cloned rather than refilled, so an earlier cell is destroyed first; otherwise
    // two would lie under rootTrans. The handle then has to point at the clone, not at origin's
    // cell.
    if (const Framework::InventorySlot* cell = origin.inventorySlot.get()) {
        if (auto* mine = inventorySlot.get()) Host::Destroy(mine->gameObject());
        Host::GameObject& copy = Host::Instantiate(cell->gameObject(), *rootTrans);
        inventorySlot = Host::Handle<Framework::InventorySlot>(copy.GetComponent<Framework::InventorySlot>());
    }
}

std::string GeneralItemIconSlot::RuneLevel() const {
    return IconSlotsParts::PartShown(runeLevel) ? runeLevel->text() : std::string();
}

bool GeneralItemIconSlot::FrameShown() const { return IconSlotsParts::PartShown(frame); }

bool GeneralItemIconSlot::CellShown() const {
    const Framework::InventorySlot* cell = inventorySlot.get();
    return cell && cell->gameObject().activeSelf();
}

void GeneralItemIconSlot::DeclareFields(Host::TypeBuilder<GeneralItemIconSlot>& builder) {
    builder.Field("runeLevel", &GeneralItemIconSlot::runeLevel)
        .Field("frame", &GeneralItemIconSlot::frame)
        .Field("inventorySlot", &GeneralItemIconSlot::inventorySlot)
        .Field("rootTrans", &GeneralItemIconSlot::rootTrans)
        .Field("inventorySlotTemplate", &GeneralItemIconSlot::inventorySlotTemplate);
}

namespace IconSlotsFile {

// The effect and the overlays are optional: an unset handle is skipped, so a slot laid out without
// them can still change state.
void ShowPart(const Host::Handle<Host::GameObject>& part, bool shown) {
    if (auto* p = part.get()) p->SetActive(shown);
}

}  // namespace IconSlotsFile

void AchievementIconSlot::Reset() {
    GeneralItemIconSlot::Reset();
    // The scale sits on the icon's transform and SetIcon does not touch it: after a loot drawn at
    // 0.5 the next one would be drawn at 0.5 too.
    SetIconScale(1.f);
}

// EnableObject, DisableObject and ClaimObject each set all three parts, so a slot can go from one
// state to another in any order without leftovers.
void SelectableIconSlot::EnableObject() {
    IconSlotsFile::ShowPart(disableOverlay, false);
    IconSlotsFile::ShowPart(claimedOverlay, false);
    // Restarted: off, then on again from its start.
    IconSlotsFile::ShowPart(shinyEffect, false);
    IconSlotsFile::ShowPart(shinyEffect, true);
}

void SelectableIconSlot::DisableObject() {
    IconSlotsFile::ShowPart(disableOverlay, true);
    IconSlotsFile::ShowPart(claimedOverlay, false);
    IconSlotsFile::ShowPart(shinyEffect, false);
}

void SelectableIconSlot::ClaimObject() {
    IconSlotsFile::ShowPart(disableOverlay, true);
    IconSlotsFile::ShowPart(claimedOverlay, true);
    IconSlotsFile::ShowPart(shinyEffect, false);
}

bool SelectableIconSlot::ShinePlaying() const {
    const auto* shine = shinyEffect.get();
    return shine && shine->activeSelf();
}

void SelectableIconSlot::DeclareFields(Host::TypeBuilder<SelectableIconSlot>& builder) {
    builder.Field("shinyEffect", &SelectableIconSlot::shinyEffect)
        .Field("disableOverlay", &SelectableIconSlot::disableOverlay)
        .Field("claimedOverlay", &SelectableIconSlot::claimedOverlay);
}

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::BaseIconSlot, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::UIIconSlot, Framework::BaseIconSlot);
HOST_REGISTER_TYPE(Framework::GeneralItemIconSlot, Framework::UIIconSlot);
HOST_REGISTER_TYPE(Framework::SelectableIconSlot, Framework::GeneralItemIconSlot);
HOST_REGISTER_TYPE(Framework::AchievementIconSlot, Framework::GeneralItemIconSlot);
