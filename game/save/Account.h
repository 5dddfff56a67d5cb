#pragma once
// Thin stand-in for the signed-in account until the account module lands: the account record the
// sign-in fills, and whether the player is signed in. An engine reset forgets it.

#include <string>
#include <utility>

#include "game/save/records/QuestRecords.h"

namespace Framework::Save {

class Account {
public:
    // "1000" is the id of a guest that never signed in.
    static bool IsLogin();
    static std::string UserId();
    static AccountSave& Current();
    // The same record as the save file carries it: the loader installs the file's, the saver
    // writes it back with the time of the save.
    static AccountSave& Save() { return Current(); }
    static void SetSave(AccountSave record) { Current() = std::move(record); }
    static void Reset() { Current() = {}; }
};

}  // namespace Framework::Save
