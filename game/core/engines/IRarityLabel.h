#pragma once
// What a monster tells the health bar among its children about its grade, so the actor need not
// know the bar: the bar labels rare monsters "Elite" and magic ones "MiniElite".

#include "game/data/rows/RowEnums.h"

namespace Framework::Character {

class IRarityLabel {
public:
    virtual ~IRarityLabel() = default;
    virtual void ShowRarity(MonsterRarity rarity) = 0;
};

}  // namespace Framework::Character
