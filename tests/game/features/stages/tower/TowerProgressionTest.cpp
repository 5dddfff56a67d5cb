// The tower's climb: floors in FloorId order, the lowest incomplete floor current, and the save's
// two-step load in which the record's own entries win over its current floor.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/features/stages/tower/TowerDatabase.h"
#include "game/features/stages/tower/TowerProgression.h"
#include "host/log/Log.h"

namespace TowerProgressionTesting {

using namespace Framework;
using Stages::TowerProgression;

// Checks how TowerProgression orders its floors, picks the current one and survives a save and a
// load. Rows makes bare floors from a list of ids, a tower is built from them, and Completion
// reads its flags back in floor order for comparison with a literal list. The current floor
// follows from those flags, so a test changes flags or loads a record and then checks both. A null
// current floor means that every floor is complete.
std::vector<std::shared_ptr<TowerFloorData>> Rows(std::vector<int> ids) {
    std::vector<std::shared_ptr<TowerFloorData>> rows;
    for (int id : ids) {
        rows.push_back(std::make_shared<TowerFloorData>());
        rows.back()->FloorId = id;
    }
    return rows;
}

// Position i is the i-th floor after sorting, not the i-th id given to Rows.
std::vector<bool> Completion(const TowerProgression& tower) {
    std::vector<bool> complete;
    for (const auto& floor : tower.FloorProgressions()) complete.push_back(floor.Complete);
    return complete;
}

TEST(TowerProgression, FloorsAreSortedAndTheLowestIncompleteOneIsCurrent) {
    // The ids are given out of order on purpose, so the result below can only come from sorting.
    TowerProgression tower(TowerDatabase(Rows({2, 0, 1})));
    std::vector<int> ids;
    for (const auto& floor : tower.FloorProgressions()) ids.push_back(floor.FloorId);
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2}));
    ASSERT_NE(tower.CurrentFloor(), nullptr);
    EXPECT_EQ(tower.CurrentFloor()->FloorId, 0);

    tower.SetFloorCompletion(0, true);
    tower.SetFloorCompletion(1, true);
    EXPECT_EQ(tower.CurrentFloor()->FloorId, 2);
    // Reopening a floor below the current one moves the climb back to it, from 2 to 0, even though
    // floor 1 stays complete.
    tower.SetFloorCompletion(0, false);
    EXPECT_EQ(tower.CurrentFloor()->FloorId, 0);

    // An id the tower lacks answers false and changes nothing.
    tower.SetFloorCompletion(7, true);
    EXPECT_FALSE(tower.IsFloorCompleted(7));
    EXPECT_EQ(Completion(tower), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(tower.CurrentFloor()->ToString(), "FloorId 0, Complete false");

    // This overload takes the floor itself instead of its id. With floor 1 already complete,
    // closing 0 and then 2 leaves no floor to be current.
    tower.SetFloorCompletion(*tower.CurrentFloor(), true);
    tower.SetFloorCompletion(2, true);
    EXPECT_EQ(tower.CurrentFloor(), nullptr);
    tower.ResetProgression();
    EXPECT_EQ(Completion(tower), (std::vector<bool>{false, false, false}));
}

// Loading first completes each floor below CurrentFloorId, then applies the entries on top. With
// current floor 3 and the entry {1, false}, the flags go from true, true, true, false to true,
// false, true, false, so floor 1 becomes current although the record said 3.
TEST(TowerProgression, ALoadCompletesTheFloorsBelowTheCurrentOneUnlessAnEntrySaysOtherwise) {
    struct Case {
        const char* name;
        int currentFloorId;
        std::vector<Save::TowerFloorSave> entries;
        std::vector<bool> complete;
        int current;  // -1: none
        const char* warning = "";  // a damaged current floor is read as the nearest end, with a warning
    };
    // Four floors make 0 to 4 the valid range, since 4 is how a finished tower is recorded.
    // 2000000000 is read as 4 and would complete everything, but the entry for floor 2 still
    // applies and reopens it. An entry for floor 9, which this tower lacks, is skipped.
    const Case cases[] = {
        {"no entries", 3, {}, {true, true, true, false}, 3},
        {"an entry reopens floor 1", 3, {{1, false}}, {true, false, true, false}, 1},
        {"an entry for a floor the tower lost", 0, {{9, true}, {3, true}}, {false, false, false, true}, 0},
        {"past the top", 4, {}, {true, true, true, true}, -1},
        // Walked floor by floor, a record two billion floors up loads at once.
        {"far past the top",
         2000000000,
         {{2, false}},
         {true, true, false, true},
         2,
         "TowerSave: CurrentFloorId 2000000000 is outside the tower's floors 0 to 4; read as 4"},
        {"below the ground",
         -7,
         {},
         {false, false, false, false},
         0,
         "TowerSave: CurrentFloorId -7 is outside the tower's floors 0 to 4; read as 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh tower for each case, so no flag carries over from the one before.
        TowerProgression tower(Rows({0, 1, 2, 3}));
        Save::TowerSave save;
        save.Unlock = true;
        save.CurrentFloorId = c.currentFloorId;
        save.FloorSaves = c.entries;
        // Has to exist before Load, or the warning about a damaged floor would not be captured.
        Host::LogCapture log;
        tower.Load(save);
        EXPECT_TRUE(tower.Unlock);
        EXPECT_EQ(Completion(tower), c.complete);
        const auto* current = tower.CurrentFloor();
        EXPECT_EQ(current ? current->FloorId : -1, c.current);
        const auto warnings = log.texts(Host::LogLevel::Warning);
        // Comparing the whole list also catches a warning that is logged twice.
        EXPECT_EQ(warnings, *c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{});
    }
}

TEST(TowerProgression, ACompletedTowerSavesOnePastTheTopAndLoadsCompleteAgain) {
    TowerProgression tower(Rows({0, 1, 2}));
    tower.SetFloorCompletion(0, true);
    Save::TowerSave save = tower.ToSave();
    // With floor 0 done the record names floor 1, yet it still holds an entry for each of the
    // three floors, complete or not.
    EXPECT_EQ(save.CurrentFloorId, 1);
    ASSERT_EQ(save.FloorSaves.size(), 3u);
    EXPECT_TRUE(save.FloorSaves[0].Complete);

    for (int id : {1, 2}) tower.SetFloorCompletion(id, true);
    save = tower.ToSave();
    // No floor is current now, so the save writes the top id plus one, 2 + 1 = 3. Writing 2 would
    // reopen the top floor on a load without entries, because only floors below the saved one are
    // completed.
    EXPECT_EQ(save.CurrentFloorId, 3);
    save.FloorSaves.clear();  // even without its entries the record completes every floor
    TowerProgression loaded(Rows({0, 1, 2}));
    loaded.Load(save);
    EXPECT_EQ(loaded.CurrentFloor(), nullptr);
    EXPECT_EQ(Completion(loaded), (std::vector<bool>{true, true, true}));
}

}  // namespace TowerProgressionTesting
