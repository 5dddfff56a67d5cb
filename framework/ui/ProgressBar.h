#pragma once
// Fill bars with a percentage or a current-of-maximum label.

#include <string>

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/tween/Tween.h"
#include "host/ui/Graphic.h"
#include "host/ui/Text.h"

namespace Tallowpine::UI {

class ProgressBar : public Host::Behaviour {
public:
    Host::Handle<Host::UI::Image> _fillImage;
    Host::Handle<Host::UI::Text> _valueText;

    // percentage in 0..1: the fill, and the whole percent with the fraction dropped ("99%").
    void SetProgress(float percentage);
    // current / max as the fill, "current/max" as the label.
    void SetProgress(int current, int max);
    void SetActiveGraphic(bool active);
};

class ProgressBarTMP : public Host::Behaviour {
public:
    Host::Handle<Host::UI::Image> _fillImage;
    Host::Handle<Host::UI::RichText> _valueText;

    static constexpr float kFillDuration = 0.2f;

    // As ProgressBar's: the fill set at once.
    void SetProgress(float percentage);
    // The fill eased to current / max, the label the percentage to two decimals ("33.33%").
    void SetProgress(float current, float max);
    // The eased fill with a label of the caller's.
    void SetProgress(int current, int max, std::string progressText);
    void SetProgress(float current, float max, std::string progressText);
    // The eased fill alone; a fill still running is killed first.
    void DoLeanFillAmount(float current, float max);
    void SetActiveGraphic(bool active);

private:
    Host::Tween fillTween_;
};

}  // namespace Tallowpine::UI
