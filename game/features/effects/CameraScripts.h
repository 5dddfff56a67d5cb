#pragma once
// Components on the scenes' cameras: fitting a number of world units to the screen with the nine
// anchor points, the fitting profile per screen shape, the menu camera's move onto the hero for
// the inventory, drag and pinch with damping, and culling-mask and visibility helpers.

#include <string_view>
#include <vector>

#include "framework/ui/BaseCanvasProfile.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/TypeLookup.h"
#include "host/core/RuntimeOnly.h"
#include "host/input/Touch.h"
#include "host/math/Vector.h"

namespace Host {
class Camera;
}

namespace Framework::CameraScripts {

// Sizes its orthographic camera so that UnitsSize world units fill the screen's height
// (Portrait) or width (Landscape), and keeps the world positions of the screen's nine anchors as
// they were at that moment.
class CameraFit : public Host::Behaviour {
public:
    enum class Constraint : unsigned char { Landscape = 0, Portrait = 1 };

    CameraFit() = default;
    CameraFit(const CameraFit&) = default;

    float UnitsSize = 1.f;
    Constraint constraint = Constraint::Portrait;
    bool computeOnAwake = true;
    Host::Color wireColor = Host::Color::white();  // the authoring view's frame

    // The last CameraFit created, while it lives.
    static CameraFit* Instance();

    void ComputeResolution();

    float Width() const { return _width; }
    float Height() const { return _height; }
    Host::Vector3 BottomLeft() const { return _bl; }
    Host::Vector3 BottomCenter() const { return _bc; }
    Host::Vector3 BottomRight() const { return _br; }
    Host::Vector3 MiddleLeft() const { return _ml; }
    Host::Vector3 MiddleCenter() const { return _mc; }
    Host::Vector3 MiddleRight() const { return _mr; }
    Host::Vector3 TopLeft() const { return _tl; }
    Host::Vector3 TopCenter() const { return _tc; }
    Host::Vector3 TopRight() const { return _tr; }

    static void DeclareFields(Host::TypeBuilder<CameraFit>& builder);

protected:
    void Awake() override;

private:
    Host::RuntimeOnly<Host::Handle<Host::Camera>> _camera;
    Host::RuntimeOnly<float> _width, _height;
    Host::RuntimeOnly<Host::Vector3> _bl, _bc, _br, _ml, _mc, _mr, _tl, _tc, _tr;
};

struct CameraFitProfileEntry : Tallowpine::UI::CanvasProfile {
    float unitSize = 10.f;
};

// Chooses the fitted units by the screen's shape.
class CameraFitProfile : public Tallowpine::UI::BaseCanvasProfile<CameraFitProfileEntry> {
public:
    using Profile = CameraFitProfileEntry;

    CameraFitProfile() = default;
    CameraFitProfile(const CameraFitProfile&) = default;

    Host::Handle<CameraFit> cameraFit;

    static void DeclareFields(Host::TypeBuilder<CameraFitProfile>& builder);

protected:
    void OnApplyProfile(const Profile& profile) override;
};

struct CameraTargetPlayerProfileEntry : Tallowpine::UI::CanvasProfile {
    Host::Vector3 targetPosition{};
    float unitSize = 9.f;
};

// Moves and zooms the menu camera onto the hero while the inventory is open, and back after.
class CameraTargetPlayerProfile : public Tallowpine::UI::BaseCanvasProfile<CameraTargetPlayerProfileEntry> {
public:
    using CameraProfile = CameraTargetPlayerProfileEntry;
    static constexpr float ZoomInSeconds = 0.33f;
    static constexpr float MoveInSeconds = 0.258f;
    static constexpr float ZoomBackSeconds = 0.258f;
    static constexpr float MoveBackSeconds = 0.2f;

    CameraTargetPlayerProfile() = default;
    CameraTargetPlayerProfile(const CameraTargetPlayerProfile&) = default;

    Host::Handle<CameraFit> cameraFit;
    Host::Handle<CameraFitProfile> defaultProfile;

    void MoveCameraToTarget();
    void MoveBackToDefaultCamera();

    static void DeclareFields(Host::TypeBuilder<CameraTargetPlayerProfile>& builder);

protected:
    void OnApplyProfile(const CameraProfile& profile) override { (void)profile; }

private:
    void ZoomTo(float unitSize, float seconds);
};

// Drags its object against the fingers' world movement, releasing the movement over the next
// frames.
class CameraSmoothMove : public Host::Behaviour {
public:
    CameraSmoothMove() = default;
    CameraSmoothMove(const CameraSmoothMove&) = default;

    Host::Handle<Host::Camera> Camera;  // the camera the drag is measured in; the main one when empty
    bool IgnoreGuiFingers = true;
    int RequiredFingerCount = 0;
    float Distance = 1.f;
    float Sensitivity = 1.f;
    float Dampening = 10.f;
    bool lockX = false;
    bool lockY = false;

    Host::Vector3 RemainingDelta() const { return _remainingDelta; }
    // One frame's step; LateUpdate runs it with the frame's time.
    void Step(float deltaTime);

    static void DeclareFields(Host::TypeBuilder<CameraSmoothMove>& builder);

protected:
    void LateUpdate() override;

private:
    Host::RuntimeOnly<Host::Vector3> _remainingDelta;
    Host::RuntimeOnly<std::vector<const Host::Finger*>> _fingers;
};

// Pinch and wheel zoom of a camera, eased towards the wanted zoom.
class CameraSmoothZoom : public Host::Behaviour {
public:
    CameraSmoothZoom() = default;
    CameraSmoothZoom(const CameraSmoothZoom&) = default;

    Host::Handle<Host::Camera> Camera;
    bool IgnoreGuiFingers = true;
    int RequiredFingerCount = 0;
    float WheelSensitivity = 0.f;
    float Zoom = 50.f;
    bool ZoomClamp = false;
    float ZoomMin = 10.f;
    float ZoomMax = 60.f;
    float Dampening = 10.f;

    float CurrentZoom() const { return _currentZoom; }
    void Step(float deltaTime);
    // The orthographic size of an orthographic camera, else its field of view.
    void SetZoom(float value);

    static void DeclareFields(Host::TypeBuilder<CameraSmoothZoom>& builder);

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    Host::RuntimeOnly<float> _currentZoom;
    Host::RuntimeOnly<std::vector<const Host::Finger*>> _fingers;
};

// Operations on a camera's culling mask (bit n shows layer n) and a visibility test.
namespace CameraExtension {
void LayerCullingShow(Host::Camera& camera, int mask);
void LayerCullingShow(Host::Camera& camera, std::string_view layer);
void LayerCullingHide(Host::Camera& camera, int mask);
void LayerCullingHide(Host::Camera& camera, std::string_view layer);
void LayerCullingToggle(Host::Camera& camera, int mask);
void LayerCullingToggle(Host::Camera& camera, std::string_view layer);
// Shows the mask's layers when none is shown and `isOn`, hides them when some are and not.
void LayerCullingToggle(Host::Camera& camera, int mask, bool isOn);
void LayerCullingToggle(Host::Camera& camera, std::string_view layer, bool isOn);
bool LayerCullingIncludes(const Host::Camera& camera, int mask);
bool LayerCullingIncludes(const Host::Camera& camera, std::string_view layer);
// The mask of a layer name: 1 shifted by its number modulo 32 (an unknown name is layer -1: bit 31).
int LayerMask(std::string_view layer);
// In front of the camera and within its viewport.
bool CheckPointInsideCamera(const Host::Camera& camera, Host::Vector3 point);
}  // namespace CameraExtension

}  // namespace Framework::CameraScripts
