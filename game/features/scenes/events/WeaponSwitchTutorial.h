#pragma once
// The in-stage tutorials: a screen control brought above everything else until it is clicked
// (BaseWildTutorial), and the one that points at the new switch-weapon button with a hint.

#include <functional>

#include "host/core/Component.h"
#include "host/core/TypeLookup.h"
#include "host/core/Handle.h"
#include "host/core/RectTransform.h"
#include "host/core/RuntimeOnly.h"

namespace Host::UI {
class Button;
}
namespace Framework::Controls {
class ControlView;
}

namespace Framework::Stages {

class BaseWildTutorial : public Host::Behaviour {
public:
    static constexpr int kFocusOrder = 999999;

    // Raised once when the focused target is clicked, then cleared.
    Host::RuntimeOnly<std::function<void()>> OnClickTut;

    // Draws the target above everything (its own canvas, or an added one with a raycaster) and
    // waits for a click on it through an added click detector.
    void FocusOnClick(Host::RectTransform& rect);
    // The same through the target's button (one is added when it has none).
    void FocusOnButtonClick(Host::RectTransform& rect);
    void RemoveTutorialFocus();
    void RemoveTutorialFocusButton();
    // myRect's right edge at the target's left edge, centred vertically on it.
    static void AttachRectToTheLeftSide(Host::RectTransform& myRect, const Host::RectTransform& target);

    Host::RectTransform* LastTarget() const { return _lastTarget.get(); }

private:
    void Raise(Host::RectTransform& rect);
    void Restore();
    void RaiseClickOnce();

    Host::RuntimeOnly<Host::Handle<Host::RectTransform>> _lastTarget;
    Host::RuntimeOnly<bool> _haveCanvas;
    Host::RuntimeOnly<bool> _isButton;
    Host::RuntimeOnly<int> _previousOrder;
    Host::RuntimeOnly<Host::Handle<Host::Component>> _addedDetector;
    Host::RuntimeOnly<Host::Handle<Host::Component>> _addedButton;
    Host::RuntimeOnly<Host::Handle<Host::Component>> _addedCanvas;
    Host::RuntimeOnly<Host::Handle<Host::Component>> _addedRaycaster;
};

class WeaponSwitchTutorial : public BaseWildTutorial {
public:
    // Set in the template: the hint beside the button.
    Host::Handle<Host::RectTransform> switchWeaponText;
    Host::RuntimeOnly<std::function<void()>> OnEndTut;

    void StartTutorial(Controls::ControlView& view);
    // Raises OnEndTut, then destroys the tutorial.
    void FinishTutorial();

    static void DeclareFields(Host::TypeBuilder<WeaponSwitchTutorial>& builder);
};

}  // namespace Framework::Stages
