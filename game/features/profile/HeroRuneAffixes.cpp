// What the rune perk reads of the loadout: the stat affix each socketed rune gives its item. The
// profile owns the loadout, a floor above the perks, so it hands them this reader at start-up.

#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/passives/StandalonePerks.h"
#include "game/features/items/Affixes.h"
#include "game/features/items/EquipableItem.h"
#include "game/features/items/Runes.h"
#include "game/features/profile/PlayerGameplayData.h"

namespace Framework {

namespace {

void ReadHeroRuneAffixes(const Character::PlayerActor& hero, const RuneStatVisitor& visit) {
    const auto& loadout = hero.PlayerGameplayData;
    if (!loadout) return;
    for (const auto& item : loadout->Equipments()) {
        if (!item) continue;
        for (const auto& socket : item->Sockets()) {
            const auto* rune = socket ? dynamic_cast<const Items::RuneEffect*>(socket->Socketable().get()) : nullptr;
            if (rune == nullptr) continue;
            const auto affix = rune->GetAffix(*item);
            if (const auto* stat = dynamic_cast<const Items::StatAffix*>(affix.get()))
                visit(stat->StatName(), stat->Value(), stat->ModifierType());
        }
    }
}

[[maybe_unused]] const bool kRuneReaderInstalled = (RuneMaster::SetRuneAffixReader(&ReadHeroRuneAffixes), true);

}  // namespace

}  // namespace Framework
