/*
 * Helpers that clear, look up, place, turn and measure transforms, plus a tween that centres the
 * camera. Each call works on the transforms it is given and keeps no state between calls. Clearing
 * by name goes through a flat list of handles collected first, so the hierarchy is not walked
 * while objects are being destroyed. The two axis-facing helpers share Angle, which is unsigned,
 * and add the sign themselves.
 */
#include "framework/util/TransformExtension.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "framework/pooling/PoolFactory.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/log/Log.h"
#include "host/ui/Screen.h"

namespace Tallowpine::Util {

namespace {

constexpr double kDegreesPerRadian = 57.29578;

// Appends each child before its own children. For A holding A1, followed by a sibling B, the list
// is A, A1, B, which the caller reads backwards as B, A1, A.
void CollectDescendants(Host::Transform& t, std::vector<Host::Handle<Host::GameObject>>& out) {
    for (int i = 0; i < t.childCount(); ++i) {
        Host::Transform& child = t.GetChild(i);
        out.push_back(child.gameObject().handle());
        CollectDescendants(child, out);
    }
}

}  // namespace

void TransformExtension::DestroyChildren(Host::Transform& transform) {
    Pooling::PoolFactory::DespawnAllChildren(&transform);
}

void TransformExtension::DestroyChildren(Host::Transform& transform, std::string_view name, bool exact) {
    std::vector<Host::Handle<Host::GameObject>> descendants;
    CollectDescendants(transform, descendants);
    // Walking backwards reaches an object before its ancestors. An entry may still be gone by its
    // turn, for instance through a callback of an earlier destruction, so each handle is resolved
    // again and skipped when null.
    for (auto it = descendants.rbegin(); it != descendants.rend(); ++it) {
        Host::GameObject* go = it->get();
        if (!go) continue;
        const std::string& own = go->name();
        // With exact off, an empty name is found in every string, so every descendant matches.
        const bool match = exact ? own == name : own.find(name) != std::string::npos;
        if (match) Host::Destroy(*go);
    }
}

Host::Transform* TransformExtension::GetChildByName(Host::Transform& transform, std::string_view name,
                                                    bool canCreateIfNull) {
    if (Host::Transform* found = transform.Find(name)) return found;
    if (!canCreateIfNull) return nullptr;
    Host::GameObject& go = Host::GameObject::Create(std::string(name), &transform);
    go.transform().SetLocalPosition(Host::Vector3::zero());
    return &go.transform();
}

void TransformExtension::SetParentUI(Host::Transform& transform, Host::Transform& parent) {
    transform.SetParent(&parent, true);
    // The scale and position that SetParent preserved are overwritten here, so these two lines
    // must follow it. Local rotation is not set.
    transform.SetLocalScale(Host::Vector3::one());
    transform.SetLocalPosition(Host::Vector3::zero());
}

void TransformExtension::LookAt2D(Host::Transform& transform, Host::Vector2 forward) {
    // Measured counter-clockwise from the x axis: (0, 1) gives 90 and (-1, 0) gives 180. A zero
    // vector gives 0.
    const double degrees = std::atan2(static_cast<double>(forward.y), static_cast<double>(forward.x)) * kDegreesPerRadian;
    transform.SetRotation(Host::Rotation::Euler(static_cast<float>(degrees)));
}

Host::Bounds TransformExtension::CombineBounds(const Host::Transform& transform) {
    const std::vector<Host::Renderer*> renderers = transform.gameObject().GetComponentsInChildren<Host::Renderer>();
    if (renderers.empty()) {
        Host::Log::Warning("CombineBounds: no renderer under " + transform.gameObject().name());
        return {transform.position(), Host::Vector3::zero()};
    }
    // Starting from a real box matters: growing an empty box at the origin would drag the origin
    // into the result. The loop meets this renderer again, which changes nothing.
    Host::Bounds combined = renderers.front()->bounds();
    for (const Host::Renderer* renderer : renderers) combined.Encapsulate(renderer->bounds());
    return combined;
}

Host::Tween TransformExtension::CenterToCameraViewport(const Host::Transform& trans, Host::Transform& camTrans,
                                                       float duration) {
    return CenterToCameraViewport(trans, trans.position(), camTrans, duration);
}

Host::Tween TransformExtension::CenterToCameraViewport(const Host::Component&, Host::Vector3 targetPosition,
                                                       Host::Transform& camTrans, float duration) {
    const Host::Camera* camera = Host::Camera::main();
    if (!camera) return {};
    const Host::Vector3 hit = camera->ViewportToWorldPoint(kViewportCenter);
    const Host::Vector3 at = camTrans.position();
    // The camera moves by the gap between the target and the point now in the centre. With hit.x
    // 2, the camera at x 0 and the target at x 5, it goes to x 3. Its y is kept.
    const Host::Vector3 to{targetPosition.x - hit.x + at.x, at.y, targetPosition.z - hit.z + at.z};
    Host::Tween tween = Host::Tweens::Move(camTrans, to, duration);
    tween.SetEase(Host::EaseType::Linear);
    return tween;
}

float TransformExtension::Angle(Host::Vector3 from, Host::Vector3 to) {
    const double denominator = std::sqrt(static_cast<double>(from.x * from.x + from.y * from.y + from.z * from.z) *
                                         static_cast<double>(to.x * to.x + to.y * to.y + to.z * to.z));
    if (denominator < 1e-15) return 0.f;
    const double dot = static_cast<double>(from.x * to.x + from.y * to.y + from.z * to.z);
    // Rounding can push the quotient of parallel vectors just past 1, where acos returns NaN,
    // hence the clamp.
    return static_cast<float>(std::acos(std::clamp(dot / denominator, -1.0, 1.0)) * kDegreesPerRadian);
}

void TransformExtension::LookAtAxisX2D(Host::Transform& trans, Host::Vector3 target) {
    const Host::Vector3 position = trans.position();
    // Angle gives 0 to 180 without a side, so the height of the target picks the sign. A target
    // one right and one up gives 45, one straight below gives -90. Equal height counts as below,
    // so straight left gives -180.
    const float sign = target.y > position.y ? 1.f : -1.f;
    trans.SetLocalRotation(Host::Rotation::Euler(sign * Angle({1.f, 0.f, 0.f}, target - position)));
}

void TransformExtension::LookAtAxisY2D(Host::Transform& trans, Host::Vector3 target) {
    const Host::Vector3 position = trans.position();
    // Left is positive because a counter-clockwise turn leads from the y axis to the left: one
    // left and one up gives 45, straight right gives -90.
    const float sign = target.x < position.x ? 1.f : -1.f;
    trans.SetLocalRotation(Host::Rotation::Euler(sign * Angle({0.f, 1.f, 0.f}, target - position)));
}

}  // namespace Tallowpine::Util
