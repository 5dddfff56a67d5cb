#pragma once
// The developer button panel: a scene's row of labelled cheat buttons under `root`, made from a
// button template. Normal play never sees it: without the developer switch the panel destroys its
// own object when it starts. A scene's panel (the start-up scene's StartupCheat) derives from it.

#include <functional>
#include <string>

#include "host/core/Component.h"
#include "host/core/Handle.h"

namespace Host {
class GameObject;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Host
namespace Host::UI {
class Button;
}

namespace Framework {

class CheatButtons : public Host::Behaviour {
public:
    CheatButtons() = default;
    CheatButtons(const CheatButtons&) = default;

    Host::Handle<Host::Transform> root;
    Host::Handle<Host::GameObject> buttonTemplate;

    // A button copied from the template under the root, shown, labelled with the name and running
    // `onclick` when clicked; null without a template or a root.
    Host::UI::Button* SpawnButton(const std::string& name, std::function<void()> onclick);

    static void DeclareFields(Host::TypeBuilder<CheatButtons>& builder);

protected:
    void Start() override;
};

}  // namespace Framework
