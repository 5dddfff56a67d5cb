#include "game/features/stages/tower/TowerProgression.h"

#include <algorithm>

#include "game/features/stages/tower/TowerDatabase.h"

namespace Framework::Stages {

std::string FloorProgression::ToString() const {
    return "FloorId " + std::to_string(FloorId) + ", Complete " + (Complete ? "true" : "false");
}

TowerProgression::TowerProgression(const TowerDatabase& towerDatabase) : TowerProgression(towerDatabase.Floors()) {}

TowerProgression::TowerProgression(const std::vector<std::shared_ptr<TowerFloorData>>& floors) {
    _floors.reserve(floors.size());
    for (const auto& floor : floors)
        if (floor) _floors.push_back({.FloorId = floor->FloorId, .Complete = false});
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
    save.CurrentFloorId = current ? current->FloorId : (_floors.empty() ? 0 : _floors.back().FloorId + 1);
    save.Unlock = Unlock;
    save.FloorSaves.reserve(_floors.size());
    for (const auto& floor : _floors) save.FloorSaves.push_back({floor.FloorId, floor.Complete});
    return save;
}

void TowerProgression::Load(const Save::TowerSave& save) {
    Unlock = save.Unlock;
    for (int id = 0; id < save.CurrentFloorId; ++id) SetFloorCompletion(id, true);
    for (const auto& floor : save.FloorSaves) SetFloorCompletion(floor.FloorId, floor.Complete);
}

}  // namespace Framework::Stages
