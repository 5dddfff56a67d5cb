#pragma once
// The graphic engine: renderer visibility, tint, alpha and the white hit flash.

#include "host/math/Vector.h"

namespace Framework::Character {

class IGraphicEngine {
public:
    virtual ~IGraphicEngine() = default;

    virtual float GraphicAlpha() const = 0;
    virtual void Initialize() = 0;
    virtual void SetActiveRenderer(bool active) = 0;
    virtual void SetActiveTintBlack(bool active) = 0;
    virtual void SetTintColorAlpha(float alpha) = 0;
    virtual void SetTintColor(Host::Color color) = 0;
    virtual void SetGraphicAlpha(float alpha) = 0;
    virtual void SetFlashAmount(float amount) = 0;
    virtual void FlashColor(float flickerDuration, int flickerAmount) = 0;
    virtual void ClearFlashColor() = 0;
};

}  // namespace Framework::Character
