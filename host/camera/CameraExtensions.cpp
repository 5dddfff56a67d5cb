/*
 * Computes the confining rectangle of the current room and the offset and roll of running shakes,
 * without moving anything itself. Camera2D's StepCamera steps both components and then reads
 * ConfiningRect, offset and roll. EnterRoom and Shake only set up state that later steps advance,
 * apart from the events EnterRoom fires at once. The shake directions come from the "camera-shake"
 * random stream.
 */
#include "host/camera/CameraExtensions.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "host/camera/Camera2D.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/random/Random.h"

namespace Host::CameraKit {

void CameraRooms2D::EnterRoom(int index, bool useTransition) {
    if (index < 0 || index >= static_cast<int>(rooms.size())) {
        Log::Error("EnterRoom: no room " + std::to_string(index) + " on camera " + gameObject().name() + " (it has " +
                   std::to_string(rooms.size()) + ")");
        return;
    }
    // Entering the room already current fires no events and leaves a running transition alone.
    if (index == current_) return;
    // The transition starts from what confined the camera: the old room, else the view itself.
    Rect from;
    // Has to be asked before current_ changes. In the middle of a transition it gives the
    // rectangle reached so far, so changing rooms again starts from there without a jump.
    if (!ConfiningRect(from)) {
        const Vector3 at = transform().position();
        const auto* camera = GetComponent<Camera2D>();
        // The view's full size is twice its half extents. Without a camera the transition starts
        // at the new room itself, so the rectangle does not move.
        from = camera ? Rect{at.x, at.y, camera->halfWidth() * 2.f, camera->halfHeight() * 2.f}
                      : rooms[static_cast<std::size_t>(index)].dimensions;
    }
    previous_ = current_.get();
    current_ = index;
    from_ = from;
    transitionElapsed_ = 0.f;
    // Fixed at the start: changing transitionDuration later does not affect a transition under
    // way.
    transitionLength_ = useTransition ? std::max(0.f, transitionDuration) : 0.f;
    OnStartedTransition.Invoke(current_, previous_);
    // Without a transition both events fire within this call, started first. A transition replaced
    // by another never fires its finished event.
    if (transitionLength_ <= 0.f) OnFinishedTransition.Invoke(current_, previous_);
}

bool CameraRooms2D::ConfiningRect(Rect& rect) const {
    // Covers having no room yet as well as a room list that has become shorter than the index. The
    // caller's rect is left untouched when this returns false.
    if (current_ < 0 || current_ >= static_cast<int>(rooms.size())) return false;
    const Rect& to = rooms[static_cast<std::size_t>(current_)].dimensions;
    if (!isTransitioning()) {
        rect = to;
        return true;
    }
    const float t = Ease(transitionEase, transitionElapsed_ / transitionLength_);
    // Centre and size are blended alike: from width 10 to width 20, an eased value of 0.5 gives
    // 15.
    rect = {from_.x + (to.x - from_.x) * t, from_.y + (to.y - from_.y) * t, from_.width + (to.width - from_.width) * t,
            from_.height + (to.height - from_.height) * t};
    return true;
}

void CameraRooms2D::StepRooms(float deltaTime) {
    if (!isTransitioning()) return;
    // Capped at the length, so a long step cannot carry the easing past its end.
    transitionElapsed_ = std::min(transitionLength_.get(), transitionElapsed_ + deltaTime);
    if (!isTransitioning()) OnFinishedTransition.Invoke(current_, previous_);
}

// Up to eight shakes can run at once before the list has to allocate.
CameraShake2D::CameraShake2D() { active_.reserve(8); }

// A copy keeps the presets; shakes under way stay with the original.
CameraShake2D::CameraShake2D(const CameraShake2D& other) : Behaviour(other), shakePresets(other.shakePresets) {
    active_.reserve(8);
}

void CameraShake2D::Shake(int presetIndex) {
    if (presetIndex < 0 || presetIndex >= static_cast<int>(shakePresets.size())) {
        Log::Error("Shake: no shake preset " + std::to_string(presetIndex) + " on camera " + gameObject().name() +
                   " (it has " + std::to_string(shakePresets.size()) + ")");
        return;
    }
    Shake(shakePresets[static_cast<std::size_t>(presetIndex)]);
}

void CameraShake2D::Shake(const ShakePreset& preset) {
    // Ignored without an event. StepShake divides by the duration, so no shake in the list may
    // have one of zero.
    if (preset.duration <= 0.f) return;
    Active shake;
    shake.strength = preset.strength;
    shake.duration = preset.duration;
    // Vibrato is the number of swings per second: 10 gives a new offset every 0.1 seconds. Without
    // it the interval equals the duration, so the shake ends before a second offset is due. The
    // interval must stay above zero for the loop in StepShake to end.
    shake.interval = preset.vibrato > 0.f ? 1.f / preset.vibrato : preset.duration;
    shake.randomness = std::clamp(preset.randomness, 0.f, 180.f);
    shake.rollStrength = preset.rotation.z;
    shake.smoothness = std::clamp(preset.smoothness, 0.f, 1.f);
    shake.angle = preset.initialAngle;
    // A negative angle means no direction was asked for. An angle of 90 sends the first offset
    // along y only.
    if (shake.angle >= 0.f) {
        // The first offset goes exactly that way; the next ones swing back from it.
        const float rad = shake.angle * 3.14159265f / 180.f;
        shake.to = {std::cos(rad) * shake.strength.x, std::sin(rad) * shake.strength.y};
        shake.rollTo = shake.rollStrength;
    } else {
        DrawNext(shake);
    }
    shake.unscaled = preset.ignoreTimeScale;
    active_.push_back(shake);
}

void CameraShake2D::DrawNext(Active& s) const {
    RandomStream& stream = RandomStreams::Get("camera-shake");
    // The angle stays negative in this case, so later draws for this shake come from the box too.
    if (s.randomness >= 180.f && s.angle < 0.f) {
        s.to = Draw(s.strength);  // anywhere in the strength box
    } else {
        // Back across the centre, turned by at most the randomness.
        const float base = s.angle < 0.f ? stream.Range(0.f, 360.f) : s.angle + 180.f;
        // After 90 with a randomness of 30, the next angle lies between 240 and 300. Adding 360
        // before fmod keeps the result from going negative, which would read as having no
        // direction.
        s.angle = std::fmod(base + stream.Range(-s.randomness, s.randomness) + 360.f, 360.f);
        const float rad = s.angle * 3.14159265f / 180.f;
        s.to = {std::cos(rad) * s.strength.x, std::sin(rad) * s.strength.y};
    }
    if (s.rollStrength != 0.f) s.rollTo = s.rollTo > 0.f ? -s.rollStrength : s.rollStrength;
}

// Settings not passed here keep the defaults of ShakePreset.
void CameraShake2D::Shake(float duration, Vector2 strength, float vibrato) {
    ShakePreset preset;
    preset.duration = duration;
    preset.strength = strength;
    preset.vibrato = vibrato;
    Shake(preset);
}

void CameraShake2D::StopShaking() {
    const bool was = !active_.empty();
    active_.clear();
    // Reset here because StepShake returns early on an empty list and would leave the last offset
    // and roll standing.
    offset_ = {};
    roll_ = 0.f;
    if (was) OnShakeCompleted.Invoke();
}

Vector2 CameraShake2D::Draw(Vector2 strength) const {
    // Shares its stream with DrawNext, so adding or reordering draws changes the offsets later
    // shakes get.
    RandomStream& stream = RandomStreams::Get("camera-shake");
    const float x = stream.Range(-1.f, 1.f);
    const float y = stream.Range(-1.f, 1.f);
    return {x * strength.x, y * strength.y};
}

void CameraShake2D::StepShake(float deltaTime, float unscaledDeltaTime) {
    if (active_.empty()) return;
    Vector2 total;
    float roll = 0.f;
    for (std::size_t i = 0; i < active_.size();) {
        Active& s = active_[i];
        // Shakes that ignore the time scale can run beside others that follow it, so the choice is
        // made for each one.
        const float dt = s.unscaled ? unscaledDeltaTime : deltaTime;
        s.elapsed += dt;
        if (s.elapsed >= s.duration) {
            active_.erase(active_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        s.sinceChange += dt;
        // A long step may skip several swings: with an interval of 0.1 and 0.25 seconds gathered,
        // two offsets are drawn and 0.05 is left, half way through the next.
        while (s.sinceChange >= s.interval) {
            s.sinceChange -= s.interval;
            s.from = s.to;
            s.rollFrom = s.rollTo;
            DrawNext(s);
        }
        // Eases between successive offsets (linear, or in and out as smooth as asked), fading
        // linearly to nothing at the end.
        const float t = s.sinceChange / s.interval;
        // At t 0.25, a smoothness of 0 keeps 0.25 and a smoothness of 1 gives about 0.156, a
        // slower start.
        const float eased = t + s.smoothness * (t * t * (3.f - 2.f * t) - t);
        // Half a second into a 2 second shake, 0.75 of the strength is left.
        const float fade = 1.f - s.elapsed / s.duration;
        total += Vector2::Lerp(s.from, s.to, eased) * fade;
        roll += (s.rollFrom + (s.rollTo - s.rollFrom) * eased) * fade;
        ++i;
    }
    offset_ = total;
    roll_ = roll;
    // Fires once when the last shake ends, not for each one. The loop is over and the results are
    // stored by then, so a handler may start a new shake.
    if (active_.empty()) OnShakeCompleted.Invoke();
}

}  // namespace Host::CameraKit

HOST_REGISTER_TYPE(Host::CameraKit::CameraRooms2D, Host::Behaviour)
    .Field("transitionDuration", &Host::CameraKit::CameraRooms2D::transitionDuration);
HOST_REGISTER_TYPE(Host::CameraKit::CameraShake2D, Host::Behaviour);
