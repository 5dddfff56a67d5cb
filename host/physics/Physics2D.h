#pragma once
// The 2D physics world as game code sees it: gravity, the 32-layer collision matrix, queries into a
// caller's buffer, and the step the frame loop runs. Box2D stays behind this interface.
//
// Queries read the world as the last physics step (or SyncTransforms) left it, plus colliders
// enabled since: a transform written after the step reaches the bodies at the next step. Results
// are ordered nearest first (ties by creation order) and never allocate once warmed.

#include <cstdint>
#include <limits>
#include <span>

#include "host/math/Vector.h"

namespace Host::Physics {

class Collider2D;
class Rigidbody2D;

// One bit per layer 0..31.
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
constexpr LayerMask LayerBit(int layer) {
    return layer >= 0 && layer < 32 ? LayerMask{1} << layer : 0u;
}
constexpr bool MaskContains(LayerMask mask, int layer) {
    return (mask & LayerBit(layer)) != 0;
}

// A hit of a ray or circle cast. Pointers are for the moment: they stay valid until the end of the
// frame (destruction is deferred), never across frames.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;     // on the collider's surface
    Vector2 normal;    // the surface normal there (against the cast when it started inside)
    Vector2 centroid;  // a circle cast's centre at the hit; the point for a ray
    float distance = 0.f;
    float fraction = 0.f;  // distance / cast length

    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    // World gravity; (0, -9.81) at start-up.
    static Vector2 gravity();
    static void SetGravity(Vector2 gravity);

    // Collision matrix: every pair of layers collides until told otherwise. Applies to solid
    // contacts and to triggers alike.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static LayerMask GetLayerCollisionMask(int layer);
    static void SetLayerCollisionMask(int layer, LayerMask mask);

    // Whether queries report trigger colliders (true at start-up).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // Casts longer than this are cut to it (an endless ray has no box to search).
    static constexpr float kMaxCastDistance = 100000.f;

    // Colliders containing the point / overlapping the circle / overlapping the axis-aligned box
    // with corners a and b (any two opposite corners; a zero-height or zero-width box is a segment).
    // Fills `results` nearest first and returns how many it wrote; each collider appears once.
    static int OverlapPoint(Vector2 point, std::span<Collider2D*> results, LayerMask mask = kAllLayers);
    static int OverlapCircle(Vector2 center, float radius, std::span<Collider2D*> results,
                             LayerMask mask = kAllLayers);
    static int OverlapArea(Vector2 cornerA, Vector2 cornerB, std::span<Collider2D*> results,
                           LayerMask mask = kAllLayers);
    // The first collider the point or circle hits (nullptr when none).
    static Collider2D* OverlapPoint(Vector2 point, LayerMask mask = kAllLayers);
    static Collider2D* OverlapCircle(Vector2 center, float radius, LayerMask mask = kAllLayers);

    // Ray from origin along direction (normalized here) for `distance`: the first hit, or every hit
    // ordered by distance (one per collider) into `results`. A ray starting inside a collider hits
    // it at distance 0.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                                float distance = std::numeric_limits<float>::infinity(),
                                LayerMask mask = kAllLayers);
    static int Raycast(Vector2 origin, Vector2 direction, std::span<RaycastHit2D> results,
                       float distance = std::numeric_limits<float>::infinity(), LayerMask mask = kAllLayers);
    // A circle swept from origin along direction: hits ordered along the cast (one per collider),
    // with the contact point; a collider overlapping the start circle is hit at distance 0.
    static int CircleCast(Vector2 origin, float radius, Vector2 direction, std::span<RaycastHit2D> results,
                          float distance = std::numeric_limits<float>::infinity(),
                          LayerMask mask = kAllLayers);
    static RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction,
                                   float distance = std::numeric_limits<float>::infinity(),
                                   LayerMask mask = kAllLayers);

    // Moves bodies to where game code put their transforms now, without stepping.
    static void SyncTransforms();

    // One physics step of `step` seconds followed by the contact callbacks it produced. The frame
    // loop runs the two halves itself (simulate in the fixed step, deliver after it); tests and
    // tools may call this directly.
    static void Simulate(float step);

    // Number of physics steps run since start-up (or the last reset).
    static std::int64_t stepCount();

    // Number of times a collider's shapes were built into the world since start-up (or the last
    // reset): once when it attaches, again when its shape, size, facing or place under its body
    // changes. A collider that only rides its body (moving, turning) is never rebuilt.
    static std::int64_t colliderShapeBuilds();

    // Back to start-up: an empty world, default gravity and matrix. Engine::Reset calls it after
    // every object is gone.
    static void Reset();
};

}  // namespace Host::Physics
