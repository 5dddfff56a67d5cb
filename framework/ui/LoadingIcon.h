#pragma once
// Spinning loading indicators. They have no frame hook of their own: the owner (a loading screen)
// calls UpdateAnimation every frame, so a spinner stops with whatever drives it.

#include <string>

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/Transform.h"
#include "host/ui/Graphic.h"
#include "host/ui/Text.h"

namespace Tallowpine::UI {

class ILoadingAnim {
public:
    virtual ~ILoadingAnim() = default;
    virtual void UpdateAnimation(float deltaTime) = 0;
    virtual void StopAnimation() = 0;
    virtual void StartAnimation() = 0;
};

class LoadingIcon : public Host::Behaviour, public ILoadingAnim {
public:
    LoadingIcon() = default;
    LoadingIcon(const LoadingIcon&) = default;

    Host::Handle<Host::UI::Image> loadingIcon;
    Host::Handle<Host::Transform> loadingTrans;
    float speed = 360.f;  // degrees per second
    bool randomStartAngle = false;
    bool IsFinished = false;

    bool IsRunningAnimation() const { return !IsFinished; }

    // Adds speed x deltaTime degrees to the spinner's local z angle while it runs.
    void UpdateAnimation(float deltaTime) override;
    void StopAnimation() override;
    // With randomStartAngle the spinner first turns by a whole number of degrees in 0..359, drawn
    // from the "ui" presentation stream (a spinner never shifts a gameplay roll).
    void StartAnimation() override;

protected:
    void OnDestroy() override { IsFinished = true; }
};

// A spinner with a label that shows while it is stopped ("Tap to continue").
class LoadingText : public LoadingIcon {
public:
    Host::Handle<Host::UI::Text> Text;
    void StartAnimation() override;
    void StopAnimation() override;
    void SetText(std::string text);
};

class LoadingTextMeshPro : public LoadingIcon {
public:
    Host::Handle<Host::UI::RichText> text;
    void StartAnimation() override;
    void StopAnimation() override;
    void SetText(std::string value);
};

}  // namespace Tallowpine::UI
