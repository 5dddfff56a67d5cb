// The physics components in the type registry, so templates can carry them by name with their
// settings ("Rigidbody2D", "BoxCollider2D", ...).

#include <stdexcept>
#include <string>

#include "host/core/TypeFields.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Physics3D.h"
#include "host/physics/Rigidbody2D.h"

namespace Host::Physics {
namespace {

using json = nlohmann::json;

// Matching is exact, so "dynamic" throws just like an unknown name, and a JSON value that is not a
// string throws inside get. A bad setting therefore stops with an error instead of falling back to
// a default.
RigidbodyType2D BodyTypeFrom(const json& j) {
    const std::string name = j.get<std::string>();
    if (name == "Dynamic") return RigidbodyType2D::Dynamic;
    if (name == "Kinematic") return RigidbodyType2D::Kinematic;
    if (name == "Static") return RigidbodyType2D::Static;
    throw std::invalid_argument("bodyType must be Dynamic, Kinematic or Static, not \"" + name + "\"");
}

// The inverse of BodyTypeFrom; the spellings must stay the same in both, or a written body type
// could not be read back.
const char* BodyTypeName(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Dynamic:
            return "Dynamic";
        case RigidbodyType2D::Kinematic:
            return "Kinematic";
        case RigidbodyType2D::Static:
            return "Static";
    }
    // Reached only by a value outside the enum, since the switch covers the three named types.
    return "Dynamic";
}

}  // namespace
}  // namespace Host::Physics

using Host::Physics::BoxCollider2D;
using Host::Physics::BoxCollider3D;
using Host::Physics::CapsuleCollider2D;
using Host::Physics::CircleCollider2D;
using Host::Physics::Collider2D;
using Host::Physics::Collider3D;
using Host::Physics::EdgeCollider2D;
using Host::Physics::Rigidbody2D;
using Host::Physics::SphereCollider3D;
using json = nlohmann::json;

// Each field pairs a reader that calls the component's setter with a writer that returns the
// current value as JSON. Numbers may be written whole, so 2 reads as 2.0, but a string in a number
// field throws.
HOST_REGISTER_TYPE(Host::Physics::Rigidbody2D, Host::Behaviour)
    .Field(
        "bodyType", [](Rigidbody2D& r, const json& j) { r.SetBodyType(Host::Physics::BodyTypeFrom(j)); },
        [](const Rigidbody2D& r) { return json(Host::Physics::BodyTypeName(r.bodyType())); })
    .Field(
        "gravityScale", [](Rigidbody2D& r, const json& j) { r.SetGravityScale(j.get<float>()); },
        [](const Rigidbody2D& r) { return json(r.gravityScale()); })
    .Field(
        "drag", [](Rigidbody2D& r, const json& j) { r.SetDrag(j.get<float>()); },
        [](const Rigidbody2D& r) { return json(r.drag()); })
    .Field(
        "angularDrag", [](Rigidbody2D& r, const json& j) { r.SetAngularDrag(j.get<float>()); },
        [](const Rigidbody2D& r) { return json(r.angularDrag()); })
    .Field(
        "mass", [](Rigidbody2D& r, const json& j) { r.SetMass(j.get<float>()); },
        [](const Rigidbody2D& r) { return json(r.mass()); })
    .Field(
        "constraints",
        [](Rigidbody2D& r, const json& j) {
            // The mask keeps the three flag bits 1, 2 and 4. A value of 5 freezes x and rotation,
            // while 12 loses its 8 and becomes 4, rotation only.
            r.SetConstraints(static_cast<Host::Physics::RigidbodyConstraints2D>(j.get<int>() & 7));
        },
        [](const Rigidbody2D& r) { return json(static_cast<int>(r.constraints())); });

// Settings common to the 2D shapes; the four shape registrations that follow name this type as
// their base and list only what is their own.
HOST_REGISTER_TYPE(Host::Physics::Collider2D, Host::Behaviour)
    .Field(
        "isTrigger", [](Collider2D& c, const json& j) { c.SetIsTrigger(j.get<bool>()); },
        [](const Collider2D& c) { return json(c.isTrigger()); })
    .Field(
        "offset", [](Collider2D& c, const json& j) { c.SetOffset(j.get<Host::Vector2>()); },
        [](const Collider2D& c) { return json(c.offset()); })
    .Field(
        "friction",
        [](Collider2D& c, const json& j) {
            // Friction and bounciness share one material, so the setter changes a copy of it and
            // hands the whole back. Setting friction 0.4 and then bounciness 0.5 keeps both, in
            // either order; without the final call the change would stay in the copy.
            auto m = c.sharedMaterial();
            m.friction = j.get<float>();
            c.SetSharedMaterial(m);
        },
        [](const Collider2D& c) { return json(c.sharedMaterial().friction); })
    .Field(
        "bounciness",
        [](Collider2D& c, const json& j) {
            auto m = c.sharedMaterial();
            m.bounciness = j.get<float>();
            c.SetSharedMaterial(m);
        },
        [](const Collider2D& c) { return json(c.sharedMaterial().bounciness); });

HOST_REGISTER_TYPE(Host::Physics::BoxCollider2D, Host::Physics::Collider2D)
    .Field(
        "size", [](BoxCollider2D& c, const json& j) { c.SetSize(j.get<Host::Vector2>()); },
        [](const BoxCollider2D& c) { return json(c.size()); });

HOST_REGISTER_TYPE(Host::Physics::CircleCollider2D, Host::Physics::Collider2D)
    .Field(
        "radius", [](CircleCollider2D& c, const json& j) { c.SetRadius(j.get<float>()); },
        [](const CircleCollider2D& c) { return json(c.radius()); });

HOST_REGISTER_TYPE(Host::Physics::CapsuleCollider2D, Host::Physics::Collider2D)
    .Field(
        "size", [](CapsuleCollider2D& c, const json& j) { c.SetSize(j.get<Host::Vector2>()); },
        [](const CapsuleCollider2D& c) { return json(c.size()); })
    .Field(
        "direction",
        [](CapsuleCollider2D& c, const json& j) {
            const std::string d = j.get<std::string>();
            // The check comes before the setter, so a wrong name leaves the direction as it was,
            // and the choice below can treat anything but "Vertical" as horizontal.
            if (d != "Vertical" && d != "Horizontal")
                throw std::invalid_argument("direction must be Vertical or Horizontal, not \"" + d + "\"");
            c.SetDirection(d == "Vertical" ? Host::Physics::CapsuleDirection2D::Vertical
                                           : Host::Physics::CapsuleDirection2D::Horizontal);
        },
        [](const CapsuleCollider2D& c) {
            return json(c.direction() == Host::Physics::CapsuleDirection2D::Vertical ? "Vertical"
                                                                                     : "Horizontal");
        });

// The list is read and passed on as a whole, so new points replace the reader's argument entirely
// rather than being merged one by one here.
HOST_REGISTER_TYPE(Host::Physics::EdgeCollider2D, Host::Physics::Collider2D)
    .Field(
        "points", [](EdgeCollider2D& c, const json& j) { c.SetPoints(j.get<std::vector<Host::Vector2>>()); },
        [](const EdgeCollider2D& c) { return json(c.points()); });

// The centre is in the object's local space and goes through the transform at each test. The
// setter only stores it, so a change takes effect at the next query or step with nothing to
// rebuild.
HOST_REGISTER_TYPE(Host::Physics::Collider3D, Host::Behaviour)
    .Field(
        "center", [](Collider3D& c, const json& j) { c.SetCenter(j.get<Host::Vector3>()); },
        [](const Collider3D& c) { return json(c.center()); });

// Full edge lengths before scale, 1 on each axis unless set. The sign has no effect, because
// WorldBox takes absolute values.
HOST_REGISTER_TYPE(Host::Physics::BoxCollider3D, Host::Physics::Collider3D)
    .Field(
        "size", [](BoxCollider3D& c, const json& j) { c.SetSize(j.get<Host::Vector3>()); },
        [](const BoxCollider3D& c) { return json(c.size()); });

// Radius before scale, 0.5 unless set; worldRadius ignores its sign and multiplies it by the
// largest scale axis.
HOST_REGISTER_TYPE(Host::Physics::SphereCollider3D, Host::Physics::Collider3D)
    .Field(
        "radius", [](SphereCollider3D& c, const json& j) { c.SetRadius(j.get<float>()); },
        [](const SphereCollider3D& c) { return json(c.radius()); });
