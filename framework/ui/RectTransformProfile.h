/*
 * Extends a canvas profile with a local position and declares the component that receives such an
 * entry in OnApplyProfile, next to a handle to a rect.
 */
#pragma once
// Places a rect by the display's aspect ratio.

#include "framework/ui/BaseCanvasProfile.h"
#include "host/core/Handle.h"
#include "host/core/RectTransform.h"

namespace Tallowpine::UI {

struct RectTransformProfileEntry : CanvasProfile {
    Host::Vector3 localPos;
};

class RectTransformProfile : public BaseCanvasProfile<RectTransformProfileEntry> {
public:
    using Profile = RectTransformProfileEntry;
    Host::Handle<Host::RectTransform> myRectTransform;

protected:
    void OnApplyProfile(const Profile& profile) override;
};

}  // namespace Tallowpine::UI
