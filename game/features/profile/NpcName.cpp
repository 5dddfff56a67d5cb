/*
 * Start reads the hero's name once, so a loadout given to the hero later leaves the label
 * unchanged.
 */
#include "game/features/profile/NpcName.h"

#include "game/battle/actors/hero/PlayerActor.h"
#include "game/features/profile/PlayerGameplayData.h"
#include "host/core/TypeRegistry.h"
#include "host/ui/Text.h"

namespace Framework::Character {

void NpcName::Start() {
    Host::UI::TextLabel* label = text.get();
    const PlayerActor* hero = actor.get();
    if (!label || !hero || !hero->PlayerGameplayData.get()) return;
    label->SetText(hero->PlayerGameplayData.get()->PlayerName);
}

void NpcName::DeclareFields(Host::TypeBuilder<NpcName>& builder) {
    // The strings are the fields' declared names, separate from the members, so renaming a member
    // does not change them.
    builder.Field("text", &NpcName::text).Field("actor", &NpcName::actor);
}

}  // namespace Framework::Character

HOST_REGISTER_TYPE(Framework::Character::NpcName, Host::Behaviour);
