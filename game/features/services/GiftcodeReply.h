#pragma once
// What the game server's gift-code page answered: a refusal or failure as the notice to show, or
// the rewards to grant. The server has used the code once it grants, so a grant reply is read
// strictly: one bracketed list of loot texts, each part that does not parse skipped with a log.

#include <string>
#include <string_view>
#include <vector>

#include "game/data/sheets/CellRecords.h"

namespace Host {
struct HttpResponse;
}

namespace Framework {

struct GiftcodeReply {
    static constexpr const char* kUnexpectedError = "Noti_Giftcode_UnexpectedError";

    // The localization key of the notice; empty for a grant.
    std::string noticeKey;
    std::vector<Data::LootParams> rewards;  // in the reply's order

    bool Grants() const { return noticeKey.empty(); }

    // A transfer error (no reply, time-out, HTTP 400 or more) reads as the unexpected error.
    static GiftcodeReply Read(const Host::HttpResponse& response);
    static GiftcodeReply ReadBody(std::string_view body);
};

}  // namespace Framework
