#pragma once
// The bonuses of the equipment sets: wearing enough pieces of one set turns on its bonus for every
// threshold reached. The manager is shared by every handler (each hero, costumes, an arena
// opponent); what is switched on belongs to the handler that asked, so one handler's update never
// switches off another's.

#include <memory>
#include <string>
#include <vector>

#include "game/features/items/Affixes.h"
#include "game/features/items/EquipableItem.h"

namespace Framework {
struct SetBonusData;
}

namespace Framework::Items {

class SetBonus {
public:
    SetBonus(std::string setId, int pieceNumber, AffixPtr affix)
        : SetId(std::move(setId)), PieceNumber(pieceNumber), Affix(std::move(affix)) {}
    std::string SetId;
    int PieceNumber;
    AffixPtr Affix;  // the template; a handler applies its own copy
    // Whether some handler has it switched on now (the screens light its line by this).
    bool Applied() const { return _appliedBy > 0; }
    std::string ToString() const;

private:
    friend class AppliedSetBonuses;
    mutable int _appliedBy = 0;  // handlers that have it on
};

// The set bonuses one handler has switched on, each with the affix copy it put on its stat group.
class AppliedSetBonuses {
public:
    AppliedSetBonuses() = default;
    AppliedSetBonuses(const AppliedSetBonuses&) = delete;  // the copies are on a stat group
    AppliedSetBonuses& operator=(const AppliedSetBonuses&) = delete;
    ~AppliedSetBonuses() { Clear(); }
    bool Applied(const SetBonus& bonus) const;
    std::size_t Count() const { return _applied.size(); }
    void Apply(const SetBonus& bonus, Attributes::IStatGroup& stats);
    // Takes every copy off its stat group.
    void Clear();

private:
    struct Entry {
        const SetBonus* bonus;
        AffixPtr affix;
    };
    std::vector<Entry> _applied;
};

class SetBonusManager {
public:
    SetBonusManager() = default;
    // One bonus per spawnable row, in sheet order; each affix made once, no formula, tier 1.
    SetBonusManager(const std::vector<std::shared_ptr<SetBonusData>>& rows, AffixFactory& affixFactory);
    SetBonusManager(const SetBonusManager&) = delete;  // handlers point at its bonuses
    SetBonusManager& operator=(const SetBonusManager&) = delete;

    // Switches off the owner's bonuses, then on again every threshold from 2 pieces up to the
    // count worn of each set (the first bonus of a piece number only).
    void ApplySetBonuses(AppliedSetBonuses& owner, const std::vector<ItemPtr>& wornItems, Attributes::IStatGroup& stats) const;
    void ClearSetBonuses(AppliedSetBonuses& owner) const { owner.Clear(); }
    bool TryGetSetBonus(const std::string& setId, int pieceNumber, const SetBonus*& bonus) const;
    // Empty for a set without bonuses.
    const std::vector<SetBonus>& GetSetBonuses(const std::string& setId) const;

private:
    struct SetEntry {
        std::string setId;
        std::vector<SetBonus> bonuses;
    };
    std::vector<SetEntry> _sets;  // in the order first met in the sheet
    std::vector<SetBonus> _none;
};

}  // namespace Framework::Items
