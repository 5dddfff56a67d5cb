#pragma once
// Thin stand-in for the weapon mastery screen's tutorial view: a panel canvas, six instruction
// boxes (intro, mastery experience, skill info, active and passive, swap skill, end) and a press
// event (a tap anywhere on the overlay). A box is bound to a highlight target of the screen, drawn above the screen while it
// shows, and placed at its target.

#include <array>

#include "framework/ui/BaseView.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/events/MulticastEvent.h"
#include "host/ui/Canvas.h"
#include "host/ui/Pointer.h"

namespace Framework::Stages {

class WeaponMasteryTutorialBox : public Host::Behaviour {
public:
    WeaponMasteryTutorialBox() = default;
    WeaponMasteryTutorialBox(const WeaponMasteryTutorialBox&) = default;

    // The target's canvas is drawn above the tutorial's panel while the box shows.
    void BindHighlight(Host::GameObject* target);
    // The box goes under the target, at its rectangle.
    void PositionAt(Host::Transform& target);
    void Show();
    void Hide();
    bool IsShowing() const { return gameObject().activeSelf(); }

    static constexpr int kHighlightOrder = 120;

private:
    void SetHighlight(bool on);
    Host::RuntimeOnly<Host::Handle<Host::GameObject>> _highlight;
};

class WeaponMasteryTutorialView : public Tallowpine::UI::BaseView, public Host::UI::IPointerClickHandler {
public:
    enum Box { Intro, MasteryExp, SkillInfo, ActivePassive, SwapSkill, End };

    WeaponMasteryTutorialView() = default;
    WeaponMasteryTutorialView(const WeaponMasteryTutorialView&) = default;

    Host::Handle<Host::UI::Canvas> panelCanvas;
    // In the order of `Box`; the template lists them by path.
    std::array<Host::Handle<WeaponMasteryTutorialBox>, 6> boxes;
    Host::RuntimeOnly<Host::MulticastEvent<>> OnClick;

    WeaponMasteryTutorialBox* GetBox(Box box) const { return boxes[static_cast<std::size_t>(box)].get(); }
    // A press anywhere on the tutorial.
    void Press() { OnClick.Invoke(); }
    void OnPointerClick(const Host::UI::PointerEventData&) override { Press(); }
    static void DeclareFields(Host::TypeBuilder<WeaponMasteryTutorialView>& builder);

    static constexpr int kPanelOrder = 100;
};

}  // namespace Framework::Stages
