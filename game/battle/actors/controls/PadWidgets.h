#pragma once
// The widgets of the battle pad: a skill button with its cooldown display, the attack button's
// hold trigger, and the joystick made of a fixed and a floating stick.

#include <array>
#include <string>

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/events/MulticastEvent.h"
#include "host/math/Vector.h"
#include "host/ui/Pointer.h"

namespace Host {
template <class T> class TypeBuilder;
}
namespace Host::UI {
class Image;
class TextLabel;
}  // namespace Host::UI

namespace Framework::Controls {

class SkillButtonView : public Host::Behaviour, public Host::UI::IPointerDownHandler {
public:
    SkillButtonView() = default;

    Host::Handle<Host::Transform> _effectTransform;
    Host::Handle<Host::UI::TextLabel> _cooldownText;
    Host::Handle<Host::UI::Image> _iconImage;
    Host::Handle<Host::UI::Image> _lockImage;
    Host::Handle<Host::UI::Image> _cooldownProgressImage;
    Host::Handle<Host::UI::TextLabel> _emptyText;
    Host::RuntimeOnly<Host::MulticastEvent<>> _onPointerDown;

    Host::Transform* EffectTransform() const { return _effectTransform.get(); }
    bool Empty() const { return _empty; }
    void SetEmpty(bool empty);
    bool Lock() const { return _lock; }
    void SetLock(bool locked);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    // The smallest whole number not below the timer.
    void SetCooldownText(float timer);
    void SetCooldownProgress(float progress);
    void SetActiveCooldownProgress(bool active);
    void SetActiveEmptyText(bool active);
    void SetIcon(const std::string& sprite);
    [[nodiscard]] Host::EventSubscription SetOnClick(std::function<void()> callback);

    // A press counts on the way down, and only while interactable.
    void OnPointerDown(const Host::UI::PointerEventData& data) override;
    static void DeclareFields(Host::TypeBuilder<SkillButtonView>& builder);

private:
    bool _interactable = true;
    bool _empty = false;
    bool _lock = false;
};

// The attack button: down when pressed, hold on every frame once the press has lasted 0.2 s,
// unhold when released (or when the finger leaves: Leave).
class HoldEventTrigger : public Host::Behaviour, public Host::UI::IPointerDownHandler, public Host::UI::IPointerUpHandler {
public:
    static constexpr float kHoldDelay = 0.2f;
    HoldEventTrigger() = default;
    Host::RuntimeOnly<Host::MulticastEvent<>> OnDown;
    Host::RuntimeOnly<Host::MulticastEvent<>> OnHold;
    Host::RuntimeOnly<Host::MulticastEvent<>> OnUnhold;

    void OnPointerDown(const Host::UI::PointerEventData& data) override;
    void OnPointerUp(const Host::UI::PointerEventData& data) override;
    void Leave();
    bool Pressed() const { return _pressed; }

protected:
    void Update() override;

private:
    Host::RuntimeOnly<bool> _pressed;
    Host::RuntimeOnly<float> _heldFor;
};

// One touch stick: move start on touch, move with the direction while dragged, move end on release.
class Joystick : public Host::Behaviour {
public:
    Joystick() = default;
    Host::RuntimeOnly<Host::MulticastEvent<>> OnMoveStart;
    Host::RuntimeOnly<Host::MulticastEvent<Host::Vector2>> OnMove;
    Host::RuntimeOnly<Host::MulticastEvent<>> OnMoveEnd;

    void TouchDown();
    void Drag(Host::Vector2 direction);
    void Release();
    bool Touched() const { return _touched; }

private:
    Host::RuntimeOnly<bool> _touched;
};

// A fixed stick and one that shows up where the finger lands: touching the floating one hides the
// fixed one until release; both report as this joystick.
class HybirdJoystick : public Joystick {
public:
    HybirdJoystick() = default;
    Host::Handle<Joystick> _staticJoystick;
    Host::Handle<Joystick> _dynamicJoystick;

    static void DeclareFields(Host::TypeBuilder<HybirdJoystick>& builder);

protected:
    void Awake() override;

private:
    Host::RuntimeOnly<std::array<Host::EventSubscription, 8>> _subscriptions;
};

}  // namespace Framework::Controls
