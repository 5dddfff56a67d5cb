#pragma once
// How every arena request reaches the arena controller on the game server: the address, the
// action and field keys, queries and forms, the account's credential on each request, the
// time-out, cancellation and the reply-code rule. The client keeps nothing between requests and
// never retries: a failed exchange is reported once and the caller decides.
//
// The account lives on the hub's floor; it hands its server folder and its credential down
// through IArenaServerAccess. Without a credential nothing is sent (ArenaNoUserAccount).

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/features/arena/ArenaRecords.h"
#include "game/features/arena/ArenaServerErrors.h"
#include "host/deferred/CancellationToken.h"
#include "host/deferred/Task.h"
#include "host/http/HttpClient.h"

namespace Framework::Arena {

// What the arena needs of the signed-in account.
class IArenaServerAccess {
public:
    virtual ~IArenaServerAccess() = default;
    // The server folder the game's scripts sit in, with a trailing slash.
    virtual std::string ServerFolderUrl() const = 0;
    // The headers that prove a request is the account's own; none when the account has no
    // credential (a device login without its secret asks the server for one first).
    virtual Host::Task<std::optional<Host::HttpFields>> CredentialHeaders() = 0;
    // A text fit for logs in place of a user id or token.
    virtual std::string Fingerprint(std::string_view text) const = 0;
};

class ArenaWebRequest {
public:
    static constexpr std::string_view ScriptName = "PVPController.php";
    static constexpr std::string_view TrueValue = "1";
    static constexpr std::string_view FalseValue = "0";
    static constexpr double timeout = 30.0;

    struct HeaderKey {
        static constexpr std::string_view StartBattle = "EnterBattle";
        static constexpr std::string_view GetTopRank = "GetTopRank";
        static constexpr std::string_view GetUserData = "GetUserData";
        static constexpr std::string_view GetUserRank = "GetUserRank";
        static constexpr std::string_view QueryUserData = "GetUserDataColumn";
        static constexpr std::string_view SetUserData = "SetUserData2";
        static constexpr std::string_view RegisterNewUser = "NewUserRegistration2";
        static constexpr std::string_view FindCompetitor = "Competitor";
        static constexpr std::string_view BuyEnergy = "BuyEnergy";
        static constexpr std::string_view GetServerData = "GetServer";
        static constexpr std::string_view GetPvpHistory = "GetUserHistory";
        static constexpr std::string_view SendBattleResult = "SendResult";
        static constexpr std::string_view ClaimSeasonReward = "GetRewardSeason";
        static constexpr std::string_view ReportUser = "ReportUser";
        static constexpr std::string_view RemoveReport = "RemoveReport";
        static constexpr std::string_view BlockUser = "BlockUser";
        static constexpr std::string_view GetTopReportUser = "GetTopReportUser";
    };

    struct VariableKey {
        static constexpr std::string_view UserId = "userID";
        static constexpr std::string_view UserIdReport = "userIDReport";
        static constexpr std::string_view CompetitorId = "competitorID";
        static constexpr std::string_view Column = "column";
        static constexpr std::string_view BasicUserData = "shortUserData";
        static constexpr std::string_view FullUserData = "userData";
        static constexpr std::string_view Country = "country";
        static constexpr std::string_view TimeZone = "timeZone";
        static constexpr std::string_view IsFakePlayer = "isBoss";
        static constexpr std::string_view IsBanned = "isBlock";
        static constexpr std::string_view IsRefresh = "isRefresh";
        static constexpr std::string_view IsVictory = "victory";
        static constexpr std::string_view AddEnergy = "countEnergy";
        static constexpr std::string_view Season = "currentSeason";
    };

    // Tests point the time-out down; Engine::Reset puts the defaults back. The geolocation
    // service's host and access key are build settings, empty by default: no look-up then.
    struct TransportSettings {
        double timeoutSeconds = timeout;
        // Replies are parsed on the main thread; a competitor list with 20 snapshots is far below.
        std::size_t maxReplyBytes = std::size_t{4} << 20;
        std::string locationHost;
        std::string locationAccessKey;
    };
    static TransportSettings& Settings();

    // Installed by the hub; Engine::Reset takes it away.
    static void SetServerAccess(std::shared_ptr<IArenaServerAccess> access);
    static std::shared_ptr<IArenaServerAccess> ServerAccess();

    // The arena controller's address; empty without a server access.
    static std::string ServerUri();
    // The geolocation look-up of the caller's own address; empty when the build sets none.
    static std::string LocationUri();

    // ---- A query (GET): the bare action key, then key=value pairs, each value escaped ----
    struct GetRequest {
        std::string action;
        Host::HttpFields variables;
    };
    static GetRequest BuildUriGetRequest(std::string_view key);
    static GetRequest& AddVariable(GetRequest& builder, std::string_view keyVar, std::string_view variable);
    // Any request with the column list's ToArrayString.
    template <class ColumnRequest>
    static GetRequest& AddColumnQuery(GetRequest& builder, const ColumnRequest& request) {
        return AddVariable(builder, VariableKey::Column, request.ToArrayString());
    }
    // The address as it goes on the wire: ...PVPController.php?GetUserData&userID=a%26b
    static std::string FullUri(const GetRequest& builder);

    // ---- A form (POST): the action key with an empty value first, then the fields in order ----
    using Form = Host::HttpFields;
    static Form& AddField(Form& form, std::string_view key);
    static Form& AssignUserId(Form& form, std::string_view id);
    static Form& AssignReportUserId(Form& form, std::string_view id);
    static Form& AssignCompetitorPlayerId(Form& form, std::string_view id);
    static Form& AssignBattleResult(Form& form, bool result);
    static Form& AssignCountry(Form& form, std::string_view regionTwoLetterName);
    static Form& AssignCallRefresh(Form& form, bool isRefresh);
    static Form& SetSeason(Form& form, int season);
    static Form& SetBoss(Form& form, bool isNpc);
    static Form& SetBlockRule(Form& form, bool isBlocked);
    static Form& AddEnergy(Form& form, int count);
    static Form& AssignTimezone(Form& form, std::string_view timeZoneId);
    static Form& SetBasicUserData(Form& form, std::string_view json);
    static Form& SetFullUserData(Form& form, std::string_view json);
    static std::string_view BoolText(bool value) { return value ? TrueValue : FalseValue; }

    // ---- One exchange ----
    // A cancellable wait ends as soon as the token is cancelled; a late look sees the token only
    // once the reply is in. Either way a cancelled token ends the exchange with OperationCanceled.
    enum class Cancellation { None, CancellableWait, LateLook };

    struct Reply {
        int status = 0;
        std::string body;
    };

    // Sends the query or the form with the account's credential and the time-out, and hands
    // back the reply of a 2xx answer. Raises ArenaNoUserAccount without a credential (nothing is
    // sent), ArenaStagehostWebRequestException for no reply, a time-out or any other status.
    static Host::Task<Reply> Send(GetRequest request, Host::CancellationToken token, Cancellation mode);
    static Host::Task<Reply> Send(Form form, Host::CancellationToken token, Cancellation mode);

    // The reply-code rule, on the number of body bytes: more than 2 is Data, none EmptyResponse,
    // 1 or 2 a code (white space allowed around it) or ArenaServerException(UnknownError).
    static ServerResponseCode GetResponseCode(std::string_view reply);
    static ServerResponseCode GetResponseCode(const Reply& reply) { return GetResponseCode(reply.body); }
    // A 32-bit decimal with an optional sign, white space allowed around it; none otherwise.
    static std::optional<std::int32_t> ParseDecimal(std::string_view text);

    // Raises ArenaServerException with the code and the reply text: an operation's refusal.
    [[noreturn]] static void Refuse(ServerResponseCode code, const std::string& replyText);

    // ---- What the client can ask the arena controller ----
    // Each raises the exchange's failures above, and ArenaServerException for a code it does not
    // accept. Registration and upload take a record made by ArenaData::CreateFromGameScene with
    // its season set to the server's.

    static Host::Task<ArenaServerData> GetServerInformation(Host::CancellationToken token);
    // None when the server has no row for the user.
    static Host::Task<std::shared_ptr<ArenaData>> GetUserInfo(std::string userId, Host::CancellationToken token);
    // Only the requested columns are filled; the others keep their defaults.
    static Host::Task<std::shared_ptr<ArenaData>> QueryUserInfo(std::string userId, ArenaUserRequest request,
                                                                Host::CancellationToken token);
    // Adds the geolocated country (the device's region when the look-up fails). False when the
    // server answers UserNotFound; any other refusal is ArenaRegisterFailure.
    static Host::Task<bool> RegisterUser(std::shared_ptr<const ArenaData> data, Host::CancellationToken token);
    // As RegisterUser, but it sees the token only once the reply is in and refuses with
    // ArenaServerException.
    static Host::Task<bool> RegisterUserNormalTask(std::shared_ptr<const ArenaData> data, Host::CancellationToken token);
    // A bot row: always "isBoss" 1 and "isBlock" 0, the record's own country, no look-up.
    static Host::Task<bool> RegisterFakeUser(std::shared_ptr<const ArenaData> data, Host::CancellationToken token);
    // Replaces the stored snapshot texts and the block flag; false when the user has no row yet.
    static Host::Task<bool> SendNewUserInfo(std::shared_ptr<const ArenaData> data, Host::CancellationToken token);
    static Host::Task<bool> SendNewUserInfoNormalTask(std::shared_ptr<const ArenaData> data, Host::CancellationToken token);
    // In the server's order; the first row that does not parse fails the whole list.
    static Host::Task<std::vector<std::shared_ptr<ArenaData>>> GetTopRank(Host::CancellationToken token);
    // One entry per row sent; a row that does not parse leaves an empty entry.
    static Host::Task<std::vector<std::shared_ptr<ShortArenaData>>> GetCompetitor(std::string userId, bool isRefresh,
                                                                                  Host::CancellationToken token);
    // Opens a battle and hands back the opponent's full row.
    static Host::Task<std::shared_ptr<ArenaData>> BattlePlayer(std::string myUserId, std::string competitorId);
    static Host::Task<bool> SendBattleResult(std::string myUserId, std::string competitorId, bool battleResult);
    // False when the server answers Error.
    static Host::Task<bool> TryBuyEnergy(std::string userId, int amount);
    // The user's position in the ranking.
    static Host::Task<int> GetPlayerRank(std::string userId, Host::CancellationToken token);
    // None for an empty reply.
    static Host::Task<std::optional<BattleHistory>> GetPlayerBattleHistory(std::string userId, Host::CancellationToken token);
    // The token is not used: a claim, once sent, is seen through.
    static Host::Task<bool> ClaimSeasonReward(std::string userId, int newSeason, Host::CancellationToken token);
    static Host::Task<void> ReportPlayer(std::string userId, std::string reportUserId, Host::CancellationToken token);
    // The geolocation service's view of the caller's address; none when the build names no
    // service, or on any failure of the exchange. Throws std::runtime_error for a reply that is
    // not JSON.
    static Host::Task<std::optional<PlayerLocation>> GetPlayerLocation();
};

}  // namespace Framework::Arena
