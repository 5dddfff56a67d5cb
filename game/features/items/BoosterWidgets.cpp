/*
 * Drives the pick button of a booster and fills the info dialogs from plain text and a sprite.
 * Clicks leave the button as events carrying the button itself, while its picked state, icon and
 * amount are set from outside. Sprites pass through SpriteKeyOf on their way to an image, and a
 * widget that isn't assigned is skipped.
 */
#include "game/features/items/BoosterWidgets.h"

#include "framework/pooling/PoolFactory.h"
#include "game/features/items/Boosters.h"
#include "host/core/TypeRegistry.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace Framework {

std::string SpriteKeyOf(const Host::SpritePtr& sprite) {
    if (!sprite) return {};
    // A sprite "gold" with the tag "items" gives "items/gold"; without a tag it gives just "gold".
    return sprite->atlasTag().empty() ? sprite->name() : sprite->atlasTag() + "/" + sprite->name();
}

void BoosterButton::Awake() {
    if (auto* button = mainButton.get())
        KeepListener(button->onClick.AddListener([this] { OnClickUse.Invoke(*this); }));
    if (auto* button = addMoreButton.get())
        KeepListener(button->onClick.AddListener([this] { OnClickAddMore.Invoke(*this); }));
}

// The flag and the highlight change together here; SetActiveHighlight alone changes the picture
// and leaves IsUsed as it was.
void BoosterButton::SetIsUsed(bool used) {
    _isUsed = used;
    SetActiveHighlight(used);
}

void BoosterButton::SetIcon(const Host::SpritePtr& sprite) { SetIcon(SpriteKeyOf(sprite)); }

void BoosterButton::SetIcon(const std::string& spriteKey) {
    if (auto* image = iconImage.get()) image->sprite = spriteKey;
}

void BoosterButton::SetAmountText(int amount) {
    // The remembered amount starts at -1, so a first amount of 0 is still written.
    if (amount == _shownAmount) return;
    _shownAmount = amount;
    if (auto* text = amountText.get()) text->SetText(std::to_string(amount));
}

void BoosterButton::SetActiveHighlight(bool on) {
    // The image's whole game object is switched, so anything placed under it shows and hides along
    // with it.
    if (auto* image = highlightImage.get()) image->gameObject().SetActive(on);
}

void BoosterButton::ClearSelection() {
    // Despawn needs the object the handle leads to, so the handle is emptied afterwards; with no
    // info line shown, only the picked state is cleared.
    if (Host::GameObject* info = BoosterInfoGO.get()) Tallowpine::Pooling::PoolFactory::Despawn(info);
    BoosterInfoGO = Host::Handle<Host::GameObject>();
    SetIsUsed(false);
}

void BoosterButton::DeclareFields(Host::TypeBuilder<BoosterButton>& t) {
    t.Field("mainButton", &BoosterButton::mainButton)
        .Field("iconImage", &BoosterButton::iconImage)
        .Field("highlightImage", &BoosterButton::highlightImage)
        .Field("amountText", &BoosterButton::amountText)
        .Field("addMoreButton", &BoosterButton::addMoreButton);
}

void BasicInfoDialog::Fill(const std::string& title, const std::string& amount, const std::string& description,
                           const Host::SpritePtr& icon) {
    if (auto* text = titleText.get()) text->SetText(title);
    if (auto* text = amountText.get()) text->SetText(amount);
    if (auto* text = descriptionText.get()) text->SetText(description);
    // A null sprite gives an empty key, which replaces the icon left from an earlier fill.
    if (auto* image = iconImage.get()) image->sprite = SpriteKeyOf(icon);
}

void BasicInfoDialog::DeclareFields(Host::TypeBuilder<BasicInfoDialog>& t) {
    t.Field("titleText", &BasicInfoDialog::titleText)
        .Field("iconImage", &BasicInfoDialog::iconImage)
        .Field("amountText", &BasicInfoDialog::amountText)
        .Field("descriptionText", &BasicInfoDialog::descriptionText);
}

void BoosterInfoDialog::SetBooster(const BoosterRuntime& booster, int amount, const Host::SpritePtr& icon) {
    // The amount comes from the caller, not from booster.Amount(), so the dialog can show a reward
    // instead of the stock held.
    Fill(booster.Name(), std::to_string(amount), booster.Description(), icon);
}

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::BoosterButton, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::BasicInfoDialog, Tallowpine::UI::SimpleAnimModalDialog);
HOST_REGISTER_TYPE(Framework::BoosterInfoDialog, Framework::BasicInfoDialog);
