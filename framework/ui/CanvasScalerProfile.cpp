/*
 * Copies the match mode of the profile it is handed to the canvas scaler, or logs a warning when
 * there is none.
 */
#include "framework/ui/CanvasScalerProfile.h"

#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"

namespace Tallowpine::UI {

void CanvasScalerProfile::OnApplyProfile(const AspectProfile& profile) {
    Host::UI::CanvasScaler* scaler = canvasScaler.get();
    if (!scaler) {
        Host::Log::Warning("CanvasScalerProfile on " + name() + ": no canvas scaler to set");
        return;
    }
    // The scaler's other settings are left as they are.
    scaler->screenMatchMode = profile.screenMatchMode;
}

}  // namespace Tallowpine::UI

HOST_REGISTER_TYPE(Tallowpine::UI::CanvasScalerProfile, Host::Behaviour)
    .Field("canvasScaler", &Tallowpine::UI::CanvasScalerProfile::canvasScaler);
