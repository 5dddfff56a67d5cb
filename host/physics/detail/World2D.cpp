/*
 * Keeps a Box2D world in step with the host's transforms and components, and turns its contacts
 * into enter, stay and exit events. Added, moved or rescaled colliders are marked dirty, and
 * EnsureStructure rebuilds their fixtures before a step or query uses them. A step copies
 * transforms into bodies, finds the trigger pairs Box2D skips, runs the solver, writes poses back
 * and queues events; Deliver sends those later. Fixtures point back to collider records, whose
 * serials key the sorted pair lists. Queries collect candidates in one shared buffer, then order
 * and copy them out.
 */
#include "host/physics/detail/World2D.h"

#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>

#include "host/core/GameObject.h"
#include "host/log/Log.h"

namespace Host::Physics::detail {
namespace {

constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;
// A length tolerance in world units: it pads point-sized query boxes, decides when a capsule is
// just a circle, and sets how far a collider may shift under its body before its shapes are
// rebuilt.
constexpr float kTiny = 1e-5f;
// A plain bool outside the world object, so Alive can still be asked at program exit after the
// static World2D has been destroyed.
bool g_worldGone = false;

b2Vec2 B2(Vector2 v) {
    return {v.x, v.y};
}
Vector2 V2(b2Vec2 v) {
    return {v.x, v.y};
}

// A facing flip mirrors x, which a Box2D angle cannot: the body takes the mirrored angle and the
// shapes are built mirrored.
float BodyAngle(Rotation r) {
    // A rotation of 30 degrees gives about 0.524 rad, or -0.524 when flipped. WriteBack applies
    // the same sign change on the way out, so the two must stay in agreement.
    return (r.flipped ? -r.z : r.z) * kDegToRad;
}

// The pointer is the address of the collider record's own data member, stored by
// ShapeBuilder::Add, so a record must stay at its address and alive while its fixtures exist. A
// fixture without user data gives null.
FixtureData* DataOf(b2Fixture* fixture) {
    return reinterpret_cast<FixtureData*>(fixture->GetUserData().pointer);
}

b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
    }
    // Reached only by a value outside the three enumerators, which then counts as static.
    return b2_staticBody;
}

b2DistanceProxy PointProxy(b2Vec2 point) {
    b2DistanceProxy proxy;
    proxy.m_buffer[0] = point;
    proxy.m_vertices = proxy.m_buffer;
    proxy.m_count = 1;
    proxy.m_radius = 0.f;
    return proxy;
}

// Distance from a world point to a fixture's surface; 0 inside.
float SurfaceDistance(const b2Fixture* fixture, int child, b2Vec2 point, b2Vec2* closest = nullptr) {
    b2DistanceInput input;
    input.proxyA.Set(fixture->GetShape(), child);
    input.proxyB = PointProxy(point);
    input.transformA = fixture->GetBody()->GetTransform();
    input.transformB.SetIdentity();
    // With radii on, the fixture's own radius is taken off the result: a circle of radius 2 whose
    // centre is 5 away is at distance 3.
    input.useRadii = true;
    b2SimplexCache cache;
    // b2Distance reads the cache as a warm start, so the count has to be zeroed before the first
    // call.
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    if (closest) *closest = output.pointA;
    return output.distance;
}

template <class F>
struct QueryAdapter final : b2QueryCallback {
    explicit QueryAdapter(F& f) : fn(&f) {}
    bool ReportFixture(b2Fixture* fixture) override {
        (*fn)(fixture);
        // True tells Box2D to go on with the next fixture. The callable returns nothing, so a
        // return inside a query lambda skips one fixture and does not end the query.
        return true;
    }
    F* fn;
};

template <class F>
void QueryBox(b2World& world, b2Vec2 lower, b2Vec2 upper, F&& f) {
    // F deduces to a reference type when the caller passes a named callable, and the adapter needs
    // the plain type to form its pointer.
    QueryAdapter<std::remove_reference_t<F>> adapter(f);
    b2AABB box;
    box.lowerBound = lower;
    box.upperBound = upper;
    // Box2D compares against the fattened boxes of its broad phase, so a reported fixture may not
    // really reach the given box. The callers therefore make their own exact test on each one.
    world.QueryAABB(&adapter, box);
}

template <class F>
struct RayAdapter final : b2RayCastCallback {
    explicit RayAdapter(F& f) : fn(&f) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        // The value returned steers Box2D's walk: -1 ignores the fixture, a fraction clips the ray
        // to that point, and 1 leaves its length as it is.
        return (*fn)(fixture, point, normal, fraction);
    }
    F* fn;
};

// Whether two shapes touch, with Box2D's cheap pairwise tests where a circle is involved (the
// common trigger) and its general distance test for the rest.
bool ShapesOverlap(const b2Shape* a, int childA, const b2Transform& xfA, const b2Shape* b, int childB,
                   const b2Transform& xfB) {
    const b2Shape::Type ta = a->GetType();
    const b2Shape::Type tb = b->GetType();
    if (ta == b2Shape::e_circle && tb == b2Shape::e_circle) {
        const auto* ca = static_cast<const b2CircleShape*>(a);
        const auto* cb = static_cast<const b2CircleShape*>(b);
        const float r = ca->m_radius + cb->m_radius;
        // Comparing squares avoids a root, and exact touching counts: radii 1 and 2 with centres 3
        // apart give 9 <= 9.
        return b2DistanceSquared(b2Mul(xfA, ca->m_p), b2Mul(xfB, cb->m_p)) <= r * r;
    }
    // Puts the circle first so that one set of branches below handles both orders. The transforms
    // change places in the call along with the shapes. The recursion goes one level deep, because
    // the second shape is then a polygon or an edge and this test fails.
    if (tb == b2Shape::e_circle && (ta == b2Shape::e_polygon || ta == b2Shape::e_edge)) {
        std::swap(a, b);
        std::swap(childA, childB);
        return ShapesOverlap(a, childA, xfB, b, childB, xfA);
    }
    if (ta == b2Shape::e_circle) {
        b2Manifold manifold;
        if (tb == b2Shape::e_polygon) {
            b2CollidePolygonAndCircle(&manifold, static_cast<const b2PolygonShape*>(b), xfB,
                                      static_cast<const b2CircleShape*>(a), xfA);
            return manifold.pointCount > 0;
        }
        if (tb == b2Shape::e_edge) {
            b2CollideEdgeAndCircle(&manifold, static_cast<const b2EdgeShape*>(b), xfB,
                                   static_cast<const b2CircleShape*>(a), xfA);
            return manifold.pointCount > 0;
        }
    }
    // Reached by pairs without a circle, and by a circle against a chain, for which there is no
    // pairwise branch above.
    return b2TestOverlap(a, childA, b, childB, xfA, xfB);
}

// Shared by the overlap and cast queries. The layer tested is the copy that RefreshIdentity keeps
// in the record, not one read from the object here.
bool Accept(const ColliderRecord& record, LayerMask mask, bool hitTriggers) {
    return MaskContains(mask, record.data.layer) && (hitTriggers || !record.collider->isTrigger());
}

float SafeDistance(float distance) {
    // Zero and negative distances also end here. An infinite one passes and is cut to
    // kMaxCastDistance below.
    if (!(distance > 0.f)) return 0.f;  // also NaN
    return std::min(distance, Physics2D::kMaxCastDistance);
}

}  // namespace

// ---- shapes ----

ShapeBuilder::ShapeBuilder(ColliderRecord& record, const b2Transform& bodyFrame)
    : record_(record),
      bodyFrame_(bodyFrame),
      transform_(record.collider->transform()),
      scale_(record.collider->transform().lossyScale()) {}

// Goes through world space, so the collider's scale, mirroring and place in the hierarchy are
// baked into the point. With the body at (10, 0), an unrotated, unscaled collider at (12, 0) and
// an offset of (1, 0), the local origin becomes (13, 0) in the world and (3, 0) on the body. The
// body must already stand where its transform is.
b2Vec2 ShapeBuilder::ToBody(Vector2 local) const {
    const Vector3 world = transform_.TransformPoint(Vector3(local + record_.collider->offset()));
    return b2MulT(bodyFrame_, b2Vec2(world.x, world.y));
}

float ShapeBuilder::ScaleRadius(float radius) const {
    return std::abs(radius) * std::max(std::abs(scale_.x), std::abs(scale_.y));
}

void ShapeBuilder::Add(const b2Shape& shape) {
    const Collider2D& c = *record_.collider;
    b2FixtureDef def;
    def.shape = &shape;
    // Density 1 only gives the shapes their relative shares of the mass; ApplyMass scales the
    // total to the rigidbody's mass afterwards.
    def.density = 1.f;
    def.friction = c.sharedMaterial().friction;
    def.restitution = c.sharedMaterial().bounciness;
    def.isSensor = c.isTrigger();
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&record_.data);
    // CreateFixture clones the shape, so callers can pass one from their stack. The returned
    // pointer is kept because refiltering and DestroyFixtures work from this list.
    record_.fixtures.push_back(record_.body->body->CreateFixture(&def));
}

void ShapeBuilder::Circle(Vector2 center, float radius) {
    b2CircleShape shape;
    shape.m_p = ToBody(center);
    // The floor keeps the radius positive when the size or scale is zero, and Edge relies on it
    // when it passes radius 0 for a point.
    shape.m_radius = std::max(ScaleRadius(radius), b2_linearSlop);
    Add(shape);
}

void ShapeBuilder::Edge(Vector2 from, Vector2 to) {
    const b2Vec2 a = ToBody(from);
    const b2Vec2 b = ToBody(to);
    if (b2DistanceSquared(a, b) < b2_linearSlop * b2_linearSlop) {
        // Passes the local point, not the converted one, since Circle runs ToBody itself.
        Circle(from, 0.f);  // a point still takes part in triggers and queries
        return;
    }
    b2EdgeShape shape;
    shape.SetTwoSided(a, b);
    Add(shape);
}

// Corners are converted one by one, so rotation, uneven scale and mirroring all show in the
// polygon. A mirrored box has its corners in clockwise order, which is fine because
// b2PolygonShape::Set builds its own hull.
void ShapeBuilder::Box(Vector2 center, Vector2 size) {
    const Vector2 h{std::abs(size.x) * 0.5f, std::abs(size.y) * 0.5f};
    b2Vec2 corners[4] = {ToBody(center + Vector2{-h.x, -h.y}), ToBody(center + Vector2{h.x, -h.y}),
                         ToBody(center + Vector2{h.x, h.y}), ToBody(center + Vector2{-h.x, h.y})};
    // A flat box (zero height or width) is a segment; Box2D's polygons must enclose an area.
    const float area = std::abs(b2Cross(corners[1] - corners[0], corners[3] - corners[0]));
    // The area divided by the long side is the box's thickness, so the test below asks for at
    // least four slops of it. With a slop of 0.005, a box of 1 by 0.01 has area 0.01, under the
    // limit of 0.02, and becomes a segment. The inner max keeps the limit above zero when all
    // corners coincide.
    const float longSide = std::max(b2Distance(corners[0], corners[1]), b2Distance(corners[0], corners[3]));
    if (area < 4.f * b2_linearSlop * std::max(longSide, b2_linearSlop)) {
        // The segment runs along the middle of the longer side, measured after scaling. If that
        // side has no length either, Edge reduces it to a small circle.
        if (b2Distance(corners[0], corners[1]) >= b2Distance(corners[0], corners[3])) {
            Edge(center + Vector2{-h.x, 0.f}, center + Vector2{h.x, 0.f});
        } else {
            Edge(center + Vector2{0.f, -h.y}, center + Vector2{0.f, h.y});
        }
        return;
    }
    b2PolygonShape shape;
    shape.Set(corners, 4);
    Add(shape);
}

// Built from two end circles and a box between them. A vertical capsule of size (1, 3) gets radius
// 0.5 and straight 1: circles at y -1 and 1, and a box of 1 by 2. The three fixtures share one
// collider record, so pairs and query results have to be merged per collider later.
void ShapeBuilder::Capsule(Vector2 center, Vector2 size, bool vertical) {
    const float w = std::abs(size.x);
    const float hgt = std::abs(size.y);
    const float radius = (vertical ? w : hgt) * 0.5f;
    // The clamp covers a capsule wider than it is long: size (2, 1) standing vertically has radius
    // 1 and would give -0.5, so it becomes a single circle.
    const float straight = std::max(0.f, (vertical ? hgt : w) * 0.5f - radius);
    const Vector2 axis = vertical ? Vector2{0.f, straight} : Vector2{straight, 0.f};
    if (straight <= kTiny) {
        Circle(center, radius);
        return;
    }
    Circle(center - axis, radius);
    Circle(center + axis, radius);
    Box(center, vertical ? Vector2{w, straight * 2.f} : Vector2{straight * 2.f, hgt});
}

// ---- world ----

World2D& World2D::Get() {
    static World2D world;
    return world;
}

// Also true before the world is first used, and asking does not create it.
bool World2D::Alive() {
    return !g_worldGone;
}

World2D::~World2D() {
    g_worldGone = true;
}

World2D::World2D() {
    // Room for a busy battle up front, so the per-step buffers rarely grow after the first frames
    // (each pair of swapped buffers would otherwise grow twice).
    previous_.reserve(256);
    current_.reserve(256);
    touching_.reserve(256);
    own_.reserve(32);
    ownSorted_.reserve(32);
    lastOwnKeys_.reserve(32);
    events_.reserve(512);
    delivering_.reserve(576);
    pendingExits_.reserve(64);
    candidates_.reserve(64);
    beginVelocities_.reserve(64);
    // Until SetLayerMask says otherwise, all layers collide with each other.
    matrix_.fill(kAllLayers);
    CreateWorld();
    // A tag's id is its index in tags_, so the order of these calls gives "Untagged" the id 0.
    // tags_ holds pointers to the stored strings, so tagStore_ has to be a container that leaves
    // its elements in place as it grows.
    tagStore_.emplace_back("Untagged");
    tags_.push_back(&tagStore_.back());
    tagIds_.emplace("Untagged", 0);
}

// The filter and listener belong to one b2World, so they must be set again on each new one.
// Without them layers would be ignored and no touching pairs recorded. Gravity also returns to
// this default after a Reset.
void World2D::CreateWorld() {
    world_ = std::make_unique<b2World>(b2Vec2(0.f, -9.81f));
    world_->SetContactFilter(this);
    world_->SetContactListener(this);
}

// Returns to an empty world while the records themselves stay with their components. Their Box2D
// pointers are dropped and their flags cleared first, so that a later AddBody or AddCollider
// registers them afresh instead of finding them already registered.
void World2D::Reset() {
    for (ColliderRecord* c : colliders_) {
        c->registered = false;
        c->dirty = false;
        c->fixtures.clear();
        c->body = nullptr;
        c->ownBody.body = nullptr;
        c->ownBody.registered = false;
        c->ownBody.colliders.clear();
    }
    for (BodyRecord* b : bodies_) {
        b->registered = false;
        b->body = nullptr;
        b->colliders.clear();
    }
    bodies_.clear();
    colliders_.clear();
    dirty_.clear();
    previous_.clear();
    current_.clear();
    own_.clear();
    ownSorted_.clear();
    lastOwnKeys_.clear();
    touching_.clear();
    // Sends the next collection down the merging path rather than the one that reuses the previous
    // pairs.
    pairsChanged_ = true;
    events_.clear();
    pendingExits_.clear();
    delivering_.clear();
    candidates_.clear();
    beginVelocities_.clear();
    world_.reset();
    CreateWorld();
    matrix_.fill(kAllLayers);
    hitTriggers = true;
    steps = 0;
    shapeBuilds = 0;
    // Serials can start over only because the pair lists keyed by them were emptied above. Tag ids
    // restart below in the same way, so an id obtained before a Reset no longer means anything.
    nextSerial_ = 1;
    tagStore_.clear();
    tags_.clear();
    tagIds_.clear();
    tagStore_.emplace_back("Untagged");
    tags_.push_back(&tagStore_.back());
    tagIds_.emplace("Untagged", 0);
}

Vector2 World2D::gravity() const {
    return V2(world_->GetGravity());
}
void World2D::SetGravity(Vector2 g) {
    world_->SetGravity(B2(g));
}

// Equal tags get equal ids, so tags can be compared as integers. The first tag after "Untagged"
// gets 1, and ids last until Reset.
int World2D::InternTag(const std::string& tag) {
    if (auto it = tagIds_.find(tag); it != tagIds_.end()) return it->second;
    const int id = static_cast<int>(tags_.size());
    tagStore_.push_back(tag);
    tags_.push_back(&tagStore_.back());
    tagIds_.emplace(tag, id);
    return id;
}

void World2D::RefreshIdentity(ColliderRecord& record) {
    const GameObject& go = record.collider->gameObject();
    // The object's change count makes this cheap enough to run for each attached collider in every
    // step: an unchanged object costs one comparison.
    if (go.identityCount() == record.identityStamp) return;
    record.identityStamp = go.identityCount();
    if (go.layer() != record.data.layer) {
        record.data.layer = go.layer();
        record.side.layer = go.layer();
        // Box2D does not ask the filter again about an existing contact unless its fixture is
        // refiltered. The new layer is stored first because ShouldCollide reads it from the
        // record.
        for (b2Fixture* f : record.fixtures) f->Refilter();
    }
    if (*tags_[static_cast<std::size_t>(record.tagId)] != go.tag()) {
        record.tagId = InternTag(go.tag());
        record.side.tagId = record.tagId;
    }
}

void World2D::CreateBody(BodyRecord& record, b2BodyType type) {
    const Transform& t = *record.transform;
    record.position = t.position();
    record.rotation = t.rotation();
    record.scale = t.lossyScale();
    // Taken together with the pose, so PlaceFromTransform sees no move until the transform changes
    // again.
    record.stamp = t.changeCount();
    b2BodyDef def;
    def.type = type;
    def.position.Set(record.position.x, record.position.y);
    def.angle = BodyAngle(record.rotation);
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&record);
    // A null rigidbody means the static body a collider owns for itself; Box2D's defaults do for
    // that.
    if (const Rigidbody2D* rb = record.rigidbody) {
        def.gravityScale = rb->gravityScale_;
        def.linearDamping = rb->drag_;
        def.angularDamping = rb->angularDrag_;
        def.fixedRotation = rb->freezeRotation();
        def.linearVelocity = B2(rb->velocity_);
        def.angularVelocity = rb->angularVelocity_ * kDegToRad;
    }
    // Box2D refuses to create or destroy bodies while it is stepping, so this must not be reached
    // from a contact callback.
    record.body = world_->CreateBody(&def);
    record.stepStart = record.body->GetPosition();
    record.stepStartAngle = record.body->GetAngle();
    record.registered = true;
    bodies_.push_back(&record);
}

void World2D::DestroyBody(BodyRecord& record) {
    if (!record.registered) return;
    for (ColliderRecord* c : record.colliders) {
        // Box2D frees the fixtures with the body; the collider finds a new body before next use.
        c->fixtures.clear();
        c->body = nullptr;
        // Each collider is queued to look for another body. The list is cleared afterwards, as
        // Detach would otherwise try to take them off a body that is gone.
        MarkDirty(*c);
    }
    record.colliders.clear();
    // Contacts still touching end inside this call, and EndContact reads the collider records
    // through the fixtures' data. The records must therefore outlive the body.
    world_->DestroyBody(record.body);
    record.body = nullptr;
    record.registered = false;
    std::erase(bodies_, &record);
}

// Box2D recomputes mass from density when fixtures come or go, so this has to run again after each
// such change. Inertia is scaled by the same factor: shapes with mass 4 and inertia 6 under a
// rigidbody mass of 2 end with inertia 3.
void World2D::ApplyMass(BodyRecord& record) {
    if (!record.rigidbody || record.body->GetType() != b2_dynamicBody) return;
    b2MassData data;
    record.body->GetMassData(&data);
    // The floor matters because SetMassData turns a mass of zero or less into 1, which would make
    // a weightless body heavy.
    const float mass = std::max(record.rigidbody->mass_, 1e-4f);
    data.I = data.mass > 0.f ? data.I * (mass / data.mass) : 0.f;
    data.mass = mass;
    record.body->SetMassData(&data);
}

void World2D::AddBody(Rigidbody2D& rb) {
    if (!rb.record_) rb.record_ = std::make_unique<BodyRecord>();
    BodyRecord& record = *rb.record_;
    if (record.registered) return;
    record.rigidbody = &rb;
    record.transform = &rb.transform();
    CreateBody(record, ToB2(rb.type_));
    // CreateBody has just handed these starting velocities to Box2D. Clearing them keeps a later
    // registration from launching the body with them again.
    rb.velocity_ = {};
    rb.angularVelocity_ = 0.f;
    ApplyMass(record);
    // Colliders below it that hang elsewhere (or nowhere yet) move onto it before the next use.
    for (ColliderRecord* c : colliders_) {
        // This may also mark a collider that has a nearer body of its own; Rebuild then finds that
        // body unchanged and only renews the shapes.
        if (c->body != &record && c->collider->transform().IsChildOf(rb.transform())) MarkDirty(*c);
    }
}

// The record stays with the component for reuse. Its colliders, marked dirty, attach at the next
// EnsureStructure to a registered body further up, or to a static body of their own.
void World2D::RemoveBody(Rigidbody2D& rb) {
    if (!rb.record_ || !rb.record_->registered) return;
    DestroyBody(*rb.record_);
}

void World2D::ApplySettings(Rigidbody2D& rb) {
    if (!rb.record_ || !rb.record_->registered) return;
    b2Body& body = *rb.record_->body;
    if (body.GetType() != ToB2(rb.type_)) body.SetType(ToB2(rb.type_));
    body.SetGravityScale(rb.gravityScale_);
    body.SetLinearDamping(rb.drag_);
    body.SetAngularDamping(rb.angularDrag_);
    if (body.IsFixedRotation() != rb.freezeRotation()) body.SetFixedRotation(rb.freezeRotation());
    // Must come last: changing the type or the fixed rotation makes Box2D recompute mass from
    // density.
    ApplyMass(*rb.record_);
}

// Does no Box2D work, only registers the record and marks it dirty. Body and fixtures come with
// the next EnsureStructure, so several changes before that cost one build.
void World2D::AddCollider(Collider2D& collider) {
    if (!collider.record_) collider.record_ = std::make_unique<ColliderRecord>();
    ColliderRecord& record = *collider.record_;
    if (record.registered) return;
    record.collider = &collider;
    record.transform = &collider.transform();
    record.data.record = &record;
    record.data.layer = collider.gameObject().layer();
    record.tagId = InternTag(collider.gameObject().tag());
    record.identityStamp = collider.gameObject().identityCount();
    // Serials key the pairs and break ties in query order. A collider that is added again gets a
    // new one, so it cannot be taken for its earlier self.
    record.serial = nextSerial_++;
    // Must be set before MarkDirty, which ignores unregistered records.
    record.registered = true;
    colliders_.push_back(&record);
    MarkDirty(record);
}

void World2D::RemoveCollider(Collider2D& collider, bool sendExits) {
    if (!collider.record_ || !collider.record_->registered) return;
    ColliderRecord& record = *collider.record_;
    // Both branches take the collider's pairs out of previous_, which holds raw record pointers.
    // They differ in whether the listeners get exit events for them.
    if (sendExits) {
        QueueExits(record);
    } else {
        std::erase_if(previous_, [&record](const Pair& p) { return p.a == &record || p.b == &record; });
        pairsChanged_ = true;
    }
    Detach(record);
    std::erase(colliders_, &record);
    // Leaves no pointer to the record in the queue, since the collider that owns it may be about
    // to go.
    if (record.dirty) std::erase(dirty_, &record);
    record.dirty = false;
    record.registered = false;
}

// The flag keeps the queue free of duplicates however many changes arrive before the next rebuild.
void World2D::MarkDirty(ColliderRecord& record) {
    if (!record.registered || record.dirty) return;
    record.dirty = true;
    dirty_.push_back(&record);
}

void World2D::Attach(ColliderRecord& record) {
    BodyRecord* target = nullptr;
    // Starts at the collider's own object and climbs, so the nearest registered rigidbody wins;
    // unregistered ones are passed over.
    for (const Transform* t = &record.collider->transform(); t && !target; t = t->parent()) {
        if (auto* rb = t->gameObject().GetComponent<Rigidbody2D>();
            rb && rb->record_ && rb->record_->registered) {
            target = rb->record_.get();
        }
    }
    // With no rigidbody above it, the collider gets a static body of its own at its own transform.
    if (!target) {
        record.ownBody.rigidbody = nullptr;
        record.ownBody.transform = &record.collider->transform();
        CreateBody(record.ownBody, b2_staticBody);
        target = &record.ownBody;
    }
    record.body = target;
    target->colliders.push_back(&record);
    // The order counts: SideOf copies the layer and tag that RefreshIdentity brings up to date,
    // and it reads the rigidbody from record.body, set just above.
    RefreshIdentity(record);
    record.side = SideOf(record);
    BuildFixtures(record);
}

void World2D::Detach(ColliderRecord& record) {
    if (!record.body) return;
    BodyRecord& body = *record.body;
    DestroyFixtures(record);
    // Done before the own body is destroyed, as DestroyBody marks the colliders still listed dirty
    // and would queue this one again.
    std::erase(body.colliders, &record);
    record.body = nullptr;
    if (&body == &record.ownBody) {
        DestroyBody(body);
    } else {
        // Removing fixtures made Box2D recompute the shared body's mass from density, so the
        // rigidbody's mass is set again.
        ApplyMass(body);
    }
}

void World2D::DestroyFixtures(ColliderRecord& record) {
    // Without a body the fixtures were already freed along with it, and only the list is left to
    // clear.
    if (record.body && record.body->body) {
        for (b2Fixture* f : record.fixtures) record.body->body->DestroyFixture(f);
    }
    record.fixtures.clear();
}

void World2D::BuildFixtures(ColliderRecord& record) {
    DestroyFixtures(record);
    // Shapes are placed relative to the body: it must stand where its transform is first.
    PlaceFromTransform(*record.body);
    const b2Transform& frame = record.body->body->GetTransform();
    ShapeBuilder builder(record, frame);
    record.collider->DescribeShape(builder);
    // Placement and stamp describe the state these shapes were built from. PlaceFromTransform
    // checks the stamp and then compares against this placement to tell when they are out of date.
    record.placement = PlacementUnderBody(record);
    record.stamp = record.collider->transform().changeCount();
    ++shapeBuilds;
    ApplyMass(*record.body);
}

// Carries three points, the origin and the two unit axes, from the collider up to the body's
// space. Together they capture offset, rotation, scale and skew, and ignore movement of the body
// itself. A child at (2, 0) with scale 3 and no rotation gives (2, 0), (5, 0) and (2, 3). For a
// collider on the body's own transform they stay as they are.
std::array<Vector3, 3> World2D::PlacementUnderBody(const ColliderRecord& record) {
    const Transform& body = *record.body->transform;
    std::array<Vector3, 3> probes{Vector3{0.f, 0.f, 0.f}, Vector3{1.f, 0.f, 0.f}, Vector3{0.f, 1.f, 0.f}};
    for (Vector3& p : probes) {
        for (const Transform* t = &record.collider->transform(); t && t != &body; t = t->parent()) {
            const Vector3 s = t->localScale();
            const Vector3 scaled{p.x * s.x, p.y * s.y, p.z * s.z};
            p = t->localPosition() +
                (t->hasRotation3D() ? t->localQuaternion() * scaled : t->localRotation() * scaled);
        }
    }
    return probes;
}

bool World2D::PlacementMoved(const ColliderRecord& record) const {
    const std::array<Vector3, 3> now = PlacementUnderBody(record);
    for (int i = 0; i < 3; ++i) {
        const Vector3 d = now[i] - record.placement[i];
        // Depth is ignored. The comparison is with the placement at the last build, not the last
        // check, so a slow drift adds up and still triggers a rebuild.
        if (d.x * d.x + d.y * d.y > kTiny * kTiny) return true;
    }
    return false;
}

void World2D::Rebuild(ColliderRecord& record) {
    // A collider on its own static body skips this and is attached anew, since a rigidbody may
    // have appeared above it.
    if (record.body && record.body != &record.ownBody) {
        // Still on the right body: rebuild the shapes in place.
        bool nearest = false;
        for (const Transform* t = &record.collider->transform(); t; t = t->parent()) {
            if (auto* rb = t->gameObject().GetComponent<Rigidbody2D>();
                rb && rb->record_ && rb->record_->registered) {
                // The search stops at the first registered body, even if it is a different one;
                // that is what sends the collider on to Detach and Attach.
                nearest = rb->record_.get() == record.body;
                break;
            }
        }
        if (nearest) {
            RefreshIdentity(record);
            record.side = SideOf(record);
            // Replacing fixtures ends their contacts, and the next step begins them again. Pairs
            // are keyed by collider serial, so a pair that still touches shows up as staying, with
            // no exit and enter.
            BuildFixtures(record);
            return;
        }
    }
    Detach(record);
    Attach(record);
}

void World2D::EnsureStructure() {
    // An index and a fresh size check, because Rebuild can append through PlaceFromTransform. The
    // flag is cleared before the rebuild so that such a new mark is kept. The transform's new
    // count is stored on the first pass, so the same move does not mark it again.
    for (std::size_t i = 0; i < dirty_.size(); ++i) {
        ColliderRecord& record = *dirty_[i];
        record.dirty = false;
        if (record.registered) Rebuild(record);
    }
    dirty_.clear();
}

void World2D::PlaceFromTransform(BodyRecord& body) {
    BodyRecord* r = &body;
    const Transform& t = *r->transform;
    if (t.changeCount() != r->stamp) {
        r->stamp = t.changeCount();
        const Vector3 p = t.position();
        const Rotation q = t.rotation();
        const Vector3 s = t.lossyScale();
        // Scale and mirroring are baked into the shapes, so a change there needs new fixtures;
        // position and rotation only move the body.
        const bool reshape = q.flipped != r->rotation.flipped || !(s == r->scale);
        if (!(p == r->position) || !(q == r->rotation)) {
            r->position = p;
            r->rotation = q;
            r->body->SetTransform(b2Vec2(p.x, p.y), BodyAngle(q));
            // SetTransform does not wake a body, and a sleeping one moved off its support would
            // hang there.
            if (r->body->GetType() != b2_staticBody) r->body->SetAwake(true);
        }
        r->scale = s;
        if (reshape) {
            for (ColliderRecord* c : r->colliders) MarkDirty(*c);
        }
    }
    // A child collider's own transform can move under its body.
    for (ColliderRecord* c : r->colliders) {
        // Colliders on the body's own transform are covered by the check above. For the others a
        // changed count alone proves nothing, so the probes decide whether the shapes must be
        // rebuilt.
        if (c->transform != r->transform && c->transform->changeCount() != c->stamp) {
            c->stamp = c->transform->changeCount();
            if (PlacementMoved(*c)) MarkDirty(*c);
        }
    }
    // Taken even when nothing changed: WriteBack compares with this pose to see what the step
    // moved, and restores frozen axes from it.
    r->stepStart = r->body->GetPosition();
    r->stepStartAngle = r->body->GetAngle();
}

// Only marks colliders and does not rebuild them, so the body list stays stable during the loop.
// The caller has to run EnsureStructure afterwards.
void World2D::SyncFromTransforms() {
    for (BodyRecord* r : bodies_) {
        PlaceFromTransform(*r);
        for (ColliderRecord* c : r->colliders) RefreshIdentity(*c);
    }
}

void World2D::WriteBack(BodyRecord& r) {
    b2Body& body = *r.body;
    if (body.GetType() == b2_staticBody || !r.rigidbody) return;
    b2Vec2 pos = body.GetPosition();
    const float angle = body.GetAngle();
    const RigidbodyConstraints2D c = r.rigidbody->constraints_;
    const bool freezeX = HasConstraint(c, RigidbodyConstraints2D::FreezePositionX);
    const bool freezeY = HasConstraint(c, RigidbodyConstraints2D::FreezePositionY);
    if (freezeX || freezeY) {
        b2Vec2 v = body.GetLinearVelocity();
        if (freezeX) {
            // Box2D has no per-axis position lock, so the axis is put back after the solver. Its
            // velocity is zeroed too, or gravity would build up speed on it from step to step.
            pos.x = r.stepStart.x;
            v.x = 0.f;
        }
        if (freezeY) {
            pos.y = r.stepStart.y;
            v.y = 0.f;
        }
        if (pos != body.GetPosition()) body.SetTransform(pos, angle);
        body.SetLinearVelocity(v);
    }
    const bool moved = pos != r.stepStart;
    const bool turned = angle != r.stepStartAngle;
    // A body at rest leaves its transform untouched, so the change count does not rise for it.
    if (!moved && !turned) return;
    Transform& t = *r.transform;
    // The depth comes from the last known position, as Box2D has none.
    if (moved) t.SetPosition({pos.x, pos.y, r.position.z});
    if (turned) {
        const float degrees = angle * kRadToDeg;
        // Undoes BodyAngle: a flipped body at -0.524 rad gets about 30 degrees back.
        t.SetRotation(Rotation(r.rotation.flipped, r.rotation.flipped ? -degrees : degrees));
    }
    // Read back from the transform rather than from the body, so that the next comparison is with
    // exactly what the transform reports.
    r.position = t.position();
    r.rotation = t.rotation();
    r.stamp = t.changeCount();  // our own write is not a move by game code
}

// The first EnsureStructure gives each dirty collider its body and shapes; the sync may then mark
// more, hence the second. Poses are written back before pairs are collected. Events are only
// queued here, so no listener runs until Deliver.
void World2D::Step(float dt) {
    EnsureStructure();
    SyncFromTransforms();
    EnsureStructure();
    FindOwnTriggers();
    // Eight velocity and three position iterations.
    world_->Step(dt, 8, 3);
    for (BodyRecord* r : bodies_) WriteBack(*r);
    CollectPairs();
    ++steps;
}

// Writes each pair into both rows, so the matrix stays symmetric and the order of two layers does
// not matter. Leaving layer 5 out of the mask for layer 3 clears bit 5 in row 3 and bit 3 in row
// 5. The layer must lie in 0 to 31.
void World2D::SetLayerMask(int layer, LayerMask mask) {
    for (int other = 0; other < 32; ++other) {
        const bool on = MaskContains(mask, other);
        matrix_[layer] = on ? matrix_[layer] | LayerBit(other) : matrix_[layer] & ~LayerBit(other);
        matrix_[other] = on ? matrix_[other] | LayerBit(layer) : matrix_[other] & ~LayerBit(layer);
    }
    RefilterAll();
}

void World2D::RefilterAll() {
    for (ColliderRecord* c : colliders_) {
        for (b2Fixture* f : c->fixtures) f->Refilter();
    }
}

bool World2D::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    const FixtureData* a = DataOf(fixtureA);
    const FixtureData* b = DataOf(fixtureB);
    // A fixture without a collider record has no layer to test and collides with everything.
    if (!a || !b) return true;
    return LayersCollide(a->layer, b->layer);
}

// ---- contacts ----

Side World2D::SideOf(const ColliderRecord& record) const {
    Side side;
    Collider2D* c = record.collider;
    side.collider = Handle<Collider2D>(c);
    side.object = Handle<GameObject>(&c->gameObject());
    if (record.body && record.body->rigidbody) {
        side.rigidbody = Handle<Rigidbody2D>(record.body->rigidbody);
        // The body's object is filled in only when it differs from the collider's, so the two
        // targets of a side do not name the same object twice.
        if (&record.body->rigidbody->gameObject() != &c->gameObject())
            side.bodyObject = Handle<GameObject>(&record.body->rigidbody->gameObject());
    }
    side.layer = record.data.layer;
    side.tagId = record.tagId;
    side.instanceId = c->GetInstanceID();
    return side;
}

// Copies both sides into the event, so it can be delivered after the collider has left the world.
ContactEvent World2D::EventOf(EventKind kind, const Pair& pair) const {
    return ContactEvent{kind, pair.a->side, pair.b->side, pair.point, pair.normal, pair.relativeVelocity};
}

void World2D::QueueExits(ColliderRecord& record) {
    for (const Pair& p : previous_) {
        if (p.a == &record || p.b == &record)
            pendingExits_.push_back(
                EventOf(p.trigger ? EventKind::TriggerExit : EventKind::CollisionExit, p));
    }
    // Once an exit is queued the pair must leave the list, or the next merge would report the same
    // exit again.
    std::erase_if(previous_, [&record](const Pair& p) { return p.a == &record || p.b == &record; });
    pairsChanged_ = true;
}

// Point, normal and meeting velocity of a solid pair, from its Box2D contact.
void World2D::Describe(Pair& pair) {
    b2Contact* contact = pair.contact;
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    // Box2D's normal points from fixture A to fixture B, whatever the serials. It is turned round
    // where needed so that it points from pair.a to pair.b.
    const bool swapped = DataOf(contact->GetFixtureA())->record != pair.a;
    pair.point = V2(manifold.points[0]);
    pair.normal = swapped ? -V2(manifold.normal) : V2(manifold.normal);
    pair.relativeVelocity =
        V2(pair.b->body->body->GetLinearVelocity() - pair.a->body->body->GetLinearVelocity());
    // Holds what BeginContact noted since the last collection. A pair that met through several
    // contacts has several entries, and the last one counts.
    for (const auto& [key, velocity] : beginVelocities_) {
        if (key == pair.key) pair.relativeVelocity = velocity;  // as they met, not after the solver
    }
}

namespace {
Pair MakePair(ColliderRecord* x, ColliderRecord* y, bool trigger) {
    // The lower serial goes first, so a pair has one key whichever way round it is found: serials
    // 7 and 3 give 3 in the high half and 7 in the low half.
    if (x->serial > y->serial) std::swap(x, y);
    return Pair{(std::uint64_t{x->serial} << 32) | y->serial, x, y, trigger, nullptr, {}, {}, {}, 0, true};
}

}  // namespace

// Whether a trigger event of this side reaches anyone now (its object's and its body's listeners):
// a pile of drops keeps hundreds of trigger pairs that no listener hears, and a step would build
// and deliver a stay for each of them. A collider in a pile is in many pairs: it is asked once a
// collection (no listener joins or leaves while the pairs are collected).
bool World2D::HeardAsTrigger(ColliderRecord& record) const {
    if (record.heardCollection == collections_) return record.heard;
    // CollectPairs raises the counter before it asks, so an answer from an earlier collection is
    // not reused.
    record.heardCollection = collections_;
    record.heard = false;
    for (const Handle<GameObject>* target : {&record.side.object, &record.side.bodyObject}) {
        if (const GameObject* go = target->get(); go && go->HasListeners<ITriggerListener2D>()) {
            record.heard = true;
            break;
        }
    }
    return record.heard;
}

// Box2D never pairs two bodies that are not dynamic: triggers on kinematic and static bodies look
// for those themselves (two static sides never touch). Run before the step, on the positions
// Box2D's own contacts are updated from, so every trigger answers for the same moment.
void World2D::FindOwnTriggers() {
    own_.clear();
    for (ColliderRecord* t : colliders_) {
        if (!t->collider->isTrigger() || !t->body) continue;
        const b2BodyType tType = t->body->body->GetType();
        if (tType == b2_dynamicBody) continue;
        for (b2Fixture* f : t->fixtures) {
            const int children = f->GetShape()->GetChildCount();
            for (int child = 0; child < children; ++child) {
                b2AABB box;  // the shape's own box: the broad phase's is fattened for motion
                f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), child);
                QueryBox(*world_, box.lowerBound, box.upperBound, [&](b2Fixture* other) {
                    const b2BodyType oType = other->GetBody()->GetType();
                    if (oType == b2_dynamicBody) return;  // Box2D's contact covers it
                    if (tType == b2_staticBody && oType == b2_staticBody) return;
                    const FixtureData* od = DataOf(other);
                    if (!od) return;
                    ColliderRecord* o = od->record;
                    if (o == t || o->body == t->body) return;
                    // Two triggers find each other, and only the one with the lower serial records
                    // the pair: 4 and 9 are noted while t is 4.
                    if (o->collider->isTrigger() && o->serial < t->serial) return;  // found from its side
                    // A plain box query does not consult ShouldCollide, so the layer matrix is
                    // applied by hand.
                    if (!LayersCollide(t->data.layer, o->data.layer)) return;
                    for (int oc = 0; oc < other->GetShape()->GetChildCount(); ++oc) {
                        if (ShapesOverlap(f->GetShape(), child, f->GetBody()->GetTransform(),
                                          other->GetShape(), oc, other->GetBody()->GetTransform())) {
                            // Colliders with several fixtures can add the same pair more than
                            // once; CollectPairs and WalkContacts remove the repeats.
                            own_.push_back(MakePair(t, o, true));
                            return;
                        }
                    }
                });
            }
        }
    }
}

void World2D::BeginContact(b2Contact* contact) {
    Touch(contact, true);
    if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) return;
    const FixtureData* da = DataOf(contact->GetFixtureA());
    const FixtureData* db = DataOf(contact->GetFixtureB());
    if (!da || !db || da->record == db->record) return;
    // Orders the two as MakePair does, so the key matches the pair and the velocity is that of b
    // relative to a, as Describe expects.
    const bool swapped = da->record->serial > db->record->serial;
    const ColliderRecord* a = swapped ? db->record : da->record;
    const ColliderRecord* b = swapped ? da->record : db->record;
    const b2Vec2 v = b->body->body->GetLinearVelocity() - a->body->body->GetLinearVelocity();
    beginVelocities_.emplace_back((std::uint64_t{a->serial} << 32) | b->serial, V2(v));
}

void World2D::EndContact(b2Contact* contact) {
    Touch(contact, false);
}

// Box2D says when a contact starts or stops touching, in the step or when a fixture or body goes:
// the touching pairs stay sorted by key without a walk over every contact each step.
void World2D::Touch(b2Contact* contact, bool begins) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    const FixtureData* da = DataOf(fa);
    const FixtureData* db = DataOf(fb);
    if (!da || !db || da->record == db->record) return;
    pairsChanged_ = true;
    const Pair made = MakePair(da->record, db->record, fa->IsSensor() || fb->IsSensor());
    // Inserting at the sorted position keeps touching_ ready for the merges, which need key order.
    const auto at = std::lower_bound(touching_.begin(), touching_.end(), made.key,
                                     [](const Pair& p, std::uint64_t key) { return p.key < key; });
    const bool found = at != touching_.end() && at->key == made.key;
    if (begins) {
        if (found) {
            // A pair lasts until its last contact ends. A capsule lying on a floor may touch with
            // three fixtures; lifting one end lowers the count but causes no exit.
            ++at->contacts;
            return;
        }
        Pair& added = *touching_.insert(at, made);
        added.contact = contact;
        added.contacts = 1;
        return;
    }
    if (!found) return;
    if (--at->contacts == 0) {
        touching_.erase(at);
    } else if (at->contact == contact) {
        // The contact kept for describing the pair has ended while others go on, and Box2D may
        // free it. From here on the pointer must not be used, and a pair that still has to be
        // described needs WalkContacts.
        at->knownContact = false;
    }
}

void World2D::CollectPairs() {
    ++collections_;
    // Sorts a copy because WalkContacts starts from own_ in the order it was found.
    ownSorted_.assign(own_.begin(), own_.end());
    std::sort(ownSorted_.begin(), ownSorted_.end(),
              [](const Pair& x, const Pair& y) { return x.key < y.key; });
    ownSorted_.erase(std::unique(ownSorted_.begin(), ownSorted_.end(),
                                 [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                     ownSorted_.end());
    // The own pass runs anew each step and has no begin or end callbacks, so its keys are compared
    // with the last ones to see whether anything changed.
    const bool ownSame =
        std::equal(ownSorted_.begin(), ownSorted_.end(), lastOwnKeys_.begin(), lastOwnKeys_.end(),
                   [](const Pair& p, std::uint64_t key) { return p.key == key; });
    if (!ownSame) {
        lastOwnKeys_.clear();
        for (const Pair& p : ownSorted_) lastOwnKeys_.push_back(p.key);
    }
    if (!pairsChanged_ && ownSame) {
        // Nothing began or ended: every pair stays, and only heard trigger stays are sent.
        for (const Pair& p : previous_) {
            if (p.trigger && (HeardAsTrigger(*p.a) || HeardAsTrigger(*p.b)))
                events_.push_back(EventOf(EventKind::TriggerStay, p));
        }
    } else {
        // Both sources are sorted by key and never share one (Box2D pairs only with a dynamic body,
        // the own pass only without).
        current_.clear();
        std::merge(ownSorted_.begin(), ownSorted_.end(), touching_.begin(), touching_.end(),
                   std::back_inserter(current_), [](const Pair& x, const Pair& y) { return x.key < y.key; });
        // Events of earlier steps may still wait for delivery, so a failed merge is cut back to
        // this length rather than cleared.
        const std::size_t eventsBefore = events_.size();
        if (!MergeWithPrevious(false)) {
            events_.resize(eventsBefore);
            WalkContacts();
            MergeWithPrevious(true);
        }
        // The pairs just handled become the ones the next step compares with, and both buffers
        // keep their capacity.
        previous_.swap(current_);
    }
    pairsChanged_ = false;
    // Cleared last, as Describe needs these velocities during the merge; they apply only to
    // contacts that began before it.
    beginVelocities_.clear();
}

// The pairs as a walk over Box2D's contacts finds them: for a solid pair that begins through
// several contacts at once, which one describes it is the one the sort keeps.
void World2D::WalkContacts() {
    current_.assign(own_.begin(), own_.end());
    for (b2Contact* contact = world_->GetContactList(); contact; contact = contact->GetNext()) {
        if (!contact->IsTouching() || !contact->IsEnabled()) continue;
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        ColliderRecord* ra = DataOf(fa)->record;
        ColliderRecord* rb = DataOf(fb)->record;
        if (ra == rb) continue;
        if (fa->IsSensor() || fb->IsSensor()) {
            current_.push_back(MakePair(ra, rb, true));
            continue;
        }
        Pair pair = MakePair(ra, rb, false);
        pair.contact = contact;
        // Pairs made here have a contact count of 0 and would fail the check on described pairs,
        // which is why the second merge is told that they were walked.
        current_.push_back(pair);
    }
    std::sort(current_.begin(), current_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
    current_.erase(std::unique(current_.begin(), current_.end(),
                               [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                   current_.end());
}

// Both lists are sorted by key: one merge gives enters, stays and exits in key order. False, with
// the events half queued, when a solid pair begins through a contact the callbacks cannot name
// (not `walked`).
bool World2D::MergeWithPrevious(bool walked) {
    const auto describable = [walked](const Pair& p) {
        return walked || (p.contacts == 1 && p.knownContact);
    };
    std::size_t i = 0, j = 0;
    while (i < previous_.size() || j < current_.size()) {
        // With previous keys 3 and 5 and current keys 5 and 8, this yields an exit for 3, a stay
        // for 5 and an enter for 8.
        if (j == current_.size() || (i < previous_.size() && previous_[i].key < current_[j].key)) {
            const Pair& p = previous_[i++];
            events_.push_back(EventOf(p.trigger ? EventKind::TriggerExit : EventKind::CollisionExit, p));
        } else if (i == previous_.size() || current_[j].key < previous_[i].key) {
            Pair& p = current_[j++];
            if (!p.trigger) {
                if (!describable(p)) return false;
                Describe(p);
            }
            events_.push_back(EventOf(p.trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, p));
        } else {
            const Pair& was = previous_[i++];
            Pair& now = current_[j++];
            // The pair still touches but changed between solid and trigger, so listeners get an
            // exit of the old kind followed by an enter of the new.
            if (was.trigger != now.trigger) {
                if (!now.trigger) {
                    if (!describable(now)) return false;
                    Describe(now);
                }
                events_.push_back(
                    EventOf(was.trigger ? EventKind::TriggerExit : EventKind::CollisionExit, was));
                events_.push_back(
                    EventOf(now.trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, now));
            } else if (now.trigger) {
                // Only stays depend on a listener being there; enters and exits are queued
                // regardless. Solid pairs that stay send no event.
                if (HeardAsTrigger(*now.a) || HeardAsTrigger(*now.b))
                    events_.push_back(EventOf(EventKind::TriggerStay, now));
            } else {
                // The exit reports where they met.
                now.point = was.point;
                now.normal = was.normal;
                now.relativeVelocity = was.relativeVelocity;
            }
        }
    }
    return true;
}

void World2D::Deliver() {
    if (delivering) return;  // a callback stepping the world delivers nothing twice
    delivering = true;
    // Copies, not swaps: each buffer keeps its own capacity, and what callbacks add (exits of
    // colliders they disable) waits for the next delivery.
    delivering_.clear();
    // Exits of removed colliders go out ahead of the events from the steps.
    delivering_.insert(delivering_.end(), pendingExits_.begin(), pendingExits_.end());
    delivering_.insert(delivering_.end(), events_.begin(), events_.end());
    pendingExits_.clear();
    events_.clear();
    for (std::size_t i = 0; i < delivering_.size(); ++i) {
        Send(delivering_[i], true);
        Send(delivering_[i], false);
    }
    delivering_.clear();
    delivering = false;
}

// ---- queries ----

namespace {

bool ByDistance(const Candidate& x, const Candidate& y) {
    if (x.distance != y.distance) return x.distance < y.distance;
    // Serials differ between registered colliders, so equal distances still give a repeatable
    // order.
    return x.record->serial < y.record->serial;
}

// One entry per collider (its nearest), nearest first, as many as `wanted`. One wanted (the
// single-hit queries) is the least by distance then serial, which is what the sort would put first,
// found without sorting.
void Order(std::vector<Candidate>& candidates, std::size_t wanted) {
    if (wanted == 0) {
        candidates.clear();
        return;
    }
    if (wanted == 1 && !candidates.empty()) {
        const auto nearest = std::min_element(candidates.begin(), candidates.end(), ByDistance);
        if (nearest != candidates.begin()) std::swap(*nearest, candidates.front());
        candidates.resize(1);
        return;
    }
    // Grouping by collider with the nearest first lets unique keep the right entry: A at 2, B at 1
    // and A at 0.5 leave A at 0.5 and B at 1.
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& x, const Candidate& y) {
        if (x.record != y.record) return x.record->serial < y.record->serial;
        return x.distance < y.distance;
    });
    candidates.erase(std::unique(candidates.begin(), candidates.end(),
                                 [](const Candidate& x, const Candidate& y) { return x.record == y.record; }),
                     candidates.end());
    // The list is not shortened here; the copy functions stop at the room in the results.
    std::sort(candidates.begin(), candidates.end(), ByDistance);
}

// Returns how many entries were written; the rest of the span is left as it was.
int CopyColliders(const std::vector<Candidate>& candidates, std::span<Collider2D*> results) {
    const std::size_t n = std::min(candidates.size(), results.size());
    for (std::size_t i = 0; i < n; ++i) results[i] = candidates[i].record->collider;
    return static_cast<int>(n);
}

int CopyHits(const std::vector<Candidate>& candidates, std::span<RaycastHit2D> results) {
    const std::size_t n = std::min(candidates.size(), results.size());
    for (std::size_t i = 0; i < n; ++i) {
        results[i] = candidates[i].hit;
        // The queries leave the collider out of their hits, so it is filled in here from the
        // record.
        results[i].collider = candidates[i].record->collider;
    }
    return static_cast<int>(n);
}

}  // namespace

int World2D::OverlapPoint(Vector2 point, std::span<Collider2D*> results, LayerMask mask) {
    // Pending shape changes are built first, but this does not run SyncFromTransforms, so a
    // transform moved since the last step may not count yet.
    EnsureStructure();
    candidates_.clear();
    const b2Vec2 p = B2(point);
    QueryBox(*world_, p - b2Vec2(kTiny, kTiny), p + b2Vec2(kTiny, kTiny), [&](b2Fixture* f) {
        ColliderRecord* r = DataOf(f)->record;
        // The box only narrows the search and TestPoint decides. Edges contain no point, so edge
        // colliders are not found here. The distances are all 0, which leaves the serial to set
        // the order.
        if (Accept(*r, mask, hitTriggers) && f->TestPoint(p)) candidates_.push_back({r, 0.f, {}});
    });
    Order(candidates_, results.size());
    return CopyColliders(candidates_, results);
}

int World2D::OverlapCircle(Vector2 center, float radius, std::span<Collider2D*> results, LayerMask mask) {
    EnsureStructure();
    candidates_.clear();
    const b2Vec2 c = B2(center);
    // A negative radius counts as 0.
    const float r = std::max(radius, 0.f);
    QueryBox(*world_, c - b2Vec2(r, r), c + b2Vec2(r, r), [&](b2Fixture* f) {
        ColliderRecord* rec = DataOf(f)->record;
        if (!Accept(*rec, mask, hitTriggers)) return;
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            const float d = SurfaceDistance(f, child, c);
            if (d <= r) {
                candidates_.push_back({rec, d, {}});
                return;
            }
        }
    });
    Order(candidates_, results.size());
    return CopyColliders(candidates_, results);
}

int World2D::OverlapArea(Vector2 a, Vector2 b, std::span<Collider2D*> results, LayerMask mask) {
    EnsureStructure();
    candidates_.clear();
    // Sorting the coordinates lets the caller give any two opposite corners.
    const b2Vec2 lower(std::min(a.x, b.x), std::min(a.y, b.y));
    const b2Vec2 upper(std::max(a.x, b.x), std::max(a.y, b.y));
    const b2Vec2 center = 0.5f * (lower + upper);
    const b2Vec2 extent = upper - lower;
    b2PolygonShape box;
    b2EdgeShape segment;
    const b2Shape* query = nullptr;
    // A polygon needs area, so a flat region is tested as a segment, and one within the slop on
    // both axes leaves query null and becomes a point test at its centre.
    if (extent.x > b2_linearSlop && extent.y > b2_linearSlop) {
        box.SetAsBox(extent.x * 0.5f, extent.y * 0.5f, center, 0.f);
        box.m_radius = 0.f;  // exactly the box, without Box2D's skin
        query = &box;
    } else if (extent.x > b2_linearSlop || extent.y > b2_linearSlop) {
        segment.SetTwoSided(lower, upper);
        segment.m_radius = 0.f;
        query = &segment;
    }
    // The query shape is already in world coordinates, so it needs no transform of its own.
    b2Transform identity;
    identity.SetIdentity();
    QueryBox(*world_, lower - b2Vec2(kTiny, kTiny), upper + b2Vec2(kTiny, kTiny), [&](b2Fixture* f) {
        ColliderRecord* rec = DataOf(f)->record;
        if (!Accept(*rec, mask, hitTriggers)) return;
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            const bool hit =
                query ? b2TestOverlap(query, 0, f->GetShape(), child, identity, f->GetBody()->GetTransform())
                      : f->TestPoint(center);
            if (hit) {
                // The distance from the centre serves only to order the results.
                candidates_.push_back({rec, SurfaceDistance(f, child, center), {}});
                return;
            }
        }
    });
    Order(candidates_, results.size());
    return CopyColliders(candidates_, results);
}

int World2D::Raycast(Vector2 origin, Vector2 direction, float distance, std::span<RaycastHit2D> results,
                     LayerMask mask) {
    EnsureStructure();
    candidates_.clear();
    const b2Vec2 o = B2(origin);
    const Vector2 dir = direction.normalized();
    // Without a direction the ray shrinks to its origin, and only colliders holding that point are
    // hit.
    const float length = dir == Vector2{} ? 0.f : SafeDistance(distance);
    const bool firstOnly = results.size() == 1;
    // A ray that starts inside a collider hits it at once (Box2D reports no hit from inside).
    bool edgeNearOrigin = false;
    QueryBox(*world_, o - b2Vec2(kTiny, kTiny), o + b2Vec2(kTiny, kTiny), [&](b2Fixture* f) {
        ColliderRecord* r = DataOf(f)->record;
        if (!Accept(*r, mask, hitTriggers)) return;
        const b2Shape::Type type = f->GetType();
        if (type == b2Shape::e_edge || type == b2Shape::e_chain) edgeNearOrigin = true;
        if (!f->TestPoint(o)) return;
        RaycastHit2D hit;
        hit.point = hit.centroid = origin;
        // There is no surface to take a normal from at the start, so it faces back along the ray.
        hit.normal = -dir;
        candidates_.push_back({r, 0.f, hit});
    });
    // For one result a collider holding the origin already is the nearest hit: the walk could only
    // add hits at distance 0 from the same colliders, or from an edge through the origin (edges hold
    // no point), which may win the tie on its serial.
    const bool settled = firstOnly && !candidates_.empty() && !edgeNearOrigin;
    // Box2D asserts on a ray of zero length, so such a cast must not get this far.
    if (length > 0.f && !settled) {
        auto report = [&](b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) -> float {
            ColliderRecord* r = DataOf(f)->record;
            if (!Accept(*r, mask, hitTriggers)) return -1.f;
            RaycastHit2D hit;
            hit.point = hit.centroid = V2(point);
            hit.normal = V2(normal);
            hit.fraction = fraction;
            hit.distance = fraction * length;
            candidates_.push_back({r, hit.distance, hit});
            // For a single result the ray is clipped at each hit, which spares Box2D the fixtures
            // behind it. Otherwise it keeps its full length so that the hits further on are
            // reported as well.
            return firstOnly ? fraction : 1.f;
        };
        RayAdapter<decltype(report)> adapter(report);
        world_->RayCast(&adapter, o, o + length * B2(dir));
    }
    Order(candidates_, results.size());
    return CopyHits(candidates_, results);
}

int World2D::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                        std::span<RaycastHit2D> results, LayerMask mask) {
    EnsureStructure();
    candidates_.clear();
    const float r = std::max(radius, 0.f);
    const Vector2 dir = direction.normalized();
    const float length = dir == Vector2{} ? 0.f : SafeDistance(distance);
    const b2Vec2 start = B2(origin);
    const b2Vec2 end = start + length * B2(dir);
    // The box covers the whole sweep, widened by the radius, so one query finds each fixture the
    // circle could meet.
    const b2Vec2 lower = b2Min(start, end) - b2Vec2(r, r);
    const b2Vec2 upper = b2Max(start, end) + b2Vec2(r, r);
    b2CircleShape circle;
    circle.m_radius = r;
    b2Transform startFrame(start, b2Rot(0.f));
    QueryBox(*world_, lower, upper, [&](b2Fixture* f) {
        ColliderRecord* rec = DataOf(f)->record;
        if (!Accept(*rec, mask, hitTriggers)) return;
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            b2Vec2 closest;
            // A circle that already touches at the start is a hit at distance 0, settled before
            // the cast, which is left with shapes the circle still has to reach.
            if (SurfaceDistance(f, child, start, &closest) <= r) {
                RaycastHit2D hit;
                hit.point = V2(closest);
                hit.centroid = origin;
                hit.normal = -dir;
                candidates_.push_back({rec, 0.f, hit});
                continue;
            }
            if (length <= 0.f) continue;
            b2ShapeCastInput input;
            input.proxyA.Set(f->GetShape(), child);
            input.proxyB.Set(&circle, 0);
            input.transformA = f->GetBody()->GetTransform();
            input.transformB = startFrame;
            // The translation is the whole sweep, so lambda is a fraction of its length: 0.25 of a
            // cast of 8 gives distance 2 and a centroid 2 along the direction.
            input.translationB = end - start;
            b2ShapeCastOutput output;
            if (!b2ShapeCast(&output, &input) || output.lambda > 1.f) continue;
            RaycastHit2D hit;
            hit.fraction = output.lambda;
            hit.distance = output.lambda * length;
            hit.point = V2(output.point);
            hit.centroid = origin + dir * hit.distance;
            Vector2 n = V2(output.normal);
            // Turned round if it points along the cast, so the reported normal faces the incoming
            // circle.
            if (Vector2::Dot(n, dir) > 0.f) n = -n;
            hit.normal = n;
            candidates_.push_back({rec, hit.distance, hit});
        }
    });
    Order(candidates_, results.size());
    return CopyHits(candidates_, results);
}

// ---- components ----

}  // namespace Host::Physics::detail
