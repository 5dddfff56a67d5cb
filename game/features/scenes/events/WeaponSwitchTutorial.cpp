/*
 * Lifts a screen control above the others through its canvas order, waits for a click, then puts
 * the control back and raises the stored callback. Raise records what it found or added and
 * Restore works from that record, so one focus must end before the next begins on the same
 * tutorial. For the weapon switch, the click runs through RemoveTutorialFocus to FinishTutorial,
 * which notifies the owner and destroys the tutorial's object.
 */
#include "game/features/scenes/events/WeaponSwitchTutorial.h"

#include <utility>

#include "framework/ui/ClickRelays.h"
#include "game/battle/actors/controls/BattleControls.h"
#include "game/battle/actors/controls/PadWidgets.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/core/TypeRegistry.h"
#include "host/ui/Canvas.h"
#include "host/ui/Selectable.h"

namespace Framework::Stages {

void BaseWildTutorial::Raise(Host::RectTransform& rect) {
    _lastTarget = Host::Handle<Host::RectTransform>(&rect);
    Host::GameObject& target = rect.gameObject();
    auto* canvas = target.GetComponent<Host::UI::Canvas>();
    _haveCanvas = canvas != nullptr;
    if (!canvas) {
        canvas = &target.AddComponent<Host::UI::Canvas>();
        _addedCanvas = Host::Handle<Host::Component>(canvas);
        _addedRaycaster = Host::Handle<Host::Component>(&target.AddComponent<Host::UI::GraphicRaycaster>());
    }
    canvas->overrideSorting = true;
    // Read before it is overwritten: a canvas at order 5 goes to kFocusOrder, and Restore sets it
    // back to 5.
    _previousOrder = canvas->sortingOrder;
    canvas->sortingOrder = kFocusOrder;
}

// The second branch also runs when the target is gone. If the target had its own canvas, the added
// handles are empty and nothing is destroyed.
void BaseWildTutorial::Restore() {
    Host::RectTransform* rect = _lastTarget.get();
    if (rect && _haveCanvas.get()) {
        if (auto* canvas = rect->gameObject().GetComponent<Host::UI::Canvas>()) canvas->sortingOrder = _previousOrder.get();
    } else {
        if (Host::Component* raycaster = _addedRaycaster.get()) Host::Destroy(*raycaster);
        if (Host::Component* canvas = _addedCanvas.get()) Host::Destroy(*canvas);
    }
    _addedRaycaster = Host::Handle<Host::Component>{};
    _addedCanvas = Host::Handle<Host::Component>{};
    _lastTarget = Host::Handle<Host::RectTransform>{};
}

void BaseWildTutorial::RaiseClickOnce() {
    // The slot is emptied before the call, so the callback runs once and may store a new one.
    if (auto raise = std::exchange(OnClickTut.value(), {})) raise();
}

void BaseWildTutorial::FocusOnClick(Host::RectTransform& rect) {
    Raise(rect);
    auto& detector = rect.gameObject().AddComponent<Tallowpine::UI::ClickDetectionEvent>();
    // Holds a handle instead of a bare pointer, so a click that comes after the tutorial is
    // destroyed does nothing.
    detector.onClick = [self = Host::Handle<BaseWildTutorial>(this)] {
        if (BaseWildTutorial* tutorial = self.get()) tutorial->RemoveTutorialFocus();
    };
    _addedDetector = Host::Handle<Host::Component>(&detector);
}

void BaseWildTutorial::RemoveTutorialFocus() {
    if (Host::Component* detector = _addedDetector.get()) Host::Destroy(*detector);
    _addedDetector = Host::Handle<Host::Component>{};
    Restore();
    // Comes last because the callback may destroy the tutorial; by then LastTarget() is already
    // null.
    RaiseClickOnce();
}

void BaseWildTutorial::FocusOnButtonClick(Host::RectTransform& rect) {
    Raise(rect);
    auto* button = rect.gameObject().GetComponent<Host::UI::Button>();
    _isButton = button != nullptr;
    if (!button) {
        button = &rect.gameObject().AddComponent<Host::UI::Button>();
        _addedButton = Host::Handle<Host::Component>(button);
    }
    button->onClick.AddListener(Host::Callback<>::Bind<&BaseWildTutorial::RemoveTutorialFocusButton>(*this));
}

void BaseWildTutorial::RemoveTutorialFocusButton() {
    // The listener must come off before Restore, which clears the _lastTarget used here to find
    // the button.
    if (Host::RectTransform* rect = _lastTarget.get())
        if (auto* button = rect->gameObject().GetComponent<Host::UI::Button>())
            button->onClick.RemoveListener(Host::Callback<>::Bind<&BaseWildTutorial::RemoveTutorialFocusButton>(*this));
    Restore();
    if (Host::Component* button = _addedButton.get()) Host::Destroy(*button);
    _addedButton = Host::Handle<Host::Component>{};
    RaiseClickOnce();
}

void BaseWildTutorial::AttachRectToTheLeftSide(Host::RectTransform& myRect, const Host::RectTransform& target) {
    myRect.SetPivot({1.f, 0.5f});
    const Host::Vector3 at = target.position();
    // The pivot now sits on the right edge, so this point is where that edge lands: a target at x
    // 100, 80 wide with pivot 0.5, gives 100 - 40 = 60.
    myRect.SetPosition({at.x - target.rect().width * target.pivot().x, at.y, at.z});
}

void WeaponSwitchTutorial::StartTutorial(Controls::ControlView& view) {
    Controls::SkillButtonView* button = view.SwitchWeapon();
    auto* rect = button ? dynamic_cast<Host::RectTransform*>(&button->transform()) : nullptr;
    // Without a switch button on the view nothing is focused and OnClickTut stays as it was.
    if (!rect) return;
    FocusOnClick(*rect);
    if (Host::RectTransform* hint = switchWeaponText.get()) AttachRectToTheLeftSide(*hint, *rect);
    OnClickTut = [self = Host::Handle<WeaponSwitchTutorial>(this)] {
        if (WeaponSwitchTutorial* tutorial = self.get()) tutorial->FinishTutorial();
    };
}

void WeaponSwitchTutorial::FinishTutorial() {
    if (auto end = std::exchange(OnEndTut.value(), {})) end();
    Host::Destroy(gameObject());
}

void WeaponSwitchTutorial::DeclareFields(Host::TypeBuilder<WeaponSwitchTutorial>& builder) {
    // Only the hint is declared, as it comes from the template; the callbacks are runtime-only.
    builder.Field("switchWeaponText", &WeaponSwitchTutorial::switchWeaponText);
}

}  // namespace Framework::Stages

HOST_REGISTER_TYPE(Framework::Stages::BaseWildTutorial, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Stages::WeaponSwitchTutorial, Framework::Stages::BaseWildTutorial);
