/*
 * Builds and checks HTTP requests, shapes replies, and holds the client the game calls. Get and
 * PostForm fill an HttpRequest and pass it to the virtual Send, so an implementation supplies only
 * that one call. Neither helper runs Validate; that is left to Send. SetClient, Client and Reset
 * all work on one shared slot.
 */
#include "host/http/HttpClient.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string_view>

#include "host/core/Service.h"
#include "host/http/CurlHttpClient.h"

namespace Host {

std::string HttpRequest::FullUrl() const {
    if (query.empty()) return url;
    // An address that already has a '?' is extended with '&': "a?x=1" with the field y=2 gives
    // "a?x=1&y=2", while "a" gives "a?y=2".
    return url + (url.find('?') == std::string::npos ? '?' : '&') + Http::EncodeFields(query);
}

HttpResponse HttpResponse::Failure(HttpErrorKind kind, std::string error, int status, std::string body) {
    HttpResponse r;
    r.status = status;
    r.body = std::move(body);
    r.error = std::move(error);
    r.errorKind = kind;
    return r;
}

HttpResponse HttpResponse::FromStatus(int status, std::string body) {
    // Lower statuses keep errorKind None, so a 302 that was not followed is Ok() to the caller. A
    // 404 keeps its body and gets the error "HTTP 404".
    if (status >= 400) return Failure(HttpErrorKind::Status, "HTTP " + std::to_string(status), status, std::move(body));
    HttpResponse r;
    r.status = status;
    r.body = std::move(body);
    return r;
}

Task<HttpResponse> IHttpClient::Get(std::string url, HttpFields query, double timeoutSeconds) {
    HttpRequest request;
    request.url = std::move(url);
    request.query = std::move(query);
    request.timeoutSeconds = timeoutSeconds;
    return Send(std::move(request));
}

Task<HttpResponse> IHttpClient::PostForm(std::string url, HttpFields form, double timeoutSeconds) {
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = std::move(url);
    request.form = std::move(form);
    request.timeoutSeconds = timeoutSeconds;
    return Send(std::move(request));
}

namespace {
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The size test comes first because this form of std::equal reads as many characters from b as
    // a has. The lambda takes unsigned char since std::tolower is undefined for other negative
    // values than EOF.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}
}  // namespace

// Throws at the first broken rule. The time-out test is a negated comparison so that NaN, which
// compares false with everything, is refused along with zero and negatives. Where long has 32
// bits, the range test caps the time-out near 2147483 seconds.
void IHttpClient::Validate(const HttpRequest& request) {
    if (request.url.empty()) throw std::invalid_argument("HttpRequest: empty url");
    // A request without a limit could hang an authoring tool for ever.
    if (!(request.timeoutSeconds > 0.0) || std::isinf(request.timeoutSeconds))
        throw std::invalid_argument("HttpRequest: timeoutSeconds must be a positive number of seconds");
    // The wire takes whole milliseconds in a long; past that the conversion is undefined.
    if (request.timeoutSeconds * 1000.0 + 0.5 >= static_cast<double>(std::numeric_limits<long>::max()))
        throw std::invalid_argument("HttpRequest: timeoutSeconds is too large");
    // A line break in a header would let a value smuggle in headers of its own.
    for (const auto& [name, value] : request.headers) {
        // The explicit empty test is needed because all_of is true for no characters. A space, a
        // colon or a line break is not in the allowed set, so a name holding one is refused.
        const bool tokenName = !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
            return std::isalnum(c) || std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
        });
        if (!tokenName) throw std::invalid_argument("HttpRequest: a header name must be a non-empty token");
        // NUL needs a search of its own: the "\r\n" argument is a C string, which ends at its
        // first NUL.
        if (value.find_first_of("\r\n") != std::string::npos || value.find('\0') != std::string::npos)
            throw std::invalid_argument("HttpRequest: a header value holds a line break");
        // An account's credential never crosses the network in clear text.
        if (!Http::IsHttps(request.url) && EqualsIgnoringCase(name, "Authorization"))
            throw std::invalid_argument("HttpRequest: a credential is sent over https only");
    }
}

namespace Http {

std::string Escape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Reading bytes as unsigned keeps both table indexes within 0 to 15: 0xE9 becomes "%E9" and a
    // space "%20". Multi-byte UTF-8 characters are escaped byte by byte.
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

bool IsHttps(std::string_view url) {
    constexpr std::string_view scheme = "https://";
    // Keeps the indexing below inside the text.
    if (url.size() < scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
}

const char* RedirectSchemes(std::string_view url) { return IsHttps(url) ? "https" : "http,https"; }

std::string EncodeFields(const HttpFields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // Even a field with an empty name and value writes "=", so the output is non-empty after
        // the first field and the separator is never missed.
        if (!out.empty()) out += '&';
        out += Escape(name);
        out += '=';
        out += Escape(value);
    }
    return out;
}

namespace {

// A function-local static is built at the first call, so callers don't depend on the order in
// which source files initialise their globals.
ServiceSlot<IHttpClient>& Slot() {
    static ServiceSlot<IHttpClient> slot([] { return std::make_shared<CurlHttpClient>(); });
    return slot;
}

ServiceSpec HttpService() { return {.name = "http", .order = ServiceOrder::Services, .reset = [] { Http::Reset(); }}; }
HOST_INSTALL_SERVICE(HttpService);

}  // namespace

void SetClient(std::shared_ptr<IHttpClient> client) { Slot().Set(std::move(client)); }

std::shared_ptr<IHttpClient> Client() { return Slot().Shared(); }

void Reset() { Slot().Reset(); }

}  // namespace Http

}  // namespace Host
