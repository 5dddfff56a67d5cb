// Any bytes as the game server's reply to a download or an upload: the answer is read as no
// save, a save or not a save, a planted secret is kept only when header-safe, and a save that
// passes goes through the loader's raw read; nothing escapes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "tests/support/BareHub.h"
#include "game/hub/save/Account.h"
#include "game/hub/save/SaveContracts.h"
#include "host/log/Log.h"
#include "tools/fuzz/FuzzTarget.h"

using namespace Framework;
using Framework::Save::Account;

RPG_FUZZ_TARGET(cloud_reply) {
    static BareHubPtr hub = [] {
        Host::Log::SetEnabled(false);  // every refused answer logs
        return MakeBareHub();
    }();
    const std::string body(reinterpret_cast<const char*>(data), size);
    const Account::DownloadAnswer answer = Account::ReadDownloadAnswer(body);
    if (answer.kind == Account::DownloadAnswer::Kind::Save) {
        std::unique_ptr<Save::ISaveRoot> root;
        (void)hub->SaveLoadManager->GetLoader(0)->LoadFromRaw(answer.userData, root, false);
    }
    if (const auto secret = Account::ReadIssuedSecret(body)) {
        // What goes back in a header: never a line break or a space.
        if (secret->empty() || secret->find_first_of(" \r\n\t") != std::string::npos) std::abort();
    }
    return 0;
}
