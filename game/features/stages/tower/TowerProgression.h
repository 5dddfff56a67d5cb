#pragma once
// The player's climb of the tower: one entry per floor, in FloorId order. The current floor is
// the lowest one not yet complete; it is the only one that can be fought. The hub builds it from
// the tower database before the save loads onto it.

#include <memory>
#include <string>
#include <vector>

#include "game/data/rows/StageRows.h"
#include "game/data/save/ProgressionRecords.h"

namespace Framework {
class TowerDatabase;
}

namespace Framework::Stages {

struct FloorProgression {
    int FloorId = 0;
    bool Complete = false;
    // "FloorId 3, Complete true"
    std::string ToString() const;
};

class TowerProgression {
public:
    TowerProgression() = default;
    explicit TowerProgression(const TowerDatabase& towerDatabase);
    explicit TowerProgression(const std::vector<std::shared_ptr<TowerFloorData>>& floors);

    // Kept by the save; nothing in the game reads it.
    bool Unlock = false;

    const std::vector<FloorProgression>& FloorProgressions() const { return _floors; }
    // The first floor not complete; null once every floor is.
    FloorProgression* CurrentFloor();
    const FloorProgression* CurrentFloor() const;
    // False for a floor the tower does not have.
    bool IsFloorCompleted(int floorId) const;
    // Nothing for a floor the tower does not have.
    void SetFloorCompletion(int floorId, bool complete);
    void SetFloorCompletion(FloorProgression& floor, bool complete) { floor.Complete = complete; }
    void ResetProgression();

    // The record of the save. With every floor complete the current id is one past the last floor,
    // so a load completes them all again.
    Save::TowerSave ToSave() const;
    // Onto a freshly built progression: the floors below the record's current one complete, then
    // the record's own entries, which win. Floors the tower no longer has are ignored.
    void Load(const Save::TowerSave& save);

private:
    FloorProgression* Find(int floorId);
    std::vector<FloorProgression> _floors;
};

}  // namespace Framework::Stages
