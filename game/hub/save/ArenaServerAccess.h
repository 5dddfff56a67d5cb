#pragma once
// The signed-in account as the arena's requests see it: the game server's folder, the account's
// credential (a device login asks for its secret first) and the fingerprint logs use.

#include "game/features/arena/ArenaTransport.h"

namespace Framework::Save {

class AccountArenaAccess : public Arena::IArenaServerAccess {
public:
    std::string ServerFolderUrl() const override;
    Host::Task<std::optional<Host::HttpFields>> CredentialHeaders() override;
    std::string Fingerprint(std::string_view text) const override;
};

}  // namespace Framework::Save
