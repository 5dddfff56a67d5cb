/*
 * Holds one completion flag per tower floor and works out the current floor from the flags instead
 * of storing it. The constructors lay out the entries in id order, Load marks them from a save,
 * and ToSave writes them back together with the current floor's id. Load does not clear flags
 * first, so it expects a freshly built object.
 */
#include "game/features/stages/tower/TowerProgression.h"

#include <algorithm>

#include "game/features/stages/tower/TowerDatabase.h"
#include "host/log/Log.h"

namespace Framework::Stages {

std::string FloorProgression::ToString() const {
    return "FloorId " + std::to_string(FloorId) + ", Complete " + (Complete ? "true" : "false");
}

TowerProgression::TowerProgression(const TowerDatabase& towerDatabase) : TowerProgression(towerDatabase.Floors()) {}

TowerProgression::TowerProgression(const std::vector<std::shared_ptr<TowerFloorData>>& floors) {
    _floors.reserve(floors.size());
    for (const auto& floor : floors)
        if (floor) _floors.push_back({.FloorId = floor->FloorId, .Complete = false});
    // Sorting makes CurrentFloor's first hit the lowest open id and back() the highest id, which
    // ToSave and Load rely on.
    std::stable_sort(_floors.begin(), _floors.end(), [](const auto& a, const auto& b) { return a.FloorId < b.FloorId; });
}

FloorProgression* TowerProgression::CurrentFloor() {
    for (auto& floor : _floors)
        if (!floor.Complete) return &floor;
    return nullptr;
}

const FloorProgression* TowerProgression::CurrentFloor() const { return const_cast<TowerProgression*>(this)->CurrentFloor(); }

FloorProgression* TowerProgression::Find(int floorId) {
    for (auto& floor : _floors)
        if (floor.FloorId == floorId) return &floor;
    return nullptr;
}

bool TowerProgression::IsFloorCompleted(int floorId) const {
    const FloorProgression* floor = const_cast<TowerProgression*>(this)->Find(floorId);
    return floor && floor->Complete;
}

void TowerProgression::SetFloorCompletion(int floorId, bool complete) {
    if (FloorProgression* floor = Find(floorId)) floor->Complete = complete;
}

void TowerProgression::ResetProgression() {
    for (auto& floor : _floors) floor.Complete = false;
}

Save::TowerSave TowerProgression::ToSave() const {
    Save::TowerSave save;
    const FloorProgression* current = CurrentFloor();
    // With floors 1 to 3, floor 1 complete gives 2 and all complete gives 4; a tower without
    // floors gives 0.
    save.CurrentFloorId = current ? current->FloorId : (_floors.empty() ? 0 : _floors.back().FloorId + 1);
    save.Unlock = Unlock;
    save.FloorSaves.reserve(_floors.size());
    for (const auto& floor : _floors) save.FloorSaves.push_back({floor.FloorId, floor.Complete});
    return save;
}

void TowerProgression::Load(const Save::TowerSave& save) {
    Unlock = save.Unlock;
    // A saved current floor lies between 0 and one past the top; anything else is a damaged or
    // hand-edited record, read as the nearest end.
    const int top = _floors.empty() ? 0 : _floors.back().FloorId + 1;
    // std::clamp needs its upper bound at or above the lower one, hence the max. With a top of 4,
    // a saved 9 becomes 4 and a saved -2 becomes 0.
    const int current = std::clamp(save.CurrentFloorId, 0, std::max(top, 0));
    if (current != save.CurrentFloorId)
        Host::Log::Warning("TowerSave: CurrentFloorId " + std::to_string(save.CurrentFloorId) +
                           " is outside the tower's floors 0 to " + std::to_string(top) + "; read as " +
                           std::to_string(current));
    // The floors, not the ids below the current one: a step per floor whatever the record says.
    for (auto& floor : _floors)
        if (floor.FloorId >= 0 && floor.FloorId < current) floor.Complete = true;
    // Applied last, so a recorded false reopens a floor that the current id had just completed.
    for (const auto& floor : save.FloorSaves) SetFloorCompletion(floor.FloorId, floor.Complete);
}

}  // namespace Framework::Stages
