#pragma once
// Per-aspect-ratio profiles: when the screen starts, the profile whose aspect ratio is closest to
// the display's is applied (to a canvas scaler, a rect's position, a transform's scale).

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/core/Component.h"
#include "host/math/Vector.h"
#include "host/ui/Screen.h"

namespace Tallowpine::UI {

struct CanvasProfile {
    std::string name;         // a label for the editor
    Host::Vector2 screenSize;  // the reference resolution it was made for
    float aspectRatio = 0.f;  // width / height, as authored (not derived from screenSize)
};

template <class T>
class BaseCanvasProfile : public Host::Behaviour {
public:
    std::vector<T> profiles;

    // The display's width over its height.
    float CurrentScreenAspect() const {
        return static_cast<float>(Host::Screen::width()) / static_cast<float>(Host::Screen::height());
    }
    // With no profile there is nothing to return: std::logic_error.
    const T& CurrentProfile() const { return FindClosestScreenSize(CurrentScreenAspect()); }

    virtual void Fix() { OnApplyProfile(FindClosestScreenSize(CurrentScreenAspect())); }
    // The smallest difference of aspect ratios; on a tie the profile listed first.
    virtual const T& FindClosestScreenSize(float aspect) const {
        if (profiles.empty()) throw std::logic_error("BaseCanvasProfile: there is no profile to choose from");
        const T* best = &profiles.front();
        float bestDifference = std::fabs(best->aspectRatio - aspect);
        for (const T& profile : profiles) {
            const float difference = std::fabs(profile.aspectRatio - aspect);
            if (difference < bestDifference) {
                best = &profile;
                bestDifference = difference;
            }
        }
        return *best;
    }

protected:
    BaseCanvasProfile() = default;
    BaseCanvasProfile(const BaseCanvasProfile&) = default;

    void Start() override {
        if (!profiles.empty()) Fix();
    }
    virtual void OnApplyProfile(const T& profile) = 0;
};

}  // namespace Tallowpine::UI
