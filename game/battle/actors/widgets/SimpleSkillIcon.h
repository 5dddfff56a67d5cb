#pragma once
// Thin stand-in for the small skill icon widget (a picture and a name) that notices and lists place
// under a root; it keeps the names its users call.

#include <string>

#include "game/core/AssetHandles.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/TypeRegistry.h"
#include "host/ui/Graphic.h"
#include "host/ui/Text.h"

namespace Framework::Character {

class SimpleSkillIcon : public Host::Behaviour {
public:
    SimpleSkillIcon() = default;
    SimpleSkillIcon(const SimpleSkillIcon&) = default;

    Host::Handle<Host::UI::Image> icon;
    Host::Handle<Host::UI::Text> nameText;

    void SetIcon(const ImageHandle& picture) {
        if (icon) icon->sprite = picture;
    }
    void SetName(const std::string& name) {
        if (nameText) nameText->SetText(name);
    }
    static void DeclareFields(Host::TypeBuilder<SimpleSkillIcon>& builder);
};

}  // namespace Framework::Character
