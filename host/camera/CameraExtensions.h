#pragma once
// What the camera kit adds on the camera's own object: numeric bounds, rooms and shake. Switching
// an extension off (SetEnabled(false)) frees the camera of it and keeps its settings.

#include <string>
#include <vector>

#include "host/core/Component.h"
#include "host/core/RectTransform.h"
#include "host/events/MulticastEvent.h"
#include "host/math/Ease.h"
#include "host/math/Vector.h"
#include "host/core/RuntimeOnly.h"

namespace Host::CameraKit {

class Camera2D;

// World-space edges the view must not cross. Each edge has its own use flag; a pair of edges
// closer than the view is wide centres the view between them.
class CameraNumericBoundaries2D : public Behaviour {
public:
    bool useLeftBoundary = false;
    float leftBoundary = 0.f;
    bool useRightBoundary = false;
    float rightBoundary = 0.f;
    bool useTopBoundary = false;
    float topBoundary = 0.f;
    bool useBottomBoundary = false;
    float bottomBoundary = 0.f;

    // The camera centre `position` moved so that a view of the given half extents stays inside.
    Vector2 Clamp(Vector2 position, float halfWidth, float halfHeight) const;
};

struct CameraRoom {
    std::string id;
    Rect dimensions;  // x, y: the room's centre; width, height: its size
};

// Ordered rooms the camera is kept inside. Entering a room with a transition eases the confining
// rectangle from where it was to the new room over transitionDuration; OnFinishedTransition then
// fires with (current, previous). An entry without a transition finishes at once and fires it
// within EnterRoom, so a listener never waits for an event that does not come.
class CameraRooms2D : public Behaviour {
public:
    std::vector<CameraRoom> rooms;
    float transitionDuration = 1.f;
    EaseType transitionEase = EaseType::InOutQuad;

    // An index outside the list is logged and ignored; entering the current room does nothing.
    void EnterRoom(int index, bool useTransition = true);
    int currentRoomIndex() const { return current_; }
    int previousRoomIndex() const { return previous_; }
    bool isTransitioning() const { return transitionElapsed_ < transitionLength_; }

    // (current, previous) when an entry starts and when it has finished.
    Host::RuntimeOnly<MulticastEvent<int, int>> OnStartedTransition;
    Host::RuntimeOnly<MulticastEvent<int, int>> OnFinishedTransition;

    // The rectangle that confines the camera now (eased during a transition); false without a room.
    bool ConfiningRect(Rect& rect) const;
    // Advances a transition; the camera calls it from its step.
    void StepRooms(float deltaTime);

private:
    Host::RuntimeOnly<int, -1> current_;
    Host::RuntimeOnly<int, -1> previous_;
    Host::RuntimeOnly<Rect> from_;
    Host::RuntimeOnly<float> transitionElapsed_;
    Host::RuntimeOnly<float> transitionLength_;
};

struct ShakePreset {
    std::string name;
    Vector2 strength{0.3f, 0.3f};  // the largest offset on each axis, in world units
    float duration = 0.5f;          // seconds; the offset fades to nothing over it
    float vibrato = 10.f;           // new offsets per second
    bool ignoreTimeScale = false;
    // How far, in degrees, each new offset may turn from straight back across the centre. At 180
    // (and a random first angle) offsets fall anywhere in the strength box; below it they sit on
    // the strength ellipse and a shake swings to and fro.
    float randomness = 180.f;
    float initialAngle = -1.f;  // direction of the first offset in degrees; negative: drawn
    Vector3 rotation{};         // the largest roll in degrees; the battle plane only turns about z
    float smoothness = 0.f;     // 0 eases linearly between offsets, 1 in and out
};

// Shakes add an offset to the camera's position; several shakes add up. The offsets are drawn from
// the "camera-shake" presentation stream, never from the gameplay generator.
class CameraShake2D : public Behaviour {
public:
    CameraShake2D();
    CameraShake2D(const CameraShake2D& other);

    std::vector<ShakePreset> shakePresets;

    // The preset at that index of shakePresets; an index outside it is logged and ignored.
    void Shake(int presetIndex);
    void Shake(const ShakePreset& preset);
    void Shake(float duration, Vector2 strength, float vibrato = 10.f);
    void StopShaking();
    bool isShaking() const { return !active_.empty(); }
    Vector2 offset() const { return offset_; }
    float roll() const { return roll_; }  // degrees about the view axis

    // When the last running shake has ended.
    MulticastEvent<> OnShakeCompleted;

    void StepShake(float deltaTime, float unscaledDeltaTime);

private:
    struct Active {
        Vector2 strength;
        float duration = 0.f;
        float interval = 0.f;
        float elapsed = 0.f;
        float sinceChange = 0.f;
        Vector2 from, to;
        float rollFrom = 0.f, rollTo = 0.f;
        float angle = -1.f;  // direction of the last offset; negative: none yet
        float randomness = 180.f;
        float rollStrength = 0.f;
        float smoothness = 0.f;
        bool unscaled = false;
    };
    Vector2 Draw(Vector2 strength) const;
    void DrawNext(Active& shake) const;

    std::vector<Active> active_;
    Vector2 offset_;
    float roll_ = 0.f;
};

}  // namespace Host::CameraKit
