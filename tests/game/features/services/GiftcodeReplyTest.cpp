// The gift-code page's replies: the whole-text refusals, transfer errors, and the strict reward
// list (the server has used the code once it answers with rewards).

#include "game/features/services/GiftcodeReply.h"

#include <gtest/gtest.h>

#include "host/http/HttpClient.h"
#include "host/log/Log.h"

namespace {

using Framework::GiftcodeReply;
using Framework::Data::LootType;

TEST(GiftcodeReplyTest, WholeTextRepliesAndEverythingButOneBracketedListReadAsNotices) {
    struct Case {
        const char* body;
        const char* notice;
    };
    // The body is compared as a whole, so "5" has its own notice but "5 " does not. A list counts
    // only if it is the entire body: inside HTML, doubled or empty, it grants nothing.
    for (const Case c : {Case{"0", "Noti_Giftcode_UnexpectedError"}, Case{"2", "Noti_Giftcode_Invalid"},
                         Case{"3", "Noti_Giftcode_OtherUsed"}, Case{"4", "Noti_Giftcode_Expired"},
                         Case{"5", "Noti_Giftcode_YouUsed"}, Case{"5 ", "Noti_Giftcode_UnexpectedError"},
                         Case{"1", "Noti_Giftcode_UnexpectedError"}, Case{"", "Noti_Giftcode_UnexpectedError"},
                         Case{"<html><body>[Exp;5]</body></html>", "Noti_Giftcode_UnexpectedError"},
                         Case{"[Exp;5][Exp;6]", "Noti_Giftcode_UnexpectedError"},
                         Case{"[]", "Noti_Giftcode_UnexpectedError"}}) {
        SCOPED_TRACE(c.body);
        const GiftcodeReply reply = GiftcodeReply::ReadBody(c.body);
        EXPECT_EQ(reply.noticeKey, c.notice);
        EXPECT_TRUE(reply.rewards.empty());
    }
}

TEST(GiftcodeReplyTest, ARewardListGrantsItsPartsInOrderAndSkipsOneThatDoesNotParse) {
    Host::LogCapture log;
    // Commas part the rewards and semicolons their fields. "NotALoot;;" names no known type, so it
    // costs one logged error and is left out, while Exp after it is still granted. Two of three
    // remain, in the order sent.
    const GiftcodeReply reply = GiftcodeReply::ReadBody("[Currency;Gem;50,NotALoot;;,Exp;500]");
    ASSERT_TRUE(reply.Grants());
    ASSERT_EQ(reply.rewards.size(), 2u);
    EXPECT_EQ(reply.rewards[0].LootType, LootType::Currency);
    EXPECT_EQ(reply.rewards[1].LootType, LootType::Exp);
    EXPECT_EQ(log.texts(Host::LogLevel::Error).size(), 1u);
    // The text of the reward that did parse must also be found in the log, so what the reply
    // contained can be traced later.
    EXPECT_TRUE(log.Contains("Currency;Gem;50"));
}

TEST(GiftcodeReplyTest, ATransferErrorOrAnErrorStatusIsTheUnexpectedErrorWhateverTheBody) {
    // These bodies would mean something on success: the list would grant a reward and "5" would
    // give the already-used notice. The transfer result and status must therefore be looked at
    // before the body.
    for (const Host::HttpResponse& response :
         {Host::HttpResponse::FromStatus(500, "[Currency;Gem;50]"), Host::HttpResponse::FromStatus(404, "5"),
          Host::HttpResponse::Failure(Host::HttpErrorKind::Timeout, "timed out")}) {
        SCOPED_TRACE(response.status);
        EXPECT_EQ(GiftcodeReply::Read(response).noticeKey, "Noti_Giftcode_UnexpectedError");
    }
    // The same list with status 200 does grant, which shows that the refusals above come from the
    // status and not from the text.
    EXPECT_TRUE(GiftcodeReply::Read(Host::HttpResponse::FromStatus(200, "[Currency;Gem;50]")).Grants());
}

}  // namespace
