/*
 * Builds the list of sets from the spawnable rows and, on each ApplySetBonuses call, recounts the
 * worn pieces and rebuilds one handler's bonuses from nothing. Handlers equip copies of a bonus's
 * affix, and a counter in the bonus records how often it is switched on. Their entries point into
 * the manager's lists, so the manager must outlive each AppliedSetBonuses, whose destructor still
 * writes to that counter.
 */
#include "game/features/items/SetBonusManager.h"

#include <algorithm>

#include "game/data/rows/ItemRows.h"

namespace Framework::Items {

std::string SetBonus::ToString() const {
    return "<b>--- Bonus Data ---</b>\n<b>Set Id:</b> " + SetId + "\n<b>Piece Number:</b> " + std::to_string(PieceNumber) +
           "\n<b>Affix:</b>\n";
}

bool AppliedSetBonuses::Applied(const SetBonus& bonus) const {
    return std::any_of(_applied.begin(), _applied.end(), [&](const Entry& e) { return e.bonus == &bonus; });
}

void AppliedSetBonuses::Apply(const SetBonus& bonus, Attributes::IStatGroup& stats) {
    // A fresh modifier per handler: the manager's affix may be worn by another stat group.
    AffixPtr copy = bonus.Affix ? bonus.Affix->CopyForSocket() : nullptr;
    if (copy) copy->OnEquip(stats);
    // A bonus without an affix is recorded as well, so it still counts as applied.
    _applied.push_back({&bonus, std::move(copy)});
    ++bonus._appliedBy;
}

// Each entry undoes its own Apply, counter included; the list is emptied afterwards, so a second
// call does nothing.
void AppliedSetBonuses::Clear() {
    for (const Entry& e : _applied) {
        if (e.affix) e.affix->OnUnequip();
        --e.bonus->_appliedBy;
    }
    _applied.clear();
}

SetBonusManager::SetBonusManager(const std::vector<std::shared_ptr<SetBonusData>>& rows, AffixFactory& affixFactory) {
    for (const auto& row : rows) {
        if (!row || !row->Spawnable) continue;
        auto it = std::find_if(_sets.begin(), _sets.end(), [&](const SetEntry& s) { return s.setId == row->SetId; });
        if (it == _sets.end()) it = _sets.insert(_sets.end(), SetEntry{row->SetId, {}});
        it->bonuses.emplace_back(row->SetId, row->PieceNumber, affixFactory.CreateAffixInstance(row->Id, row->Params, nullptr, 1));
    }
}

void SetBonusManager::ApplySetBonuses(AppliedSetBonuses& owner, const std::vector<ItemPtr>& wornItems,
                                      Attributes::IStatGroup& stats) const {
    owner.Clear();
    std::vector<std::pair<std::string, int>> counts;  // in the order first met
    for (const ItemPtr& item : wornItems) {
        if (!item) continue;
        const std::string setId = item->SetId();
        // Items outside a set would otherwise be counted together as one set with an empty id.
        if (setId.empty()) continue;
        auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == setId; });
        if (it == counts.end()) counts.emplace_back(setId, 1);
        else ++it->second;
    }
    // Four pieces of one set try 2, 3 and 4, and each number that has a bonus switches it on, so
    // bonuses add up. A single piece tries none.
    for (const auto& [setId, count] : counts)
        for (int pieces = 2; pieces <= count; ++pieces) {
            const SetBonus* bonus = nullptr;
            if (TryGetSetBonus(setId, pieces, bonus)) owner.Apply(*bonus, stats);
        }
}

bool SetBonusManager::TryGetSetBonus(const std::string& setId, int pieceNumber, const SetBonus*& bonus) const {
    bonus = nullptr;
    for (const SetBonus& b : GetSetBonuses(setId))
        if (b.PieceNumber == pieceNumber) {
            bonus = &b;
            return true;
        }
    return false;
}

const std::vector<SetBonus>& SetBonusManager::GetSetBonuses(const std::string& setId) const {
    for (const SetEntry& s : _sets)
        if (s.setId == setId) return s.bonuses;
    // A member, because a reference to a local empty list would dangle.
    return _none;
}

}  // namespace Framework::Items
