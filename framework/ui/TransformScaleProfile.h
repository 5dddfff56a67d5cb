/*
 * Extends a canvas profile with a local scale, (1, 1, 1) unless set, and declares the component
 * that holds the target transform and receives a profile through OnApplyProfile.
 */
#pragma once
// Scales a transform by the display's aspect ratio.

#include "framework/ui/BaseCanvasProfile.h"
#include "host/core/Handle.h"
#include "host/core/Transform.h"

namespace Tallowpine::UI {

struct TransformScaleProfileEntry : CanvasProfile {
    Host::Vector3 localScale{1.f, 1.f, 1.f};
};

class TransformScaleProfile : public BaseCanvasProfile<TransformScaleProfileEntry> {
public:
    using TransformProfile = TransformScaleProfileEntry;
    Host::Handle<Host::Transform> m_transform;

protected:
    void OnApplyProfile(const TransformProfile& profile) override;
};

}  // namespace Tallowpine::UI
