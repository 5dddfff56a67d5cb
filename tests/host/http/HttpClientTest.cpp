/*
 * Checks URL building, request validation and two HTTP clients, one on curl against a local server
 * and one that answers from a table. Requests give back tasks: curl replies arrive once the frame
 * loop is pumped, while the fake's delays run on stepped frame time. Bad requests throw from the
 * call itself, whereas network errors, time-outs and HTTP error statuses come back as finished
 * responses with an errorKind. Handlers must be registered before the requests that use them are
 * sent.
 */
#include "host/http/HttpClient.h"

#include <gtest/gtest.h>

#include "host/core/Engine.h"
#include "host/http/CurlHttpClient.h"
#include "host/deferred/TaskLoop.h"
#include "host/http/FakeHttpClient.h"
#include "tests/host/http/LoopbackServer.h"

namespace {

using namespace Host;
using HttpTesting::LoopbackServer;
using HttpTesting::PumpUntilDone;

class HttpClientTest : public ::testing::Test {
protected:
    // The engine is shared state, so it is reset after each test; this also puts back the default
    // client if a test replaced it.
    void TearDown() override { Engine::Reset(); }
};

TEST(HttpUrlTest, EscapesEverythingButUnreservedAndAppendsTheQuery) {
    EXPECT_EQ(Http::Escape("Az09-._~"), "Az09-._~");
    // Escaping works on bytes: é is two bytes in UTF-8 and gives %C3%A9. A space becomes %20, not
    // a plus sign.
    EXPECT_EQ(Http::Escape("a b&c=d/é:,"), "a%20b%26c%3Dd%2F%C3%A9%3A%2C");
    HttpRequest r;
    r.url = "http://127.0.0.1/x";
    EXPECT_EQ(r.FullUrl(), "http://127.0.0.1/x");
    r.query = {{"k y", "v&1"}, {"b", ""}};
    EXPECT_EQ(r.FullUrl(), "http://127.0.0.1/x?k%20y=v%261&b=");
    // The URL now has a query of its own, so the fields must be joined with & instead of a second
    // question mark.
    r.url += "?a=1";
    EXPECT_EQ(r.FullUrl(), "http://127.0.0.1/x?a=1&k%20y=v%261&b=");
}

TEST_F(HttpClientTest, CurlGetAndFormPostReachTheServerAndReplyOnTheMainThread) {
    LoopbackServer loop;
    loop.server.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content("got " + req.get_param_value("name"), "text/plain");
    });
    loop.server.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
        res.status = 201;
        res.set_content(req.get_header_value("Content-Type") + "|" + req.get_param_value("a") + "|" +
                            req.get_param_value("b"),
                        "text/plain");
    });
    CurlHttpClient client;
    // The & in the value would split the query in two if it were sent unescaped, and the server
    // would then see only "goblin king ".
    auto get = client.Get(loop.Url("/echo"), {{"name", "goblin king & co"}});
    auto post = client.PostForm(loop.Url("/form"), {{"a", "1 2"}, {"b", "x=y"}});
    // Nothing completes before the frame loop hands the replies over.
    EXPECT_FALSE(get.IsDone());
    ASSERT_TRUE(PumpUntilDone(get));
    ASSERT_TRUE(PumpUntilDone(post));
    EXPECT_TRUE(get.Result().Ok());
    EXPECT_EQ(get.Result().status, 200);
    EXPECT_EQ(get.Result().body, "got goblin king & co");
    EXPECT_EQ(post.Result().status, 201);
    EXPECT_EQ(post.Result().body, "application/x-www-form-urlencoded|1 2|x=y");
}

TEST_F(HttpClientTest, CurlReportsStatusRefusalAndTimeoutAsFailedResponses) {
    LoopbackServer loop;
    loop.server.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content("oops", "text/plain");
    });
    loop.server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        res.set_content("late", "text/plain");
    });
    CurlHttpClient client;
    auto broken = client.Get(loop.Url("/broken"));
    auto refused = client.Get("http://127.0.0.1:" + std::to_string(HttpTesting::RefusingPort()) + "/");
    // The limit of 0.2 s is well below the handler's 0.6 s sleep, so the time-out comes first.
    auto slow = client.Get(loop.Url("/slow"), {}, 0.2);
    ASSERT_TRUE(PumpUntilDone(broken));
    ASSERT_TRUE(PumpUntilDone(refused));
    ASSERT_TRUE(PumpUntilDone(slow));

    EXPECT_EQ(broken.Result().errorKind, HttpErrorKind::Status);
    EXPECT_EQ(broken.Result().error, "HTTP 500");
    EXPECT_EQ(broken.Result().body, "oops");
    EXPECT_EQ(refused.Result().errorKind, HttpErrorKind::Connection);
    EXPECT_FALSE(refused.Result().error.empty());
    EXPECT_EQ(slow.Result().errorKind, HttpErrorKind::Timeout);
    // A zero time-out is refused by the call itself, so there is no task to wait for.
    EXPECT_THROW((void)client.Get(loop.Url("/"), {}, 0.0), std::invalid_argument);
}

TEST_F(HttpClientTest, DestroyingTheCurlClientAbortsWhatIsStillRunning) {
    LoopbackServer loop;
    loop.server.Get("/hang", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        res.set_content("late", "text/plain");
    });
    auto client = std::make_unique<CurlHttpClient>();
    auto hang = client->Get(loop.Url("/hang"));
    // Gives the request time to get under way, so that the reset below has a running transfer to
    // abort.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto start = std::chrono::steady_clock::now();
    client.reset();
    // About 1450 ms of the handler's sleep are left at this point. Finishing in under 1200 ms
    // shows that the destructor aborts the transfer instead of waiting for the reply.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1200));
    // The task outlives its client and still has to finish, here as cancelled, or its awaiters
    // would hang.
    ASSERT_TRUE(PumpUntilDone(hang));
    EXPECT_EQ(hang.Result().errorKind, HttpErrorKind::Cancelled);
}

TEST_F(HttpClientTest, ARequestCanRefuseRedirectsAndCapItsReply) {
    LoopbackServer loop;
    loop.server.Post("/upload", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/elsewhere", 302); });
    loop.server.Get("/elsewhere", [](const httplib::Request&, httplib::Response& res) { res.set_content("fine", "text/plain"); });
    loop.server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(100000, 'x'), "text/plain");
    });
    CurlHttpClient client;
    auto post = [&](bool follow) {
        HttpRequest request;
        request.method = HttpMethod::Post;
        request.url = loop.Url("/upload");
        request.form = {{"a", "1"}};
        request.followRedirects = follow;
        return client.Send(std::move(request));
    };
    auto followed = post(true);
    auto kept = post(false);
    HttpRequest big;
    big.url = loop.Url("/big");
    big.maxBodyBytes = 1000;
    auto capped = client.Send(big);
    // Zero means no limit, so the full 100000 bytes come through. Changing the request here must
    // not affect the one already sent with a limit of 1000.
    big.maxBodyBytes = 0;
    auto whole = client.Send(big);
    for (auto* task : {&followed, &kept, &capped, &whole}) ASSERT_TRUE(PumpUntilDone(*task));

    // Followed, the POST became a GET whose answer looks like a success.
    EXPECT_EQ(followed.Result().body, "fine");
    EXPECT_EQ(kept.Result().status, 302);
    EXPECT_EQ(kept.Result().body.find("fine"), std::string::npos);
    EXPECT_EQ(capped.Result().errorKind, HttpErrorKind::TooLarge);
    EXPECT_EQ(capped.Result().error, "reply larger than 1000 bytes");
    EXPECT_EQ(whole.Result().body.size(), 100000u);
}

TEST_F(HttpClientTest, FakeAnswersFromItsTableWithDelayFailureAndTimeout) {
    FakeHttpClient fake;
    // The table is keyed by the full URL with its query, which is why the request for a with x = 1
    // finds this answer. A URL that is not in the table gets a 404.
    fake.Answer("http://sheets/a?x=1", "A");
    fake.Answer("http://sheets/slow", "late", 2.0);
    fake.FailConnection("http://sheets/down", "Cannot connect to destination host");
    auto a = fake.Get("http://sheets/a", {{"x", "1"}});
    auto slow = fake.Get("http://sheets/slow", {}, 5.0);
    auto timeout = fake.Get("http://sheets/slow", {}, 1.5);
    auto down = fake.Get("http://sheets/down");
    auto missing = fake.Get("http://sheets/none");
    for (auto* t : {&a, &slow, &timeout, &down, &missing}) *t = TaskLoop::Run(std::move(*t));
    EXPECT_EQ(a.Result().body, "A");
    EXPECT_EQ(down.Result().error, "Cannot connect to destination host");
    EXPECT_EQ(missing.Result().status, 404);
    // The slow answer is due at 2.0 s. At 1.5 s the request limited to 1.5 s has timed out, while
    // the one limited to 5 s is still waiting; six more frames bring the clock to 2.1 s and
    // deliver its reply.
    Engine::StepFrames(15, 0.1f);  // 1.5 s
    EXPECT_FALSE(slow.IsDone());
    ASSERT_TRUE(timeout.IsDone());
    EXPECT_EQ(timeout.Result().errorKind, HttpErrorKind::Timeout);
    Engine::StepFrames(6, 0.1f);
    ASSERT_TRUE(slow.IsDone());
    EXPECT_EQ(slow.Result().body, "late");
    // The fake records every request in call order, including those that failed, timed out or had
    // no answer.
    ASSERT_EQ(fake.Requests().size(), 5u);
    EXPECT_EQ(fake.Requests()[0].FullUrl(), "http://sheets/a?x=1");
}

// The scheme is compared without regard to case, so "HTTPS://" cannot be redirected to http.
TEST(HttpUrlTest, AnHttpsRequestOfAnyCaseFollowsRedirectsToHttpsOnly) {
    for (const char* url : {"https://h/x", "HTTPS://h/x", "HtTpS://h"}) {
        EXPECT_TRUE(Http::IsHttps(url)) << url;
        EXPECT_STREQ(Http::RedirectSchemes(url), "https") << url;
    }
    // Near misses: one slash too few, a letter before the scheme, an empty URL and a scheme with
    // nothing after it. They must all count as not https, without reading past the end of the
    // short ones.
    for (const char* url : {"http://h/x", "HTTP://h", "https:/h", "xhttps://h", "", "https"}) {
        EXPECT_FALSE(Http::IsHttps(url)) << url;
        EXPECT_STREQ(Http::RedirectSchemes(url), "http,https") << url;
    }
}

TEST_F(HttpClientTest, ATimeOutTooLargeForTheWireIsRefusedAsInvalid) {
    FakeHttpClient fake;
    CurlHttpClient curl;
    // Both clients must refuse with the same message, so code tested on the fake meets the same
    // limit with curl. The casts give the list a single element type.
    for (IHttpClient* client : {static_cast<IHttpClient*>(&fake), static_cast<IHttpClient*>(&curl)}) {
        for (double seconds : {1e300, 1e16, 9.3e15}) {
            try {
                auto task = client->Get("http://127.0.0.1:9/", {}, seconds);
                ADD_FAILURE() << seconds << " s was accepted";
            } catch (const std::invalid_argument& e) {
                EXPECT_STREQ(e.what(), "HttpRequest: timeoutSeconds is too large");
            }
        }
    }
    // The check comes before the request is recorded, so a refused one leaves no trace in the
    // fake.
    EXPECT_TRUE(fake.Requests().empty());
    // A day is a time-out like any other.
    fake.Answer("http://sheets/a", "A");
    auto day = TaskLoop::Run(fake.Get("http://sheets/a", {}, 86400.0));
    ASSERT_TRUE(day.IsDone());
    EXPECT_EQ(day.Result().body, "A");
}

TEST_F(HttpClientTest, TheCurrentClientIsSettableAndGoesBackToTheDefaultOnEngineReset) {
    auto fake = std::make_shared<FakeHttpClient>();
    Http::SetClient(fake);
    EXPECT_EQ(Http::Client(), fake);
    Engine::Reset();
    auto current = Http::Client();
    // The local pointer keeps the fake alive, so a new client cannot reuse its address and the
    // comparison is reliable.
    EXPECT_NE(current, fake);
    EXPECT_NE(dynamic_cast<CurlHttpClient*>(current.get()), nullptr);
}

}  // namespace

namespace {

TEST_F(HttpClientTest, CurlSendsRequestHeadersAndRefusesBrokenOnes) {
    LoopbackServer loop;
    std::string token, kind;
    loop.server.Get("/h", [&](const httplib::Request& req, httplib::Response& res) {
        token = req.get_header_value("X-Token");
        kind = req.get_header_value("X-Kind");
        res.set_content("ok", "text/plain");
    });
    CurlHttpClient client;
    HttpRequest request;
    request.url = loop.Url("/h");
    request.headers = {{"X-Token", "Bearer abc.def"}, {"X-Kind", "device"}};
    auto task = client.Send(request);
    ASSERT_TRUE(PumpUntilDone(task));
    EXPECT_TRUE(task.Result().Ok());
    EXPECT_EQ(token, "Bearer abc.def");
    EXPECT_EQ(kind, "device");

    // An empty name, a space in a name and a line break in a value are each refused before
    // sending. A line break would end the header early and turn the rest of the value into a
    // header of its own.
    for (const HttpFields& bad : {HttpFields{{"", "x"}}, HttpFields{{"Bad Name", "x"}}, HttpFields{{"X-A", "a\r\nX-B: b"}},
                                  HttpFields{{"X-A", "a\nb"}}}) {
        HttpRequest r = request;
        r.headers = bad;
        EXPECT_THROW((void)client.Send(r), std::invalid_argument) << bad[0].first;
    }
}

// A credential goes over https only, whatever the header's case; other headers go anywhere.
TEST(HttpRequestTest, ACredentialIsRefusedOverPlainHttp) {
    HttpRequest request;
    // The same three spellings are tried with both schemes, so neither the header name nor an
    // upper-case HTTPS may be compared by exact case.
    for (const char* name : {"Authorization", "authorization", "AUTHORIZATION"}) {
        request.headers = {{name, "Bearer abc"}};
        request.url = "http://game.example/x";
        EXPECT_THROW(IHttpClient::Validate(request), std::invalid_argument) << name;
        request.url = "HTTPS://game.example/x";
        EXPECT_NO_THROW(IHttpClient::Validate(request)) << name;
    }
    request.headers = {{"X-Account-Type", "2"}};
    request.url = "http://game.example/x";
    EXPECT_NO_THROW(IHttpClient::Validate(request));
}

}  // namespace
