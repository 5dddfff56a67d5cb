/*
 * Fits an orthographic camera to a number of world units, tweens that fit and the camera's
 * position, and eases drag and zoom input over frames. Size changes made through the profiles
 * write UnitsSize on the fit and then have it recompute, so the camera and the stored anchors
 * change together. Drag and zoom run after the ordinary updates, and each keeps its unfinished
 * motion between frames. They share one damping formula and one rule for choosing a camera. The
 * culling helpers work on bit masks and hold no state.
 */
#include "game/features/effects/CameraScripts.h"

#include <algorithm>
#include <cmath>

#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/math/Interpolation.h"
#include "host/time/Time.h"
#include "host/tween/Tween.h"
#include "host/ui/Layers.h"
#include "host/ui/Screen.h"

namespace Framework::CameraScripts {

namespace {
// A handle, so the last fit reads as gone once its scene has ended.
Host::Handle<CameraFit>& LastCameraFit() {
    // One slot serves all fits: each Awake overwrites it, so the latest one wins.
    static Host::Handle<CameraFit> last;
    return last;
}

// The share of a remaining distance to cover this frame. The exponential makes the result
// independent of the frame rate: two steps of 0.05 s leave as much as one of 0.1 s. With dampening
// 10 and 0.1 s the share is 1 - e^-1, about 0.63. Zero time gives 0, and the clamp turns a
// negative result into 0.
float CameraDampFactor(float dampening, float deltaTime) {
    return std::clamp(1.f - std::exp(-dampening * deltaTime), 0.f, 1.f);
}

// Can still return null when there is no main camera either, so callers must test the result.
Host::Camera* CameraOrMain(const Host::Handle<Host::Camera>& camera) {
    if (Host::Camera* c = camera.get()) return c;
    return Host::Camera::main();
}
}  // namespace

// ---- CameraFit

CameraFit* CameraFit::Instance() { return LastCameraFit().get(); }

// The camera handle has to be stored before ComputeResolution runs, since that returns at once
// without a camera.
void CameraFit::Awake() {
    _camera = Host::Handle<Host::Camera>(gameObject().GetComponent<Host::Camera>());
    LastCameraFit() = Host::Handle<CameraFit>(this);
    if (computeOnAwake) ComputeResolution();
}

void CameraFit::ComputeResolution() {
    Host::Camera* camera = _camera.get();
    if (!camera) return;
    const float aspect = camera->aspect();
    // orthographicSize is half the visible height. For 10 units at aspect 0.5, Portrait gives size
    // 5, so a view 10 high and 5 wide; Landscape gives 10 / 0.5 / 2 = 10, so a view 20 high and 10
    // wide.
    camera->orthographicSize = constraint == Constraint::Portrait ? UnitsSize / 2.f : UnitsSize / aspect / 2.f;
    _height = 2.f * camera->orthographicSize;
    _width = _height * aspect;

    // The anchors are laid out around the camera's x and y, with z set to 0 whatever its depth.
    // Moving the camera doesn't refresh them; only another call does.
    const Host::Vector3 p = camera->transform().position();
    const float hw = _width / 2.f, hh = _height / 2.f;
    const float left = p.x - hw, right = p.x + hw, bottom = p.y - hh, top = p.y + hh;
    _bl = Host::Vector3{left, bottom, 0.f};
    _bc = Host::Vector3{p.x, bottom, 0.f};
    _br = Host::Vector3{right, bottom, 0.f};
    _ml = Host::Vector3{left, p.y, 0.f};
    _mc = Host::Vector3{p.x, p.y, 0.f};
    _mr = Host::Vector3{right, p.y, 0.f};
    _tl = Host::Vector3{left, top, 0.f};
    _tc = Host::Vector3{p.x, top, 0.f};
    _tr = Host::Vector3{right, top, 0.f};
}

void CameraFit::DeclareFields(Host::TypeBuilder<CameraFit>& builder) {
    builder.Field("UnitsSize", &CameraFit::UnitsSize)
        .Field("computeOnAwake", &CameraFit::computeOnAwake)
        .Field("wireColor", &CameraFit::wireColor);
}

// ---- profiles

void CameraFitProfile::OnApplyProfile(const Profile& profile) {
    CameraFit* fit = cameraFit.get();
    if (!fit) return;
    // The units must be written first, because ComputeResolution derives everything from them.
    fit->UnitsSize = profile.unitSize;
    fit->ComputeResolution();
}

void CameraFitProfile::DeclareFields(Host::TypeBuilder<CameraFitProfile>& builder) {
    builder.Field("cameraFit", &CameraFitProfile::cameraFit);
}

// Starts from the current UnitsSize, so a zoom begun during another one continues from the size
// reached. Each tick recomputes the fit, which keeps the anchors in step. The callback holds a
// handle and not the pointer, so a tick after the fit is gone does nothing.
void CameraTargetPlayerProfile::ZoomTo(float unitSize, float seconds) {
    CameraFit* fit = cameraFit.get();
    if (!fit) return;
    Host::Handle<CameraFit> held(fit);
    Host::Tweens::To(fit->UnitsSize, unitSize, seconds, [held](float v) {
        if (CameraFit* f = held.get()) {
            f->UnitsSize = v;
            f->ComputeResolution();
        }
    }).SetTarget(*fit);
}

void CameraTargetPlayerProfile::MoveCameraToTarget() {
    CameraFit* fit = cameraFit.get();
    // The empty test must come before CurrentProfile, which needs an entry to refer to.
    if (!fit || profiles.empty()) return;
    const CameraProfile& profile = CurrentProfile();
    ZoomTo(profile.unitSize, ZoomInSeconds);
    // Zoom and move are started together and run side by side; the zoom lasts slightly longer,
    // 0.33 s against 0.258 s.
    Host::Tweens::Move(fit->transform(), profile.targetPosition, MoveInSeconds);
}

// The way back doesn't restore a remembered state: the size comes from the default profile's
// current entry and the position is the origin in x and y. Without that profile, or with no
// entries in it, neither tween starts.
void CameraTargetPlayerProfile::MoveBackToDefaultCamera() {
    CameraFit* fit = cameraFit.get();
    CameraFitProfile* back = defaultProfile.get();
    if (!fit || !back || back->profiles.empty()) return;
    ZoomTo(back->CurrentProfile().unitSize, ZoomBackSeconds);
    // The camera's present z is kept, so only x and y travel.
    const Host::Vector3 at = fit->transform().position();
    Host::Tweens::Move(fit->transform(), {0.f, 0.f, at.z}, MoveBackSeconds);
}

void CameraTargetPlayerProfile::DeclareFields(Host::TypeBuilder<CameraTargetPlayerProfile>& builder) {
    builder.Field("cameraFit", &CameraTargetPlayerProfile::cameraFit).Field("defaultProfile", &CameraTargetPlayerProfile::defaultProfile);
}

// ---- CameraSmoothMove

void CameraSmoothMove::LateUpdate() { Step(Host::Time::deltaTime()); }

void CameraSmoothMove::Step(float deltaTime) {
    Host::Transform& t = transform();
    const Host::Vector3 p0 = t.localPosition();
    Host::Touch::GetFingers(IgnoreGuiFingers, RequiredFingerCount, _fingers);
    if (Host::Camera* camera = CameraOrMain(Camera); camera && !_fingers.empty()) {
        const Host::Vector3 worldDelta = Host::Touch::GetWorldDelta(_fingers, Distance, *camera);
        // Subtracting moves the camera against the fingers, so the world appears to follow them.
        t.SetPosition(t.position() - worldDelta * Sensitivity);
    }
    // The drag was made in world space, but the difference is taken in local space, so a parent's
    // rotation and scale are already accounted for.
    Host::Vector3 remaining = _remainingDelta.value() + (t.localPosition() - p0);
    const float factor = CameraDampFactor(Dampening, deltaTime);
    const Host::Vector3 next = remaining * (1.f - factor);
    Host::Vector3 placed = p0 + (remaining - next);
    // A locked axis is pinned to local 0, not to the value it had when the lock was set.
    if (lockX) placed.x = 0.f;
    if (lockY) placed.y = 0.f;
    t.SetLocalPosition(placed);
    _remainingDelta = next;
}

void CameraSmoothMove::DeclareFields(Host::TypeBuilder<CameraSmoothMove>& builder) {
    builder.Field("Camera", &CameraSmoothMove::Camera)
        .Field("IgnoreGuiFingers", &CameraSmoothMove::IgnoreGuiFingers)
        .Field("RequiredFingerCount", &CameraSmoothMove::RequiredFingerCount)
        .Field("Distance", &CameraSmoothMove::Distance)
        .Field("Sensitivity", &CameraSmoothMove::Sensitivity)
        .Field("Dampening", &CameraSmoothMove::Dampening)
        .Field("lockX", &CameraSmoothMove::lockX)
        .Field("lockY", &CameraSmoothMove::lockY);
}

// ---- CameraSmoothZoom

void CameraSmoothZoom::OnEnable() { _currentZoom = Zoom; }

void CameraSmoothZoom::LateUpdate() { Step(Host::Time::deltaTime()); }

// Zoom is the wanted value and _currentZoom the shown one, which trails it. OnEnable makes them
// equal, so enabling causes no slide. From 50, a pinch ratio of 1.1 makes Zoom 55, and a share of
// 0.63 shows about 53.2 this frame.
void CameraSmoothZoom::Step(float deltaTime) {
    Host::Touch::GetFingers(IgnoreGuiFingers, RequiredFingerCount, _fingers);
    Zoom *= Host::Touch::GetPinchRatio(_fingers, WheelSensitivity);
    // The wanted value is limited before the easing, so pinching past a limit builds up no excess
    // to undo. std::clamp requires ZoomMin not to exceed ZoomMax.
    if (ZoomClamp) Zoom = std::clamp(Zoom, ZoomMin, ZoomMax);
    _currentZoom = Host::Lerp(_currentZoom.get(), Zoom, CameraDampFactor(Dampening, deltaTime));
    SetZoom(_currentZoom);
}

void CameraSmoothZoom::SetZoom(float value) {
    Host::Camera* camera = CameraOrMain(Camera);
    if (!camera) return;
    // The same number means half a height in world units here and an angle below, so Zoom and its
    // limits must suit the camera's projection.
    if (camera->orthographic) camera->orthographicSize = value;
    else camera->fieldOfView = value;
}

void CameraSmoothZoom::DeclareFields(Host::TypeBuilder<CameraSmoothZoom>& builder) {
    builder.Field("Camera", &CameraSmoothZoom::Camera)
        .Field("IgnoreGuiFingers", &CameraSmoothZoom::IgnoreGuiFingers)
        .Field("RequiredFingerCount", &CameraSmoothZoom::RequiredFingerCount)
        .Field("WheelSensitivity", &CameraSmoothZoom::WheelSensitivity)
        .Field("Zoom", &CameraSmoothZoom::Zoom)
        .Field("ZoomClamp", &CameraSmoothZoom::ZoomClamp)
        .Field("ZoomMin", &CameraSmoothZoom::ZoomMin)
        .Field("ZoomMax", &CameraSmoothZoom::ZoomMax)
        .Field("Dampening", &CameraSmoothZoom::Dampening);
}

// ---- CameraExtension

namespace CameraExtension {

int LayerMask(std::string_view layer) {
    // Masking with 31 keeps the shift within the width of the integer, as a larger shift would be
    // undefined. Layer 5 gives 32.
    const unsigned shift = static_cast<unsigned>(Host::Layers::NameToLayer(layer)) & 31u;
    return static_cast<int>(1u << shift);
}

void LayerCullingShow(Host::Camera& camera, int mask) { camera.cullingMask |= mask; }
void LayerCullingShow(Host::Camera& camera, std::string_view layer) { LayerCullingShow(camera, LayerMask(layer)); }
void LayerCullingHide(Host::Camera& camera, int mask) { camera.cullingMask &= ~mask; }
void LayerCullingHide(Host::Camera& camera, std::string_view layer) { LayerCullingHide(camera, LayerMask(layer)); }
// Flips each bit separately: a camera mask of 6 toggled with 3 becomes 5. The overload with isOn
// sets a definite state instead.
void LayerCullingToggle(Host::Camera& camera, int mask) { camera.cullingMask ^= mask; }
void LayerCullingToggle(Host::Camera& camera, std::string_view layer) { LayerCullingToggle(camera, LayerMask(layer)); }

bool LayerCullingIncludes(const Host::Camera& camera, int mask) { return (mask & camera.cullingMask) > 0; }
bool LayerCullingIncludes(const Host::Camera& camera, std::string_view layer) {
    return LayerCullingIncludes(camera, LayerMask(layer));
}

void LayerCullingToggle(Host::Camera& camera, int mask, bool isOn) {
    const bool included = LayerCullingIncludes(camera, mask);
    // A mask that is partly shown counts as shown. With camera mask 1 and mask 3, switching on
    // changes nothing, while switching off clears it to 0.
    if (isOn && !included) LayerCullingShow(camera, mask);
    else if (!isOn && included) LayerCullingHide(camera, mask);
}
void LayerCullingToggle(Host::Camera& camera, std::string_view layer, bool isOn) {
    LayerCullingToggle(camera, LayerMask(layer), isOn);
}

bool CheckPointInsideCamera(const Host::Camera& camera, Host::Vector3 point) {
    const Host::Vector3 v = camera.WorldToViewportPoint(point);
    // Viewport coordinates run from 0 to 1 and the edges count as inside. The depth test is needed
    // because a point behind the camera can also project into that range.
    return v.x >= 0.f && v.x <= 1.f && v.y >= 0.f && v.y <= 1.f && v.z > 0.f;
}

}  // namespace CameraExtension

}  // namespace Framework::CameraScripts

HOST_REGISTER_TYPE(Framework::CameraScripts::CameraFit, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::CameraScripts::CameraFitProfile, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::CameraScripts::CameraTargetPlayerProfile, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::CameraScripts::CameraSmoothMove, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::CameraScripts::CameraSmoothZoom, Host::Behaviour);
