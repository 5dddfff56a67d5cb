#pragma once
// The signed-in account and the cloud save. The account record is the one the save file carries:
// the loader installs the file's record, the saver writes it back with the time of the save.
//
// The cloud save keeps a copy of the save file's JSON text on the game server under the user id.
// The user id alone never reads or overwrites a save: every request carries the login's token in
// an "Authorization" header (the social login's access token, the games-services id token, or for
// a device login the secret the server issued at its first upload, kept in the preferences and
// never in the save file). Logs give a body's length and a hash, never the save or the user id.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/tables/GameEnums.h"
#include "game/data/save/QuestRecords.h"
#include "host/http/HttpClient.h"

namespace Host {
class Behaviour;
template <class T>
class Task;
}  // namespace Host

namespace Framework::Save {
class ISaveLoadManager;
class SaveRootVer0;
}  // namespace Framework::Save

namespace Framework {

struct LoginAccountCalls;

// Why a cloud request ended without its result.
enum class CloudFailureKind {
    Busy,         // another upload or download is still running
    NoAccount,    // no user id (or no token to prove it) to send the request under
    Network,      // no answer: refused, unreachable, TLS, time-out
    HttpStatus,   // the server answered with an error status
    BadAnswer,    // an answer that is not what the request asks for (not a save)
    NoSave,       // the local save could not be read, so there is nothing to send
};

struct CloudFailure {
    CloudFailureKind kind = CloudFailureKind::Network;
    int status = 0;       // the HTTP status for HttpStatus
    std::string message;  // an English text fit for the OK notice
};

namespace Save {

class Account {
public:
    using LoginCallback = std::function<void(bool)>;
    using FailureCallback = std::function<void(const CloudFailure&)>;
    using DownloadCallback = std::function<void(const std::string& rawData, const Save::SaveRootVer0& root)>;

    // Where and how the cloud save talks to the game server. Tests point it at a loopback server
    // and shorten the time-outs; Engine::Reset puts the defaults back.
    struct CloudSettings {
        // The folder holding "SaveUserData.php", with a trailing slash.
        std::string serverUrl = "https://cloud.inkblade-game.invalid/InkbladeMaster/";
        double uploadTimeoutSeconds = 90.0;
        double downloadTimeoutSeconds = 30.0;
        // The longest reply taken: it is parsed on the main thread, so its size bounds the frame
        // the parse takes (a save is tens of kilobytes).
        std::size_t maxReplyBytes = std::size_t{4} << 20;
    };
    static CloudSettings& Settings();

    // The header names of the requests.
    static constexpr std::string_view kTokenHeader = "Authorization";
    static constexpr std::string_view kAccountTypeHeader = "X-Account-Type";
    // The preference a device login's server secret is kept under (followed by the user id).
    static constexpr std::string_view kDeviceSecretPreference = "CloudDeviceSecret:";

    // ---- The account record ----
    // The account record itself; a new empty one at start and after Engine::Reset.
    static Save::AccountSave& Save();
    static void SetSave(Save::AccountSave record) { Save() = std::move(record); }
    static void Reset();

    static std::string UserId() { return Save().UserId.value_or(""); }
    static std::string UserName() { return Save().AccountName.value_or(""); }
    static Save::AccountType AccountType() { return Save().AccountTypeString; }
    static std::string AccountTypeName(Save::AccountType type);

    static bool IsLogin();
    static bool IsAuthenticated();
    // True at once when authenticated; otherwise starts the stored type's login and returns false.
    static bool TryAuthenticateUser(LoginCallback onLogin);
    // The arena identity of the current hero; std::out_of_range for a hero without one.
    static std::string ArenaId();
    static Data::CharacterType ExtractCharacterFromId(std::string_view accountName);

    // The read permissions asked at the social login.
    static const std::vector<std::string>& FacebookPermissions();

    static void LoginFacebook(LoginCallback onComplete);
    static void LoginGoogle(LoginCallback onComplete);
    static void LoginDevice(LoginCallback onComplete);
    static void SignOut();

    // ---- The cloud save ----
    // Unless a transfer runs, starts the upload routine on `behaviour`; while one runs, onFailure
    // hears Busy at once (when given). onSuccess runs, and "SendServerSaveGame" is broadcast, only
    // when the server took the save.
    static void SendSaveGameToServer(Save::ISaveLoadManager& manager, Host::Behaviour& behaviour,
                                     std::function<void()> onSuccess, FailureCallback onFailure = {});
    // Unless a transfer runs, starts the download routine for UserId on `behaviour`.
    static void DownloadSaveGameFromServer(Save::ISaveLoadManager& manager, Host::Behaviour& behaviour,
                                           DownloadCallback onSuccess, std::function<void()> onFoundNoSaveGame,
                                           FailureCallback onFailure = {});

    // The routines themselves. Only the body "0" means no save (onFoundNoSaveGame). A failure
    // goes to onFailure when given; without one, the failure shows a toast and a download reports
    // it as no save found, as callers that know no failure expect.
    static Host::Task<void> DownloadSaveGame(std::string userId, Save::ISaveLoadManager& manager, DownloadCallback onComplete,
                                             std::function<void()> onFoundNoSaveGame, FailureCallback onFailure = {});
    static Host::Task<void> UploadSaveGame(Save::ISaveLoadManager& manager, std::function<void()> onComplete,
                                           FailureCallback onFailure = {});

    // What a reply of the game server says, read without the network (the routines use these;
    // so do the fuzz targets). A download answer: only "0" is no save; a save is a JSON object
    // whose "userData" text holds at least one record of the root.
    struct DownloadAnswer {
        enum class Kind { NoSave, Save, NotASave } kind = Kind::NotASave;
        std::string userData;
    };
    static DownloadAnswer ReadDownloadAnswer(std::string_view body);
    // The device secret of a first upload's answer, when it is a bounded, header-safe token.
    static std::optional<std::string> ReadIssuedSecret(std::string_view body);

    // True while an upload or download waits for the server.
    static bool IsLocked();

    // Fills the account data a server root lacks with the current account's: a missing user id,
    // a type None and a missing account name.
    static void MoveExtraDataToNewSave(Save::SaveRootVer0& root);

    // The token the requests carry for the current login; empty when there is none.
    static std::string AuthToken();
    // The headers every request to the game server carries: the account type and, when there is
    // a token, the token.
    static Host::HttpFields CredentialHeaders();
    // A device login without its secret asks the server for one (the server issues it only to a
    // device id that has none) and keeps it. True when the account now has a token.
    static Host::Task<bool> RequestDeviceSecret();
    // The headers with a token, after asking for a device's secret when it has none; none when
    // the account still has no token to send.
    static Host::Task<std::optional<Host::HttpFields>> CredentialHeadersWithToken();
    // The account name a social sign-in's profile reply ({"name": ...}) gives, cleaned as the
    // arena cleans names; empty for a reply without one.
    static std::string SignInName(std::string_view graphReply);
    // Length and a 64-bit FNV-1a hash of a text, for logs that must not hold the text.
    static std::string Fingerprint(std::string_view text);
};

// The sign-ins the login dialog calls, over this account.
LoginAccountCalls AccountLoginCalls();

}  // namespace Save

// The account reads the same from the save path and from the rest of the game.
using Save::Account;

}  // namespace Framework
