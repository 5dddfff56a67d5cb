#pragma once
// Click relays and selection: small components that turn a touch into a call, and switch sets of
// images or a tab's colours.

#include <functional>
#include <vector>

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/ui/Graphic.h"
#include "host/ui/Pointer.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace Tallowpine::UI {

class SelectableButton : public Host::Behaviour, public Host::UI::IPointerDownHandler {
public:
    Host::Handle<Host::UI::Image> _highlightImage;
    std::function<void(SelectableButton&)> OnClick;

    void OnPointerDown(const Host::UI::PointerEventData& data) override;
    void SetActiveHighlightImage(bool active);
};

class ClickDetectionEvent : public Host::Behaviour, public Host::UI::IPointerDownHandler {
public:
    std::function<void()> onClick;
    void OnPointerDown(const Host::UI::PointerEventData& data) override;
};

// A click hides its own object (a "tap anywhere to close" layer).
class DisableOnClick : public Host::Behaviour, public Host::UI::IPointerClickHandler {
public:
    void OnPointerClick(const Host::UI::PointerEventData& data) override;
};

class SetButton : public Host::Behaviour {
public:
    Host::Handle<Host::UI::Button> button;
    std::vector<Host::Handle<Host::UI::Image>> buttonSet1;
    std::vector<Host::Handle<Host::UI::Image>> buttonSet2;

    void ToggleSetOne(bool enable);
    void ToggleSetTwo(bool enable);
    void EnableSetOne() { ToggleSetOne(true); ToggleSetTwo(false); }
    void EnableSetTwo() { ToggleSetOne(false); ToggleSetTwo(true); }
};

class TabButtonTMP : public Host::Behaviour {
public:
    Host::Handle<Host::UI::Button> button;
    Host::Handle<Host::UI::Image> btnImage;
    Host::Handle<Host::UI::RichText> textMeshPro;
    Host::Color EnableColor = Host::Color::white();
    Host::Color DisableColor = Host::Color::white();
    Host::Color textActiveColor = Host::Color::white();
    Host::Color textDisableColor = Host::Color::white();
    int tabIndex = 0;
    std::function<void()> OnClickTab;

    // The image and label take the enabled colours, or the disabled ones.
    void SetVisibleActive(bool active);
    // What the editor's reset does: the button and the label from the object's children.
    void Reset();

protected:
    void Awake() override;
};

}  // namespace Tallowpine::UI
