#pragma once
// A hub without the sheets, for tests and benches of the save path and the loadouts: on an
// inactive object of its own (so it never starts the game), with the profile pieces and the
// managers the save records reach built empty (in the construction order), the save manager with
// the three version pairs, an ads manager that never starts, a player level table whose
// thresholds grow with the square of the level (test profiles never reach the cap), and a dialog
// manager of the stock dialogs on an object beside it (the save path's notices are real dialogs).
// Destroying the pointer destroys both at the end of the frame (the next Step outside one): both
// sit in the active scene, whose objects the engine never frees mid-frame, and hub handles find
// the hub there. After the engine's reset has freed the hub it does nothing.

// Built once in its .cpp: every test that makes one would otherwise compile the whole
// construction again.

#include <memory>
#include <string>
#include <vector>

#include "game/hub/GameSceneManager.h"
#include "host/core/Handle.h"
#include "tests/support/BareItemSheet.h"

namespace Framework {

struct ExpData;
struct BlackMarketItemData;

struct BareHubDeleter {
    Host::Handle<GameSceneManager> made;  // the hub as the engine knows it, absent once reset
    void operator()(GameSceneManager* hub) const;
};
using BareHubPtr = std::unique_ptr<GameSceneManager, BareHubDeleter>;

// Levels 1 to 100, each needing 100 * (level - 1)^2 experience.
std::vector<ExpData> BarePlayerExpRows();
// Five black-market offers (stamina and gold) carrying the market's settings: 6 slot prices,
// 4 hours between refreshes, 50 gems a refresh, no curve keys.
std::vector<std::shared_ptr<BlackMarketItemData>> BareBlackMarketRows();
// Built by the game's construction steps (GameDataConstruction.cpp), less those it skips; `trace`
// lists them as TraceConstruction does.
BareHubPtr MakeBareHub(std::vector<std::string>* trace = nullptr);

}  // namespace Framework
