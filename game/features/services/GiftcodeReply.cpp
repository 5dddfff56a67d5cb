/*
 * Classifies the gift-code server's reply as a notice or a list of rewards. Read handles transfer
 * errors and passes the body to ReadBody, which tries the fixed refusal codes, then the bracketed
 * list, and treats the rest as unexpected.
 */
#include "game/features/services/GiftcodeReply.h"

#include <utility>

#include "game/data/sheets/RSDConverterStagehostAOT.h"
#include "host/http/HttpClient.h"
#include "host/log/Log.h"

namespace Framework {

namespace GiftcodeReplyFile {

struct Refusal {
    std::string_view reply;
    const char* noticeKey;
};
// Matched against the whole body, so "2" followed by a line break is not a refusal and ends as the
// unexpected error.
constexpr Refusal kRefusals[] = {
    {"0", GiftcodeReply::kUnexpectedError}, {"2", "Noti_Giftcode_Invalid"}, {"3", "Noti_Giftcode_OtherUsed"},
    {"4", "Noti_Giftcode_Expired"},         {"5", "Noti_Giftcode_YouUsed"},
};

GiftcodeReply Unexpected() { return GiftcodeReply{.noticeKey = GiftcodeReply::kUnexpectedError, .rewards = {}}; }

}  // namespace GiftcodeReplyFile

GiftcodeReply GiftcodeReply::Read(const Host::HttpResponse& response) {
    if (!response.Ok()) {
        Host::Log::Warning("Giftcode request failed: " + response.error);
        return GiftcodeReplyFile::Unexpected();
    }
    return ReadBody(response.body);
}

GiftcodeReply GiftcodeReply::ReadBody(std::string_view body) {
    for (const auto& refusal : GiftcodeReplyFile::kRefusals)
        if (body == refusal.reply) return GiftcodeReply{.noticeKey = refusal.noticeKey, .rewards = {}};
    // Anything but one bracketed list (a page, "1", nothing) is no grant.
    if (body.size() < 2 || body.front() != '[' || body.back() != ']') return GiftcodeReplyFile::Unexpected();
    const std::string_view inner = body.substr(1, body.size() - 2);
    // Two lists in a row, "[a],[b]", pass the check of the outer brackets; the inner ones give
    // them away here.
    if (inner.find_first_of("[]") != std::string_view::npos) return GiftcodeReplyFile::Unexpected();
    GiftcodeReply reply;
    std::size_t start = 0;
    // "[a,b]" yields the parts "a" and "b"; the part after the last comma is handled before the
    // loop ends.
    for (;;) {
        const std::size_t comma = inner.find(',', start);
        const std::string_view part = inner.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        Host::Log::Info(std::string(part));
        auto parsed = Data::RSDConverterStagehostAOT::TryParseLootParams(part);
        if (parsed.ok())
            reply.rewards.push_back(parsed.value());
        else
            Host::Log::Error("Giftcode reward skipped: \"" + std::string(part) + "\": " + parsed.error());
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    // An empty notice key means a grant, so a reply with no usable reward must not be returned as
    // it is.
    if (reply.rewards.empty()) return GiftcodeReplyFile::Unexpected();
    return reply;
}

}  // namespace Framework
