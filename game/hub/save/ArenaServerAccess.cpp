/*
 * Forwards the arena's access calls to the static Account and stores nothing, so each call asks
 * Account again.
 */
#include "game/hub/save/ArenaServerAccess.h"

#include "game/hub/save/Account.h"

namespace Framework::Save {

std::string AccountArenaAccess::ServerFolderUrl() const { return Account::Settings().serverUrl; }

Host::Task<std::optional<Host::HttpFields>> AccountArenaAccess::CredentialHeaders() {
    // Account's own task is passed on without awaiting it, so it holds no reference to this
    // object.
    return Account::CredentialHeadersWithToken();
}

std::string AccountArenaAccess::Fingerprint(std::string_view text) const { return Account::Fingerprint(text); }

}  // namespace Framework::Save
