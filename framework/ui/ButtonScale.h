#pragma once
// Press feedback: a button that swells (or shrinks) while held and springs back when let go.

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/core/Transform.h"
#include "host/math/Ease.h"
#include "host/tween/Tween.h"
#include "host/ui/Pointer.h"

namespace Host {
template <class T> class TypeBuilder;
}

namespace Tallowpine::UI {

class ButtonScale : public Host::Behaviour, public Host::UI::IPointerDownHandler, public Host::UI::IPointerUpHandler {
public:
    ButtonScale() = default;

    static constexpr float kDuration = 0.1f;
    static constexpr float kReturnOvershoot = 5.f;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }

    float zoomScale = 1.f;
    Host::RuntimeOnly<bool> isDown;
    Host::RuntimeOnly<float, 1> _fromScale;  // the last tween's ends (a whole 1: clang takes no float template argument)
    Host::RuntimeOnly<float, 1> _toScale;
    float _originalScale = 1.f;  // the local scale's x when first activated
    Host::RuntimeOnly<Host::Tween> _tweenUp;
    Host::RuntimeOnly<Host::Tween> _tweenBack;

    // The pointer reaches these only while interactable; Down and Up always work.
    void OnPointerDown(const Host::UI::PointerEventData& data) override;
    void OnPointerUp(const Host::UI::PointerEventData& data) override;
    void Down();
    void Up();

    static void DeclareFields(Host::TypeBuilder<ButtonScale>& builder);

protected:
    void Awake() override;

private:
    bool _interactable = true;
};

class ScaleOnTouch : public Host::Behaviour, public Host::UI::IPointerDownHandler, public Host::UI::IPointerUpHandler {
public:
    ScaleOnTouch() = default;

    float targetScale = 0.8f;
    float time = 0.2f;
    Host::EaseType ease = Host::EaseType::OutQuad;
    Host::Vector3 originalScale{1.f, 1.f, 1.f};  // as set, not read from the transform
    Host::RuntimeOnly<Host::Tween> tween;
    Host::Handle<Host::Transform> target;  // own transform when left empty

    void OnPointerDown(const Host::UI::PointerEventData& data) override;
    // Back in half the time, on the engine's default curve.
    void OnPointerUp(const Host::UI::PointerEventData& data) override;

protected:
    void Awake() override;
};

}  // namespace Tallowpine::UI
