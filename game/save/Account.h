#pragma once
// Thin stand-in for the signed-in account until the account module lands: the account record the
// sign-in fills, and whether the player is signed in. An engine reset forgets it.

#include <string>

#include "game/save/records/QuestRecords.h"

namespace Framework::Save {

class Account {
public:
    // "1000" is the id of a guest that never signed in.
    static bool IsLogin();
    static std::string UserId();
    static AccountSave& Current();
};

}  // namespace Framework::Save
