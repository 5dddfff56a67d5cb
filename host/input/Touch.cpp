/*
 * Keeps the list of fingers on the screen and computes movement and pinch from it. The platform
 * calls queue events, and BeginFrame replays them in order after shifting current positions to
 * last ones. The getters read the list that replay leaves, so it doesn't change as events arrive
 * between frames. Finger pointers handed out by GetFingers point into that list and must not be
 * kept past the next BeginFrame or Reset.
 */
#include "host/input/Touch.h"

#include <algorithm>
#include <cmath>

#include "host/core/Service.h"
#include "host/ui/Screen.h"

namespace Host {

namespace {

// A queued change. BeginFrame reads overGui only for Down, and no position for Up, so LiftFinger
// passes a zero one.
struct PendingTouch {
    enum class Kind : unsigned char { Down, Move, Up } kind;
    int index;
    Vector2 screen;
    bool overGui;
};

struct TouchState {
    std::vector<Finger> fingers;
    std::vector<PendingTouch> pending;
    float wheel = 0.f;
    float pendingWheel = 0.f;
};

TouchState& TouchData() {
    static TouchState state;
    return state;
}

MulticastEvent<const Finger&>& FingerDownEvent() {
    static MulticastEvent<const Finger&> event;
    return event;
}

// The pointer is into the vector, so adding or erasing a finger can invalidate it; BeginFrame
// looks the finger up anew for each event.
Finger* FindFinger(int index) {
    for (Finger& f : TouchData().fingers)
        if (f.index == index) return &f;
    return nullptr;
}

// The list must not be empty, as the sum is divided by its size.
Vector2 TouchScreenCentre(const std::vector<const Finger*>& fingers, bool last) {
    Vector2 sum{};
    for (const Finger* f : fingers) {
        const Vector2 p = last ? f->lastScreenPosition : f->screenPosition;
        sum.x += p.x;
        sum.y += p.y;
    }
    const float n = static_cast<float>(fingers.size());
    return {sum.x / n, sum.y / n};
}

// Mean distance from the centre: fingers at x 0 and 100 on one height have their centre at 50 and
// a spread of 50.
float TouchSpread(const std::vector<const Finger*>& fingers, bool last) {
    const Vector2 centre = TouchScreenCentre(fingers, last);
    float sum = 0.f;
    for (const Finger* f : fingers) {
        const Vector2 p = last ? f->lastScreenPosition : f->screenPosition;
        sum += std::hypot(p.x - centre.x, p.y - centre.y);
    }
    return sum / static_cast<float>(fingers.size());
}

}  // namespace

Vector3 Finger::GetWorldPosition(float distance, const Camera& camera) const {
    return camera.ScreenToWorldPoint({screenPosition.x, screenPosition.y, distance});
}

Vector3 Finger::GetLastWorldPosition(float distance, const Camera& camera) const {
    return camera.ScreenToWorldPoint({lastScreenPosition.x, lastScreenPosition.y, distance});
}

void Touch::PutFingerDown(int index, Vector2 screen, bool overGui) {
    TouchData().pending.push_back({PendingTouch::Kind::Down, index, screen, overGui});
}
void Touch::MoveFinger(int index, Vector2 screen) {
    TouchData().pending.push_back({PendingTouch::Kind::Move, index, screen, false});
}
void Touch::LiftFinger(int index) { TouchData().pending.push_back({PendingTouch::Kind::Up, index, {}, false}); }
void Touch::TurnWheel(float delta) { TouchData().pendingWheel += delta; }

const std::vector<Finger>& Touch::Fingers() { return TouchData().fingers; }
float Touch::wheelDelta() { return TouchData().wheel; }

void Touch::GetFingers(bool ignoreStartedOverGui, int requiredCount, std::vector<const Finger*>& out) {
    out.clear();
    for (const Finger& f : TouchData().fingers)
        if (!ignoreStartedOverGui || !f.startedOverGui) out.push_back(&f);
    // The count is exact, not a minimum, and is taken after the interface filter: three remaining
    // fingers with a requiredCount of 2 give an empty list.
    if (requiredCount > 0 && static_cast<int>(out.size()) != requiredCount) out.clear();
}

Vector3 Touch::GetWorldDelta(const std::vector<const Finger*>& fingers, float distance, const Camera& camera) {
    // No fingers means no movement, and the division below never sees a zero count.
    if (fingers.empty()) return {};
    Vector3 sum{};
    for (const Finger* f : fingers) sum = sum + (f->GetWorldPosition(distance, camera) - f->GetLastWorldPosition(distance, camera));
    return sum * (1.f / static_cast<float>(fingers.size()));
}

float Touch::GetPinchRatio(const std::vector<const Finger*>& fingers, float wheelSensitivity) {
    float ratio = 1.f;
    if (fingers.size() >= 2) {
        const float current = TouchSpread(fingers, false);
        const float last = TouchSpread(fingers, true);
        // A zero spread, as with all fingers on one point, leaves the ratio at 1 instead of
        // dividing by zero or returning 0. A spread going from 50 to 100 gives 0.5.
        if (current > 0.f && last > 0.f) ratio = last / current;
    }
    if (wheelSensitivity != 0.f) {
        const float wheel = TouchData().wheel;
        // Only the wheel's sign counts, not how far it turned: a sensitivity of 0.1 multiplies the
        // ratio by 0.9 for a positive turn and 1.1 for a negative one.
        if (wheel > 0.f) ratio *= 1.f - wheelSensitivity;
        if (wheel < 0.f) ratio *= 1.f + wheelSensitivity;
    }
    return ratio;
}

MulticastEvent<const Finger&>& Touch::OnFingerDown() { return FingerDownEvent(); }

void Touch::BeginFrame() {
    TouchState& s = TouchData();
    // Turns queued since the last frame have been summed; the total is readable for one frame.
    s.wheel = s.pendingWheel;
    s.pendingWheel = 0.f;
    for (Finger& f : s.fingers) {
        // Done before the replay, so a finger that gets no Move ends with equal positions and adds
        // no movement.
        f.lastScreenPosition = f.screenPosition;
        f.down = false;
    }
    // New fingers are appended, so those from this index on touched the screen this frame.
    std::size_t firstNew = s.fingers.size();
    for (const PendingTouch& p : s.pending) {
        Finger* f = FindFinger(p.index);
        switch (p.kind) {
            case PendingTouch::Kind::Down:
                // A Down for an index already on the screen is dropped, its position included.
                if (f) break;
                // Both positions start at the touch point; a Move later in the same queue changes
                // only the current one.
                s.fingers.push_back({p.index, p.screen, p.screen, p.overGui, true});
                break;
            case PendingTouch::Kind::Move:
                if (f) f->screenPosition = p.screen;
                break;
            case PendingTouch::Kind::Up:
                if (f) {
                    const std::size_t at = static_cast<std::size_t>(f - s.fingers.data());
                    s.fingers.erase(s.fingers.begin() + static_cast<std::ptrdiff_t>(at));
                    // Erasing an older finger shifts the new ones down: with two old and one new,
                    // lifting an old one moves firstNew from 2 to 1. A finger put down and lifted
                    // in one queue sits at or past firstNew and is gone before the loop below, so
                    // it raises no event.
                    if (at < firstNew) --firstNew;
                }
                break;
        }
    }
    // Emptied before the listeners run, so touches they queue are kept for the next frame.
    s.pending.clear();
    // Raised once the frame's fingers are in place; a listener may drive more touches.
    for (std::size_t i = firstNew; i < s.fingers.size(); ++i) {
        // Listeners get a copy, so their reference stays valid if the list changes during the
        // call.
        const Finger finger = s.fingers[i];
        FingerDownEvent().Invoke(finger);
    }
}

void Touch::Reset() {
    TouchState& s = TouchData();
    s.fingers.clear();
    s.pending.clear();
    s.wheel = s.pendingWheel = 0.f;
    // Listeners go too, so whoever needs the event must subscribe again after a reset.
    FingerDownEvent().Clear();
}

namespace {

ServiceSpec TouchService() {
    return {.name = "touch",
            .order = ServiceOrder::Services + 6,
            .reset = [] { Touch::Reset(); },
            .hooks = {{FramePhase::FrameStart, [](const FrameTime&) { Touch::BeginFrame(); }}}};
}
HOST_INSTALL_SERVICE(TouchService);

}  // namespace

}  // namespace Host
