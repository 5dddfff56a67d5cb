#pragma once
// The physics world behind the host's interface: the Box2D world, the records that tie bodies and
// colliders to it, contact bookkeeping and the queries. Only host/physics includes this header.

#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/core/Handle.h"
#include "host/core/Rotation.h"
#include "host/core/Transform.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Contact2D.h"
#include "host/physics/Physics2D.h"
#include "host/physics/Rigidbody2D.h"

namespace Host::Physics::detail {

struct ColliderRecord;

// What a contact says about one side, kept current on the collider's record.
struct Side {
    Handle<Collider2D> collider;
    Handle<GameObject> object;
    Handle<GameObject> bodyObject;  // the Rigidbody2D's object when it is another one
    Handle<Rigidbody2D> rigidbody;
    int layer = 0;
    int tagId = 0;
    int instanceId = 0;
};

// What every fixture carries: its collider and the layer the contact filter reads.
struct FixtureData {
    ColliderRecord* record = nullptr;
    int layer = 0;
};

struct BodyRecord {
    b2Body* body = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // nullptr: the own static body of one collider
    Transform* transform = nullptr;    // the placement the body follows
    std::vector<ColliderRecord*> colliders;
    // The placement last exchanged with the transform: a difference is a write by game code.
    Vector3 position;
    Rotation rotation;
    Vector3 scale;
    std::uint32_t stamp = 0;  // the transform's change count at that exchange
    b2Vec2 stepStart{0.f, 0.f};
    float stepStartAngle = 0.f;
    bool registered = false;
};

struct ColliderRecord {
    Collider2D* collider = nullptr;
    Transform* transform = nullptr;  // the collider's own
    FixtureData data;
    BodyRecord* body = nullptr;  // the body its fixtures are on
    BodyRecord ownBody;          // used when no Rigidbody2D carries it
    std::vector<b2Fixture*> fixtures;
    // Its transform's frame in the body's transform frame at build time, read from the local
    // placements in between: the body's own motion (its accumulated turn, its distance from the
    // origin) never enters it, so a collider that only rides its body is never rebuilt.
    std::array<Vector3, 3> placement{};
    std::uint32_t stamp = 0;            // its transform's change count when placement was checked
    std::uint32_t serial = 0;
    int tagId = 0;
    std::uint32_t identityStamp = 0;  // its object's identity count when layer and tag were read
    Side side;  // refreshed when it attaches and when its layer or tag change
    std::uint64_t heardCollection = 0;  // the contact collection that last asked for its listeners
    bool heard = false;
    bool registered = false;
    bool dirty = false;
};

// Maps a collider's local shapes into its body's frame and creates the fixtures.
class ShapeBuilder {
public:
    ShapeBuilder(ColliderRecord& record, const b2Transform& bodyFrame);
    void Circle(Vector2 center, float radius);
    void Box(Vector2 center, Vector2 size);
    void Capsule(Vector2 center, Vector2 size, bool vertical);
    void Edge(Vector2 from, Vector2 to);

private:
    b2Vec2 ToBody(Vector2 local) const;
    float ScaleRadius(float radius) const;
    void Add(const b2Shape& shape);

    ColliderRecord& record_;
    b2Transform bodyFrame_;
    Transform& transform_;
    Vector3 scale_;
};

enum class EventKind : std::uint8_t { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };

struct ContactEvent {
    EventKind kind;
    Side a;
    Side b;
    Vector2 point;
    Vector2 normal;            // from a to b
    Vector2 relativeVelocity;  // b's velocity relative to a
};

struct Pair {
    std::uint64_t key;  // lower serial << 32 | higher serial
    ColliderRecord* a;  // the lower serial
    ColliderRecord* b;
    bool trigger;
    b2Contact* contact;  // a solid pair's contact that describes it as it begins
    Vector2 point;
    Vector2 normal;
    Vector2 relativeVelocity;
    // Kept from Box2D's begin and end callbacks: the touching contacts between the two (colliders
    // of several fixtures, such as capsules, touch through several at once), and whether `contact`
    // is still one of them.
    int contacts = 0;
    bool knownContact = true;
};

// A query candidate: the collider and its ordering distance.
struct Candidate {
    ColliderRecord* record;
    float distance;
    RaycastHit2D hit;
};

class World2D : public b2ContactFilter, public b2ContactListener {
public:
    static World2D& Get();
    // False once the world has been torn down at process exit (components dying later skip it).
    static bool Alive();
    ~World2D() override;

    void Reset();

    void AddBody(Rigidbody2D& rigidbody);
    void RemoveBody(Rigidbody2D& rigidbody);
    void ApplySettings(Rigidbody2D& rigidbody);
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider, bool sendExits = true);
    void MarkDirty(ColliderRecord& record);

    // Attaches and rebuilds what changed since the last use.
    void EnsureStructure();
    void SyncFromTransforms();
    // One step: transforms to bodies, Box2D, bodies to transforms, contacts to the event queue.
    void Step(float dt);
    // Delivers the queued contact events (exits of disabled colliders first).
    void Deliver();

    int OverlapPoint(Vector2 point, std::span<Collider2D*> results, LayerMask mask);
    int OverlapCircle(Vector2 center, float radius, std::span<Collider2D*> results, LayerMask mask);
    int OverlapArea(Vector2 a, Vector2 b, std::span<Collider2D*> results, LayerMask mask);
    int Raycast(Vector2 origin, Vector2 direction, float distance, std::span<RaycastHit2D> results,
                LayerMask mask);
    int CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                   std::span<RaycastHit2D> results, LayerMask mask);

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    // Keep the touching pairs, and the velocities of a solid contact as it begins, before the solver
    // has answered it.
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    bool LayersCollide(int a, int b) const { return (matrix_[a] & LayerBit(b)) != 0; }
    void SetLayerMask(int layer, LayerMask mask);
    LayerMask LayerMaskOf(int layer) const { return matrix_[layer]; }
    void RefilterAll();

    b2World& world() { return *world_; }
    Vector2 gravity() const;
    void SetGravity(Vector2 g);
    bool hitTriggers = true;
    std::int64_t steps = 0;
    std::int64_t shapeBuilds = 0;  // colliders' shapes built into Box2D since the last reset
    std::string_view TagText(int id) const { return *tags_[static_cast<std::size_t>(id)]; }
    int InternTag(const std::string& tag);

    // One side's view of an event to the listeners of that side (the service wiring).
    static void Send(const ContactEvent& event, bool toA);

private:
    World2D();
    void CreateWorld();
    void Attach(ColliderRecord& record);
    void Detach(ColliderRecord& record);
    void BuildFixtures(ColliderRecord& record);
    void DestroyFixtures(ColliderRecord& record);
    void CreateBody(BodyRecord& record, b2BodyType type);
    void DestroyBody(BodyRecord& record);
    void PlaceFromTransform(BodyRecord& record);
    static std::array<Vector3, 3> PlacementUnderBody(const ColliderRecord& record);
    bool PlacementMoved(const ColliderRecord& record) const;
    void RefreshIdentity(ColliderRecord& record);
    void ApplyMass(BodyRecord& record);
    void WriteBack(BodyRecord& record);
    void FindOwnTriggers();
    void CollectPairs();
    void WalkContacts();
    bool MergeWithPrevious(bool walked);
    void Touch(b2Contact* contact, bool begins);
    bool HeardAsTrigger(ColliderRecord& record) const;
    void Describe(Pair& pair);
    void QueueExits(ColliderRecord& record);
    Side SideOf(const ColliderRecord& record) const;
    ContactEvent EventOf(EventKind kind, const Pair& pair) const;
    void Rebuild(ColliderRecord& record);
    template <class Out>
    int Finish(std::span<Out> results);

    std::unique_ptr<b2World> world_;
    std::array<LayerMask, 32> matrix_;
    std::vector<BodyRecord*> bodies_;         // every registered body, own static bodies included
    std::vector<ColliderRecord*> colliders_;  // every registered collider, in registration order
    std::vector<ColliderRecord*> dirty_;
    std::vector<Pair> previous_;
    std::vector<Pair> current_;
    std::vector<Pair> own_;        // the own triggers' pairs of this step, as found
    std::vector<Pair> ownSorted_;  // the same by key, once each
    std::vector<std::uint64_t> lastOwnKeys_;
    std::vector<Pair> touching_;     // Box2D's touching pairs by key, kept from its callbacks
    bool pairsChanged_ = true;       // a pair began, ended or was dropped since the last collection
    std::uint64_t collections_ = 0;  // never reset: records outlive a reset's step count
    std::vector<ContactEvent> events_;
    std::vector<ContactEvent> pendingExits_;
    std::vector<ContactEvent> delivering_;
    std::vector<Candidate> candidates_;
    std::vector<std::pair<std::uint64_t, Vector2>> beginVelocities_;  // key, b relative to a
    std::deque<std::string> tagStore_;
    std::vector<const std::string*> tags_;
    std::unordered_map<std::string, int> tagIds_;
    std::uint32_t nextSerial_ = 1;
    bool delivering = false;
};

}  // namespace Host::Physics::detail
