#pragma once
// The name label of an AI-driven hero: when its object starts, it shows the name of the player the
// hero stands for, as the hero's battle loadout gives it.

#include "host/core/Component.h"
#include "host/core/Handle.h"

namespace Host {
template <class T>
class TypeBuilder;
}
namespace Host::UI {
class TextLabel;
}

namespace Framework::Character {

class PlayerActor;

class NpcName : public Host::Behaviour {
public:
    NpcName() = default;

    Host::Handle<Host::UI::TextLabel> text;
    Host::Handle<PlayerActor> actor;

    static void DeclareFields(Host::TypeBuilder<NpcName>& builder);

protected:
    // Without a label, a hero or its loadout the label is left as it is.
    void Start() override;
};

}  // namespace Framework::Character
