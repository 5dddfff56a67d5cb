#pragma once
// Picks the canvas scaler's screen-match mode by the display's aspect ratio.

#include "framework/ui/BaseCanvasProfile.h"
#include "host/core/Handle.h"
#include "host/ui/Canvas.h"

namespace Tallowpine::UI {

struct CanvasScalerAspectProfile : CanvasProfile {
    Host::UI::ScreenMatchMode screenMatchMode = Host::UI::ScreenMatchMode::MatchWidthOrHeight;
};

class CanvasScalerProfile : public BaseCanvasProfile<CanvasScalerAspectProfile> {
public:
    using AspectProfile = CanvasScalerAspectProfile;
    Host::Handle<Host::UI::CanvasScaler> canvasScaler;

protected:
    void OnApplyProfile(const AspectProfile& profile) override;
};

}  // namespace Tallowpine::UI
