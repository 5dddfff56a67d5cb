#pragma once
// The laser sight a charging boss draws: a beam from its root to its aim end with an impact
// particle at the end. The step that owns it moves the ends; the beam only redraws itself.

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/math/Vector.h"

namespace Host {
class GameObject;
class Transform;
template <class T> class TypeBuilder;
}  // namespace Host

namespace Framework {

class AimLaser : public Host::Behaviour {
public:
    AimLaser() = default;

    Host::Vector3 CurrentAimPosition() const;
    // Unit vector from the root to the aim end; zero when they meet.
    Host::Vector3 AimDirection() const;
    Host::Vector3 AimTargetPosition() const { return _aimTargetPosition; }
    void SetAimTargetPosition(Host::Vector3 position) { _aimTargetPosition = position; }

    void SetRootPosition(Host::Vector3 position);
    void SetAimPosition(Host::Vector3 position);
    // Shows or hides the beam and the impact particle.
    void SetActiveEffect(bool active);
    bool EffectActive() const { return _effectActive; }
    void SetEnableUpdate(bool enable) { _updating = enable; }
    bool UpdateEnabled() const { return _updating; }
    // The beam starts over (its elapsed time back to 0).
    void ResetLaser() { _beamTime = 0.f; }
    float BeamTime() const { return _beamTime; }

    static void DeclareFields(Host::TypeBuilder<AimLaser>& t);

protected:
    void Update() override;

private:
    void DrawBeam();

    Host::Handle<Host::Transform> _root;
    Host::Handle<Host::Transform> _aim;
    Host::Handle<Host::GameObject> _beamEffect;
    Host::Handle<Host::GameObject> _impactParticle;

    Host::RuntimeOnly<Host::Vector3> _aimTargetPosition;
    Host::RuntimeOnly<bool> _effectActive;
    Host::RuntimeOnly<bool, true> _updating;
    Host::RuntimeOnly<float> _beamTime;
};

}  // namespace Framework
