/*
 * Computes world placement from local values by walking up the parent chain on each call, and
 * turns world values back into locals when they are set. Rotation is held as a flat flip-and-z
 * pair, with a quaternion beside it that counts only while has3d_ is set. Changes to placement go
 * through MarkChanged, which also counts them on descendants. Hierarchy edits move the owning
 * pointer between or within containers, so an object has one place in the tree at a time.
 */
#include "host/core/Transform.h"

#include "host/core/Scene.h"
#include "host/core/detail/World.h"
#include "host/log/Log.h"

namespace Host {
namespace {

Vector3 Mul(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
// A zero scale can't be undone, so that axis gives 0 instead of an infinity or NaN.
float SafeDiv(float a, float b) { return b == 0.f ? 0.f : a / b; }
Vector3 Div(Vector3 a, Vector3 b) { return {SafeDiv(a.x, b.x), SafeDiv(a.y, b.y), SafeDiv(a.z, b.z)}; }

}  // namespace

Transform* Transform::parent() const {
    GameObject* p = gameObject().parent_;
    return p ? &p->transform() : nullptr;
}

// Descendants are marked too because their world placement derives from this one. A transform with
// no object yet counts only its own change.
void Transform::MarkChanged() {
    ++changeCount_;
    GameObject* go = gameObjectOrNull();
    if (!go) return;
    for (auto& child : go->children_) child->transform().MarkChanged();
}

void Transform::CopyPlacementFrom(const Transform& other) {
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
    local3d_ = other.local3d_;
    has3d_ = other.has3d_;
    MarkChanged();
}

void Transform::SetLocalEulerAngles3D(Vector3 degrees) {
    const float x = Rotation::Normalize(degrees.x);
    const float y = Rotation::Normalize(degrees.y);
    // The flat pair can hold just these angles: (0, -180, 30) normalises to a y of 180 and becomes
    // flipped with z 30, while a y of 90 needs the quaternion.
    if (x == 0.f && (y == 0.f || y == 180.f)) {
        SetLocalRotation({y == 180.f, degrees.z});
        return;
    }
    SetLocalQuaternion(Quaternion::Euler(degrees));
}

Vector3 Transform::localEulerAngles3D() const {
    return has3d_ ? local3d_.eulerAngles() : localRotation_.eulerAngles();
}

Quaternion Transform::localQuaternion() const {
    if (has3d_) return local3d_;
    return Quaternion::Euler(localRotation_.eulerAngles());
}

void Transform::SetLocalQuaternion(Quaternion q) {
    local3d_ = q;
    has3d_ = true;
    // The flat pair keeps only the z angle, which rotation() reads; the full orientation is in
    // local3d_.
    localRotation_ = Rotation(false, q.eulerAngles().z);
    MarkChanged();
}

Quaternion Transform::rotationQuaternion() const {
    const Transform* up = parent();
    return up ? up->rotationQuaternion() * localQuaternion() : localQuaternion();
}

// Scale, then rotation, then offset, then the same in each ancestor. Unrotated at x 10 with scale
// 2, a local x of 3 gives 16 in the parent's space.
Vector3 Transform::TransformPoint(Vector3 local) const {
    const Vector3 p = localPosition_ + Rotate(Mul(localScale_, local));
    const Transform* up = parent();
    return up ? up->TransformPoint(p) : p;
}

// Runs the steps of TransformPoint backwards, outermost ancestor first: an x of 16 less the offset
// 10, divided by scale 2, is 3 again.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* up = parent();
    const Vector3 p = up ? up->InverseTransformPoint(world) : world;
    return Div(Unrotate(p - localPosition_), localScale_);
}

Vector3 Transform::position() const {
    const Transform* up = parent();
    return up ? up->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 p) {
    const Transform* up = parent();
    SetLocalPosition(up ? up->InverseTransformPoint(p) : p);
}

Rotation Transform::rotation() const {
    const Transform* up = parent();
    return up ? up->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Rotation r) {
    const Transform* up = parent();
    // The inverse goes on the left because world is parent times local. Under a parent flipped at
    // 30, a world angle of 90 unflipped needs a local of flipped at 120: the two flips cancel and
    // -30 + 120 is 90.
    SetLocalRotation(up ? up->rotation().inverse() * r : r);
}

void Transform::SetPositionAndRotation(Vector3 p, Rotation r) {
    // The same locals SetPosition then SetRotation give: the position's local never reads this
    // transform's own rotation.
    if (const Transform* up = parent()) {
        localPosition_ = up->InverseTransformPoint(p);
        localRotation_ = up->rotation().inverse() * r;
    } else {
        localPosition_ = p;
        localRotation_ = r;
    }
    has3d_ = false;
    MarkChanged();
}

Vector3 Transform::lossyScale() const {
    const Transform* up = parent();
    return up ? Mul(up->lossyScale(), localScale_) : localScale_;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject& go = gameObject();
    GameObject* target = newParent ? &newParent->gameObject() : nullptr;
    if (target == go.parent_) return;
    // IsChildOf counts the transform itself, so parenting an object to itself is refused here too.
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Error("Cannot parent " + go.name() + " under its own descendant " + target->name());
        return;
    }
    if (target && target->isAsset() != go.isAsset()) {
        Log::Error("Cannot parent " + go.name() + " under " + target->name() +
                   ": template assets and scene objects don't mix");
        return;
    }
    // Read before the detach, while the old parent chain still defines them.
    const Vector3 worldPosition = position();
    const Rotation worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    Scene& scene = target ? target->scene() : go.scene();
    detail::World::Place(detail::World::Detach(go), target, scene);
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // Division undoes the new ancestors' scale: a world scale of 6 under a parent of 2 becomes
        // 3. The field is written directly, so the MarkChanged below has to follow.
        localScale_ = newParent ? Div(worldScale, newParent->lossyScale()) : worldScale;
    }
    MarkChanged();
    detail::World::Get().SyncTree(go);
}

Transform& Transform::root() {
    Transform* t = this;
    while (Transform* up = t->parent()) t = up;
    return *t;
}

int Transform::childCount() const { return static_cast<int>(gameObject().children_.size()); }

// An index out of range throws std::out_of_range, and so does a negative one, which the cast turns
// into a huge value.
Transform& Transform::GetChild(int index) const {
    return gameObject().children_.at(static_cast<std::size_t>(index))->transform();
}

int Transform::GetSiblingIndex() const {
    auto& container = detail::World::ContainerOf(gameObject());
    for (std::size_t i = 0; i < container.size(); ++i) {
        if (container[i].get() == &gameObject()) return static_cast<int>(i);
    }
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    auto& container = detail::World::ContainerOf(gameObject());
    const int from = GetSiblingIndex();
    const int last = static_cast<int>(container.size()) - 1;
    const int to = index < 0 ? 0 : (index > last ? last : index);
    if (from < 0 || from == to) return;
    auto owned = std::move(container[static_cast<std::size_t>(from)]);
    // Erasing first makes `to` the final index: moving A to 2 in A B C D leaves B C D, then gives
    // B C A D. The object survives the erase because `owned` holds it.
    container.erase(container.begin() + from);
    container.insert(container.begin() + to, std::move(owned));
}

// The size is one past the end, and SetSiblingIndex clamps it to the last place.
void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(detail::World::ContainerOf(gameObject()).size())); }

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent()) {
        if (t == &ancestor) return true;
    }
    return false;
}

// Empty parts are skipped, so "a//b" equals "a/b" and an empty path returns this transform. The
// first child with a matching name is taken without going back: if it lacks the next part, a later
// sibling of the same name is not tried.
Transform* Transform::Find(std::string_view path) const {
    const GameObject* go = &gameObject();
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        for (const auto& child : go->children_) {
            if (child->name() == part) {
                next = child.get();
                break;
            }
        }
        if (!next) return nullptr;
        go = next;
    }
    return &go->transform();
}

}  // namespace Host
