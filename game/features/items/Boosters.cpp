/*
 * Keeps the stock of each booster between zero and its capacity, and puts its affix on a stat
 * group or takes it off. BoosterDatabase builds and owns the runtimes and hands out plain pointers
 * to them, so amount and selection are shared by everyone who looks up the same booster.
 */
#include "game/features/items/Boosters.h"

#include <algorithm>

#include "game/core/ServiceLocator.h"
#include "game/data/rows/ItemRows.h"
#include "host/log/Log.h"

namespace Framework {

BoosterRuntime::BoosterRuntime(const BoosterData& row, Items::AffixPtr affix)
    : Id(row.Id), _nameKey(row.NameKey), _descKey(row.DescKey), _iconName(row.IconName), _capacity(row.Capacity),
      _affix(std::move(affix)), _tags(row.Tags.begin(), row.Tags.end()) {}

// A booster without a row is named by its id.
std::string BoosterRuntime::Name() const { return _nameKey.empty() ? Id : ServiceLocatorUtils::Localize(_nameKey); }
std::string BoosterRuntime::Description() const { return ServiceLocatorUtils::Localize(_descKey); }

void BoosterRuntime::SetAmount(int amount) {
    if (amount < 0) {
        Host::Log::Error("Cannot add Booster " + Name() + " value < 0");
        return;
    }
    // With a capacity of 99, setting 120 stores 99, whereas Add refuses what doesn't fit.
    _amount = std::min(amount, _capacity);
}

void BoosterRuntime::Add(int amount) {
    if (amount < 0) {
        Host::Log::Error("Cannot add Booster " + Name() + " value < 0");
        return;
    }
    // At 95 of 99, adding 4 passes and adding 5 changes nothing.
    if (!CanAdd(amount)) {
        Host::Log::Error("Booster " + Name() + " full capacity");
        return;
    }
    _amount += amount;
}

void BoosterRuntime::Use() {
    // Using an empty booster does nothing, so the amount can't drop below zero here.
    if (_amount < 1) return;
    if (--_amount == 0) IsSelected = false;
}

void BoosterRuntime::Apply(Attributes::IStatGroup& stats) const {
    // A booster built from an id alone has no affix, and applying it does nothing.
    if (_affix) _affix->OnEquip(stats);
}

void BoosterRuntime::Remove(Attributes::IStatGroup& stats) const {
    (void)stats;  // the affix knows the group it went on
    if (_affix) _affix->OnUnequip();
}

bool BoosterRuntime::HasTags(const std::vector<std::string>& tags) const {
    // An empty tag list matches, since all_of is true for an empty range.
    return std::all_of(tags.begin(), tags.end(), [&](const std::string& t) { return HasTag(t); });
}

namespace Items {

BoosterDatabase::BoosterDatabase(const std::vector<std::shared_ptr<BoosterData>>& rows, AffixFactory& affixFactory) {
    // Null rows are skipped, so an index here can differ from the index in the sheet.
    for (const auto& row : rows)
        if (row) _boosters.push_back(std::make_unique<BoosterRuntime>(*row, affixFactory.CreateAffixInstance(row->Id, row->AffixParams, nullptr, 1)));
}

bool BoosterDatabase::TryGetBoosterInstance(const std::string& id, BoosterRuntime*& booster) const {
    for (const auto& b : _boosters)
        if (b->Id == id) {
            booster = b.get();
            return true;
        }
    // A miss also clears the caller's pointer, so none from an earlier lookup stays behind.
    booster = nullptr;
    return false;
}

std::vector<BoosterRuntime*> BoosterDatabase::GetBoosterInstanceWithTags(const std::vector<std::string>& tags) const {
    std::vector<BoosterRuntime*> found;
    // The pointers are borrowed from the database; they outlast later calls of its Add, because
    // growing the vector moves the unique_ptrs and not the runtimes.
    for (const auto& b : _boosters)
        if (b->HasTags(tags)) found.push_back(b.get());
    return found;
}

}  // namespace Items
}  // namespace Framework
