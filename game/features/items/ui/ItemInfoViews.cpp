/*
 * These are the small views that item panels are built from: set effect lines, socket lines,
 * socket marks, item icons, cards and animated number comparisons. A caller pushes values in
 * through setters, which look up the bound widgets and skip a missing one, so a template may leave
 * parts out. Control comes back out in one place, when a socket line's remove button raises
 * OnRemoveSocket. The number comparison also keeps state between calls, because its tween goes on
 * updating the label after the setter has returned. The DeclareFields methods and the
 * registrations at the end make the types and their bound fields known to the engine.
 */
#include "game/features/items/ui/ItemInfoViews.h"

#include <algorithm>
#include <cmath>

#include "framework/localization/StringNumber.h"
#include "framework/pooling/PoolFactory.h"
#include "framework/util/TextFormat.h"
#include "game/core/ServiceLocator.h"
#include "game/features/items/Runes.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/tween/Tween.h"

namespace Framework {

namespace {
using Tallowpine::Localization::StringNumber;

// Joins the number and the localized suffix with nothing between them, so any space has to come
// from the localized text.
std::string PiecesText(int pieces) {
    std::string text(StringNumber::IntToText(pieces));
    text += ServiceLocatorUtils::Localize("SetPieces");
    return text;
}
}  // namespace

// ---- SetAffixView ----

void SetAffixView::SetActive(bool active) {
    // An inactive bonus is dimmed to 0.75 alpha rather than hidden, so the player can still read
    // it.
    if (auto* group = _canvasGroup.get()) group->alpha = active ? 1.f : 0.75f;
    if (auto* status = _statusImage.get()) status->sprite = active ? _tickSprite : _crossSprite;
}

void SetAffixView::SetPieceNumberText(int pieces) {
    if (auto* t = _pieceNumberText.get()) t->SetText(PiecesText(pieces));
}

void SetAffixView::DeclareFields(Host::TypeBuilder<SetAffixView>& builder) {
    builder.Field("_pieceNumberText", &SetAffixView::_pieceNumberText)
        .Field("_canvasGroup", &SetAffixView::_canvasGroup)
        .Field("_statusImage", &SetAffixView::_statusImage)
        .Field("_tickSprite", &SetAffixView::_tickSprite)
        .Field("_crossSprite", &SetAffixView::_crossSprite);
}

// ---- SocketControlView ----

void SocketControlView::Awake() {
    _transform = &transform();
    // The event passes this view along, so one handler can serve several socket lines and still
    // tell which was clicked.
    if (auto* button = _removeButton.get())
        KeepListener(button->onClick.AddListener([this] { OnRemoveSocket.Invoke(*this); }));
}

void SocketControlView::SetAffixText(std::string_view text) {
    if (auto* t = _affixText.get()) t->SetText(text);
}

// An empty sprite name hides the whole icon object, so an empty socket shows no blank image.
void SocketControlView::SetRuneIconImage(const std::string& sprite) {
    auto* icon = _runeIcon.get();
    if (!icon) return;
    icon->gameObject().SetActive(!sprite.empty());
    icon->sprite = sprite;
}

void SocketControlView::SetActiveRemoveButton(bool active) {
    if (auto* image = _removeImage.get()) image->gameObject().SetActive(active);
}

void SocketControlView::DeclareFields(Host::TypeBuilder<SocketControlView>& builder) {
    builder.Field("_affixText", &SocketControlView::_affixText)
        .Field("_runeIcon", &SocketControlView::_runeIcon)
        .Field("_removeButton", &SocketControlView::_removeButton)
        .Field("_removeImage", &SocketControlView::_removeImage);
}

// ---- SocketSlots ----

void SocketSlots::ShowSockets(int amount) {
    const int shown = std::min(MarkCount(), amount);
    for (int i = 0; i < shown; ++i)
        if (auto* mark = _marks[static_cast<std::size_t>(i)].get()) mark->SetActive(true);
    Host::GameObject* prefab = _socketTemplate.get();
    if (!prefab) return;
    for (int i = MarkCount(); i < amount; ++i) {
        auto mark = Tallowpine::Pooling::PoolFactory::Spawn(*prefab, _socketRoot.get());
        if (Host::GameObject* go = mark.get()) {
            go->transform().SetParent(_socketRoot.get(), false);
            go->SetActive(true);
        }
        _marks.push_back(mark);
    }
}

// Marks are only switched off and stay in the list, ready for the next ShowSockets.
void SocketSlots::Reset() {
    for (auto& mark : _marks)
        if (auto* go = mark.get()) go->SetActive(false);
}

int SocketSlots::ShownCount() const {
    int shown = 0;
    for (const auto& mark : _marks)
        if (const auto* go = mark.get(); go && go->activeSelf()) ++shown;
    return shown;
}

void SocketSlots::DeclareFields(Host::TypeBuilder<SocketSlots>& builder) {
    builder.Field("_socketRoot", &SocketSlots::_socketRoot).Field("_socketTemplate", &SocketSlots::_socketTemplate);
}

// ---- ItemIconView ----

void ItemIconView::Awake() {
    // Hides the icon only while no sprite is set, so one assigned in the template stays visible.
    if (auto* icon = _icon.get(); icon && icon->sprite.empty()) icon->gameObject().SetActive(false);
}

void ItemIconView::SetIcon(const std::string& sprite) {
    auto* icon = _icon.get();
    if (!icon) return;
    icon->gameObject().SetActive(!sprite.empty());
    icon->sprite = sprite;
}

// SetIcon also sets this visibility, so an override must come after it.
void ItemIconView::SetActiveIcon(bool active) {
    if (auto* icon = _icon.get()) icon->gameObject().SetActive(active);
}

void ItemIconView::SetIconColor(Host::Color color) {
    if (auto* icon = _icon.get()) icon->color = color;
}

void ItemIconView::SetItemColor(Host::Color itemColor) {
    // Only the hue is taken over; the shadow keeps its own alpha. An item alpha of 1 on a shadow
    // at 0.4 leaves it at 0.4.
    if (auto* shadow = _shadow.get()) shadow->color = {itemColor.r, itemColor.g, itemColor.b, shadow->color.a};
}

void ItemIconView::DeclareFields(Host::TypeBuilder<ItemIconView>& builder) {
    builder.Field("_icon", &ItemIconView::_icon).Field("_shadow", &ItemIconView::_shadow);
}

// ---- ItemCardView ----

void ItemCardView::SetData(std::function<void(GeneralItemIconSlot&)> setup) {
    // The setup runs at once, inside this call, and an empty function is skipped because invoking
    // one would throw.
    if (auto* slot = itemIconSlot.get(); slot && setup) setup(*slot);
}

void ItemCardView::DeclareFields(Host::TypeBuilder<ItemCardView>& builder) {
    builder.Field("itemIconSlot", &ItemCardView::itemIconSlot);
}

// ---- CompareAffixTextMeshTween ----

void CompareAffixTextMeshTween::SetFormatValue(float fromValue, float newValue, std::string formatText) {
    // The format and both values must be stored before the tween starts, since ShowNewNumber reads
    // them straight away.
    cacheFormatText = std::move(formatText);
    cacheNewValue = fromValue;
    oldValue = fromValue;
    if (auto* ori = oriNumber.get()) ori->SetText(Tallowpine::Util::Format(cacheFormatText.value(), fromValue));
    TweenNewNumber(newValue);
}

void CompareAffixTextMeshTween::TweenNewNumber(float newValue) {
    // Stops the earlier tween first, or two would write the same number. The new one starts from
    // the value currently shown, so a change midway continues without a jump.
    Host::Tweens::KillTarget(gameObject());
    ShowNewNumber();
    // The callback holds a handle instead of this, so a step that arrives after the view is gone
    // does nothing.
    const Host::Handle<CompareAffixTextMeshTween> self(*this);
    Host::Tweens::To(cacheNewValue.get(), newValue, kTweenDuration,
                     [self](float value) {
                         if (auto* view = self.get()) {
                             view->cacheNewValue = value;
                             view->ShowNewNumber();
                         }
                     })
        .SetTarget(gameObject());
}

void CompareAffixTextMeshTween::ShowNewNumber() {
    auto* label = newNumber.get();
    if (!label) return;
    const float value = cacheNewValue;
    label->SetText(Tallowpine::Util::Format(cacheFormatText.value(), value));
    // The colour follows the number in flight, not the target: going from 10 to 12 it is neutral
    // at 10 and positive at 11.
    const float old = oldValue;
    if (value < old) label->color = negativeNumberColor;
    else if (std::fabs(value - old) < 0.0001f) label->color = neutralNumberColor;
    else label->color = positiveNumberColor;
}

void CompareAffixTextMeshTween::DeclareFields(Host::TypeBuilder<CompareAffixTextMeshTween>& builder) {
    // The cached format and values are left out because SetFormatValue fills them at run time.
    builder.Field("affixName", &CompareAffixTextMeshTween::affixName)
        .Field("oriNumber", &CompareAffixTextMeshTween::oriNumber)
        .Field("newNumber", &CompareAffixTextMeshTween::newNumber)
        .Field("positiveNumberColor", &CompareAffixTextMeshTween::positiveNumberColor)
        .Field("neutralNumberColor", &CompareAffixTextMeshTween::neutralNumberColor)
        .Field("negativeNumberColor", &CompareAffixTextMeshTween::negativeNumberColor);
}

void AffixChangeTMP::DeclareFields(Host::TypeBuilder<AffixChangeTMP>& builder) {
    builder.Field("positiveArrow", &AffixChangeTMP::positiveArrow)
        .Field("negativeArrow", &AffixChangeTMP::negativeArrow)
        .Field("affixName", &AffixChangeTMP::affixName)
        .Field("oldValue", &AffixChangeTMP::oldValue)
        .Field("newValue", &AffixChangeTMP::newValue);
}

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::SetAffixView, Framework::ItemAffixView);
HOST_REGISTER_TYPE(Framework::SocketControlView, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::SocketSlots, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::ItemIconView, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::ItemCardView, Tallowpine::UI::BaseCardViewCore);
HOST_REGISTER_TYPE(Framework::CompareAffixTextMeshTween, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::AffixChangeTMP, Host::Behaviour);
