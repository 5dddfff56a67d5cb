#pragma once
// The small skill icon widget (a picture and a name) that the level-up notices place under a root.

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

    Host::Handle<Host::UI::Image> _iconImage;
    Host::Handle<Host::UI::Text> _skillNameText;

    void SetIconImage(const ImageHandle& picture) {
        if (_iconImage) _iconImage->sprite = picture;
    }
    void SetSkillName(const std::string& name) {
        if (_skillNameText) _skillNameText->SetText(name);
    }
    // A widget from the pool of `iconTemplate`, under `root`, showing the skill; none without a template.
    static SimpleSkillIcon* Spawn(Host::GameObject* iconTemplate, Host::Transform* root,
                                  const ImageHandle& picture, const std::string& name);
    static void DeclareFields(Host::TypeBuilder<SimpleSkillIcon>& builder);
};

}  // namespace Framework::Character
