#pragma once
// A body that the physics step moves (dynamic), that game code moves (kinematic) or that never
// moves (static). Its colliders are those on its object and on descendants without a body of
// their own. The step writes a moved body's position back to its transform; a transform written by
// game code (or a tween) moves the body at the next step.

#include <cstdint>
#include <memory>

#include "host/core/Component.h"
#include "host/core/RuntimeOnly.h"
#include "host/math/Vector.h"

namespace Host::Physics {

namespace detail {
struct BodyRecord;
class World2D;
}  // namespace detail

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

enum class ForceMode2D { Force, Impulse };

enum class RigidbodyConstraints2D : std::uint8_t {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezeRotation = 4,
    FreezePosition = 3,
    FreezeAll = 7,
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
// Whether every flag of `flags` is set in `c`.
constexpr bool HasConstraint(RigidbodyConstraints2D c, RigidbodyConstraints2D flags) {
    return (static_cast<std::uint8_t>(c) & static_cast<std::uint8_t>(flags)) ==
           static_cast<std::uint8_t>(flags);
}

class Rigidbody2D : public Behaviour {
public:
    Rigidbody2D();
    Rigidbody2D(const Rigidbody2D& other);  // defaulted where the record is complete
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool kinematic) {
        SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
    }

    Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float drag() const { return drag_; }  // linear damping
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    // Mass of a dynamic body, whatever its colliders' sizes (1 by default), so an impulse of
    // (0, 5) adds 5 units per second.
    float mass() const { return mass_; }
    void SetMass(float mass);

    RigidbodyConstraints2D constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints2D constraints);
    bool freezeRotation() const {
        return HasConstraint(constraints_, RigidbodyConstraints2D::FreezeRotation);
    }
    void SetFreezeRotation(bool freeze);

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    // Spin about the body's centre: a torque, or an angular impulse (mode Impulse). Dynamic bodies
    // in the world only: the turn an impulse makes depends on the shapes' inertia.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    // Where the body is in the physics world (its transform's x, y after a step).
    Vector2 position() const;
    float rotation() const;  // degrees

    bool IsAwake() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::World2D;

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float gravityScale_ = 1.f;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    float mass_ = 1.f;
    RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
    Host::RuntimeOnly<Vector2> velocity_;  // kept while the body does not exist
    Host::RuntimeOnly<float> angularVelocity_;
    Host::RuntimeOnly<std::unique_ptr<detail::BodyRecord>> record_;
};

}  // namespace Host::Physics
