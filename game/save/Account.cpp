#include "game/save/Account.h"

#include "host/core/Engine.h"

namespace Framework {

Framework::Save::AccountSave& Account::Save() {
    static Framework::Save::AccountSave record;
    return record;
}

namespace {
const bool kJoinedEngineReset = [] {
    Host::Engine::AddResetListener("account-record", [] { Account::Reset(); });
    return true;
}();
}  // namespace

}  // namespace Framework
