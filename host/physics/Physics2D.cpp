/*
 * Passes physics calls on to the one World2D, which holds the settings, bodies and counters;
 * nothing is stored here. Layer numbers are checked before they reach the world's masks. Queries
 * come in two forms: one fills the caller's span and returns an int, the other lends the world a
 * span over one local variable and returns that. Simulate advances the world and then delivers the
 * contacts found.
 */
#include "host/physics/Physics2D.h"

#include <stdexcept>

#include "host/log/Log.h"
#include "host/physics/detail/World2D.h"

namespace Host::Physics {

using detail::World2D;

namespace {
// Logs an error for a bad layer, so callers need only return their neutral answer.
bool ValidLayer(int layer) {
    if (layer >= 0 && layer < 32) return true;
    Log::Error("Physics2D: layer " + std::to_string(layer) + " is outside 0..31");
    return false;
}
}  // namespace

Vector2 Physics2D::gravity() {
    return World2D::Get().gravity();
}
void Physics2D::SetGravity(Vector2 gravity) {
    World2D::Get().SetGravity(gravity);
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return;
    World2D& w = World2D::Get();
    // The mask is read, changed in layerB's bit only and written back whole, so layerA's settings
    // towards other layers survive.
    LayerMask mask = w.LayerMaskOf(layerA);
    mask = ignore ? mask & ~LayerBit(layerB) : mask | LayerBit(layerB);
    w.SetLayerMask(layerA, mask);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    // A bad layer answers false, the same as a pair that is not ignored; only the log tells them
    // apart.
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
    return !World2D::Get().LayersCollide(layerA, layerB);
}

LayerMask Physics2D::GetLayerCollisionMask(int layer) {
    // A bad layer gives the empty mask.
    return ValidLayer(layer) ? World2D::Get().LayerMaskOf(layer) : 0u;
}

void Physics2D::SetLayerCollisionMask(int layer, LayerMask mask) {
    if (ValidLayer(layer)) World2D::Get().SetLayerMask(layer, mask);
}

bool Physics2D::queriesHitTriggers() {
    return World2D::Get().hitTriggers;
}
void Physics2D::SetQueriesHitTriggers(bool hit) {
    World2D::Get().hitTriggers = hit;
}

int Physics2D::OverlapPoint(Vector2 point, std::span<Collider2D*> results, LayerMask mask) {
    return World2D::Get().OverlapPoint(point, results, mask);
}

int Physics2D::OverlapCircle(Vector2 center, float radius, std::span<Collider2D*> results, LayerMask mask) {
    return World2D::Get().OverlapCircle(center, radius, results, mask);
}

int Physics2D::OverlapArea(Vector2 cornerA, Vector2 cornerB, std::span<Collider2D*> results, LayerMask mask) {
    return World2D::Get().OverlapArea(cornerA, cornerB, results, mask);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, LayerMask mask) {
    // Stays null when the world writes no result, which is how a miss is told; the returned int is
    // not needed.
    Collider2D* first = nullptr;
    OverlapPoint(point, std::span<Collider2D*>(&first, 1), mask);
    return first;
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, LayerMask mask) {
    Collider2D* first = nullptr;
    OverlapCircle(center, radius, std::span<Collider2D*>(&first, 1), mask);
    return first;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask mask) {
    // A miss returns this default-constructed hit.
    RaycastHit2D hit;
    World2D::Get().Raycast(origin, direction, distance, std::span<RaycastHit2D>(&hit, 1), mask);
    return hit;
}

int Physics2D::Raycast(Vector2 origin, Vector2 direction, std::span<RaycastHit2D> results, float distance,
                       LayerMask mask) {
    // The world takes distance before results, the reverse of this signature.
    return World2D::Get().Raycast(origin, direction, distance, results, mask);
}

int Physics2D::CircleCast(Vector2 origin, float radius, Vector2 direction, std::span<RaycastHit2D> results,
                          float distance, LayerMask mask) {
    return World2D::Get().CircleCast(origin, radius, direction, distance, results, mask);
}

RaycastHit2D Physics2D::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                                   LayerMask mask) {
    RaycastHit2D hit;
    World2D::Get().CircleCast(origin, radius, direction, distance, std::span<RaycastHit2D>(&hit, 1), mask);
    return hit;
}

void Physics2D::SyncTransforms() {
    World2D& w = World2D::Get();
    // The first pass settles pending bodies and shapes before transforms are read; the second
    // settles any structure change the sync itself raises, so queries afterwards find the world up
    // to date.
    w.EnsureStructure();
    w.SyncFromTransforms();
    w.EnsureStructure();
}

void Physics2D::Simulate(float step) {
    // Written as a negated comparison so that NaN is refused along with zero and negative steps.
    if (!(step > 0.f)) return;
    World2D& w = World2D::Get();
    w.Step(step);
    // Callbacks run after the step has finished, because Box2D does not allow bodies or fixtures
    // to be created or destroyed while it is stepping.
    w.Deliver();
}

std::int64_t Physics2D::stepCount() {
    return World2D::Get().steps;
}

std::int64_t Physics2D::colliderShapeBuilds() {
    return World2D::Get().shapeBuilds;
}

// Tags held in a Contact2D are views that end with this call, so a listener that keeps one longer
// must copy the text.
void Physics2D::Reset() {
    World2D::Get().Reset();
}

}  // namespace Host::Physics
