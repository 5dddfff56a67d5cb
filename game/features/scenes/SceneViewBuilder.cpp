#include "game/features/scenes/SceneViewBuilder.h"

#include "game/features/scenes/BattleHud.h"
#include "game/features/scenes/PauseDialogs.h"
#include "host/ui/Canvas.h"

namespace Framework::Stages::SceneViewBuilder {

Host::GameObject& Child(Host::Transform& parent, const char* name) {
    return Host::GameObject::CreateWithRect(name, &parent);
}

Host::GameObject& ViewObject(Host::Transform& parent, const char* name) {
    auto& object = Host::GameObject::CreateWithRect(name, &parent);
    object.AddComponent<Host::UI::Canvas>();
    return object;
}

Host::UI::Button* Button(Host::Transform& parent, const char* name) {
    return &Child(parent, name).AddComponent<Host::UI::Button>();
}

Host::UI::Text* Label(Host::Transform& parent, const char* name) {
    return &Child(parent, name).AddComponent<Host::UI::Text>();
}

Host::UI::Image* Image(Host::Transform& parent, const char* name) {
    return &Child(parent, name).AddComponent<Host::UI::Image>();
}

PauseMenuView& PauseMenu(Host::Transform& uiRoot) {
    auto& pause = ViewObject(uiRoot, "PauseMenuView");
    auto& menu = pause.AddComponent<PauseMenuView>();
    menu.continueButton = Button(pause.transform(), "Continue");
    menu.homeButton = Button(pause.transform(), "Home");
    menu.replayButton = Button(pause.transform(), "Replay");
    menu.closeButton = Button(pause.transform(), "Close");
    return menu;
}

TimerView& Timer(Host::Transform& uiRoot) {
    auto& hud = ViewObject(uiRoot, "TimerView");
    auto& timer = hud.AddComponent<TimerView>();
    timer._pauseButton = Button(hud.transform(), "Pause");
    timer._timerMinuteText = Label(hud.transform(), "Minutes");
    timer._timerSecondText = Label(hud.transform(), "Seconds");
    return timer;
}

}  // namespace Framework::Stages::SceneViewBuilder
