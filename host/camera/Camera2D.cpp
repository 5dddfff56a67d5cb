/*
 * Works out where the camera stands, how much it shows and how it is turned, one step at a time.
 * StepCamera drives it: it picks up outside moves, advances the zoom and the target blends,
 * averages the targets, confines the result and finally adds the shake. The steps share base_, the
 * position without shake, and only the last one writes to the transform. Calls such as Zoom or
 * AddCameraTarget with a duration just record what later steps carry out.
 */
#include "host/camera/Camera2D.h"

#include <algorithm>

#include "host/camera/CameraExtensions.h"
#include "host/core/TypeRegistry.h"
#include "host/time/Time.h"

namespace Host::CameraKit {

namespace {
// A pair of edges narrower than the view centres it between them.
float ClampAxis(float value, bool useLow, float low, bool useHigh, float high, float half) {
    // Without this case the two clamps below would fight and the high edge would win. With edges 0
    // and 6 and a half view of 5 the result is 3; with edges 0 and 20, a value of 2 becomes 5 and
    // 18 becomes 15.
    if (useLow && useHigh && high - low < 2.f * half) return (low + high) * 0.5f;
    if (useLow) value = std::max(value, low + half);
    if (useHigh) value = std::min(value, high - half);
    return value;
}
}  // namespace

Camera2D::Camera2D() { targets_.reserve(4); }

// A copy follows the same targets and starts without a zoom under way.
Camera2D::Camera2D(const Camera2D& other)
    : Behaviour(other),
      orthographicSize(other.orthographicSize),
      aspect(other.aspect),
      followOffset(other.followOffset),
      useUnscaledTime(other.useUnscaledTime),
      targets_(other.targets_) {
    // Copying a vector need not copy its capacity, so the room is reserved again. Members not
    // listed above start fresh: placed_ is false, so the copy takes its position from its own
    // transform, and handlers of OnZoomFinished are not carried over.
    targets_.reserve(4);
}

void Camera2D::Awake() {
    const Vector3 at = transform().position();
    base_ = {at.x, at.y};
    // Remembering the count here keeps the first step from taking the initial placement for an
    // outside move.
    seenChange_ = transform().changeCount();
    placed_ = true;
}

void Camera2D::OnEnable() { Cameras::Add(*this); }
void Camera2D::OnDisable() { Cameras::Remove(*this); }

void Camera2D::AddCameraTarget(Transform& target, float influenceH, float influenceV, float duration, Vector2 offset) {
    const Handle<Transform> handle(target);
    auto found = std::find_if(targets_.begin(), targets_.end(), [&](const CameraTarget& t) { return t.target == handle; });
    // A known target keeps the blend it has reached, so there is no jump: one fading out at 0.4
    // and added again with duration 1 is at full weight after 0.6 seconds.
    CameraTarget& entry = found != targets_.end() ? *found : targets_.emplace_back();
    entry.target = handle;
    entry.influenceH = influenceH;
    entry.influenceV = influenceV;
    entry.offset = offset;
    entry.blendDuration = duration;
    entry.removing = false;
    if (duration <= 0.f) entry.blend = 1.f;
}

void Camera2D::RemoveCameraTarget(Transform& target, float duration) {
    const Handle<Transform> handle(target);
    auto found = std::find_if(targets_.begin(), targets_.end(), [&](const CameraTarget& t) { return t.target == handle; });
    if (found == targets_.end()) return;
    if (duration <= 0.f) {
        targets_.erase(found);
        return;
    }
    found->removing = true;
    // The duration is that of a full fade from 1 to 0. A target only half blended in, removed over
    // 2 seconds, is gone after 1.
    found->blendDuration = duration;
}

void Camera2D::RemoveAllCameraTargets() { targets_.clear(); }

void Camera2D::Zoom(float amount, float duration, EaseType ease) {
    // Measured from the present size, not from the goal of a zoom under way. From size 5 an amount
    // of 2 leads to 3, and an amount of 10 stops at kMinimumSize.
    const float to = std::max(kMinimumSize, orthographicSize - amount);
    if (duration <= 0.f) {
        orthographicSize = to;
        // Also ends a zoom under way, which then never fires its own event; the one below belongs
        // to this call.
        zoomDuration_ = 0.f;
        OnZoomFinished.Invoke();
        return;
    }
    zoomFrom_ = orthographicSize;
    zoomTo_ = to;
    zoomElapsed_ = 0.f;
    zoomDuration_ = duration;
    zoomEase_ = ease;
}

void Camera2D::StepZoom(float deltaTime) {
    if (zoomDuration_ <= 0.f) return;
    zoomElapsed_ += deltaTime;
    const float t = std::min(1.f, zoomElapsed_ / zoomDuration_);
    // From 5 to 3, an eased value of 0.5 gives a size of 4.
    orthographicSize = zoomFrom_ + (zoomTo_ - zoomFrom_) * Ease(zoomEase_, t);
    if (t < 1.f) return;
    orthographicSize = zoomTo_;
    // Cleared before the event, so that a handler can start the next zoom without having it wiped
    // out here.
    zoomDuration_ = 0.f;
    OnZoomFinished.Invoke();
}

void Camera2D::StepTargets(float deltaTime) {
    for (std::size_t i = 0; i < targets_.size();) {
        CameraTarget& t = targets_[i];
        // Blends change linearly: with a duration of 0.5 and steps of 0.1 the rate is 0.2, five
        // steps in all. Without a duration one step completes the change.
        const float rate = t.blendDuration > 0.f ? deltaTime / t.blendDuration : 1.f;
        t.blend = t.removing ? t.blend - rate : std::min(1.f, t.blend + rate);
        // A target whose object died, or that has blended out, is dropped.
        if (!t.target || (t.removing && t.blend <= 0.f)) {
            // The next target moves into slot i, so the index must not advance.
            targets_.erase(targets_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

// Takes a weighted average on each axis separately. Targets at x 0 with weight 1 and x 10 with
// weight 0.25 give 2.5 / 1.25 = 2. Dividing by the sum means a lone target is followed in full
// even at a small blend; blends only matter between targets.
void Camera2D::Follow() {
    float sumX = 0.f, weightX = 0.f, sumY = 0.f, weightY = 0.f;
    for (const CameraTarget& t : targets_) {
        const Transform* target = t.target.get();
        if (!target) continue;
        const Vector3 p = target->position();
        const float wx = t.influenceH * t.blend;
        const float wy = t.influenceV * t.blend;
        sumX += (p.x + t.offset.x) * wx;
        weightX += wx;
        sumY += (p.y + t.offset.y) * wy;
        weightY += wy;
    }
    // An axis nothing pulls on keeps its place.
    if (weightX > 0.f) base_.x = sumX / weightX + followOffset.x;
    if (weightY > 0.f) base_.y = sumY / weightY + followOffset.y;
}

void Camera2D::StepCamera(float deltaTime) {
    Transform& self = transform();
    if (!placed_ || self.changeCount() != seenChange_) {
        // Someone else placed the camera: that is where it stands now.
        const Vector3 at = self.position();
        // The transform still includes the last shake. Leaving it in would make it a lasting part
        // of base_: at x 10.2 with a shake of 0.2, the base is 10.
        const Vector2 shake = GetComponent<CameraShake2D>() ? GetComponent<CameraShake2D>()->offset() : Vector2{};
        base_ = {at.x - shake.x, at.y - shake.y};
        placed_ = true;
    }
    // Zoom goes first because the bounds and rooms below use the half extents of the new size, and
    // blends move before Follow weighs by them.
    StepZoom(deltaTime);
    StepTargets(deltaTime);
    Follow();

    // Confining after Follow gives the limits the last word over the targets. Rooms come after the
    // numeric bounds, so where the two disagree the room wins.
    if (const auto* bounds = GetComponent<CameraNumericBoundaries2D>(); bounds && bounds->enabled())
        base_ = bounds->Clamp(base_, halfWidth(), halfHeight());
    if (auto* rooms = GetComponent<CameraRooms2D>(); rooms && rooms->enabled()) {
        rooms->StepRooms(deltaTime);
        Rect room;
        if (rooms->ConfiningRect(room)) {
            // A room's x and y are its centre. With x 10, width 20 and a half view of 8, the
            // camera stays between 8 and 12.
            base_.x = ClampAxis(base_.x, true, room.x - room.width * 0.5f, true, room.x + room.width * 0.5f, halfWidth());
            base_.y = ClampAxis(base_.y, true, room.y - room.height * 0.5f, true, room.y + room.height * 0.5f, halfHeight());
        }
    }
    Vector2 shake;
    float roll = 0.f;
    if (auto* shaker = GetComponent<CameraShake2D>(); shaker && shaker->enabled()) {
        shaker->StepShake(deltaTime, Time::unscaledDeltaTime());
        shake = shaker->offset();
        roll = shaker->roll();
    }
    // Shake is added to the written position only, never to base_, so offsets do not pile up from
    // step to step.
    self.SetPosition({base_.x + shake.x, base_.y + shake.y, self.position().z});
    // One more write with roll 0 turns the camera upright; after that its rotation is left alone.
    if (roll != 0.f || rolled_) {
        self.SetRotation(Rotation::Euler(roll));
        rolled_ = roll != 0.f;
    }
    // Must stay last, or the camera's own writes above would look like an outside move in the next
    // step.
    seenChange_ = self.changeCount();
}

Vector2 CameraNumericBoundaries2D::Clamp(Vector2 position, float halfWidth, float halfHeight) const {
    return {ClampAxis(position.x, useLeftBoundary, leftBoundary, useRightBoundary, rightBoundary, halfWidth),
            ClampAxis(position.y, useBottomBoundary, bottomBoundary, useTopBoundary, topBoundary, halfHeight)};
}

}  // namespace Host::CameraKit

HOST_REGISTER_TYPE(Host::CameraKit::Camera2D, Host::Behaviour)
    .Field("orthographicSize", &Host::CameraKit::Camera2D::orthographicSize)
    .Field("aspect", &Host::CameraKit::Camera2D::aspect)
    .Field("useUnscaledTime", &Host::CameraKit::Camera2D::useUnscaledTime);
HOST_REGISTER_TYPE(Host::CameraKit::CameraNumericBoundaries2D, Host::Behaviour)
    .Field("useLeftBoundary", &Host::CameraKit::CameraNumericBoundaries2D::useLeftBoundary)
    .Field("leftBoundary", &Host::CameraKit::CameraNumericBoundaries2D::leftBoundary)
    .Field("useRightBoundary", &Host::CameraKit::CameraNumericBoundaries2D::useRightBoundary)
    .Field("rightBoundary", &Host::CameraKit::CameraNumericBoundaries2D::rightBoundary)
    .Field("useTopBoundary", &Host::CameraKit::CameraNumericBoundaries2D::useTopBoundary)
    .Field("topBoundary", &Host::CameraKit::CameraNumericBoundaries2D::topBoundary)
    .Field("useBottomBoundary", &Host::CameraKit::CameraNumericBoundaries2D::useBottomBoundary)
    .Field("bottomBoundary", &Host::CameraKit::CameraNumericBoundaries2D::bottomBoundary);
