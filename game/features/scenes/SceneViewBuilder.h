#pragma once
// Builds a battle scene's views in code under its UI root, for the scenes whose views have no
// authored layout: each view on an object of its own with a canvas (so it shows and hides alone),
// its parts as named children. The views the scenes share are built here once.

#include "host/core/GameObject.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace Framework::Stages {

class PauseMenuView;
class TimerView;

namespace SceneViewBuilder {

Host::GameObject& Child(Host::Transform& parent, const char* name);
// A view's own object, with the canvas it shows through.
Host::GameObject& ViewObject(Host::Transform& parent, const char* name);
Host::UI::Button* Button(Host::Transform& parent, const char* name);
Host::UI::Text* Label(Host::Transform& parent, const char* name);
Host::UI::Image* Image(Host::Transform& parent, const char* name);

// "PauseMenuView" with its four buttons.
PauseMenuView& PauseMenu(Host::Transform& uiRoot);
// "TimerView" with the pause button and the minute and second texts.
TimerView& Timer(Host::Transform& uiRoot);

}  // namespace SceneViewBuilder
}  // namespace Framework::Stages
