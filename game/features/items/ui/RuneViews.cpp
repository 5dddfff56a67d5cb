/*
 * Writes rune data into the widgets of the rune screens and registers those view types with the
 * host. The setters go through handles and skip unset ones, so a layout may leave a widget out.
 * The storage info view also remembers the unrounded sale price, which the presenter reads back
 * when the player sells, and RuneView keeps its socket rows between calls and adjusts their
 * number. The DeclareFields functions name the handles, and the macros at the end tie each type to
 * its base.
 */
#include "game/features/items/ui/RuneViews.h"

#include <cmath>

#include "framework/localization/LocalizationKeyHelper.h"
#include "framework/localization/StringNumber.h"
#include "framework/pooling/PoolFactory.h"
#include "framework/util/FormatExtensions.h"
#include "game/core/ServiceLocator.h"
#include "game/features/items/Runes.h"
#include "host/core/TypeRegistry.h"

namespace Framework {

namespace {

// Takes plain Text labels only; RichText handles are a different type and are written directly
// where they occur.
void RuneViewText(const Host::Handle<Host::UI::Text>& label, std::string_view text) {
    if (auto* t = label.get()) t->SetText(text);
}

// A null affix writes empty text instead of skipping the line, so a reused view does not keep the
// previous rune's description.
void RuneViewAffixText(const Host::Handle<RuneInfoAffixView>& line, const Items::AffixPtr& affix) {
    if (auto* l = line.get()) l->SetText(affix ? std::string_view(affix->AffixDescription()) : std::string_view());
}

}  // namespace

// ---- RuneInfoAffixView ----

void RuneInfoAffixView::SetText(std::string_view value) {
    if (auto* t = text.get()) t->SetText(value);
}

// The string is the field's registered name, and the compiler checks only the member pointer.
// Renaming a member therefore leaves the registered name as it was.
void RuneInfoAffixView::DeclareFields(Host::TypeBuilder<RuneInfoAffixView>& builder) { builder.Field("text", &RuneInfoAffixView::text); }

// ---- RuneInfoView ----

void RuneInfoView::SetIcon(const std::string& sprite) {
    if (auto* i = icon.get()) {
        i->sprite = sprite;
        // Set on each call, so an icon hidden by an empty key comes back with the next real one.
        i->SetEnabled(!sprite.empty());
    }
}

// Unlike SetIcon, this leaves the image's enabled state alone, even for an empty key.
void RuneInfoView::SetFrame(const std::string& sprite) {
    if (auto* f = frame.get()) f->sprite = sprite;
}

void RuneInfoView::SetName(std::string_view name) { RuneViewText(nameText, name); }

void RuneInfoView::SetStackAmount(int amount) { RuneViewText(stackText, Tallowpine::Localization::StringNumber::IntToText(amount)); }

// Level 4 is written as IV. Pass text to the other overload to show a level in different wording.
void RuneInfoView::SetLevel(int level) { RuneViewText(levelText, Tallowpine::Util::IntExtension::ToRomanNumerals(level)); }

void RuneInfoView::SetLevel(std::string_view text) { RuneViewText(levelText, text); }

// Needs a rune that has an effect. All three lines are written on each call, so none can be left
// over from another rune.
void RuneInfoView::SetAffixes(const Items::RuneRuntime& rune) {
    const Items::RuneEffect& effect = *rune.Effect();
    RuneViewAffixText(weaponAffix, effect.WeaponAffix());
    RuneViewAffixText(armorAffix, effect.ArmorAffix());
    RuneViewAffixText(accessoryAffix, effect.AccessoryAffix());
}

void RuneInfoView::DeclareFields(Host::TypeBuilder<RuneInfoView>& builder) {
    builder.Field("icon", &RuneInfoView::icon)
        .Field("frame", &RuneInfoView::frame)
        .Field("nameText", &RuneInfoView::nameText)
        .Field("stackText", &RuneInfoView::stackText)
        .Field("levelText", &RuneInfoView::levelText)
        .Field("weaponAffix", &RuneInfoView::weaponAffix)
        .Field("armorAffix", &RuneInfoView::armorAffix)
        .Field("accessoryAffix", &RuneInfoView::accessoryAffix);
}

// ---- RuneStorageInfoView ----

int RuneStorageInfoView::SellAmount() const { return sellSlider ? static_cast<int>(sellSlider->value()) : 0; }

// For a stack of 12 the slider runs from 0 to 12, so it cannot ask for more than the amount last
// written here. This sets the range only; callers that want the choice cleared also call
// ResetSlider.
void RuneStorageInfoView::SetAmount(int amount) {
    RuneViewText(amountText, Tallowpine::Localization::StringNumber::IntToText(amount));
    if (auto* slider = sellSlider.get()) {
        slider->SetMinValue(0.f);
        slider->SetMaxValue(static_cast<float>(amount));
    }
}

// The label rounds up while SellPrice keeps the exact value: 7.2 is stored as 7.2 and shown as 8.
// OnClickSell takes its price from SellPrice, so this must run whenever the chosen amount changes.
void RuneStorageInfoView::SetPrice(float price) {
    SellPrice = price;
    RuneViewText(sellPriceText, Tallowpine::Localization::StringNumber::IntToText(static_cast<int>(std::ceil(price))));
}

// The slider's listeners are not told, so the price is reset here explicitly. The sell button is
// not touched; callers disable it themselves.
void RuneStorageInfoView::ResetSlider() {
    if (auto* slider = sellSlider.get()) slider->SetValueWithoutNotify(0.f);
    SetPrice(0.f);
}

void RuneStorageInfoView::SetSellInteractable(bool on) {
    if (auto* button = sellButton.get()) button->SetInteractable(on);
}

void RuneStorageInfoView::DeclareFields(Host::TypeBuilder<RuneStorageInfoView>& builder) {
    builder.Field("icon", &RuneStorageInfoView::icon)
        .Field("frame", &RuneStorageInfoView::frame)
        .Field("nameText", &RuneStorageInfoView::nameText)
        .Field("amountText", &RuneStorageInfoView::amountText)
        .Field("levelText", &RuneStorageInfoView::levelText)
        .Field("sellSlider", &RuneStorageInfoView::sellSlider)
        .Field("combineButton", &RuneStorageInfoView::combineButton)
        .Field("sellButton", &RuneStorageInfoView::sellButton)
        .Field("sellPriceText", &RuneStorageInfoView::sellPriceText)
        .Field("weaponAffix", &RuneStorageInfoView::weaponAffix)
        .Field("armorAffix", &RuneStorageInfoView::armorAffix)
        .Field("accessoryAffix", &RuneStorageInfoView::accessoryAffix)
        .Field("runeRedirectBtn", &RuneStorageInfoView::runeRedirectBtn);
}

// ---- RuneDetailsView ----

void RuneDetailsView::Initialize() {
    // The base is set up first. The view then closes itself from its own button, so it also works
    // under a screen that adds no close handler.
    BaseView::Initialize();
    if (auto* close = closeButton.get()) KeepListener(close->onClick.AddListener([this] { Hide(); }));
}

// Only writes the label. Unlike the sale price it is not kept, and the presenter works the cost
// out again when the player combines.
void RuneDetailsView::SetCombinePrice(float price) {
    RuneViewText(combinePriceText, Tallowpine::Localization::StringNumber::IntToText(static_cast<int>(std::ceil(price))));
}

// Adds a listener and replaces none. A caller that changes the action first hands the old one to
// RemoveEquipButtonCallback, or both stay on the button.
void RuneDetailsView::SetEquipButtonCallback(const Host::UI::WidgetEvent<>::Listener& action) {
    if (auto* button = equipButton.get()) button->onClick.AddListener(action);
}

void RuneDetailsView::RemoveEquipButtonCallback(const Host::UI::WidgetEvent<>::Listener& action) {
    if (auto* button = equipButton.get()) button->onClick.RemoveListener(action);
}

void RuneDetailsView::DeclareFields(Host::TypeBuilder<RuneDetailsView>& builder) {
    builder.Field("closeButton", &RuneDetailsView::closeButton)
        .Field("currentRune", &RuneDetailsView::currentRune)
        .Field("nextRune", &RuneDetailsView::nextRune)
        .Field("maxLevelText", &RuneDetailsView::maxLevelText)
        .Field("nextRuneCanvas", &RuneDetailsView::nextRuneCanvas)
        .Field("combineButton", &RuneDetailsView::combineButton)
        .Field("combinePriceText", &RuneDetailsView::combinePriceText)
        .Field("combineCurrencyImage", &RuneDetailsView::combineCurrencyImage)
        .Field("equipButton", &RuneDetailsView::equipButton);
}

// ---- RuneView ----

void RuneView::SetItemInfo(const Items::EquipableItem& item) {
    std::string name = item.Name();
    // An item at enhance level 3 gets " +3" after its name; at level 0 the name stands alone.
    if (item.EnhanceLevel() > 0) {
        name += " +";
        name += std::to_string(item.EnhanceLevel());
    }
    if (auto* t = nameText.get()) t->SetText(name);
    if (auto* t = rarityText.get())
        t->SetText(ServiceLocatorUtils::Localize(Tallowpine::Localization::LocalizationKeyHelper::ItemRarityNameKey(item.Rarity)));
    // The icon slot and the socket rows are not filled by this method; rows come from PoolSockets.
    RuneViewText(levelRequirementText, Tallowpine::Localization::StringNumber::IntToText(item.LevelRequirement()));
    if (auto* t = baseStatText.get()) t->SetText(item.BaseStatDesc());
}

// Changes only the difference: going from 4 rows to 2 gives back the last two, and going on to 3
// spawns one. Rows that stay keep their index. The result refers to the view's own list, so the
// next call changes it too.
const RuneView::SocketRows& RuneView::PoolSockets(int count) {
    // Negative counts become zero before the cast; -1 turned straight into size_t would be a huge
    // number.
    const auto wanted = static_cast<std::size_t>(count < 0 ? 0 : count);
    while (_sockets.size() > wanted) {
        if (auto* row = _sockets.back().get()) Tallowpine::Pooling::PoolFactory::Despawn(&row->gameObject());
        // Popped even when the row's object is already gone, so the loop always ends.
        _sockets.pop_back();
    }
    Host::GameObject* rowTemplate = socketTemplate.get();
    // Without a template no rows are added, and the list may stay shorter than count. Callers
    // should go by the size of the returned list.
    while (rowTemplate && _sockets.size() < wanted) {
        auto row = Tallowpine::Pooling::PoolFactory::Spawn<SocketControlView>(*rowTemplate, socketRoot.get(), Host::Rotation::identity());
        // A failed spawn does not lengthen the list, so without this break the loop would never
        // end.
        if (!row) break;
        // Gives the row a local scale of one, whatever scale it had when it came from the pool.
        row->transform().SetLocalScale({1.f, 1.f, 1.f});
        _sockets.push_back(std::move(row));
    }
    return _sockets;
}

void RuneView::DeclareFields(Host::TypeBuilder<RuneView>& builder) {
    builder.Field("iconSlot", &RuneView::iconSlot)
        .Field("nameText", &RuneView::nameText)
        .Field("rarityText", &RuneView::rarityText)
        .Field("levelRequirementText", &RuneView::levelRequirementText)
        .Field("baseStatText", &RuneView::baseStatText)
        .Field("socketTemplate", &RuneView::socketTemplate)
        .Field("socketRoot", &RuneView::socketRoot);
}

// ---- cards and dialogs ----

void RuneCardView::SetData(std::function<void(GeneralItemIconSlot&)> setup) {
    // Runs the action at once and does not keep it, so later changes need another call. An empty
    // action is skipped, since calling it would throw.
    if (auto* slot = runeIconSlot.get(); slot && setup) setup(*slot);
}

void RuneCardView::DeclareFields(Host::TypeBuilder<RuneCardView>& builder) { builder.Field("runeIconSlot", &RuneCardView::runeIconSlot); }

void RuneInfoDialog::DeclareFields(Host::TypeBuilder<RuneInfoDialog>& builder) { builder.Field("runeInfoView", &RuneInfoDialog::runeInfoView); }

// Declares only the field this type adds; runeInfoView is declared by RuneInfoDialog, which the
// registration below names as its base.
void RandomRuneInfoDialog::DeclareFields(Host::TypeBuilder<RandomRuneInfoDialog>& builder) {
    builder.Field("descriptionText", &RandomRuneInfoDialog::descriptionText);
}

}  // namespace Framework

// These stand outside the namespace, so the names are written in full. The second argument names a
// base of the type and has to follow any change of base in the header.
HOST_REGISTER_TYPE(Framework::RuneInfoAffixView, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::RuneInfoView, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::RuneStorageInfoView, Tallowpine::UI::BaseView);
HOST_REGISTER_TYPE(Framework::RuneDetailsView, Tallowpine::UI::BaseView);
HOST_REGISTER_TYPE(Framework::RuneView, Tallowpine::UI::BaseView);
// Names BaseCardViewCore, while the class itself derives from a BaseCardView template instance.
HOST_REGISTER_TYPE(Framework::RuneCardView, Tallowpine::UI::BaseCardViewCore);
HOST_REGISTER_TYPE(Framework::RuneInfoDialog, Framework::UI::InfoDialog);
HOST_REGISTER_TYPE(Framework::RandomRuneInfoDialog, Framework::RuneInfoDialog);
