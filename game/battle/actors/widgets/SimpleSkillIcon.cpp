/*
 * Takes a skill icon widget from the object pool and fills in its picture and name, handing back
 * null when the template, the pooled object or the widget component is absent.
 */
#include "game/battle/actors/widgets/SimpleSkillIcon.h"

#include "framework/pooling/PoolFactory.h"

namespace Framework::Character {

void SimpleSkillIcon::DeclareFields(Host::TypeBuilder<SimpleSkillIcon>& builder) {
    builder.Field("_iconImage", &SimpleSkillIcon::_iconImage)
        .Field("_skillNameText", &SimpleSkillIcon::_skillNameText);
}

SimpleSkillIcon* SimpleSkillIcon::Spawn(Host::GameObject* iconTemplate, Host::Transform* root,
                                        const ImageHandle& picture, const std::string& name) {
    if (!iconTemplate) return nullptr;
    auto spawned = Tallowpine::Pooling::PoolFactory::Spawn(*iconTemplate, root);
    if (!spawned) return nullptr;
    auto* widget = spawned->GetComponent<SimpleSkillIcon>();
    // A spawned object without this component is not returned to the pool here; the caller just
    // gets null.
    if (widget) {
        widget->SetIconImage(picture);
        widget->SetSkillName(name);
    }
    return widget;
}

}  // namespace Framework::Character

HOST_REGISTER_TYPE(Framework::Character::SimpleSkillIcon, Host::Behaviour);
