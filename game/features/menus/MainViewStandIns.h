#pragma once
// Thin stand-ins for the main menu's page until the menu module lands: its adventure button group,
// which opens the world map, and the record that makes the menu reopen a screen on return.

#include <functional>
#include <typeindex>

#include "framework/scenes/ShortTermMemory.h"
#include "framework/ui/BaseView.h"
#include "host/core/Handle.h"
#include "host/ui/Selectable.h"

namespace Framework::Menus {

class MainView : public Tallowpine::UI::BaseView {
public:
    MainView() = default;
    MainView(const MainView&) = default;
    Host::Handle<Host::GameObject> adventureButtonGroup;
    Host::Handle<Host::UI::Button> adventureButton;
    // Adds a click callback.
    void SetAdventureButtonCallback(std::function<void()> callback) {
        if (adventureButton) adventureButton->onClick.AddListener(std::move(callback));
    }
    static void DeclareFields(Host::TypeBuilder<MainView>& builder);
};

// The menu opens on the screen of this presenter class when it comes back.
class MainShowViewMemory : public Tallowpine::SceneManagement::ISceneMemory {
public:
    explicit MainShowViewMemory(std::type_index presenter) : Presenter(presenter) {}
    std::type_index Presenter;
};

}  // namespace Framework::Menus
