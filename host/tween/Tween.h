#pragma once
// The one tween engine of the game: value tweens, transform moves, fades, jumps, shakes, delayed
// calls and sequences, all ticked by the "tweens" service after Update. A tween is named by an
// int id; id 0 names nothing, and killing it (or a tween that already ended) does nothing. A tween
// bound to a target ends silently, callbacks and all, once the target is destroyed.

#include <concepts>
#include <functional>
#include <span>
#include <string_view>

#include "host/core/Handle.h"
#include "host/core/Object.h"
#include "host/math/Ease.h"
#include "host/math/Vector.h"

namespace Host {

class Transform;
struct FrameTime;

using TweenId = int;

enum class LoopType : unsigned char {
    Restart,  // every loop starts again from the start value
    Yoyo,     // odd loops run back from the end value to the start
};
inline constexpr int kLoopForever = -1;

// What a tween eases when nobody says otherwise: a gentle slow-down at the end.
inline constexpr EaseType kDefaultTweenEase = EaseType::OutQuad;

enum class RotateMode : unsigned char {
    Fast,            // the shorter way round (at most 180 degrees)
    FastBeyond360,   // exactly from the start angle to the given one, full turns included
};

// A light reference to one tween, with the settings a caller chains right after making it:
//   Tweens::Move(t, {1, 0, 0}, 0.5f).SetEase(EaseType::OutBack).OnComplete([] { ... });
// Every call on a tween that has ended (or on the empty reference) does nothing.
class Tween {
public:
    Tween() = default;
    explicit Tween(TweenId id) : id_(id) {}
    TweenId id() const { return id_; }
    explicit operator bool() const { return IsActive(); }

    Tween& SetEase(EaseType ease, float overshoot = kDefaultOvershoot);
    // A name from the ease table (data files); an unknown name is logged and the ease kept.
    Tween& SetEase(std::string_view easeName);
    // loops: 1 plays once, kLoopForever (-1) never ends. Loops of 0 count as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Seconds before the first loop starts; the start value is read when it starts.
    Tween& SetDelay(float seconds);
    // Unscaled tweens run on real time: menus and pop-ups go on while the game is paused at 0.
    Tween& SetUnscaled(bool unscaled = true);
    // Binds the tween to an object: it dies with it and KillTarget reaches it.
    Tween& SetTarget(const Object& target);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);

    bool IsActive() const;
    bool IsPlaying() const;  // active and not paused
    void Pause();
    void Play();
    // complete = true jumps to the end value and runs the completion callback first.
    void Kill(bool complete = false);

private:
    TweenId id_ = 0;
};

// A timeline of tweens, intervals and callbacks played as one tween. The tweens put into it are
// driven by it alone (their own loops and delays hold inside it; endless loops count as one).
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(TweenId id) : Tween(id) {}
    Sequence& Append(const Tween& tween);              // after everything so far
    Sequence& Join(const Tween& tween);                // at the start of the last appended one
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);
    float duration() const;  // one loop
};

class Tweens {
public:
    // A float from `from` to `to`, handed to `setter` every tick.
    static Tween To(float from, float to, float duration, std::function<void(float)> setter);
    // A float read by `getter` when the tween starts, eased to `to`.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);

    static Tween Move(Transform& t, Vector3 to, float duration);       // world position
    static Tween LocalMove(Transform& t, Vector3 to, float duration);  // local position
    // One axis of the local position (0 x, 1 y, 2 z); the other two are left to other writers.
    static Tween LocalMoveAxis(Transform& t, int axis, float to, float duration);
    static Tween LocalMoveX(Transform& t, float to, float duration) { return LocalMoveAxis(t, 0, to, duration); }
    static Tween LocalMoveY(Transform& t, float to, float duration) { return LocalMoveAxis(t, 1, to, duration); }
    static Tween Scale(Transform& t, Vector3 to, float duration);      // local scale
    static Tween Scale(Transform& t, float to, float duration) { return Scale(t, Vector3{to, to, to}, duration); }
    // The z angle (degrees); the facing flip stays as it is.
    static Tween Rotate(Transform& t, float zDegrees, float duration, RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform& t, float zDegrees, float duration, RotateMode mode = RotateMode::Fast);
    // Hops to `to` (world) in `jumps` arcs `power` high; the ease shapes the travel.
    static Tween Jump(Transform& t, Vector3 to, float power, int jumps, float duration);
    // World move along a smooth curve (Catmull-Rom, equal time per segment): the first and last
    // points only shape the ends, so the object runs from points[1] through each inner point to
    // points[n-2]. With fewer than four points it runs straight through all of them.
    static Tween Path(Transform& t, std::span<const Vector3> points, float duration);
    // Shakes the local position (x, y; z too when strength.z is set) round where it started and
    // settles back there. vibrato: direction changes per second; randomness: degrees (0..180) a
    // new direction may stray from straight back; fadeOut shrinks the swings to nothing.
    // Randomness comes from the "tween" presentation stream, never from the gameplay generator.
    static Tween ShakePosition(Transform& t, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90.f, bool fadeOut = true);
    static Tween ShakePosition(Transform& t, float duration, float strength = 1.f, int vibrato = 10,
                               float randomness = 90.f, bool fadeOut = true) {
        return ShakePosition(t, duration, Vector3{strength, strength, 0.f}, vibrato, randomness, fadeOut);
    }
    // The same on the local z angle, `strength` degrees.
    static Tween ShakeRotation(Transform& t, float duration, float strength = 90.f, int vibrato = 10,
                               float randomness = 90.f, bool fadeOut = true);

    // The alpha of a graphic (images, labels: `alpha()` and `SetAlpha`) or of a canvas group (its
    // `alpha` field). Fades run on scaled time, so they stop with the game at time scale 0 unless
    // made unscaled.
    template <class G>
        requires requires(G& g, float a) {
            { g.alpha() } -> std::convertible_to<float>;
            g.SetAlpha(a);
        }
    static Tween Fade(G& graphic, float toAlpha, float duration) {
        Handle<G> handle(graphic);
        return FadeAlpha(
            graphic, [handle] { return handle ? static_cast<float>(handle->alpha()) : 0.f; },
            [handle](float alpha) {
                if (G* g = handle.get()) g->SetAlpha(alpha);
            },
            toAlpha, duration);
    }
    template <class G>
        requires std::same_as<decltype(G::alpha), float>
    static Tween Fade(G& group, float toAlpha, float duration) {
        Handle<G> handle(group);
        return FadeAlpha(
            group, [handle] { return handle ? handle->alpha : 0.f; },
            [handle](float alpha) {
                if (G* g = handle.get()) g->alpha = alpha;
            },
            toAlpha, duration);
    }
    // Any alpha the caller reads and writes itself (canvas groups), bound to `target`.
    static Tween FadeAlpha(const Object& target, std::function<float()> getter, std::function<void(float)> setter,
                           float toAlpha, float duration);

    // `callback` once, `delay` seconds from now (scaled unless told otherwise).
    static Tween DelayedCall(float delay, std::function<void()> callback, bool unscaled = false);
    static Sequence MakeSequence();

    // By id: ended ids and 0 do nothing. Pause and Play return whether a tween was found.
    static bool Kill(TweenId id, bool complete = false);
    static bool Pause(TweenId id);
    static bool Play(TweenId id);
    static bool IsActive(TweenId id);
    static bool IsPlaying(TweenId id);
    // Every tween bound to `target`; for a scene object also those bound to its components.
    // Returns how many were killed.
    static int KillTarget(const Object& target, bool complete = false);
    static int PauseTarget(const Object& target);
    static int PlayTarget(const Object& target);
    static void KillAll();

    static int activeCount();  // tweens alive, sequences' members included

    // One tick of every playing tween (the service calls it after Update). Warmed up, it allocates
    // nothing: a record that ends goes back to a free list.
    static void Tick(const FrameTime& time);
    // Back to start-up: every tween gone without callbacks, ids restart at 1.
    static void Reset();
};

}  // namespace Host
