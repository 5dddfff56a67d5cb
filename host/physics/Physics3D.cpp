/*
 * Keeps a registry of enabled box and sphere volumes and turns their overlaps into enter and exit
 * events. Step tests the registered volumes pair by pair, then compares the sorted result with the
 * previous step's pairs to find what began and what ended. Deliver later sends those events,
 * together with exits queued by OnDisable, to the objects on both sides. One State3D is shared by
 * the components, the queries and the stepping, and layer rules and tag ids come from World2D.
 */
#include "host/physics/Physics3D.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/physics/detail/World2D.h"
#include "host/physics/detail/World3D.h"

namespace Host::Physics {

// Lets World3D::Reset clear the private registration flag of volumes that outlive the reset.
struct World3DAccess {
    static std::uint32_t& Serial(Collider3D& c) { return c.serial_; }
    static bool& Registered(Collider3D& c) { return c.registered_; }
};

namespace {

using detail::World2D;

float Clamp(float v, float lo, float hi) {
    return std::max(lo, std::min(v, hi));
}

// One side of an event, copied when the event is recorded. Handles replace raw pointers because
// the object may be gone by the time of delivery.
struct Side3D {
    Handle<Collider3D> collider;
    Handle<GameObject> object;
    int layer = 0;
    int tagId = 0;
    int instanceId = 0;
};

struct Event3D {
    bool enter;
    Side3D a;
    Side3D b;
};

struct Pair3D {
    std::uint64_t key;
    Collider3D* a;
    Collider3D* b;
};

// The pair lists hold raw pointers, so a volume must leave previous before it dies. That list also
// stays sorted by key, which the merge in Step depends on.
struct State3D {
    std::vector<Collider3D*> colliders;
    std::vector<Pair3D> previous;
    std::vector<Pair3D> current;
    std::vector<Event3D> events;
    std::vector<Event3D> pendingExits;
    std::vector<Event3D> delivering;
    std::vector<std::pair<float, Collider3D*>> found;
    std::uint32_t nextSerial = 1;
    bool inDelivery = false;
    State3D() {
        previous.reserve(64);
        current.reserve(64);
        events.reserve(128);
        delivering.reserve(160);
        pendingExits.reserve(32);
        found.reserve(32);
    }
};

// Set when the static state is destroyed at exit, so a collider destroyed later does not touch
// dead vectors.
bool g_stateGone = false;
State3D& State() {
    static struct Holder {
        State3D state;
        ~Holder() { g_stateGone = true; }
    } holder;
    return holder.state;
}

Side3D SideOf(Collider3D& c) {
    GameObject& go = c.gameObject();
    return {Handle<Collider3D>(&c), Handle<GameObject>(&go), go.layer(), World2D::Get().InternTag(go.tag()),
            c.GetInstanceID()};
}

// Touching counts as overlap: boxes spanning -1..1 and 1..3 on x share x = 1 and pass on that
// axis. Once both sphere cases are ruled out the casts assume boxes, so another volume type needs
// its own branch before them.
bool Overlap(const Collider3D& x, const Collider3D& y) {
    if (auto* s = dynamic_cast<const SphereCollider3D*>(&y))
        return x.OverlapsSphere(s->worldCenter(), s->worldRadius());
    if (auto* s = dynamic_cast<const SphereCollider3D*>(&x))
        return y.OverlapsSphere(s->worldCenter(), s->worldRadius());
    Vector3 xl, xu, yl, yu;
    static_cast<const BoxCollider3D&>(x).WorldBox(xl, xu);
    static_cast<const BoxCollider3D&>(y).WorldBox(yl, yu);
    return xl.x <= yu.x && yl.x <= xu.x && xl.y <= yu.y && yl.y <= xu.y && xl.z <= yu.z && yl.z <= xu.z;
}

void Send(const Event3D& e, bool toA) {
    const Side3D& self = toA ? e.a : e.b;
    const Side3D& other = toA ? e.b : e.a;
    // The receiver may have been destroyed since the event was recorded; its side is then skipped,
    // while the other side still gets its call.
    GameObject* go = self.object.get();
    if (!go) return;
    Contact3D contact{
        self.collider,   other.collider, other.object, other.layer, World2D::Get().TagText(other.tagId),
        other.instanceId};
    go->Notify<ITriggerListener3D>([&](ITriggerListener3D& l) {
        if (e.enter) {
            l.OnTriggerEnter(contact);
        } else {
            l.OnTriggerExit(contact);
        }
    });
}

}  // namespace

// ---- volumes ----

Collider3D::~Collider3D() {
    // A volume still registered here leaves without exit events; dropping its pairs keeps Step
    // from reading a dead pointer.
    if (!registered_ || g_stateGone) return;
    State3D& s = State();
    std::erase(s.colliders, this);
    std::erase_if(s.previous, [this](const Pair3D& p) { return p.a == this || p.b == this; });
}

void Collider3D::OnEnable() {
    if (registered_) return;
    State3D& s = State();
    // Enabling again takes a new serial, so the volume counts as the newest and its overlaps are
    // reported as new enters.
    serial_ = s.nextSerial++;
    registered_ = true;
    s.colliders.push_back(this);
}

void Collider3D::OnDisable() {
    if (!registered_) return;
    State3D& s = State();
    // Exits must be recorded before the pairs are erased, since Step can no longer find them
    // afterwards.
    for (const Pair3D& p : s.previous) {
        if (p.a == this || p.b == this) s.pendingExits.push_back({false, SideOf(*p.a), SideOf(*p.b)});
    }
    std::erase_if(s.previous, [this](const Pair3D& p) { return p.a == this || p.b == this; });
    std::erase(s.colliders, this);
    registered_ = false;
}

Vector3 Collider3D::WorldCenter() const {
    return transform().TransformPoint(center_);
}

// A sphere stays a sphere under uneven scale by using the largest axis: radius 0.5 at scale (1,
// -3, 2) becomes 1.5.
float Collider3D::ScaleMax() const {
    const Vector3 s = transform().lossyScale();
    return std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
}

void BoxCollider3D::WorldBox(Vector3& lower, Vector3& upper) const {
    const Vector3 c = WorldCenter();
    const Vector3 s = transform().lossyScale();
    // The absolute value keeps lower <= upper under mirrored scale: size 2 at scale -3 gives a
    // half extent of 3.
    const Vector3 h{std::abs(size_.x * s.x) * 0.5f, std::abs(size_.y * s.y) * 0.5f,
                    std::abs(size_.z * s.z) * 0.5f};
    lower = c - h;
    upper = c + h;
}

float BoxCollider3D::DistanceTo(Vector3 p) const {
    Vector3 lo, hi;
    WorldBox(lo, hi);
    // Clamping gives the box's nearest point. For a box of -1..1 on each axis, (4, 5, 0) clamps to
    // (1, 1, 0), a distance of 5; a point inside is unchanged and gives 0.
    const Vector3 q{Clamp(p.x, lo.x, hi.x), Clamp(p.y, lo.y, hi.y), Clamp(p.z, lo.z, hi.z)};
    return Vector3::Distance(p, q);
}

bool BoxCollider3D::OverlapsSphere(Vector3 center, float radius) const {
    return DistanceTo(center) <= radius;
}

float SphereCollider3D::worldRadius() const {
    return std::abs(radius_) * ScaleMax();
}

float SphereCollider3D::DistanceTo(Vector3 p) const {
    return std::max(0.f, Vector3::Distance(p, WorldCenter()) - worldRadius());
}

bool SphereCollider3D::OverlapsSphere(Vector3 center, float radius) const {
    return Vector3::Distance(center, WorldCenter()) <= radius + worldRadius();
}

// ---- queries ----

int Physics3D::OverlapSphere(Vector3 center, float radius, std::span<Collider3D*> results, LayerMask mask) {
    State3D& s = State();
    s.found.clear();
    for (Collider3D* c : s.colliders) {
        if (!MaskContains(mask, c->gameObject().layer())) continue;
        const float d = c->DistanceTo(center);
        if (d <= radius) s.found.emplace_back(d, c);
    }
    std::sort(s.found.begin(), s.found.end(), [](const auto& x, const auto& y) {
        if (x.first != y.first) return x.first < y.first;
        return x.second->physicsSerial() < y.second->physicsSerial();
    });
    // Cutting after the sort means a short buffer still receives the nearest volumes.
    const std::size_t n = std::min(s.found.size(), results.size());
    for (std::size_t i = 0; i < n; ++i) results[i] = s.found[i].second;
    return static_cast<int>(n);
}

// ---- stepping ----

namespace detail {

void World3D::Step() {
    State3D& s = State();
    s.current.clear();
    World2D& w2 = World2D::Get();
    for (std::size_t i = 0; i < s.colliders.size(); ++i) {
        for (std::size_t j = i + 1; j < s.colliders.size(); ++j) {
            Collider3D* a = s.colliders[i];
            Collider3D* b = s.colliders[j];
            // The lower serial goes first and fills the key's high half, so a pair has the same
            // key in every step: serials 3 and 7 give (3 << 32) | 7.
            if (a->physicsSerial() > b->physicsSerial()) std::swap(a, b);
            if (&a->gameObject() == &b->gameObject()) continue;
            // Layers are read anew each step, so an overlapping pair whose layers stop colliding
            // gets an exit.
            if (!w2.LayersCollide(a->gameObject().layer(), b->gameObject().layer())) continue;
            if (Overlap(*a, *b))
                s.current.push_back({(std::uint64_t{a->physicsSerial()} << 32) | b->physicsSerial(), a, b});
        }
    }
    std::sort(s.current.begin(), s.current.end(),
              [](const Pair3D& x, const Pair3D& y) { return x.key < y.key; });
    std::size_t i = 0, j = 0;
    // Merges two sorted lists: previous keys {10, 20} and current {20, 30} give an exit for 10,
    // nothing for 20 and an enter for 30.
    while (i < s.previous.size() || j < s.current.size()) {
        if (j == s.current.size() || (i < s.previous.size() && s.previous[i].key < s.current[j].key)) {
            const Pair3D& p = s.previous[i++];
            s.events.push_back({false, SideOf(*p.a), SideOf(*p.b)});
        } else if (i == s.previous.size() || s.current[j].key < s.previous[i].key) {
            const Pair3D& p = s.current[j++];
            s.events.push_back({true, SideOf(*p.a), SideOf(*p.b)});
        } else {
            ++i;
            ++j;
        }
    }
    s.previous.swap(s.current);
}

void World3D::Deliver() {
    State3D& s = State();
    if (s.inDelivery) return;
    s.inDelivery = true;
    s.delivering.clear();
    // Queued exits go first, so a volume disabled and enabled again before the step reports its
    // old exit ahead of the new enter. Working on a copy lets callbacks queue further exits, which
    // wait for the next Deliver.
    s.delivering.insert(s.delivering.end(), s.pendingExits.begin(), s.pendingExits.end());
    s.delivering.insert(s.delivering.end(), s.events.begin(), s.events.end());
    s.pendingExits.clear();
    s.events.clear();
    for (std::size_t k = 0; k < s.delivering.size(); ++k) {
        Send(s.delivering[k], true);
        Send(s.delivering[k], false);
    }
    s.delivering.clear();
    s.inDelivery = false;
}

void World3D::Reset() {
    State3D& s = State();
    // Clearing the flag makes a later OnDisable or destructor return early and lets OnEnable
    // register the volume again.
    for (Collider3D* c : s.colliders) World3DAccess::Registered(*c) = false;
    s.colliders.clear();
    s.previous.clear();
    s.current.clear();
    s.events.clear();
    s.pendingExits.clear();
    s.delivering.clear();
    s.found.clear();
    s.nextSerial = 1;
    s.inDelivery = false;
}

}  // namespace detail
}  // namespace Host::Physics
