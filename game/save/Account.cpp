/*
 * Keeps one process-wide account record behind the accessors and clears it on an engine reset.
 */
#include "game/save/Account.h"

#include "host/core/Engine.h"

namespace Framework::Save {

namespace {
AccountSave& State() {
    static AccountSave account;
    return account;
}
// The constant exists for its initialiser, which registers the reset listener during static
// initialisation.
const bool kJoinedReset = [] {
    Host::Engine::AddResetListener("account", [] { State() = AccountSave{}; });
    return true;
}();
}  // namespace

AccountSave& Account::Current() { return State(); }

std::string Account::UserId() { return State().UserId.value_or(std::string()); }

bool Account::IsLogin() {
    const std::string id = UserId();
    return id != "1000" && !id.empty() && State().AccountTypeString != AccountType::None;
}

}  // namespace Framework::Save
