#include "host/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/log/Log.h"
#include "host/random/Random.h"
#include "host/time/Time.h"

namespace Host {
namespace {

enum class Kind : unsigned char {
    Value,          // from/to given, handed to the setter
    ValueFromGetter,
    Position,
    LocalPosition,
    LocalAxis,
    Scale,
    RotateWorld,
    RotateLocal,
    Jump,
    Path,
    ShakePosition,
    ShakeRotation,
    Wait,  // delayed calls: nothing moves, the completion is the point
    Timeline,
};

constexpr double kForever = std::numeric_limits<double>::infinity();
constexpr std::size_t kFirstRecords = 256;

struct Record;

struct TimelineItem {
    double at = 0.0;
    TweenId child = 0;       // 0: a callback
    Record* record = nullptr;  // the member's record while its id matches
    int callback = -1;       // index into the record's callbacks
};

struct Record {
    TweenId id = 0;
    Kind kind = Kind::Value;
    bool dead = false;
    bool paused = false;
    bool started = false;
    bool unscaled = false;
    bool completed = false;  // completion callback ran (members of a sequence, once per loop)
    LoopType loopType = LoopType::Restart;
    RotateMode rotateMode = RotateMode::Fast;
    EaseType ease = kDefaultTweenEase;
    TweenId parent = 0;  // the sequence driving it
    int loops = 1;
    int axis = 0;
    int jumps = 1;
    float overshoot = kDefaultOvershoot;
    float duration = 0.f;
    float delay = 0.f;
    float power = 0.f;
    double elapsed = 0.0;  // delay included
    std::int64_t createdFrame = 0;
    ObjectId target;
    ObjectId targetOwner;  // the scene object of a component target
    // A transform tween's target keeps the transform it moves; SetTarget binds it to another
    // object besides, which KillTarget reaches and which it dies with.
    ObjectId boundTarget;
    ObjectId boundOwner;
    Vector3 from{}, to{};
    // Shakes
    Vector3 strength{};
    int vibrato = 10;
    float randomness = 90.f;
    bool fadeOut = true;
    int shakeStep = -1;
    float shakeAngle = 0.f;
    Vector3 shakeFrom{}, shakeTo{};
    // Paths
    std::vector<Vector3> path;
    // Sequences
    std::vector<TimelineItem> items;
    std::vector<std::function<void()>> callbacks;
    double timelineLength = 0.0;
    double lastLoopPosition = -1.0;
    int lastLoop = 0;

    std::function<void(float)> setter;
    std::function<float()> getter;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    // Back to a blank record; the lists keep their capacity for the next user.
    void Clear() {
        std::vector<TimelineItem> keptItems = std::move(items);
        std::vector<std::function<void()>> keptCallbacks = std::move(callbacks);
        std::vector<Vector3> keptPath = std::move(path);
        keptItems.clear();
        keptCallbacks.clear();
        keptPath.clear();
        *this = Record{};
        items = std::move(keptItems);
        callbacks = std::move(keptCallbacks);
        path = std::move(keptPath);
    }

    double FullDuration() const {
        if (kind == Kind::Timeline) return loops < 0 ? kForever : timelineLength * loops;
        return loops < 0 ? kForever : static_cast<double>(duration) * loops;
    }
    double OneLoop() const { return kind == Kind::Timeline ? timelineLength : duration; }
    // Inside a sequence endless loops count as one.
    double SpanInSequence() const {
        return delay + (loops < 0 ? OneLoop() : FullDuration());
    }
};

struct TweenState {
    std::vector<std::unique_ptr<Record>> pool;
    std::vector<Record*> free;
    std::vector<Record*> active;  // ascending ids: new tweens go to the end
    TweenId nextId = 1;
    int busy = 0;  // callbacks may be running: records are released only when this is 0
};

TweenState& TweenPool() {
    static TweenState state;
    return state;
}

Record* FindRecord(TweenId id) {
    if (id <= 0) return nullptr;
    auto& active = TweenPool().active;
    auto it = std::lower_bound(active.begin(), active.end(), id,
                               [](const Record* r, TweenId value) { return r->id < value; });
    if (it == active.end() || (*it)->id != id || (*it)->dead) return nullptr;
    return *it;
}

Record& NewRecord(Kind kind) {
    TweenState& s = TweenPool();
    Record* r;
    if (s.free.empty()) {
        // Records come in batches that double the pool: a battle's first tweens make room for a
        // busy fight at once, and a later peak grows it in a handful of frames, not one by one.
        const std::size_t grow = std::max(kFirstRecords, s.pool.size());
        const std::size_t total = s.pool.size() + grow;
        s.pool.reserve(total);
        s.free.reserve(total);  // releasing in a tick never grows it
        s.active.reserve(total);
        for (std::size_t i = 0; i < grow; ++i) {
            s.pool.push_back(std::make_unique<Record>());
            s.free.push_back(s.pool.back().get());
        }
    }
    r = s.free.back();
    s.free.pop_back();
    r->id = s.nextId++;
    r->kind = kind;
    r->createdFrame = Time::frameCount();
    s.active.push_back(r);
    return *r;
}

void BindTarget(ObjectId& id, ObjectId& owner, const Object& target) {
    id = target.objectId();
    owner = {};
    if (const auto* component = dynamic_cast<const Component*>(&target)) {
        if (GameObject* o = component->gameObjectOrNull()) owner = o->objectId();
    }
}
void BindTarget(Record& r, const Object& target) {
    BindTarget(r.target, r.targetOwner, target);
}

// Drops the records killed since the last compaction, keeping the order (and so the id order).
void Compact() {
    TweenState& s = TweenPool();
    auto keep = std::remove_if(s.active.begin(), s.active.end(), [&s](Record* r) {
        if (!r->dead) return false;
        r->Clear();
        s.free.push_back(r);
        return true;
    });
    s.active.erase(keep, s.active.end());
}

Record* Member(const TimelineItem& item);

void MarkDead(Record& r) {
    if (r.dead) return;
    r.dead = true;
    if (r.kind != Kind::Timeline) return;
    for (const TimelineItem& item : r.items)
        if (Record* child = Member(item)) MarkDead(*child);
}

bool MovesATransform(Kind kind) {
    return kind != Kind::Value && kind != Kind::ValueFromGetter && kind != Kind::Wait && kind != Kind::Timeline;
}

// Transform tweens are bound to their transform; other kinds may be bound to anything.
Transform* TargetTransform(const Record& r) {
    if (!MovesATransform(r.kind)) return nullptr;
    Object* object = Object::Find(r.target);
    return object ? static_cast<Transform*>(object) : nullptr;
}

bool TargetGone(const Record& r) {
    return (r.target.valid() && Object::Find(r.target) == nullptr) ||
           (r.boundTarget.valid() && Object::Find(r.boundTarget) == nullptr);
}

// Exact at both ends, so a finished tween sits on its end value to the last bit.
float Mix(float a, float b, float t) {
    if (t == 1.f) return b;
    if (t == 0.f) return a;
    return a + (b - a) * t;
}
Vector3 Mix(Vector3 a, Vector3 b, float t) { return {Mix(a.x, b.x, t), Mix(a.y, b.y, t), Mix(a.z, b.z, t)}; }

float ShortestDelta(float from, float to) {
    float delta = std::fmod(to - from, 360.f);
    if (delta > 180.f) delta -= 360.f;
    if (delta < -180.f) delta += 360.f;
    return delta;
}

// Reads the start values when the tween starts (after its delay), as the player saw them then.
void Startup(Record& r) {
    r.started = true;
    Transform* t = TargetTransform(r);
    switch (r.kind) {
        case Kind::ValueFromGetter:
            try {
                r.from.x = r.getter ? r.getter() : 0.f;
            } catch (const std::exception& e) {
                Log::Exception(e.what());
            }
            break;
        case Kind::Position:
        case Kind::Jump: r.from = t ? t->position() : Vector3{}; break;
        case Kind::LocalPosition:
        case Kind::ShakePosition: r.from = t ? t->localPosition() : Vector3{}; break;
        case Kind::LocalAxis: {
            const Vector3 p = t ? t->localPosition() : Vector3{};
            r.from.x = r.axis == 0 ? p.x : r.axis == 1 ? p.y : p.z;
            break;
        }
        case Kind::Scale: r.from = t ? t->localScale() : Vector3{1.f, 1.f, 1.f}; break;
        case Kind::RotateWorld:
        case Kind::RotateLocal:
        case Kind::ShakeRotation: {
            const float z = t ? (r.kind == Kind::RotateWorld ? t->rotation().z : t->localRotation().z) : 0.f;
            r.from.x = z;
            if (r.kind == Kind::ShakeRotation) break;
            const float wanted = r.to.y;  // the angle asked for
            r.to.x = r.rotateMode == RotateMode::Fast ? z + ShortestDelta(z, wanted) : wanted;
            break;
        }
        default: break;
    }
}

RandomStream& ShakeStream() { return RandomStreams::Get("tween"); }

constexpr float kDegToRad = 3.14159265358979323846f / 180.f;

// The shake's offset at `fraction` of one loop: straight lines between random points, one per
// 1/vibrato seconds, the last one back home. Points are drawn as the shake reaches them.
Vector3 ShakeOffset(Record& r, float fraction) {
    const int steps = std::max(1, static_cast<int>(std::lround(static_cast<double>(r.vibrato) * r.duration)));
    const float position = std::min(fraction, 1.f) * static_cast<float>(steps);
    const int step = std::min(static_cast<int>(position), steps);
    if (step >= steps) return {};
    if (step != r.shakeStep) {
        r.shakeFrom = r.shakeStep < 0 || step == 0 ? Vector3{} : r.shakeTo;
        if (step == steps - 1) {
            r.shakeTo = {};
        } else {
            RandomStream& random = ShakeStream();
            r.shakeAngle = step == 0 ? random.Range(0.f, 360.f)
                                     : r.shakeAngle - 180.f + random.Range(-r.randomness, r.randomness);
            const float scale = r.fadeOut ? 1.f - static_cast<float>(step) / static_cast<float>(steps) : 1.f;
            const float c = std::cos(r.shakeAngle * kDegToRad);
            const float s = std::sin(r.shakeAngle * kDegToRad);
            r.shakeTo = {c * r.strength.x * scale, s * r.strength.y * scale, c * r.strength.z * scale};
        }
        r.shakeStep = step;
    }
    return Mix(r.shakeFrom, r.shakeTo, position - static_cast<float>(step));
}

Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float u) {
    const float u2 = u * u, u3 = u2 * u;
    return (p1 * 2.f + (p2 - p0) * u + (p0 * 2.f - p1 * 5.f + p2 * 4.f - p3) * u2 + (p1 * 3.f - p0 - p2 * 3.f + p3) * u3) *
           0.5f;
}

// The point at `eased` (0 to 1) of a path: equal time for every segment between inner points.
Vector3 PathPoint(const std::vector<Vector3>& path, float eased) {
    const std::size_t n = path.size();
    if (n == 0) return {};
    if (n == 1) return path[0];
    const bool curved = n >= 4;
    const std::size_t first = curved ? 1 : 0;
    const std::size_t segments = curved ? n - 3 : n - 1;
    const float along = std::clamp(eased, 0.f, 1.f) * static_cast<float>(segments);
    const std::size_t seg = std::min(static_cast<std::size_t>(along), segments - 1);
    const float u = along - static_cast<float>(seg);
    const std::size_t i = first + seg;
    if (!curved) return Mix(path[i], path[i + 1], u);
    return CatmullRom(path[i - 1], path[i], path[i + 1], path[i + 2], u);
}

void Apply(Record& r, float fraction) {
    const float eased = Ease(r.ease, fraction, r.overshoot);
    Transform* t = nullptr;
    if (MovesATransform(r.kind)) {
        t = TargetTransform(r);
        if (!t) return;
    }
    switch (r.kind) {
        case Kind::Value:
        case Kind::ValueFromGetter:
            if (!r.setter) break;
            try {
                r.setter(Mix(r.from.x, r.to.x, eased));
            } catch (const std::exception& e) {  // one bad setter never stops the other tweens
                Log::Exception(e.what());
            }
            break;
        case Kind::Position: t->SetPosition(Mix(r.from, r.to, eased)); break;
        case Kind::LocalPosition: t->SetLocalPosition(Mix(r.from, r.to, eased)); break;
        case Kind::LocalAxis: {
            Vector3 p = t->localPosition();
            const float v = Mix(r.from.x, r.to.x, eased);
            (r.axis == 0 ? p.x : r.axis == 1 ? p.y : p.z) = v;
            t->SetLocalPosition(p);
            break;
        }
        case Kind::Scale: t->SetLocalScale(Mix(r.from, r.to, eased)); break;
        case Kind::RotateWorld:
        case Kind::RotateLocal: {
            const float z = Mix(r.from.x, r.to.x, eased);
            if (r.kind == Kind::RotateWorld)
                t->SetRotation({t->rotation().flipped, z});
            else
                t->SetLocalRotation({t->localRotation().flipped, z});
            break;
        }
        case Kind::Jump: {
            Vector3 p = Mix(r.from, r.to, eased);
            const float hops = eased * static_cast<float>(r.jumps);
            const float u = hops - std::floor(hops);  // 0 on the ground, also at the very end
            p.y += r.power * 4.f * u * (1.f - u);
            t->SetPosition(p);
            break;
        }
        case Kind::Path: t->SetPosition(PathPoint(r.path, eased)); break;
        case Kind::ShakePosition: t->SetLocalPosition(r.from + ShakeOffset(r, fraction)); break;
        case Kind::ShakeRotation:
            t->SetLocalRotation({t->localRotation().flipped, r.from.x + ShakeOffset(r, fraction).x});
            break;
        case Kind::Wait:
        case Kind::Timeline: break;
    }
}

// Where one loop stands at `position` seconds past the start: the loop and its fraction, yoyo
// loops read backwards. Past the end it is the end of the last loop; exactly on a loop's end it
// is that loop's end, not the next one's start.
void Locate(const Record& r, double position, int& loop, double& inLoop) {
    const double length = r.OneLoop();
    const double full = r.FullDuration();
    if (length <= 0.0 || position >= full) {
        loop = r.loops < 0 ? 0 : r.loops - 1;
        inLoop = length;
    } else {
        loop = static_cast<int>(std::floor(position / length));
        inLoop = position - loop * length;
        if (inLoop <= 0.0 && loop > 0) {  // a frame landing on a loop's end shows that end
            --loop;
            inLoop = length;
        }
    }
    if (r.loopType == LoopType::Yoyo && (loop % 2) == 1) inLoop = length - inLoop;
}

void RunGuarded(const std::function<void()>& f) {
    if (!f) return;
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception(e.what());
    } catch (...) {
        Log::Exception("unknown exception in a tween callback");
    }
}

// The completion callback runs once; it is moved out first, so it may kill or make tweens.
void Complete(Record& r) {
    if (r.completed) return;
    r.completed = true;
    std::function<void()> callback = std::move(r.onComplete);
    r.onComplete = nullptr;
    RunGuarded(callback);
    if (r.parent != 0 && !r.dead) r.onComplete = std::move(callback);  // a sequence may loop back to it
}

void Goto(Record& r, double position);

// A member of a sequence, while it lives: the record is only reused after it was released, and
// ids are never reused, so a matching id proves it is still the same tween.
Record* Member(const TimelineItem& item) {
    Record* child = item.record;
    return child && child->id == item.child && !child->dead ? child : nullptr;
}

// A sequence at `inLoop` seconds of its loop `loop`: members in the order they were put in,
// callbacks as the play head passes them going forward. Records are released only when no
// callback runs, so `r` stays valid throughout; a started sequence takes no more members, so its
// lists stay put too.
void GotoTimeline(Record& r, int loop, double inLoop) {
    if (loop != r.lastLoop) {
        // Finish the old loop's callbacks (when it ran forward), then start the new loop afresh.
        const bool forward = r.loopType == LoopType::Restart || (r.lastLoop % 2) == 0;
        for (const TimelineItem& item : r.items) {
            if (r.dead) return;
            if (item.child == 0 && forward && r.lastLoopPosition < item.at)
                RunGuarded(r.callbacks[static_cast<std::size_t>(item.callback)]);
        }
        for (const TimelineItem& item : r.items)
            if (Record* child = Member(item)) child->completed = false;
        r.lastLoop = loop;
        r.lastLoopPosition = -1.0;
    }
    const double previous = r.lastLoopPosition;
    r.lastLoopPosition = inLoop;
    for (const TimelineItem& item : r.items) {
        if (r.dead) return;
        if (item.child == 0) {
            if (previous < item.at && item.at <= inLoop)
                RunGuarded(r.callbacks[static_cast<std::size_t>(item.callback)]);
            continue;
        }
        Record* child = Member(item);
        if (!child) continue;
        if (TargetGone(*child)) {
            MarkDead(*child);
            continue;
        }
        const double local = inLoop - item.at;
        if (local < 0.0 && !child->started) continue;
        Goto(*child, std::clamp(local, 0.0, child->SpanInSequence()));
    }
}

// Puts a tween at `elapsed` seconds (its delay included) and runs its update and completion.
// Called only while callbacks may run (busy), so `r` outlives every callback it makes.
void Goto(Record& r, double elapsed) {
    r.elapsed = elapsed;
    if (elapsed < r.delay) return;
    if (!r.started) Startup(r);
    const double position = elapsed - r.delay;
    int loop = 0;
    double inLoop = 0.0;
    Locate(r, position, loop, inLoop);
    if (r.kind == Kind::Timeline) {
        GotoTimeline(r, loop, inLoop);
    } else {
        const double length = r.OneLoop();
        Apply(r, length > 0.0 ? static_cast<float>(inLoop / length) : 1.f);
    }
    if (r.dead) return;
    if (r.onUpdate) {
        RunGuarded(r.onUpdate);
        if (r.dead) return;
    }
    const double full = r.parent != 0 ? r.SpanInSequence() - r.delay : r.FullDuration();
    if (position >= full) {
        if (r.parent == 0) MarkDead(r);  // ends before its callback, so Kill(id) in it is harmless
        Complete(r);
    }
}

Record* Require(TweenId id) { return FindRecord(id); }

Record& MakeTransformTween(Kind kind, Transform& t, Vector3 to, float duration) {
    Record& r = NewRecord(kind);
    BindTarget(r, t);
    r.to = to;
    r.duration = std::max(duration, 0.f);
    return r;
}

}  // namespace

// ---- Tween settings ----

Tween& Tween::SetEase(EaseType ease, float overshoot) {
    if (Record* r = Require(id_)) {
        r->ease = ease;
        r->overshoot = overshoot;
    }
    return *this;
}

Tween& Tween::SetEase(std::string_view easeName) {
    if (auto ease = EaseFromName(easeName)) return SetEase(*ease);
    Log::Warning("Tween: unknown ease \"" + std::string(easeName) + "\", keeping the current one");
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (Record* r = Require(id_)) {
        r->loops = loops < 0 ? kLoopForever : std::max(loops, 1);
        r->loopType = type;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (Record* r = Require(id_)) r->delay = std::max(seconds, 0.f);
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (Record* r = Require(id_)) r->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetTarget(const Object& target) {
    if (Record* r = Require(id_)) {
        if (!MovesATransform(r->kind))
            BindTarget(*r, target);
        else
            BindTarget(r->boundTarget, r->boundOwner, target);
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (Record* r = Require(id_)) r->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (Record* r = Require(id_)) r->onComplete = std::move(callback);
    return *this;
}

bool Tween::IsActive() const { return Tweens::IsActive(id_); }
bool Tween::IsPlaying() const { return Tweens::IsPlaying(id_); }
void Tween::Pause() { Tweens::Pause(id_); }
void Tween::Play() { Tweens::Play(id_); }
void Tween::Kill(bool complete) { Tweens::Kill(id_, complete); }

// ---- Sequences ----

namespace {
// Takes a tween into a sequence; refused for itself, another sequence's member or a started one.
bool Open(const Record& sequence) {
    if (!sequence.started) return true;
    Log::Warning("Sequence: a sequence that has started takes nothing more");
    return false;
}

bool Adopt(Record& sequence, const Tween& tween, double at) {
    if (!Open(sequence)) return false;
    Record* child = FindRecord(tween.id());
    if (!child || child == &sequence || child->parent != 0 || child->started) {
        Log::Warning("Sequence: a tween can join one sequence, before it has started");
        return false;
    }
    child->parent = sequence.id;
    sequence.items.push_back({at, child->id, child, -1});
    sequence.timelineLength = std::max(sequence.timelineLength, at + child->SpanInSequence());
    return true;
}

double LastStart(const Record& sequence) {
    for (auto it = sequence.items.rbegin(); it != sequence.items.rend(); ++it)
        if (it->child != 0) return it->at;
    return 0.0;
}
}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
    if (Record* r = Require(id())) Adopt(*r, tween, r->timelineLength);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (Record* r = Require(id())) Adopt(*r, tween, LastStart(*r));
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    if (Record* r = Require(id())) Adopt(*r, tween, std::max(atSeconds, 0.f));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (Record* r = Require(id()); r && Open(*r)) r->timelineLength += std::max(seconds, 0.f);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (Record* r = Require(id())) InsertCallback(static_cast<float>(r->timelineLength), std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (Record* r = Require(id()); r && Open(*r)) {
        const double at = std::max(atSeconds, 0.f);
        r->items.push_back({at, 0, nullptr, static_cast<int>(r->callbacks.size())});
        r->callbacks.push_back(std::move(callback));
        r->timelineLength = std::max(r->timelineLength, at);
    }
    return *this;
}

float Sequence::duration() const {
    const Record* r = FindRecord(id());
    return r ? static_cast<float>(r->timelineLength) : 0.f;
}

// ---- Making tweens ----

Tween Tweens::To(float from, float to, float duration, std::function<void(float)> setter) {
    Record& r = NewRecord(Kind::Value);
    r.from.x = from;
    r.to.x = to;
    r.duration = std::max(duration, 0.f);
    r.setter = std::move(setter);
    return Tween(r.id);
}

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
    Record& r = NewRecord(Kind::ValueFromGetter);
    r.to.x = to;
    r.duration = std::max(duration, 0.f);
    r.getter = std::move(getter);
    r.setter = std::move(setter);
    return Tween(r.id);
}

Tween Tweens::Move(Transform& t, Vector3 to, float duration) {
    return Tween(MakeTransformTween(Kind::Position, t, to, duration).id);
}

Tween Tweens::LocalMove(Transform& t, Vector3 to, float duration) {
    return Tween(MakeTransformTween(Kind::LocalPosition, t, to, duration).id);
}

Tween Tweens::LocalMoveAxis(Transform& t, int axis, float to, float duration) {
    Record& r = MakeTransformTween(Kind::LocalAxis, t, {to, 0.f, 0.f}, duration);
    r.axis = std::clamp(axis, 0, 2);
    return Tween(r.id);
}

Tween Tweens::Scale(Transform& t, Vector3 to, float duration) {
    return Tween(MakeTransformTween(Kind::Scale, t, to, duration).id);
}

Tween Tweens::Rotate(Transform& t, float zDegrees, float duration, RotateMode mode) {
    Record& r = MakeTransformTween(Kind::RotateWorld, t, {zDegrees, zDegrees, 0.f}, duration);
    r.rotateMode = mode;
    return Tween(r.id);
}

Tween Tweens::LocalRotate(Transform& t, float zDegrees, float duration, RotateMode mode) {
    Record& r = MakeTransformTween(Kind::RotateLocal, t, {zDegrees, zDegrees, 0.f}, duration);
    r.rotateMode = mode;
    return Tween(r.id);
}

Tween Tweens::Jump(Transform& t, Vector3 to, float power, int jumps, float duration) {
    Record& r = MakeTransformTween(Kind::Jump, t, to, duration);
    r.power = power;
    r.jumps = std::max(jumps, 1);
    return Tween(r.id);
}

Tween Tweens::Path(Transform& t, std::span<const Vector3> points, float duration) {
    Record& r = MakeTransformTween(Kind::Path, t, points.empty() ? Vector3{} : points.back(), duration);
    r.path.assign(points.begin(), points.end());
    return Tween(r.id);
}

Tween Tweens::ShakePosition(Transform& t, float duration, Vector3 strength, int vibrato, float randomness,
                            bool fadeOut) {
    Record& r = MakeTransformTween(Kind::ShakePosition, t, {}, duration);
    r.strength = strength;
    r.vibrato = std::max(vibrato, 1);
    r.randomness = std::clamp(randomness, 0.f, 180.f);
    r.fadeOut = fadeOut;
    r.ease = EaseType::Linear;
    return Tween(r.id);
}

Tween Tweens::ShakeRotation(Transform& t, float duration, float strength, int vibrato, float randomness,
                            bool fadeOut) {
    Record& r = MakeTransformTween(Kind::ShakeRotation, t, {}, duration);
    r.strength = {strength, 0.f, 0.f};
    r.vibrato = std::max(vibrato, 1);
    r.randomness = std::clamp(randomness, 0.f, 180.f);
    r.fadeOut = fadeOut;
    r.ease = EaseType::Linear;
    return Tween(r.id);
}

Tween Tweens::FadeAlpha(const Object& target, std::function<float()> getter, std::function<void(float)> setter,
                        float toAlpha, float duration) {
    Tween tween = To(std::move(getter), std::move(setter), toAlpha, duration);
    tween.SetTarget(target);
    return tween;
}

Tween Tweens::DelayedCall(float delay, std::function<void()> callback, bool unscaled) {
    Record& r = NewRecord(Kind::Wait);
    r.duration = std::max(delay, 0.f);
    r.unscaled = unscaled;
    r.onComplete = std::move(callback);
    return Tween(r.id);
}

Sequence Tweens::MakeSequence() {
    Record& r = NewRecord(Kind::Timeline);
    r.ease = EaseType::Linear;  // a sequence runs its members' own eases
    return Sequence(r.id);
}

// ---- Control ----

bool Tweens::Kill(TweenId id, bool complete) {
    Record* r = FindRecord(id);
    if (!r) return false;
    ++TweenPool().busy;
    if (complete && r->parent == 0 && r->FullDuration() != kForever) {
        Goto(*r, r->delay + r->FullDuration());
        r = FindRecord(id);
    }
    if (r) MarkDead(*r);
    if (--TweenPool().busy == 0) Compact();
    return true;
}

bool Tweens::Pause(TweenId id) {
    Record* r = FindRecord(id);
    if (!r) return false;
    r->paused = true;
    return true;
}

bool Tweens::Play(TweenId id) {
    Record* r = FindRecord(id);
    if (!r) return false;
    r->paused = false;
    return true;
}

bool Tweens::IsActive(TweenId id) { return FindRecord(id) != nullptr; }

bool Tweens::IsPlaying(TweenId id) {
    const Record* r = FindRecord(id);
    return r && !r->paused;
}

namespace {
bool OfTarget(const Record& r, ObjectId id) {
    return r.target == id || (r.targetOwner.valid() && r.targetOwner == id) ||
           (r.boundTarget.valid() && r.boundTarget == id) || (r.boundOwner.valid() && r.boundOwner == id);
}

// Ids of the tweens of a target; a callback run while killing may start others.
template <class F>
int ForTarget(const Object& target, F&& f) {
    const ObjectId id = target.objectId();
    int count = 0;
    const std::size_t size = TweenPool().active.size();
    for (std::size_t i = 0; i < size && i < TweenPool().active.size(); ++i) {
        Record* r = TweenPool().active[i];
        if (r->dead || !OfTarget(*r, id)) continue;
        f(r->id);
        ++count;
    }
    return count;
}
}  // namespace

int Tweens::KillTarget(const Object& target, bool complete) {
    ++TweenPool().busy;  // compaction waits until the walk is over
    const int count = ForTarget(target, [complete](TweenId id) { Kill(id, complete); });
    if (--TweenPool().busy == 0) Compact();
    return count;
}

int Tweens::PauseTarget(const Object& target) { return ForTarget(target, [](TweenId id) { Pause(id); }); }
int Tweens::PlayTarget(const Object& target) { return ForTarget(target, [](TweenId id) { Play(id); }); }

void Tweens::KillAll() {
    for (Record* r : TweenPool().active) r->dead = true;
    if (TweenPool().busy == 0) Compact();
}

int Tweens::activeCount() {
    int count = 0;
    for (const Record* r : TweenPool().active) count += r->dead ? 0 : 1;
    return count;
}

void Tweens::Tick(const FrameTime& time) {
    TweenState& s = TweenPool();
    ++s.busy;
    // Tweens made by callbacks during this walk sit past `size`: they start with the next tick.
    const std::size_t size = s.active.size();
    for (std::size_t i = 0; i < size; ++i) {
        Record& r = *s.active[i];
        if (r.dead || r.paused || r.parent != 0 || r.createdFrame >= time.frameCount) continue;
        if (TargetGone(r)) {
            MarkDead(r);
            continue;
        }
        const double delta = r.unscaled ? time.unscaledDeltaTime : time.deltaTime;
        Goto(r, r.elapsed + delta);
    }
    if (--s.busy == 0) Compact();
}

void Tweens::Reset() {
    TweenState& s = TweenPool();
    s.active.clear();
    s.free.clear();
    s.pool.clear();
    s.nextId = 1;
    s.busy = 0;
}

}  // namespace Host
