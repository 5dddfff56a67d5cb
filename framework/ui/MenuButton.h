#pragma once
// A menu button with a red-dot badge; NotifiableButton is the name screens use for it.

#include "framework/ui/NotifiableScenelet.h"
#include "host/events/Callback.h"
#include "host/ui/Selectable.h"

namespace Tallowpine::UI {

class MenuButton : public NotifiableScenelet {
public:
    Host::Handle<Host::UI::Button> _button;

    void AddCallback(const Host::Callback<>& action);
    void RemoveCallback(const Host::Callback<>& action);
};

class NotifiableButton : public MenuButton {};

}  // namespace Tallowpine::UI
