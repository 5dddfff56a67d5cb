// Any bytes as the social sign-in's profile reply: a cleaned account name, empty without one.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/hub/save/Account.h"
#include "host/log/Log.h"
#include "tools/fuzz/FuzzTarget.h"

RPG_FUZZ_TARGET(sign_in_reply) {
    static const bool quiet = (Host::Log::SetEnabled(false), true);
    (void)quiet;
    (void)Framework::Save::Account::SignInName(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
