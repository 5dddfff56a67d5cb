/*
 * Clones a template under a root to make labelled buttons on request, and removes its own object
 * at start when the developer switch is off. DeclareFields registers the two handles that
 * SpawnButton needs and tests before cloning.
 */
#include "game/features/services/CheatButtons.h"

#include "host/console/DeveloperSwitch.h"
#include "host/core/Objects.h"
#include "host/core/TypeRegistry.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace Framework {

void CheatButtons::Start() {
    if (!Host::DeveloperSwitch::IsOn()) Host::Destroy(gameObject());
}

Host::UI::Button* CheatButtons::SpawnButton(const std::string& name, std::function<void()> onclick) {
    Host::GameObject* made = nullptr;
    if (Host::GameObject* button = buttonTemplate.get(); button && root.get()) made = &Host::Instantiate(*button, *root.get());
    if (!made) return nullptr;
    // Shows the copy whatever the template's own active state, so the template can stay hidden.
    made->SetActive(true);
    if (auto* label = made->GetComponentInChildren<Host::UI::TextLabel>(true)) label->SetText(name);
    // Null here too when the copy has no Button; the labelled copy still stays under the root.
    auto* click = made->GetComponent<Host::UI::Button>();
    // The cheat panel owns the buttons it spawns, and the actions reach only what it was given.
    if (click && onclick) KeepListener(click->onClick.AddListener(std::move(onclick)));
    return click;
}

void CheatButtons::DeclareFields(Host::TypeBuilder<CheatButtons>& builder) {
    builder.Field("root", &CheatButtons::root).Field("buttonTemplate", &CheatButtons::buttonTemplate);
}

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::CheatButtons, Host::Behaviour);
