#pragma once
// The widgets of the battle pad: a skill button with its cooldown display, the attack button's
// hold trigger, and the joystick made of a fixed and a floating stick.

#include <string>

#include "host/core/Component.h"
#include "host/core/Handle.h"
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
    // A copy has the template's parts and flags, no listeners.
    SkillButtonView(const SkillButtonView& other)
        : Behaviour(other),
          _effectTransform(other._effectTransform),
          _cooldownText(other._cooldownText),
          _iconImage(other._iconImage),
          _lockImage(other._lockImage),
          _cooldownProgressImage(other._cooldownProgressImage),
          _emptyText(other._emptyText),
          _interactable(other._interactable),
          _empty(other._empty),
          _lock(other._lock) {}

    Host::Handle<Host::Transform> _effectTransform;
    Host::Handle<Host::UI::TextLabel> _cooldownText;
    Host::Handle<Host::UI::Image> _iconImage;
    Host::Handle<Host::UI::Image> _lockImage;
    Host::Handle<Host::UI::Image> _cooldownProgressImage;
    Host::Handle<Host::UI::TextLabel> _emptyText;
    Host::MulticastEvent<> _onPointerDown;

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
    HoldEventTrigger(const HoldEventTrigger& other) : Behaviour(other) {}
    Host::MulticastEvent<> OnDown;
    Host::MulticastEvent<> OnHold;
    Host::MulticastEvent<> OnUnhold;

    void OnPointerDown(const Host::UI::PointerEventData& data) override;
    void OnPointerUp(const Host::UI::PointerEventData& data) override;
    void Leave();
    bool Pressed() const { return _pressed; }

protected:
    void Update() override;

private:
    bool _pressed = false;
    float _heldFor = 0.f;
};

// One touch stick: move start on touch, move with the direction while dragged, move end on release.
class Joystick : public Host::Behaviour {
public:
    Joystick() = default;
    Joystick(const Joystick& other) : Behaviour(other) {}
    Host::MulticastEvent<> OnMoveStart;
    Host::MulticastEvent<Host::Vector2> OnMove;
    Host::MulticastEvent<> OnMoveEnd;

    void TouchDown();
    void Drag(Host::Vector2 direction);
    void Release();
    bool Touched() const { return _touched; }

private:
    bool _touched = false;
};

// A fixed stick and one that shows up where the finger lands: touching the floating one hides the
// fixed one until release; both report as this joystick.
class HybirdJoystick : public Joystick {
public:
    HybirdJoystick() = default;
    HybirdJoystick(const HybirdJoystick& other)
        : Joystick(other), _staticJoystick(other._staticJoystick), _dynamicJoystick(other._dynamicJoystick) {}
    Host::Handle<Joystick> _staticJoystick;
    Host::Handle<Joystick> _dynamicJoystick;

    static void DeclareFields(Host::TypeBuilder<HybirdJoystick>& builder);

protected:
    void Awake() override;

private:
    Host::EventSubscription _subscriptions[8];
};

}  // namespace Framework::Controls
