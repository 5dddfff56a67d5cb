/*
 * Drives two button widgets by switching the objects and texts behind their handles. Each setter
 * tests its handle first, so a widget placed without some part skips that part alone. The view
 * joins its own click in Awake and passes it to a virtual method, while the lock button takes its
 * action from the caller.
 */
#include "game/features/menus/UnlockableButtons.h"

#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace Framework::Menus {

namespace {
void SetGraphicObjectActive(Host::UI::Graphic* graphic, bool active) {
    if (graphic) graphic->gameObject().SetActive(active);
}
}  // namespace

void UnlockableButtonView::Awake() {
    // The click goes through the virtual OnClick, so a subclass overrides that and adds no
    // listener of its own.
    if (auto* clickable = button.get()) KeepListener(clickable->onClick.AddListener([this] { OnClick(); }));
}

void UnlockableButtonView::SetLevelLock(bool locked) {
    // The flag is kept even when no handle is set, so IsLocked answers for a bare view too.
    _isLocked = locked;
    if (auto* clickable = button.get()) clickable->SetInteractable(!locked);
    SetGraphicObjectActive(iconImage.get(), !locked);
    SetGraphicObjectActive(lockIconImage.get(), locked);
}

void UnlockableButtonView::SetLearn(bool learn) {
    _hasBeenLearnt = learn;
    auto* clickable = button.get();
    // Needs both a button and its target graphic. Only the tint changes, so a button that is not
    // learnt can still be clicked unless it is locked.
    if (auto* graphic = clickable ? clickable->targetGraphic.get() : nullptr)
        graphic->color = learn ? Host::Color::white() : Host::Color{0.5f, 0.5f, 0.5f, 1.f};
}

void UnlockableButtonView::SetRequireLevelText(int level) {
    if (auto* text = levelText.get()) text->SetText("Lv " + std::to_string(level));
}

void UnlockableButtonView::SetSkillLevelText(int currentLevel, int maxLevel) {
    if (auto* text = levelText.get()) text->SetText(std::to_string(currentLevel) + "/" + std::to_string(maxLevel));
}

void UnlockableButtonView::SetIcon(const std::string& spriteKey) {
    if (auto* icon = iconImage.get()) icon->sprite = spriteKey;
}

void UnlockableButtonView::SetActiveIcon(bool active) { SetGraphicObjectActive(iconImage.get(), active); }

void UnlockableButtonView::SetActiveRequireLevelText(bool active) {
    if (auto* text = levelText.get()) text->gameObject().SetActive(active);
}

void UnlockableButtonView::DeclareFields(Host::TypeBuilder<UnlockableButtonView>& t) {
    t.Field("button", &UnlockableButtonView::button)
        .Field("iconImage", &UnlockableButtonView::iconImage)
        .Field("lockIconImage", &UnlockableButtonView::lockIconImage)
        .Field("levelText", &UnlockableButtonView::levelText);
}

void LockButton::SetUnlock(bool unlock) {
    if (auto* group = unlockGroup.get()) group->SetActive(unlock);
    if (auto* group = lockGroup.get()) group->SetActive(!unlock);
}

Host::ListenerToken LockButton::SetOnClick(std::function<void()> action) {
    // With no button or an empty action nothing is added and the caller gets an empty token.
    if (auto* clickable = button.get(); clickable && action)
        return clickable->onClick.AddListener(std::move(action));
    return {};
}

void LockButton::DeclareFields(Host::TypeBuilder<LockButton>& t) {
    t.Field("button", &LockButton::button).Field("lockGroup", &LockButton::lockGroup).Field("unlockGroup", &LockButton::unlockGroup);
}

}  // namespace Framework::Menus

HOST_REGISTER_TYPE(Framework::Menus::UnlockableButtonView, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Menus::LockButton, Host::Behaviour);
