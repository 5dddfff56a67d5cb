/*
 * Keeps a line and an impact particle stretched between two transforms. Each change of an end
 * redraws at once, and Update redraws every frame while the effect is shown and updating is
 * enabled, which also catches ends moved from elsewhere. A missing root or aim is replaced by the
 * component's own position.
 */
#include "game/battle/skills/steps/AimLaser.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/TypeRegistry.h"
#include "host/effects/LineRenderer.h"
#include "host/time/Time.h"

namespace Framework {

Host::Vector3 AimLaser::CurrentAimPosition() const {
    const Host::Transform* aim = _aim.get();
    return aim ? aim->position() : transform().position();
}

// With the root at (0, 0, 0) and the aim at (3, 4, 0) the result is (0.6, 0.8, 0).
Host::Vector3 AimLaser::AimDirection() const {
    const Host::Transform* root = _root.get();
    const Host::Vector3 from = root ? root->position() : transform().position();
    return (CurrentAimPosition() - from).normalized();
}

void AimLaser::SetRootPosition(Host::Vector3 position) {
    if (Host::Transform* root = _root.get()) root->SetPosition(position);
    DrawBeam();
}

void AimLaser::SetAimPosition(Host::Vector3 position) {
    if (Host::Transform* aim = _aim.get()) aim->SetPosition(position);
    DrawBeam();
}

void AimLaser::SetActiveEffect(bool active) {
    _effectActive = active;
    if (Host::GameObject* beam = _beamEffect.get()) beam->SetActive(active);
    if (Host::GameObject* impact = _impactParticle.get()) impact->SetActive(active);
    // Update skips a hidden beam, so its ends may be out of date when it is shown again.
    if (active) DrawBeam();
}

void AimLaser::Update() {
    // Beam time stands still while either flag is off and is not cleared by hiding: a beam hidden
    // at 1.5 goes on from 1.5 unless ResetLaser is called.
    if (!_updating || !_effectActive) return;
    _beamTime = _beamTime + Host::Time::deltaTime();
    DrawBeam();
}

// The beam spans root to aim end; the impact sits on the end.
void AimLaser::DrawBeam() {
    Host::GameObject* beam = _beamEffect.get();
    const Host::Transform* root = _root.get();
    const Host::Vector3 end = CurrentAimPosition();
    if (beam)
        if (auto* line = beam->GetComponent<Host::Effects::LineRenderer>()) {
            line->SetPosition(0, root ? root->position() : transform().position());
            line->SetPosition(1, end);
        }
    // The impact is placed even when there is no beam object or line renderer.
    if (Host::GameObject* impact = _impactParticle.get()) impact->transform().SetPosition(end);
}

void AimLaser::DeclareFields(Host::TypeBuilder<AimLaser>& t) {
    t.Field("_root", &AimLaser::_root)
        .Field("_aim", &AimLaser::_aim)
        .Field("_beamEffect", &AimLaser::_beamEffect)
        .Field("_impactParticle", &AimLaser::_impactParticle);
}

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::AimLaser, Host::Behaviour);
