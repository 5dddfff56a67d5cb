#pragma once
// The host's HTTP service: an asynchronous GET (with a query) or form POST with a time-out, whose
// reply is delivered on the main thread as a task the frame loop resumes. Http::Client() is the
// one the game uses; tests set a FakeHttpClient in its place.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/deferred/Task.h"

namespace Host {

using HttpFields = std::vector<std::pair<std::string, std::string>>;

enum class HttpMethod { Get, Post };

enum class HttpErrorKind {
    None,
    Connection,  // no reply: refused, unreachable, TLS failure, malformed address
    Timeout,     // the whole request took longer than its time-out
    Status,      // a reply with status 400 or above (its body is kept)
    Cancelled,   // the client went away before the reply came
    TooLarge,    // the reply was longer than the request's or the client's cap
};

struct HttpRequest {
    static constexpr double kDefaultTimeoutSeconds = 30.0;

    HttpMethod method = HttpMethod::Get;
    std::string url;         // without the query; `query` is escaped and appended
    HttpFields query;
    HttpFields form;         // POST body, sent as application/x-www-form-urlencoded
    HttpFields headers;      // extra request headers, in order (name, value); no CR or LF in either
    double timeoutSeconds = kDefaultTimeoutSeconds;  // the whole request, connection included
    // A redirect changes a POST into a bodiless GET: a request that must reach its own address
    // says so, and a 3xx reply is then its answer.
    bool followRedirects = true;
    std::size_t maxBodyBytes = 0;  // a longer reply fails as TooLarge; 0: the client's own cap

    // The address with its query, as it goes on the wire.
    std::string FullUrl() const;
};

struct HttpResponse {
    int status = 0;  // 0 when no reply came
    std::string body;
    std::string error;  // empty on success
    HttpErrorKind errorKind = HttpErrorKind::None;

    bool Ok() const { return errorKind == HttpErrorKind::None; }

    static HttpResponse Failure(HttpErrorKind kind, std::string error, int status = 0, std::string body = {});
    // A reply as received: a status of 400 or above becomes an error "HTTP <status>".
    static HttpResponse FromStatus(int status, std::string body);
};

class IHttpClient {
public:
    virtual ~IHttpClient() = default;
    // The reply always comes as a completed task (failures are in the response, not thrown);
    // a request that cannot be made (time-out not positive, empty address, a header name that is
    // empty or not a token, a line break in a header) throws std::invalid_argument here.
    virtual Task<HttpResponse> Send(HttpRequest request) = 0;

    Task<HttpResponse> Get(std::string url, HttpFields query = {},
                           double timeoutSeconds = HttpRequest::kDefaultTimeoutSeconds);
    Task<HttpResponse> PostForm(std::string url, HttpFields form,
                                double timeoutSeconds = HttpRequest::kDefaultTimeoutSeconds);

    // What Send refuses, for a caller that must turn a refusal into an answer of its own.
    static void Validate(const HttpRequest& request);
};

namespace Http {

// RFC 3986 percent-encoding: letters, digits and "-._~" stay, every other byte becomes %XX.
std::string Escape(std::string_view text);
// Whether the address's scheme is https, in any case ("HTTPS://" is https too).
bool IsHttps(std::string_view url);
// The schemes a redirect may lead to: an https request never follows one to plain http.
const char* RedirectSchemes(std::string_view url);
// name=value pairs, escaped, joined by "&".
std::string EncodeFields(const HttpFields& fields);

// Main thread only. Null goes back to the default, a CurlHttpClient made on first use. The engine's
// reset returns to the default too, so a test's fake never leaks into the next test.
void SetClient(std::shared_ptr<IHttpClient> client);
std::shared_ptr<IHttpClient> Client();
void Reset();

}  // namespace Http

}  // namespace Host
