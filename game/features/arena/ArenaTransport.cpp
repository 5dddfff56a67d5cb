/*
 * Builds arena queries and forms and carries each through a single HTTP exchange under the
 * account's credential. The field helpers append key and value pairs; either Send turns them into
 * a request for StartArenaExchange, which maps the cancellation mode onto two tokens and starts
 * RunArenaExchange. That coroutine returns the body of a 2xx answer or throws, and GetResponseCode
 * classifies such a body. The server access and settings share one process-wide state that an
 * engine reset replaces, so an access must be installed before the first exchange and again after
 * a reset.
 */
#include "game/features/arena/ArenaTransport.h"

#include <charconv>
#include <stdexcept>
#include <utility>

#include "host/core/Engine.h"
#include "host/log/Log.h"

namespace Framework::Arena {

namespace {

struct ArenaTransportState {
    std::shared_ptr<IArenaServerAccess> access;
    ArenaWebRequest::TransportSettings settings;
};

// Built on first call, so it is ready even when other static initialisers use it.
ArenaTransportState& ArenaTransportGlobals() {
    static ArenaTransportState state;
    return state;
}

// The constant exists for its initialiser, which registers the reset listener at start-up. The
// reset assigns over the state in place, so references from Settings() stay valid but then read
// the defaults.
const bool kArenaTransportJoinsEngineReset = [] {
    Host::Engine::AddResetListener("arena-transport", [] { ArenaTransportGlobals() = {}; });
    return true;
}();

// A late look carries its token in this wrapper: a task observes a token only when it is one
// of its own parameters, and the late look must not end its wait early.
struct ArenaLateLook {
    Host::CancellationToken token;
};

// Neither the address (it holds the user id) nor the client's full error text goes to the log.
const char* ArenaErrorKindName(Host::HttpErrorKind kind) {
    switch (kind) {
        case Host::HttpErrorKind::None: return "none";
        case Host::HttpErrorKind::Connection: return "no connection";
        case Host::HttpErrorKind::Timeout: return "time-out";
        case Host::HttpErrorKind::Status: return "error status";
        case Host::HttpErrorKind::Cancelled: return "cancelled";
        case Host::HttpErrorKind::TooLarge: return "reply too large";
    }
    return "unknown";
}

// `observed` is the token the wait ends on (a never-cancelled one for a late look, so that the
// awaiting task's token is not taken over either).
Host::Task<ArenaWebRequest::Reply> RunArenaExchange(Host::HttpRequest request, std::string action,
                                                   Host::CancellationToken observed, ArenaLateLook late) {
    observed.ThrowIfCancellationRequested();
    // The local shared_ptr keeps the access alive through the wait for the credential, even if the
    // hub replaces it or a reset drops it.
    const std::shared_ptr<IArenaServerAccess> access = ArenaWebRequest::ServerAccess();
    if (!access) {
        Host::Log::Error("Arena " + action + ": no account to send it under; nothing sent");
        throw ArenaNoUserAccount();
    }
    std::optional<Host::HttpFields> headers = co_await access->CredentialHeaders();
    // An empty header list counts as no credential, so a request never goes out unsigned.
    if (!headers || headers->empty()) {
        Host::Log::Error("Arena " + action + ": the account has no credential; nothing sent");
        throw ArenaNoUserAccount();
    }
    // Read after the credential wait, so a change made during that wait still applies; once copied
    // into the request, the limits are fixed for this exchange.
    const auto& settings = ArenaWebRequest::Settings();
    request.headers = std::move(*headers);
    request.timeoutSeconds = settings.timeoutSeconds;
    request.maxBodyBytes = settings.maxReplyBytes;
    // A redirect would turn a form into a bodiless query; only the controller's own answer counts.
    request.followRedirects = false;
    try {
        // Checked before sending so that std::invalid_argument reaches the caller as
        // ArenaNoUserAccount, like the other credential failures.
        Host::IHttpClient::Validate(request);
    } catch (const std::invalid_argument&) {
        Host::Log::Error("Arena " + action + ": the credential cannot be sent; nothing sent");
        throw ArenaNoUserAccount();
    }
    // Held for the whole request, so that a client replaced meanwhile still delivers this reply.
    const std::shared_ptr<Host::IHttpClient> client = Host::Http::Client();
    Host::HttpResponse response = co_await client->Send(std::move(request));
    // Comes before the response is examined, so a cancelled late look ends as a cancellation even
    // when the request itself failed.
    late.token.ThrowIfCancellationRequested();
    if (!response.Ok()) {
        Host::Log::Warning("Arena " + action + " failed: " + ArenaErrorKindName(response.errorKind) +
                           (response.status ? " (HTTP " + std::to_string(response.status) + ")" : std::string()));
        throw ArenaStagehostWebRequestException(response.error);
    }
    // Redirects are not followed, so a 302 that passes Ok() ends here as a failure instead of
    // having its body read as a reply.
    if (response.status < 200 || response.status >= 300) {
        Host::Log::Warning("Arena " + action + " failed: HTTP " + std::to_string(response.status));
        throw ArenaStagehostWebRequestException("HTTP " + std::to_string(response.status));
    }
    co_return ArenaWebRequest::Reply{response.status, std::move(response.body)};
}

Host::Task<ArenaWebRequest::Reply> StartArenaExchange(Host::HttpRequest request, std::string action,
                                                     Host::CancellationToken token, ArenaWebRequest::Cancellation mode) {
    using Mode = ArenaWebRequest::Cancellation;
    if (mode == Mode::CancellableWait) return RunArenaExchange(std::move(request), std::move(action), token, {});
    // A source nobody cancels: the exchange has a token of its own and so never takes over the
    // awaiting task's.
    Host::CancellationTokenSource never;
    // LateLook puts the caller's token in the wrapper. None passes a default token there, so the
    // caller's token has no effect on the exchange.
    return RunArenaExchange(std::move(request), std::move(action), never.Token(),
                            ArenaLateLook{mode == Mode::LateLook ? token : Host::CancellationToken()});
}

// Text of white space only gives an empty string. For " 1\n" first and last are both 1, so one
// character is kept.
std::string ArenaTrimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n\v\f");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n\v\f");
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace

ArenaWebRequest::TransportSettings& ArenaWebRequest::Settings() { return ArenaTransportGlobals().settings; }

void ArenaWebRequest::SetServerAccess(std::shared_ptr<IArenaServerAccess> access) {
    // A null access uninstalls the current one; later exchanges then end in ArenaNoUserAccount.
    ArenaTransportGlobals().access = std::move(access);
}

std::shared_ptr<IArenaServerAccess> ArenaWebRequest::ServerAccess() { return ArenaTransportGlobals().access; }

std::string ArenaWebRequest::ServerUri() {
    const auto access = ServerAccess();
    return access ? access->ServerFolderUrl() + std::string(ScriptName) : std::string();
}

std::string ArenaWebRequest::LocationUri() {
    const auto& s = Settings();
    if (s.locationHost.empty() || s.locationAccessKey.empty()) return {};
    return "https://" + s.locationHost + "/check?access_key=" + Host::Http::Escape(s.locationAccessKey) + "&format=1";
}

ArenaWebRequest::GetRequest ArenaWebRequest::BuildUriGetRequest(std::string_view key) { return GetRequest{std::string(key), {}}; }

ArenaWebRequest::GetRequest& ArenaWebRequest::AddVariable(GetRequest& builder, std::string_view keyVar, std::string_view variable) {
    builder.variables.emplace_back(std::string(keyVar), std::string(variable));
    return builder;
}

// Must compose the address exactly as the GET Send does, or it no longer shows what is sent. The
// action goes into the URL bare; only the variables pass through the query.
std::string ArenaWebRequest::FullUri(const GetRequest& builder) {
    Host::HttpRequest request;
    request.url = ServerUri() + "?" + builder.action;
    request.query = builder.variables;
    return request.FullUrl();
}

namespace {
// Appends without looking for an earlier field of the same key, so a key added twice is in the
// form twice. Call order is field order, and the returned reference is the form passed in.
ArenaWebRequest::Form& AddArenaField(ArenaWebRequest::Form& form, std::string_view key, std::string_view value) {
    form.emplace_back(std::string(key), std::string(value));
    return form;
}
}  // namespace

using ArenaTransportKeys = ArenaWebRequest::VariableKey;

// Has to be the first call on a new form: the server expects the action key in front, and Send
// takes its log name from there.
ArenaWebRequest::Form& ArenaWebRequest::AddField(Form& form, std::string_view key) { return AddArenaField(form, key, ""); }
ArenaWebRequest::Form& ArenaWebRequest::AssignUserId(Form& form, std::string_view id) { return AddArenaField(form, ArenaTransportKeys::UserId, id); }
ArenaWebRequest::Form& ArenaWebRequest::AssignReportUserId(Form& form, std::string_view id) {
    return AddArenaField(form, ArenaTransportKeys::UserIdReport, id);
}
ArenaWebRequest::Form& ArenaWebRequest::AssignCompetitorPlayerId(Form& form, std::string_view id) {
    return AddArenaField(form, ArenaTransportKeys::CompetitorId, id);
}
ArenaWebRequest::Form& ArenaWebRequest::AssignBattleResult(Form& form, bool result) {
    return AddArenaField(form, ArenaTransportKeys::IsVictory, BoolText(result));
}
ArenaWebRequest::Form& ArenaWebRequest::AssignCountry(Form& form, std::string_view regionTwoLetterName) {
    return AddArenaField(form, ArenaTransportKeys::Country, regionTwoLetterName);
}
ArenaWebRequest::Form& ArenaWebRequest::AssignCallRefresh(Form& form, bool isRefresh) {
    return AddArenaField(form, ArenaTransportKeys::IsRefresh, BoolText(isRefresh));
}
ArenaWebRequest::Form& ArenaWebRequest::SetSeason(Form& form, int season) {
    return AddArenaField(form, ArenaTransportKeys::Season, std::to_string(season));
}
ArenaWebRequest::Form& ArenaWebRequest::SetBoss(Form& form, bool isNpc) { return AddArenaField(form, ArenaTransportKeys::IsFakePlayer, BoolText(isNpc)); }
ArenaWebRequest::Form& ArenaWebRequest::SetBlockRule(Form& form, bool isBlocked) {
    return AddArenaField(form, ArenaTransportKeys::IsBanned, BoolText(isBlocked));
}
ArenaWebRequest::Form& ArenaWebRequest::AddEnergy(Form& form, int count) {
    return AddArenaField(form, ArenaTransportKeys::AddEnergy, std::to_string(count));
}
ArenaWebRequest::Form& ArenaWebRequest::AssignTimezone(Form& form, std::string_view timeZoneId) {
    return AddArenaField(form, ArenaTransportKeys::TimeZone, timeZoneId);
}
ArenaWebRequest::Form& ArenaWebRequest::SetBasicUserData(Form& form, std::string_view json) {
    return AddArenaField(form, ArenaTransportKeys::BasicUserData, json);
}
ArenaWebRequest::Form& ArenaWebRequest::SetFullUserData(Form& form, std::string_view json) {
    return AddArenaField(form, ArenaTransportKeys::FullUserData, json);
}

Host::Task<ArenaWebRequest::Reply> ArenaWebRequest::Send(GetRequest request, Host::CancellationToken token, Cancellation mode) {
    Host::HttpRequest http;
    http.method = Host::HttpMethod::Get;
    http.url = ServerUri() + "?" + request.action;
    http.query = std::move(request.variables);
    // The action is moved only now, after the URL above has been built from it.
    return StartArenaExchange(std::move(http), std::move(request.action), token, mode);
}

Host::Task<ArenaWebRequest::Reply> ArenaWebRequest::Send(Form form, Host::CancellationToken token, Cancellation mode) {
    Host::HttpRequest http;
    http.method = Host::HttpMethod::Post;
    http.url = ServerUri();
    // Copied before the form is moved away on the next line. Only the key is taken, so no field
    // value reaches the log.
    std::string action = form.empty() ? std::string("(no action)") : form.front().first;
    http.form = std::move(form);
    return StartArenaExchange(std::move(http), std::move(action), token, mode);
}

std::optional<std::int32_t> ArenaWebRequest::ParseDecimal(std::string_view reply) {
    const std::string text = ArenaTrimmed(reply);
    if (text.empty()) return std::nullopt;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // std::from_chars accepts a minus but no plus, so a leading plus is stepped over. "+-1" keeps
    // its plus and is refused, as is a lone "+".
    if (*first == '+' && text.size() > 1 && text[1] != '-') ++first;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // Overflow sets error, and trailing characters leave end short of last: "2147483648" and "12a"
    // both give none.
    if (error != std::errc() || end != last) return std::nullopt;
    return value;
}

// "-3" gives BattlePlayerNotExist and "1\n" gives Success. "5" is a number but no member, and a
// single blank is no number, so both throw.
ServerResponseCode ArenaWebRequest::GetResponseCode(std::string_view reply) {
    // Length decides before any parsing, so "100" and "-99" are Data because they have three
    // bytes, not because of their values.
    if (reply.size() > 2) return ServerResponseCode::Data;
    if (reply.empty()) return ServerResponseCode::EmptyResponse;
    if (const auto value = ParseDecimal(reply)) {
        if (const auto code = ResponseCodeOf(*value)) return *code;
    }
    // The reply has at most two bytes here. Its text is readable through Data(), while the message
    // only describes it.
    throw ArenaServerException(ServerResponseCode::UnknownError,
                               "Server response with unknown error type: " + std::string(reply));
}

void ArenaWebRequest::Refuse(ServerResponseCode code, const std::string& replyText) { throw ArenaServerException(code, replyText); }

}  // namespace Framework::Arena
