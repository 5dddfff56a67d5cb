#pragma once
// The signed-in account: the account record the save file carries. The loader installs the
// file's record, the saver writes it back with the time of the save.

#include "game/save/records/QuestRecords.h"

namespace Framework {

class Account {
public:
    // The account record itself; a new empty one at start and after Engine::Reset.
    static Framework::Save::AccountSave& Save();
    static void SetSave(Framework::Save::AccountSave record) { Save() = std::move(record); }
    static void Reset() { Save() = {}; }
};

}  // namespace Framework
