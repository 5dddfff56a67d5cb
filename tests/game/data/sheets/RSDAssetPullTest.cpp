/*
 * An asset pulls its sheets over HTTP, and the tests check when the reply replaces the stored
 * document, when it replaces the parsed rows, and what is logged. The fixture first parses an old
 * document, so that after a failed pull both the stored text and the rows can be compared with
 * what was there before. Replies come either from a real loopback server, whose pulls must be
 * pumped until done, or from a fake client whose answers are registered by exact URL before the
 * pull starts. The first tests cover only how the request URLs are put together.
 */
#include "game/data/sheets/RSDAsset.h"

#include <gtest/gtest.h>

#include "game/data/sheets/RSDFetchRequest.h"
#include "game/data/sheets/RSDSerializerDefaultLit.h"
#include "host/deferred/TaskLoop.h"
#include "host/http/FakeHttpClient.h"
#include "tests/host/http/LoopbackServer.h"
#include "tests/host/io/DeepJson.h"

namespace {

using namespace Framework::Data;
using HttpTesting::LoopbackServer;
using HttpTesting::PumpUntilDone;
using Host::LogLevel;

// A slash already at the end is not doubled, and empty text becomes a lone slash rather than
// staying empty.
TEST(RSDFetchRequestTest, AddTrailingSlashAddsOnlyWhenMissing) {
    EXPECT_EQ(RSDFetchRequest::AddTrailingSlash("http://h:5000/"), "http://h:5000/");
    EXPECT_EQ(RSDFetchRequest::AddTrailingSlash("http://h:5000/exec"), "http://h:5000/exec/");
    EXPECT_EQ(RSDFetchRequest::AddTrailingSlash(""), "/");
}

TEST(RSDFetchRequestTest, BuildsBothUrlFormsWithEscapedValues) {
    auto request = RSDFetchRequest::Create("http://h/exec", "id 1/x", "Monsters:Rows,Drop Table:Columns");
    ASSERT_NE(dynamic_cast<RSDFetchRequestSync*>(request.get()), nullptr);
    EXPECT_EQ(request->ServerUrl(), "http://h/exec/");
    // Each value is escaped by itself, after the server address has been given its slash. A raw
    // '/', ':' or ',' in a value would not match this text, and in the next check an unescaped '&'
    // would end the sheet name and begin another parameter.
    EXPECT_EQ(request->SheetsUrl(),
              "http://h/exec/getSheets?spreadsheetId=id%201%2Fx&requestData=Monsters%3ARows%2CDrop%20Table%3AColumns");
    EXPECT_EQ(request->SheetUrl("Drop&Table"), "http://h/exec/getData?spreadsheetId=id%201%2Fx&sheetName=Drop%26Table");
    // Request data left out at creation reads back as empty text.
    EXPECT_EQ(RSDFetchRequest::Create("http://h/", "x")->RequestData(), "");
}

// A small row class of this file's own, registered under the name that both sheet descriptions in
// the fixture use.
struct Row {
    std::string Id;
    int Level = 0;
    static RowSchema<Row> Describe() {
        return RowSchema<Row>("Framework.PullRow").Property("Id", &Row::Id).Property("Level", &Row::Level);
    }
};

// The old and new documents share no id and differ in row count, so a check on the first id tells
// which of them was parsed.
constexpr const char* kOldDocument = R"({"Monsters":[{"Id":"old","Level":"1"}]})";
constexpr const char* kNewDocument = R"({"Monsters":[{"Id":"goblin","Level":"3"},{"Id":"orc","Level":"7"}]})";

class RSDAssetPullTest : public ::testing::Test {
protected:
    // The old document is parsed here so that failing pulls have rows to keep. The Drops tab is
    // described but absent from the document, which does not stop Init. The log is cleared last,
    // because several tests compare the complete list of messages and must see only those of the
    // pull.
    void SetUp() override {
        auto registry = std::make_shared<RowTypeRegistry>();
        registry->Register<Row>();
        asset = RSDAsset("Monster",
                         {RSDSheetDesc("Monsters", "Framework.PullRow"),
                          RSDSheetDesc("Drops", "Framework.PullRow", Dimension::Columns)},
                         kOldDocument);
        asset.SetSpreadsheetId("sheet-42");
        ASSERT_TRUE(asset.Init(std::make_shared<RSDSerializerDefaultLit>(registry)));
        log.Clear();
    }
    // Tests step the engine's frames and run tasks on its loop, so it is reset before the next
    // test starts.
    void TearDown() override { Host::Engine::Reset(); }

    RSDAsset asset;
    Host::LogCapture log;
};

TEST_F(RSDAssetPullTest, FieldDefaults) {
    RSDAsset fresh;
    EXPECT_EQ(fresh.ServerURL(), "");
    EXPECT_EQ(fresh.LocalServerURL(), "http://127.0.0.1:5000/");
    EXPECT_EQ(fresh.SpreadsheetId(), "");
    EXPECT_EQ(fresh.IdLookupFileName(), "SheetIds");
}

TEST_F(RSDAssetPullTest, PullsFromALoopbackServerStoresAndDeserializes) {
    LoopbackServer loop;
    std::string seenId, seenData;
    // The handler records the parameters after the server has decoded them, so the checks below
    // see the plain text with ':' and ',' and not the escapes.
    loop.server.Get("/exec/getSheets", [&](const httplib::Request& req, httplib::Response& res) {
        seenId = req.get_param_value("spreadsheetId");
        seenData = req.get_param_value("requestData");
        res.set_content(kNewDocument, "application/json");
    });
    // The first flag stores the reply, the second parses it, and the last argument is the server
    // to use for this pull.
    auto pull = Host::TaskLoop::Run(asset.PullData(true, true, loop.Url("/exec")));
    ASSERT_TRUE(PumpUntilDone(pull));
    EXPECT_TRUE(pull.Result());
    EXPECT_EQ(seenId, "sheet-42");
    EXPECT_EQ(seenData, "Monsters:Rows,Drops:Columns");
    // The stored text is the reply byte for byte, not a document written anew from the rows.
    EXPECT_EQ(asset.CachedJsonData(), kNewDocument);
    const auto rows = asset.GetSheet<Row>();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1]->Id, "orc");
    EXPECT_EQ(rows[1]->Level, 7);
    const std::string url = loop.Url("/exec/getSheets?spreadsheetId=sheet-42&requestData=Monsters%3ARows%2CDrops%3AColumns");
    // Comparing the whole list also proves that nothing else was logged at this level and that the
    // order is announcement, request, completion.
    EXPECT_EQ(log.texts(LogLevel::Info),
              (std::vector<std::string>{"[RSDAsset] PullData : Cache, Deserialize",
                                        "[RSDFetchRequestSync] FetchSheet : '" + url + "' ...", "Pull Done"}));
}

TEST_F(RSDAssetPullTest, CacheOnlyStoresWithoutParsingAndTheServerFieldIsTheFallback) {
    auto fake = std::make_shared<Host::FakeHttpClient>();
    Host::Http::SetClient(fake);
    fake->Answer("http://sheets/getSheets?spreadsheetId=sheet-42&requestData=Monsters%3ARows%2CDrops%3AColumns",
                 kNewDocument);
    // No server is passed to the pull below, so this field supplies it. It is given without a
    // final slash, yet the answer above is registered with one, so the slash must be added on the
    // way.
    asset.SetServerURL("http://sheets");
    auto pull = Host::TaskLoop::Run(asset.PullDataAndCache());
    // The fake answers without delay, so the pull is done as soon as Run returns and needs no
    // pumping.
    ASSERT_TRUE(pull.IsDone());
    EXPECT_TRUE(pull.Result());
    EXPECT_TRUE(log.Contains("[RSDAsset] PullData : Cache, Do not deserialize"));
    EXPECT_EQ(asset.CachedJsonData(), kNewDocument);
    EXPECT_EQ(asset.GetSheet<Row>()[0]->Id, "old");  // not parsed yet
}

TEST_F(RSDAssetPullTest, ServerErrorsAndRefusedConnectionsLogAndKeepTheStoredDocument) {
    LoopbackServer loop;
    loop.server.Get("/exec/getSheets", [](const httplib::Request&, httplib::Response& res) {
        // The body is valid JSON on purpose, so that the status alone has to fail the pull.
        res.status = 500;
        res.set_content("{}", "application/json");
    });
    const std::string refused = "http://127.0.0.1:" + std::to_string(HttpTesting::RefusingPort()) + "/";
    for (const std::string& server : {loop.Url("/exec"), refused}) {
        SCOPED_TRACE(server);
        // Clearing in each round makes the count of one error hold for each server separately.
        log.Clear();
        auto pull = Host::TaskLoop::Run(asset.PullData(false, true, server));
        ASSERT_TRUE(PumpUntilDone(pull));
        EXPECT_FALSE(pull.Result());
        EXPECT_EQ(log.texts(LogLevel::Error).size(), 1u);
        EXPECT_FALSE(log.Contains("Pull Done"));
        // The pull was told not to store, so the rows checked on the next line are the ones that
        // show a failed reply is not parsed.
        EXPECT_EQ(asset.CachedJsonData(), kOldDocument);
        EXPECT_EQ(asset.GetSheet<Row>()[0]->Id, "old");
    }
    EXPECT_TRUE(log.Contains("[RSDAsset] PullData : Do not cache, Deserialize"));
}

TEST_F(RSDAssetPullTest, ReplyThatIsNoSheetDocumentIsNotStored) {
    auto fake = std::make_shared<Host::FakeHttpClient>();
    Host::Http::SetClient(fake);
    const std::string url = "http://sheets/getSheets?spreadsheetId=sheet-42&requestData=Monsters%3ARows%2CDrops%3AColumns";
    // An error page with status 200, an empty reply, and a document whose rows fail the parse.
    for (const char* body : {"<html>quota</html>", "", R"({"Monsters":{"Id":"x"}})"}) {
        SCOPED_TRACE(body);
        fake->Answer(url, body);
        log.Clear();
        auto pull = Host::TaskLoop::Run(asset.PullData(true, true, "http://sheets/"));
        ASSERT_TRUE(pull.IsDone());
        EXPECT_FALSE(pull.Result());
        EXPECT_EQ(log.texts(LogLevel::Error).size(), 1u);
        // Storing was asked for, so the old text being kept shows that a reply is stored only
        // after it has parsed. The third body is valid JSON but holds an object where the rows
        // should be a list.
        EXPECT_EQ(asset.CachedJsonData(), kOldDocument);
    }
}

// A reply 100000 levels deep must end in one logged error and a false result, with no exception
// reaching the caller.
TEST_F(RSDAssetPullTest, AReplyNestedTooDeepIsRefusedAndNotStored) {
    auto fake = std::make_shared<Host::FakeHttpClient>();
    Host::Http::SetClient(fake);
    fake->Answer("http://sheets/getSheets?spreadsheetId=sheet-42&requestData=Monsters%3ARows%2CDrops%3AColumns",
                 HostTest::DeepJson(100000, "Monsters"));
    auto pull = Host::TaskLoop::Run(asset.PullData(true, true, "http://sheets/"));
    ASSERT_TRUE(pull.IsDone());
    EXPECT_FALSE(pull.Result());
    EXPECT_EQ(log.texts(LogLevel::Error),
              (std::vector<std::string>{"[RSDAsset] PullData : the reply for 'Monster' is nested deeper than 256 levels"}));
    EXPECT_EQ(asset.CachedJsonData(), kOldDocument);
}

TEST_F(RSDAssetPullTest, ASlowServerTimesOutAfterThirtySeconds) {
    auto fake = std::make_shared<Host::FakeHttpClient>();
    Host::Http::SetClient(fake);
    fake->Answer("http://sheets/getSheets?spreadsheetId=sheet-42&requestData=Monsters%3ARows%2CDrops%3AColumns",
                 kNewDocument, 31.0);
    auto pull = Host::TaskLoop::Run(asset.PullData(true, true, "http://sheets"));
    // The answer would arrive after 31 seconds and the limit is 30. After 29 steps of one second
    // the pull still waits; two more bring the clock to 31, past the limit, and the timeout has to
    // win over the late answer.
    Host::Engine::StepFrames(29, 1.f);
    EXPECT_FALSE(pull.IsDone());
    Host::Engine::StepFrames(2, 1.f);
    ASSERT_TRUE(pull.IsDone());
    EXPECT_FALSE(pull.Result());
    EXPECT_EQ(fake->Requests().at(0).timeoutSeconds, 30.0);
    EXPECT_EQ(log.texts(LogLevel::Error), (std::vector<std::string>{"Request timeout"}));
    EXPECT_EQ(asset.CachedJsonData(), kOldDocument);
}

}  // namespace
