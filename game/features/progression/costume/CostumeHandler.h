#pragma once
// The five costume slots of one hero: the worn costumes give their stats and set bonuses like
// equipment, and each slot also has a shown flag. The flag only decides the looks: a hidden
// costume keeps its stats while the hero shows the equipment (or default skin) of that slot.

#include <array>
#include <utility>

#include "game/features/items/EquipmentHandler.h"

namespace Framework::Progression {

class CostumeHandler : public Items::EquipmentHandler {
public:
    // Every costume slot shown.
    explicit CostumeHandler(Data::CharacterType hero = Data::CharacterType::None, Items::SetBonusManager* setBonusManager = nullptr,
                            Attributes::IStatGroup* statGroup = nullptr);

    // A slot that is no costume slot logs "Cannot find costume of slot " and changes nothing.
    void SetActiveCostume(Data::SlotType slot, bool shown);
    // False for any slot that is no costume slot.
    bool IsCostumeActive(Data::SlotType slot) const;

private:
    std::array<std::pair<Data::SlotType, bool>, 5> _shown;
};

}  // namespace Framework::Progression
