// The arena controller's operations: what each sends, in which order, with which cancellation,
// and which reply codes it accepts. The exchange itself (credential, time-out, transport failures)
// is ArenaWebRequest::Send's.

#include <exception>
#include <stdexcept>
#include <utility>

#include "game/features/arena/ArenaTransport.h"
#include "host/log/Log.h"

namespace Framework::Arena {

namespace ArenaActions {

using Keys = ArenaWebRequest::HeaderKey;
using Mode = ArenaWebRequest::Cancellation;
using Code = ServerResponseCode;

// The caller's token travels in this wrapper: a task observes a token only when it is one of its
// own parameters, and the operation leaves the wait's kind to Send.
struct CallerToken {
    Host::CancellationToken token;
};

// Log lines and refusal texts get a fingerprint in place of the raw user id; without server access
// there is nothing to compute it with, so a fixed text stands in.
std::string UserForLog(std::string_view userId) {
    const auto access = ArenaWebRequest::ServerAccess();
    return access ? access->Fingerprint(userId) : std::string("(no account)");
}

// A reply that no reader accepts still reaches the screens as an arena failure.
template <class Parse>
auto ReadUserRow(const std::string& body, const std::string& userId, Parse&& parse) {
    // Runs the parser and turns its failures into one exception type that carries the reply body
    // and, nested, the original error. An empty userId selects the form without a user, which
    // ReadTopRank relies on because its list belongs to no single player.
    try {
        return parse(body);
    } catch (const ArenaException&) {
        // An arena failure raised by the parser already says what went wrong, so it passes on
        // unwrapped.
        throw;
    } catch (const std::exception&) {
        if (userId.empty()) throw ArenaDataCorruptedException(body, std::current_exception());
        throw ArenaDataCorruptedException(body, userId, std::current_exception());
    }
}

// A missing snapshot is sent as the text "null", so the field is still present in the form.
std::string BasicText(const ArenaData& data) { return data.basicPlayerInfo ? ToSnapshotText(*data.basicPlayerInfo) : "null"; }
std::string CompleteText(const ArenaData& data) {
    return data.completePlayerInfo ? ToSnapshotText(*data.completePlayerInfo) : "null";
}
// The two snapshot texts, "shortUserData" then "userData".
void AddSnapshots(ArenaWebRequest::Form& form, const ArenaData& data) {
    ArenaWebRequest::SetBasicUserData(form, BasicText(data));
    ArenaWebRequest::SetFullUserData(form, CompleteText(data));
}
// Empty when the record has no country.
std::string CountryOf(const ArenaData& data) { return data.country ? data.country->TwoLetterISORegionName : std::string(); }

// The answer of a row-changing request: Success true, UserNotFound (no row yet) false, none for
// any other code.
std::optional<bool> RowAnswer(Code code) {
    if (code == Code::Success) return true;
    if (code == Code::UserNotFound) return false;
    // No answer means the caller has to refuse the code; Register, RegisterBot and Upload each do
    // so right after this check.
    return std::nullopt;
}

// Common start of the forms: the action first, then the user. Each operation appends its own
// fields after these.
ArenaWebRequest::Form FormFor(std::string_view action, std::string_view userId) {
    ArenaWebRequest::Form form;
    ArenaWebRequest::AddField(form, action);
    ArenaWebRequest::AssignUserId(form, userId);
    return form;
}

ArenaWebRequest::GetRequest QueryFor(std::string_view action, std::string_view userId) {
    auto request = ArenaWebRequest::BuildUriGetRequest(action);
    ArenaWebRequest::AddVariable(request, ArenaWebRequest::VariableKey::UserId, userId);
    return request;
}

// The registration form up to its country: userID, shortUserData, userData, isBlock, isBoss,
// currentSeason.
ArenaWebRequest::Form RegistrationFields(const ArenaData& data) {
    // The country is left to Register, because finding it takes a wait while these fields come
    // straight from the record.
    auto form = FormFor(Keys::RegisterNewUser, data.userId);
    AddSnapshots(form, data);
    ArenaWebRequest::SetBlockRule(form, data.isBlock);
    ArenaWebRequest::SetBoss(form, data.isBoss);
    ArenaWebRequest::SetSeason(form, data.season);
    return form;
}

// The geolocated country, else the device's region the record was made with.
Host::Task<std::string> RegistrationCountry(std::shared_ptr<const ArenaData> data) {
    std::string country;
    try {
        if (auto location = co_await ArenaWebRequest::GetPlayerLocation()) {
            const std::string& code = location->country_code;
            // Two checks guard the value: the length, then whether the platform knows the region.
            // The region's own code is used, not the reply's spelling. If either check fails,
            // country stays empty and the fallback below applies.
            if (code.size() == 2) {
                if (auto region = Host::RegionInfo::TryCreate(code)) country = region->TwoLetterISORegionName;
            }
        }
    } catch (const Host::OperationCanceled&) {
        // Cancellation must get past the handler below, which would otherwise treat it as a failed
        // lookup and let the registration go on.
        throw;
    } catch (const std::exception&) {
        country.clear();
    }
    // Reached with an empty country after no location, a code of the wrong length, an unknown
    // region or an exception. The lookup is a convenience, so none of these stops the
    // registration. The result can still be empty if the record has no country either.
    if (country.empty()) {
        Host::Log::Warning("Failed to get player location from internet. Use system location");
        country = CountryOf(*data);
    }
    co_return country;
}

// Selects the exception Register raises for a code that RowAnswer doesn't cover:
// ArenaRegisterFailure, or whatever the general Refuse raises.
enum class RegisterRefusal { RegisterFailure, ServerException };

// Shared by RegisterUser and RegisterUserNormalTask, which differ in cancellation mode and
// refusal. Gives true for Success and false for UserNotFound; a null record is an
// invalid_argument.
Host::Task<bool> Register(std::shared_ptr<const ArenaData> data, CallerToken caller, Mode mode, RegisterRefusal refusal) {
    if (!data) throw std::invalid_argument("RegisterUser: no record");
    // The snapshots are taken before the first wait, so a change made to the record during the
    // location lookup doesn't reach this form.
    auto form = RegistrationFields(*data);
    // The location lookup takes no token, so the token is checked by hand on both sides of it.
    // Without the second check, a cancellation that arrived during the lookup would go unnoticed
    // until Send. Modes other than CancellableWait skip both checks.
    if (mode == Mode::CancellableWait) caller.token.ThrowIfCancellationRequested();
    const std::string country = co_await RegistrationCountry(data);
    if (mode == Mode::CancellableWait) caller.token.ThrowIfCancellationRequested();
    // Appended last, which completes the field order begun in RegistrationFields.
    ArenaWebRequest::AssignCountry(form, country);
    const auto reply = co_await ArenaWebRequest::Send(std::move(form), caller.token, mode);
    const Code code = ArenaWebRequest::GetResponseCode(reply);
    if (const auto answer = RowAnswer(code)) co_return *answer;
    Host::Log::Warning("Arena registration of " + UserForLog(data->userId) + " refused: " + ToString(code));
    if (refusal == RegisterRefusal::RegisterFailure) throw ArenaRegisterFailure(code, reply.body);
    // Refuse must not return here: control would run off the end of a coroutine that owes a bool,
    // which is undefined behavior. The same holds wherever an operation ends in Refuse.
    ArenaWebRequest::Refuse(code, reply.body);
}

// Sends the same action as Register but skips the location lookup and takes the country from the
// record alone. The boss mark is forced on and the block rule off, whatever the record says. Field
// order differs too: country, boss, block, season.
Host::Task<bool> RegisterBot(std::shared_ptr<const ArenaData> data, CallerToken caller) {
    if (!data) throw std::invalid_argument("RegisterFakeUser: no record");
    auto form = FormFor(Keys::RegisterNewUser, data->userId);
    AddSnapshots(form, *data);
    ArenaWebRequest::AssignCountry(form, CountryOf(*data));
    ArenaWebRequest::SetBoss(form, true);
    ArenaWebRequest::SetBlockRule(form, false);
    ArenaWebRequest::SetSeason(form, data->season);
    const auto reply = co_await ArenaWebRequest::Send(std::move(form), caller.token, Mode::CancellableWait);
    const Code code = ArenaWebRequest::GetResponseCode(reply);
    if (const auto answer = RowAnswer(code)) co_return *answer;
    ArenaWebRequest::Refuse(code, reply.body);
}

// Refreshes an existing row: both snapshots and the block rule, without season, boss mark or
// country. False means the server has no row for this user yet, so a caller can tell that apart
// from a refusal, which throws.
Host::Task<bool> Upload(std::shared_ptr<const ArenaData> data, CallerToken caller) {
    if (!data) throw std::invalid_argument("SendNewUserInfo: no record");
    auto form = FormFor(Keys::SetUserData, data->userId);
    AddSnapshots(form, *data);
    ArenaWebRequest::SetBlockRule(form, data->isBlock);
    const auto reply = co_await ArenaWebRequest::Send(std::move(form), caller.token, Mode::LateLook);
    const Code code = ArenaWebRequest::GetResponseCode(reply);
    if (const auto answer = RowAnswer(code)) co_return *answer;
    ArenaWebRequest::Refuse(code, reply.body);
}

// Common to GetUserInfo and QueryUserInfo, which differ in the request they build. The request and
// id are taken by value so that the coroutine owns them across the wait.
Host::Task<std::shared_ptr<ArenaData>> ReadUser(ArenaWebRequest::GetRequest request, std::string userId, CallerToken caller) {
    const auto reply = co_await ArenaWebRequest::Send(std::move(request), caller.token, Mode::CancellableWait);
    const Code code = ArenaWebRequest::GetResponseCode(reply);
    // Tested before the general refusal so that an unknown user becomes a null result and not an
    // exception.
    if (code == Code::UserNotFound) co_return nullptr;
    if (code != Code::Data) ArenaWebRequest::Refuse(code, reply.body);
    co_return ReadUserRow(reply.body, userId, [](const std::string& body) { return ParseArenaData(body); });
}

Host::Task<ArenaServerData> ReadServer(CallerToken caller) {
    const auto reply = co_await ArenaWebRequest::Send(ArenaWebRequest::BuildUriGetRequest(Keys::GetServerData), caller.token,
                                                      Mode::CancellableWait);
    const Code code = ArenaWebRequest::GetResponseCode(reply);
    if (code != Code::Data) ArenaWebRequest::Refuse(code, reply.body);
    // Same pattern as ReadUserRow, written out because an unreadable reply here raises the
    // server-data exception, which has no user to name.
    try {
        co_return ParseArenaServerData(reply.body);
    } catch (const ArenaException&) {
        throw;
    } catch (const std::exception&) {
        throw ArenaServerDataCorruptedException(reply.body, std::current_exception());
    }
}

Host::Task<std::vector<std::shared_ptr<ArenaData>>> ReadTopRank(CallerToken caller) {
    const auto reply =
        co_await ArenaWebRequest::Send(ArenaWebRequest::BuildUriGetRequest(Keys::GetTopRank), caller.token, Mode::CancellableWait);
    const Code code = ArenaWebRequest::GetResponseCode(reply);
    if (code != Code::Data) ArenaWebRequest::Refuse(code, reply.body);
    // The empty id tells ReadUserRow that no single user is concerned.
    co_return ReadUserRow(reply.body, std::string(), [](const std::string& body) { return ParseTopArenaDataList(body); });
}

// Takes the id by value: it is used again after the wait, to name the user if the reply can't be
// read, and a reference could dangle by then.
Host::Task<std::vector<std::shared_ptr<ShortArenaData>>> ReadCompetitors(std::string userId, bool isRefresh, CallerToken caller) {
    auto form = FormFor(Keys::FindCompetitor, userId);
    ArenaWebRequest::AssignCallRefresh(form, isRefresh);
    const auto reply = co_await ArenaWebRequest::Send(std::move(form), caller.token, Mode::CancellableWait);
    const Code code = ArenaWebRequest::GetResponseCode(reply);
    if (code != Code::Data) ArenaWebRequest::Refuse(code, reply.body);
    co_return ReadUserRow(reply.body, userId, [](const std::string& body) { return ParseCompetitorDataList(body); });
}

// Takes no token and sends with Mode::None, so the caller has no way to cancel a battle once it is
// being opened.
Host::Task<std::shared_ptr<ArenaData>> OpenBattle(std::string myUserId, std::string competitorId) {
    auto form = FormFor(Keys::StartBattle, myUserId);
    ArenaWebRequest::AssignCompetitorPlayerId(form, competitorId);
    const auto reply = co_await ArenaWebRequest::Send(std::move(form), {}, Mode::None);
    const Code code = ArenaWebRequest::GetResponseCode(reply);
    if (code != Code::Data) ArenaWebRequest::Refuse(code, reply.body);
    // The server can answer with the Data code and yet a body of exactly "null"; that is treated
    // as a missing user before the parser sees it.
    if (reply.body == "null") ArenaWebRequest::Refuse(Code::UserNotFound, reply.body);
    // An unreadable row is reported under the competitor's id, not the player's own.
    co_return ReadUserRow(reply.body, competitorId, [](const std::string& body) { return ParseArenaData(body); });
}

// The forms whose only accepted answer is Success.
Host::Task<bool> SendForSuccess(ArenaWebRequest::Form form, CallerToken caller, Mode mode) {
    // True is the sole result; any code other than Success leaves through Refuse, so callers may
    // ignore the value, as Report does.
    const auto reply = co_await ArenaWebRequest::Send(std::move(form), caller.token, mode);
    const Code code = ArenaWebRequest::GetResponseCode(reply);
    if (code != Code::Success) ArenaWebRequest::Refuse(code, reply.body);
    co_return true;
}

Host::Task<bool> BuyEnergy(std::string userId, int amount) {
    auto form = FormFor(Keys::BuyEnergy, userId);
    ArenaWebRequest::AddEnergy(form, amount);
    const auto reply = co_await ArenaWebRequest::Send(std::move(form), {}, Mode::None);
    const Code code = ArenaWebRequest::GetResponseCode(reply);
    if (code == Code::Success) co_return true;
    // Error is an ordinary "not bought" answer here and gives false. Other codes, UserNotFound
    // among them, go to Refuse.
    if (code == Code::Error) co_return false;
    ArenaWebRequest::Refuse(code, reply.body);
}

// The body is a bare number, so it is read directly and no response code is taken from it. "12"
// gives 12, "-1" is a missing user, "-5" is corrupted data, and text that is no number is a server
// exception.
Host::Task<int> ReadRank(std::string userId, CallerToken caller) {
    const auto reply = co_await ArenaWebRequest::Send(QueryFor(Keys::GetUserRank, userId), caller.token, Mode::CancellableWait);
    // Must come before the parse: -1 is a readable number and would otherwise be reported as
    // corrupted data by the negative check below.
    if (reply.body == "-1") ArenaWebRequest::Refuse(Code::UserNotFound, UserForLog(userId));
    const auto rank = ArenaWebRequest::ParseDecimal(reply.body);
    if (!rank) throw ArenaServerException(Code::Error, "Failed to parse rank data " + reply.body);
    if (*rank < 0)
        throw ArenaDataCorruptedException(reply.body, userId);  // -1 (no such user) is answered above
    co_return *rank;
}

// Three outcomes besides a parsed history: "-1" refuses as a missing user, an empty body gives
// nullopt, and an unreadable body raises the corrupted-data exception with the parser's error
// nested in it.
Host::Task<std::optional<BattleHistory>> ReadHistory(std::string userId, CallerToken caller) {
    const auto reply = co_await ArenaWebRequest::Send(QueryFor(Keys::GetPvpHistory, userId), caller.token, Mode::CancellableWait);
    if (reply.body == "-1") ArenaWebRequest::Refuse(Code::UserNotFound, UserForLog(userId));
    // An empty body is a valid answer, so it has to be caught before the parser, whose failure
    // would turn it into an exception.
    if (reply.body.empty()) co_return std::nullopt;
    try {
        co_return ParseBattleHistory(reply.body);
    } catch (const std::exception&) {
        throw ArenaDataCorruptedException(reply.body, userId, std::current_exception());
    }
}

// Returns nothing on success; a refused report surfaces as the exception from SendForSuccess.
Host::Task<void> Report(std::string userId, std::string reportUserId, CallerToken caller) {
    auto form = FormFor(Keys::ReportUser, userId);
    ArenaWebRequest::AssignReportUserId(form, reportUserId);
    (void)co_await SendForSuccess(std::move(form), caller, Mode::LateLook);
}

// Goes to the HTTP client directly and not through ArenaWebRequest::Send. An empty address, no
// client, a failed exchange or a status outside 200 to 299 gives nullopt, which
// RegistrationCountry answers with the record's own country.
Host::Task<std::optional<PlayerLocation>> LookUpLocation() {
    Host::HttpRequest request;
    request.method = Host::HttpMethod::Get;
    request.url = ArenaWebRequest::LocationUri();
    if (request.url.empty()) co_return std::nullopt;
    const auto& settings = ArenaWebRequest::Settings();
    // Send isn't involved, so the arena's time-out and reply size limit have to be applied by
    // hand.
    request.timeoutSeconds = settings.timeoutSeconds;
    request.maxBodyBytes = settings.maxReplyBytes;
    // The local shared pointer keeps the client alive until the reply arrives, even if the global
    // one is replaced meanwhile.
    const std::shared_ptr<Host::IHttpClient> client = Host::Http::Client();
    if (!client) co_return std::nullopt;
    const Host::HttpResponse response = co_await client->Send(std::move(request));
    // The address carries the access key: it is never logged.
    if (!response.Ok() || response.status < 200 || response.status >= 300) co_return std::nullopt;
    co_return ParsePlayerLocation(response.body);
}

}  // namespace ArenaActions

Host::Task<ArenaServerData> ArenaWebRequest::GetServerInformation(Host::CancellationToken token) {
    // The braces wrap the token in CallerToken, as in the entry points below. These functions
    // aren't coroutines themselves; they hand on the task of the operation they call.
    return ArenaActions::ReadServer({token});
}

Host::Task<std::shared_ptr<ArenaData>> ArenaWebRequest::GetUserInfo(std::string userId, Host::CancellationToken token) {
    // Built in its own statement because it reads userId, which the next line moves away.
    auto request = ArenaActions::QueryFor(HeaderKey::GetUserData, userId);
    return ArenaActions::ReadUser(std::move(request), std::move(userId), {token});
}

Host::Task<std::shared_ptr<ArenaData>> ArenaWebRequest::QueryUserInfo(std::string userId, ArenaUserRequest request,
                                                                      Host::CancellationToken token) {
    auto query = ArenaActions::QueryFor(HeaderKey::QueryUserData, userId);
    // Adds the requested columns to the query; the reply then takes the same path as GetUserInfo,
    // including null for an unknown user.
    AddColumnQuery(query, request);
    return ArenaActions::ReadUser(std::move(query), std::move(userId), {token});
}

Host::Task<bool> ArenaWebRequest::RegisterUser(std::shared_ptr<const ArenaData> data, Host::CancellationToken token) {
    // The cancellable variant: a token cancelled around the location lookup stops it, and refused
    // codes raise ArenaRegisterFailure.
    return ArenaActions::Register(std::move(data), {token}, Cancellation::CancellableWait,
                                  ArenaActions::RegisterRefusal::RegisterFailure);
}

Host::Task<bool> ArenaWebRequest::RegisterUserNormalTask(std::shared_ptr<const ArenaData> data, Host::CancellationToken token) {
    // Skips the token checks around the lookup and sends refused codes through the general Refuse.
    return ArenaActions::Register(std::move(data), {token}, Cancellation::LateLook, ArenaActions::RegisterRefusal::ServerException);
}

Host::Task<bool> ArenaWebRequest::RegisterFakeUser(std::shared_ptr<const ArenaData> data, Host::CancellationToken token) {
    return ArenaActions::RegisterBot(std::move(data), {token});
}

Host::Task<bool> ArenaWebRequest::SendNewUserInfo(std::shared_ptr<const ArenaData> data, Host::CancellationToken token) {
    return ArenaActions::Upload(std::move(data), {token});
}

Host::Task<bool> ArenaWebRequest::SendNewUserInfoNormalTask(std::shared_ptr<const ArenaData> data, Host::CancellationToken token) {
    // Same call as SendNewUserInfo, so the two behave alike; a change in Upload affects both.
    return ArenaActions::Upload(std::move(data), {token});
}

Host::Task<std::vector<std::shared_ptr<ArenaData>>> ArenaWebRequest::GetTopRank(Host::CancellationToken token) {
    return ArenaActions::ReadTopRank({token});
}

Host::Task<std::vector<std::shared_ptr<ShortArenaData>>> ArenaWebRequest::GetCompetitor(std::string userId, bool isRefresh,
                                                                                        Host::CancellationToken token) {
    return ArenaActions::ReadCompetitors(std::move(userId), isRefresh, {token});
}

Host::Task<std::shared_ptr<ArenaData>> ArenaWebRequest::BattlePlayer(std::string myUserId, std::string competitorId) {
    return ArenaActions::OpenBattle(std::move(myUserId), std::move(competitorId));
}

// Sent with an empty token and no cancellation, like BattlePlayer, so neither end of a battle can
// be cut short by the caller.
Host::Task<bool> ArenaWebRequest::SendBattleResult(std::string myUserId, std::string competitorId, bool battleResult) {
    auto form = ArenaActions::FormFor(HeaderKey::SendBattleResult, myUserId);
    AssignCompetitorPlayerId(form, competitorId);
    AssignBattleResult(form, battleResult);
    return ArenaActions::SendForSuccess(std::move(form), {}, Cancellation::None);
}

Host::Task<bool> ArenaWebRequest::TryBuyEnergy(std::string userId, int amount) {
    return ArenaActions::BuyEnergy(std::move(userId), amount);
}

Host::Task<int> ArenaWebRequest::GetPlayerRank(std::string userId, Host::CancellationToken token) {
    return ArenaActions::ReadRank(std::move(userId), {token});
}

Host::Task<std::optional<BattleHistory>> ArenaWebRequest::GetPlayerBattleHistory(std::string userId, Host::CancellationToken token) {
    return ArenaActions::ReadHistory(std::move(userId), {token});
}

// The token parameter is unnamed and has no effect: the claim goes out with an empty token and
// Cancellation::None.
Host::Task<bool> ArenaWebRequest::ClaimSeasonReward(std::string userId, int newSeason, Host::CancellationToken) {
    auto form = ArenaActions::FormFor(HeaderKey::ClaimSeasonReward, userId);
    SetSeason(form, newSeason);
    return ArenaActions::SendForSuccess(std::move(form), {}, Cancellation::None);
}

Host::Task<void> ArenaWebRequest::ReportPlayer(std::string userId, std::string reportUserId, Host::CancellationToken token) {
    return ArenaActions::Report(std::move(userId), std::move(reportUserId), {token});
}

Host::Task<std::optional<PlayerLocation>> ArenaWebRequest::GetPlayerLocation() { return ArenaActions::LookUpLocation(); }

}  // namespace Framework::Arena
