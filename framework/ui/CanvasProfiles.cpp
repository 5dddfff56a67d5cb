/*
 * Writes a profile's value to one target: a local position for a rect transform, a local scale for
 * a transform. Each class supplies only this last step and is handed the profile to apply.
 */
#include "framework/ui/RectTransformProfile.h"
#include "framework/ui/TransformScaleProfile.h"

#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"

namespace Tallowpine::UI {

void RectTransformProfile::OnApplyProfile(const Profile& profile) {
    Host::RectTransform* rect = myRectTransform.get();
    if (!rect) {
        Host::Log::Warning("RectTransformProfile on " + name() + ": no rect transform to place");
        return;
    }
    // Replaces the position instead of offsetting it, so applying a profile twice changes nothing
    // more.
    rect->SetLocalPosition(profile.localPos);
}

void TransformScaleProfile::OnApplyProfile(const TransformProfile& profile) {
    Host::Transform* target = m_transform.get();
    if (!target) {
        Host::Log::Warning("TransformScaleProfile on " + name() + ": no transform to scale");
        return;
    }
    // Overwrites, never multiplies: a scale of 0.5 applied twice is still 0.5.
    target->SetLocalScale(profile.localScale);
}

}  // namespace Tallowpine::UI

HOST_REGISTER_TYPE(Tallowpine::UI::RectTransformProfile, Host::Behaviour)
    .Field("myRectTransform", &Tallowpine::UI::RectTransformProfile::myRectTransform);
HOST_REGISTER_TYPE(Tallowpine::UI::TransformScaleProfile, Host::Behaviour)
    .Field("m_transform", &Tallowpine::UI::TransformScaleProfile::m_transform);
