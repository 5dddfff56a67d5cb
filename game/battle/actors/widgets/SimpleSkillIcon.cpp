#include "game/battle/actors/widgets/SimpleSkillIcon.h"

namespace Framework::Character {

void SimpleSkillIcon::DeclareFields(Host::TypeBuilder<SimpleSkillIcon>& builder) {
    builder.Field("icon", &SimpleSkillIcon::icon).Field("nameText", &SimpleSkillIcon::nameText);
}

}  // namespace Framework::Character

HOST_REGISTER_TYPE(Framework::Character::SimpleSkillIcon, Host::Behaviour);
