/*
 * Keeps the signed-in account's record in memory, fills it from a Facebook, Google or device
 * login, and copies the local save to and from the game server. Request headers are derived from
 * that record: the account type names the login, and the token comes from the login service or,
 * for a device, from the preferences. An upload or download starts with a check of one shared
 * lock, then runs as a coroutine that takes the lock, validates the request, awaits the reply,
 * frees the lock and reports through callbacks. Since the login can change during an await, a
 * device secret is stored only after the id is compared again.
 */
#include "game/hub/save/Account.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>

#include "framework/events/Messenger.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/arena/ArenaUtils.h"
#include "game/features/services/PlatformBuildSettings.h"
#include "game/hub/save/SaveContracts.h"
#include "host/core/Component.h"
#include "host/core/Engine.h"
#include "host/deferred/Task.h"
#include "host/http/HttpClient.h"
#include "host/io/JsonText.h"
#include "host/io/JsonUniqueKeys.h"
#include "host/log/Log.h"
#include "host/platform/Device.h"
#include "host/platform/GamesServices.h"
#include "host/platform/Platform.h"
#include "host/platform/SocialLogin.h"
#include "host/platform/Toasts.h"
#include "host/prefs/Preferences.h"
#include "host/time/Time.h"

namespace Framework::Save {

namespace {

// One flag serves both directions, so a running upload also refuses a download. The device-secret
// request does not touch it.
bool& Locked() {
    static bool locked = false;
    return locked;
}

// Clears the lock however the routine ends: answered, or dropped with its behaviour.
struct LockScope {
    // The flag is not a counter: with two overlapping scopes, the first to end would unlock for
    // both. The methods that start a transfer therefore test the flag beforehand.
    LockScope() { Locked() = true; }
    ~LockScope() { Locked() = false; }
    // A copy's destructor would clear the flag while the first scope still holds it.
    LockScope(const LockScope&) = delete;
    LockScope& operator=(const LockScope&) = delete;
};

// The variable exists for its initializer, which registers the listener once during static
// initialization, so an engine reset also resets the account.
const bool kAccountJoinsEngineReset = [] {
    Host::Engine::AddResetListener("account-record", [] { Account::Reset(); });
    return true;
}();

// Joined without a separator, so serverUrl must end in a slash. It is read on each call, so a
// changed setting applies to the next request.
std::string ScriptUrl() { return Account::Settings().serverUrl + "SaveUserData.php"; }

// For "  0\r\n" both first and last are 2, so one character, "0", is kept. Text of nothing but
// blanks gives an empty string.
std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// The user id is part of the key, so each device id keeps its own secret: id "abc" is stored under
// "CloudDeviceSecret:abc".
std::string DeviceSecretKey(const std::string& userId) { return std::string(Account::kDeviceSecretPreference) + userId; }

// 401 and 403 ask for a new login, as trying again with the same token would not help; a 503 gives
// the general text with "HTTP 503". The number also travels in the status field.
CloudFailure StatusFailure(int status) {
    return {CloudFailureKind::HttpStatus, status,
            status == 401 || status == 403
                ? "The game server did not accept this account. Please log in again."
                : "The game server could not handle the request (HTTP " + std::to_string(status) +
                      "). Nothing was changed. Please try again later."};
}

// A failure of the transfer itself, worded for the player.
CloudFailure FailureOf(const Host::HttpResponse& response) {
    CloudFailure failure;
    // The routines that test for a 2xx status themselves use the same StatusFailure, so the player
    // reads one wording whichever check catches the error.
    if (response.errorKind == Host::HttpErrorKind::Status) {
        failure = StatusFailure(response.status);
    } else if (response.errorKind == Host::HttpErrorKind::TooLarge) {
        // Counted as a bad answer, not a network failure, because the server did reply. A download
        // without a failure callback picks its toast by this kind.
        failure.kind = CloudFailureKind::BadAnswer;
        failure.message = "The game server sent an answer that is too large. Nothing was changed.";
    } else if (response.errorKind == Host::HttpErrorKind::Timeout) {
        failure.kind = CloudFailureKind::Network;
        failure.message = "The game server did not answer in time. Nothing was changed. Please try again later.";
    } else {
        failure.kind = CloudFailureKind::Network;
        failure.message = "Cannot reach the game server. Check your internet connection and try again.";
    }
    return failure;
}

// What a server may issue as a device secret: it goes back in a header, so a bounded token of
// the characters a bearer token may hold, never a line break or anything a header could split on.
bool IsHeaderSafeSecret(std::string_view secret) {
    // Accepts 1 to 256 characters: "ab-1=" passes, "ab 1" fails at the space. The lambda takes
    // unsigned char because isalnum is undefined for negative values.
    return !secret.empty() && secret.size() <= 256 && std::all_of(secret.begin(), secret.end(), [](unsigned char c) {
        return std::isalnum(c) || std::string_view("-._~+/=").find(static_cast<char>(c)) != std::string_view::npos;
    });
}

// The request's own settings for the game server: its time-out and a bounded reply.
void Prepare(Host::HttpRequest& request, double timeoutSeconds) {
    // Replaces the whole header list with the credentials of this moment, so it must run before
    // Refusal, which has to see the token, and before any header of the caller's own is added.
    request.headers = Account::CredentialHeaders();
    request.timeoutSeconds = timeoutSeconds;
    request.maxBodyBytes = Account::Settings().maxReplyBytes;
}

// A request the HTTP service would refuse (a token holding a line break): the caller hears of
// it through its failure callback instead of an exception that skips every callback.
std::optional<CloudFailure> Refusal(const Host::HttpRequest& request, std::string_view what) {
    // An empty result means the request may be sent. Exceptions other than invalid_argument still
    // pass through to the caller.
    try {
        Host::IHttpClient::Validate(request);
        return std::nullopt;
    } catch (const std::invalid_argument& e) {
        Host::Log::Error(std::string(what) + " refused: " + e.what());
        return CloudFailure{CloudFailureKind::NoAccount, 0, "The login cannot be sent to the game server. Please log in again."};
    }
}

// A download's answer is parsed on the main thread: the wait for the frame that hands it over
// and the parse count against the time-out too (a reply handed over late is a time-out).
bool PastDeadline(double startedAt, double timeoutSeconds) {
    // The comparison is strict: with a limit of 30 and a start at 100, a reply finished at 130
    // still counts and one at 130.5 is late.
    return Host::Time::unscaledTime() - startedAt > timeoutSeconds;
}

// Has the same kind and text as a time-out of the transfer, so callers and players see no
// difference between the two.
const CloudFailure kLateAnswer{CloudFailureKind::Network, 0,
                               "The game server did not answer in time. Nothing was changed. Please try again later."};

// Works on its own copy and replaces the first occurrence of each placeholder. The name goes in
// last, so a user name that contains "{0}" is shown as it is.
std::string FormatTypeAndName(std::string text) {
    auto replace = [&](std::string_view key, const std::string& value) {
        const auto at = text.find(key);
        if (at != std::string::npos) text.replace(at, key.size(), value);
    };
    replace("{0}", Account::AccountTypeName(Account::AccountType()));
    replace("{1}", Account::UserName());
    return text;
}

}  // namespace

namespace {
// The defaults with the game server the build was configured with (game/platform_settings.cmake).
Account::CloudSettings BuildCloudSettings() {
    Account::CloudSettings settings;
    // The time-outs and the reply limit keep the defaults of the struct: 90 s, 30 s and 4 MiB.
    settings.serverUrl = std::string(PlatformBuildSettings::kGameServerUrl);
    return settings;
}
}  // namespace

// Hands out the live object. A request already sent keeps the time-out copied into it, but the
// late-answer check of a download reads the setting again after the reply.
Account::CloudSettings& Account::Settings() {
    static CloudSettings settings = BuildCloudSettings();
    return settings;
}

AccountSave& Account::Save() {
    // The qualified name still finds the namespace although a method is also called Save, because
    // lookup before :: ignores functions.
    static Save::AccountSave record;
    return record;
}

// Device secrets lie in the preferences and survive this, so a device that logs in again under the
// same id finds its token.
void Account::Reset() {
    Save() = {};
    Settings() = BuildCloudSettings();
    Locked() = false;
}

bool Account::IsLocked() { return Locked(); }

// The kind starts as NotASave, and each early return relies on that: whatever is not recognised
// below is reported as no valid save, never as a missing one.
Account::DownloadAnswer Account::ReadDownloadAnswer(std::string_view body) {
    DownloadAnswer answer;
    // "0\r\n" counts as no save; "00" or an empty body does not, so a broken reply cannot pass for
    // a new player.
    if (Trimmed(body) == "0") {
        answer.kind = DownloadAnswer::Kind::NoSave;
        return answer;
    }
    try {
        const auto json = Host::JsonText::TryParseUniqueKeys<nlohmann::json>(body, "the cloud answer");
        // The order matters: on a const json, operator[] with a missing key is undefined
        // behaviour, so contains must come first.
        if (!json.is_object() || !json.contains("userData") || !json["userData"].is_string()) return answer;
        std::string userData = json["userData"].get<std::string>();
        // A save is an object with records of the root: "{}" or any other JSON would otherwise
        // read as an empty profile and could replace the player's own.
        const auto saved = Host::JsonText::TryParse<nlohmann::json>(userData, "the cloud save");
        if (!saved.is_object()) return answer;
        for (const auto& item : saved.items()) {
            // One known record name is enough. An object such as {"x":1}, if x is no record name,
            // ends the loop with the kind unchanged.
            if (!Save::SaveRootVer0::IsRecordName(item.key())) continue;
            answer.kind = DownloadAnswer::Kind::Save;
            // The server's text is kept as received, not written out again from the parsed tree.
            // Moving it is fine here because saved is a separate tree and the loop ends at once.
            answer.userData = std::move(userData);
            break;
        }
    } catch (const Host::JsonText::TooDeep&) {
    }
    // A text nested too deeply also arrives here, with the kind still NotASave.
    return answer;
}

// An answer without a secret returns nullopt without an error in the log, since an upload can
// succeed without being issued one.
std::optional<std::string> Account::ReadIssuedSecret(std::string_view body) {
    try {
        const auto json = Host::JsonText::TryParseUniqueKeys<nlohmann::json>(body, "the upload answer");
        if (!json.is_object() || !json.contains("deviceSecret") || !json["deviceSecret"].is_string()) return std::nullopt;
        std::string secret = json["deviceSecret"].get<std::string>();
        if (IsHeaderSafeSecret(secret)) return secret;
        Host::Log::Error("Cloud upload: the device secret the server sent is not a header-safe token (" + Fingerprint(secret) +
                         "); it is not kept");
    } catch (const Host::JsonText::TooDeep&) {
    }
    return std::nullopt;
}

// These names go to the server in the account type header as well as into player texts, so a
// changed spelling changes the requests.
std::string Account::AccountTypeName(Save::AccountType type) {
    switch (type) {
        case AccountType::None: return "None";
        case AccountType::Facebook: return "Facebook";
        case AccountType::Google: return "Google";
        case AccountType::Apple: return "Apple";
        case AccountType::AppleGameCenter: return "AppleGameCenter";
        case AccountType::DeviceUniqueIdentifier: return "DeviceUniqueIdentifier";
    }
    // Reached by a value outside the enum, which is written as its number: 42 becomes "42".
    return std::to_string(static_cast<int>(type));
}

// Looks at the record alone. A stored Facebook login counts here even when the service no longer
// holds a session; IsAuthenticated asks the service too.
bool Account::IsLogin() {
    const std::string id = UserId();
    return !id.empty() && id != "1000" && AccountType() != AccountType::None;
}

bool Account::IsAuthenticated() {
    const std::string id = UserId();
    if (id.empty() || id == "1000") return false;
    switch (AccountType()) {
        case AccountType::Facebook: return Host::Platform::Get<Host::Platform::ISocialLogin>().IsLoggedIn();
        case AccountType::Google: return Host::Platform::Get<Host::Platform::IGamesServices>().LocalUser().authenticated;
        // A device has no session to ask about, so a usable id is enough; its secret may still be
        // absent and is fetched by CredentialHeadersWithToken.
        case AccountType::DeviceUniqueIdentifier: return true;
        default: return false;
    }
}

// When this returns true, onLogin is not called and the caller goes on by itself. A device login
// finishes synchronously, so onLogin may already have run by the time false is returned.
bool Account::TryAuthenticateUser(LoginCallback onLogin) {
    if (IsAuthenticated()) return true;
    switch (AccountType()) {
        case AccountType::DeviceUniqueIdentifier: LoginDevice(std::move(onLogin)); break;
        case AccountType::Google: LoginGoogle(std::move(onLogin)); break;
        case AccountType::Facebook: LoginFacebook(std::move(onLogin)); break;
        default: break;
    }
    return false;
}

// For user id "42" the heroes give "42", "42_witch" and "42_fighter", which keeps their arena
// entries apart. ExtractCharacterFromId reads the suffix back, so both must change together.
std::string Account::ArenaId() {
    switch (Data::Constant::CurrentCharacter) {
        case Data::CharacterType::Warrior: return UserId();
        case Data::CharacterType::Witch: return UserId() + "_witch";
        case Data::CharacterType::Fighter: return UserId() + "_fighter";
        default: throw std::out_of_range("Account::ArenaId: the current hero has no arena identity");
    }
}

// A case-sensitive search through the whole text, with Warrior as the answer for an empty or
// unmarked id, matching the bare id ArenaId gives that hero.
Data::CharacterType Account::ExtractCharacterFromId(std::string_view accountName) {
    if (accountName.empty()) return Data::CharacterType::Warrior;
    if (accountName.find("witch") != std::string_view::npos) return Data::CharacterType::Witch;
    if (accountName.find("fighter") != std::string_view::npos) return Data::CharacterType::Fighter;
    return Data::CharacterType::Warrior;
}

const std::vector<std::string>& Account::FacebookPermissions() {
    static const std::vector<std::string> permissions{"public_profile"};
    return permissions;
}

void Account::LoginFacebook(LoginCallback onComplete) {
    // Captured by value in both nested callbacks, since this method may have returned before they
    // run.
    auto finish = [onComplete](bool success) {
        if (onComplete) onComplete(success);
    };
    // Whatever the service holds now, the login asks again: a login without a usable token would
    // otherwise leave the caller's loading dialog waiting for ever.
    Host::Platform::Get<Host::Platform::ISocialLogin>().LogInWithReadPermissions(
        FacebookPermissions(), [finish](const Host::Platform::LoginResult& result) {
            if (!result.error.empty() || result.cancelled) {
                finish(false);
                return;
            }
            // Success without a token gives nothing the server could check.
            if (!result.accessToken || result.accessToken->userId.empty() || result.accessToken->tokenString.empty()) {
                Host::Log::Error("Facebook login reported success without an access token");
                finish(false);
                return;
            }
            // The id and type come from the login itself; the name needs the second request below,
            // and success is reported after that reply.
            Save().UserId = result.accessToken->userId;
            Save().AccountTypeString = AccountType::Facebook;
            Host::Platform::ShowToast("Facebook login success");
            Host::Platform::Get<Host::Platform::ISocialLogin>().GraphGet(
                "me?fields=name", [finish](const Host::Platform::GraphResult& graph) {
                    if (!graph.error.empty() || graph.cancelled) {
                        finish(false);
                        return;
                    }
                    Save().AccountName = SignInName(graph.rawResult);
                    finish(true);
                });
        });
}

void Account::LoginGoogle(LoginCallback onComplete) {
    auto& services = Host::Platform::Get<Host::Platform::IGamesServices>();
    services.Authenticate([onComplete](bool success) {
        // The local user is read inside the callback, so the id and token are those present once
        // the sign-in has ended.
        const auto& user = Host::Platform::Get<Host::Platform::IGamesServices>().LocalUser();
        // AuthToken sends this id token, so a sign-in without one is turned into a failure before
        // the record is written.
        if (success && (user.id.empty() || user.idToken.empty())) {
            Host::Log::Error("Games-services sign-in reported success without an id token");
            success = false;
        }
        if (success) {
            Save().UserId = user.id;
            Save().AccountTypeString = AccountType::Google;
            Save().AccountName = Arena::ArenaUtils::RemoveIllegalCharacter(user.userName);
        }
        if (onComplete) onComplete(success);
    });
}

// Asks no server, so onComplete runs before this returns. The account name is left as it was, and
// the secret is not requested here.
void Account::LoginDevice(LoginCallback onComplete) {
    Save().UserId = Host::Platform::Get<Host::Platform::IDeviceIdentifier>().UniqueIdentifier();
    Save().AccountTypeString = AccountType::DeviceUniqueIdentifier;
    if (onComplete) onComplete(true);
}

void Account::SignOut() {
    // Must come before the record is cleared, because AccountType reads that record.
    if (AccountType() == AccountType::Facebook) Host::Platform::Get<Host::Platform::ISocialLogin>().LogOut();
    Save() = {};
}

// Nothing is cached: each call reads the service or the preferences, so a renewed or newly stored
// token is used by the next request.
std::string Account::AuthToken() {
    switch (AccountType()) {
        case AccountType::Facebook: {
            const auto token = Host::Platform::Get<Host::Platform::ISocialLogin>().CurrentAccessToken();
            return token ? token->tokenString : std::string();
        }
        case AccountType::Google: return Host::Platform::Get<Host::Platform::IGamesServices>().LocalUser().idToken;
        case AccountType::DeviceUniqueIdentifier:
            return UserId().empty() ? std::string() : Host::Preferences::GetString(DeviceSecretKey(UserId()));
        default: return {};
    }
}

Host::HttpFields Account::CredentialHeaders() {
    Host::HttpFields headers;
    headers.emplace_back(std::string(kAccountTypeHeader), AccountTypeName(AccountType()));
    const std::string token = AuthToken();
    // Without a token the header is left out instead of sent as an empty "Bearer ". A device's
    // first upload goes out this way, before it has a secret.
    if (!token.empty()) headers.emplace_back(std::string(kTokenHeader), "Bearer " + token);
    return headers;
}

Host::Task<bool> Account::RequestDeviceSecret() {
    // Copied before the await, so the reply can be matched with the id it was asked for.
    const std::string userId = UserId();
    // Nothing can be requested for other login types or an empty id; the result then just tells
    // whether a token exists.
    if (AccountType() != AccountType::DeviceUniqueIdentifier || userId.empty()) co_return !AuthToken().empty();
    if (!AuthToken().empty()) co_return true;
    Host::HttpRequest request;
    request.method = Host::HttpMethod::Post;
    request.url = ScriptUrl();
    request.form = {{"RequestDeviceSecret", ""}, {"userID", userId}};
    Prepare(request, Settings().downloadTimeoutSeconds);
    request.followRedirects = false;
    if (Refusal(request, "Device secret request")) co_return false;
    auto client = Host::Http::Client();
    const Host::HttpResponse response = co_await client->Send(std::move(request));
    if (!response.Ok() || response.status < 200 || response.status >= 300) {
        Host::Log::Error("Device secret request failed: " +
                         (response.Ok() ? "HTTP " + std::to_string(response.status) : std::string("no answer")));
        co_return false;
    }
    // The login may have changed while the request ran; the secret belongs to the id it was asked for.
    const auto secret = ReadIssuedSecret(response.body);
    if (!secret || AccountType() != AccountType::DeviceUniqueIdentifier || UserId() != userId) {
        Host::Log::Error("Device secret request: the answer holds no secret for this device (" + Fingerprint(response.body) + ")");
        co_return false;
    }
    // Stored under the id that was asked for and saved at once: the server issues one secret per
    // device id, so a lost one could not be requested again.
    Host::Preferences::SetString(DeviceSecretKey(userId), *secret);
    Host::Preferences::Save();
    co_return true;
}

namespace {
// The device-secret request in flight, if any: the server issues a device id one secret only, so
// requests that start side by side (the arena's server state and sign-in) wait for the first one
// instead of asking again and being refused. Held by the asking task, so a reset that ends the
// task frees it.
std::weak_ptr<bool>& DeviceSecretInFlight() {
    static std::weak_ptr<bool> inFlight;
    return inFlight;
}
}  // namespace

// A waiter looks again each frame. If the first request brought a secret, the loop ends and no
// second one is sent; if it failed, the marker expires and the waiter asks itself. There is no
// await between leaving the loop and setting the new marker, so waiters resumed one after another
// cannot both ask.
Host::Task<std::optional<Host::HttpFields>> Account::CredentialHeadersWithToken() {
    while (AuthToken().empty() && !DeviceSecretInFlight().expired()) co_await Host::NextFrame();
    if (AuthToken().empty() && AccountType() == AccountType::DeviceUniqueIdentifier) {
        // The bool's value is never read; what counts is its lifetime, which ends with this block,
        // after the awaited request.
        const auto asking = std::make_shared<bool>(true);
        DeviceSecretInFlight() = asking;
        co_await RequestDeviceSecret();
    }
    // The token is tested instead of the request's result, which also covers the social logins and
    // a login that changed during the wait.
    if (AuthToken().empty()) co_return std::nullopt;
    co_return CredentialHeaders();
}

std::string Account::SignInName(std::string_view graphReply) {
    nlohmann::json json;
    try {
        json = Host::JsonText::TryParseUniqueKeys<nlohmann::json>(graphReply, "the sign-in reply");
    } catch (const Host::JsonText::TooDeep&) {
        return Arena::ArenaUtils::RemoveIllegalCharacter(std::nullopt);
    }
    std::optional<std::string> name;
    if (json.is_object() && json.contains("name")) {
        const auto& value = json["name"];
        // A name that is not a string is kept as its JSON text, so 42 becomes "42".
        name = value.is_string() ? value.get<std::string>() : value.dump();
    }
    return Arena::ArenaUtils::RemoveIllegalCharacter(name);
}

std::string Account::Fingerprint(std::string_view text) {
    // The FNV-1a start value: each byte is XORed in, then multiplied by the prime, wrapping at 64
    // bits. An empty text keeps it and gives "0 bytes, fnv1a cbf29ce484222325".
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    // Sixteen zero-padded hex digits and the terminator.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return std::to_string(text.size()) + " bytes, fnv1a " + hex;
}

// Each field is judged separately: a root that holds just a name keeps it and takes the current id
// and type. Values already present are never overwritten.
void Account::MoveExtraDataToNewSave(Save::SaveRootVer0& root) {
    auto& record = root.AccountSave;
    if (!record.UserId || record.UserId->empty()) record.UserId = UserId();
    if (record.AccountTypeString == AccountType::None) record.AccountTypeString = AccountType();
    if (!record.AccountName || record.AccountName->empty()) record.AccountName = UserName();
}

void Account::SendSaveGameToServer(Save::ISaveLoadManager& manager, Host::Behaviour& behaviour,
                                   std::function<void()> onSuccess, FailureCallback onFailure) {
    // The lock is only tested here; the coroutine takes it. Without a failure callback, a refusal
    // leaves just the warning in the log.
    if (Locked()) {
        Host::Log::Warning("Cloud upload refused: another transfer is running");
        if (onFailure) onFailure({CloudFailureKind::Busy, 0, "Another transfer with the game server is running. Please wait."});
        return;
    }
    behaviour.StartCoroutine(UploadSaveGame(manager, std::move(onSuccess), std::move(onFailure)));
}

void Account::DownloadSaveGameFromServer(Save::ISaveLoadManager& manager, Host::Behaviour& behaviour,
                                         DownloadCallback onSuccess, std::function<void()> onFoundNoSaveGame,
                                         FailureCallback onFailure) {
    if (Locked()) {
        Host::Log::Warning("Cloud download refused: another transfer is running");
        if (onFailure) onFailure({CloudFailureKind::Busy, 0, "Another transfer with the game server is running. Please wait."});
        return;
    }
    // The user id is fixed here, so a later change of login does not redirect the request. The
    // manager is held by reference and used after the await, so it must outlive the routine.
    behaviour.StartCoroutine(
        DownloadSaveGame(UserId(), manager, std::move(onSuccess), std::move(onFoundNoSaveGame), std::move(onFailure)));
}

Host::Task<void> Account::UploadSaveGame(Save::ISaveLoadManager& manager, std::function<void()> onComplete,
                                         FailureCallback onFailure) {
    // Held by pointer so that it can be released before the scope ends; if the coroutine is
    // destroyed while waiting, the frame's cleanup releases it.
    auto lock = std::make_unique<LockScope>();
    auto fail = [&](CloudFailure failure) {
        // Released before the callback, so a callback that retries at once is not refused as Busy.
        // Releasing again after an earlier reset does nothing.
        lock.reset();
        if (onFailure) onFailure(failure);
        else Host::Platform::ShowToast(failure.message);
    };
    const std::string userId = UserId();
    if (userId.empty()) {
        Host::Log::Error("Empty user Id");
        Host::Platform::ShowToast("Fail to authenticate account");
        lock.reset();
        if (onFailure) onFailure({CloudFailureKind::NoAccount, 0, "Fail to authenticate account"});
        co_return;
    }
    // Saving comes first, so the text read next is that of the save just made and not of an older
    // one.
    manager.Save();
    const std::string text = manager.GetRawFileContent();
    if (text.empty()) {
        // Sending nothing would replace the server's copy with an empty profile.
        Host::Log::Error("Cloud upload stopped: the local save could not be read");
        fail({CloudFailureKind::NoSave, 0, "The local save could not be read, so nothing was sent."});
        co_return;
    }
    Host::HttpRequest request;
    request.method = Host::HttpMethod::Post;
    request.url = ScriptUrl();
    request.form = {{"RegisterNewUser", ""}, {"userID", userId}, {"userData", text}, {"version", "0"}};
    Prepare(request, Settings().uploadTimeoutSeconds);
    // A redirect would turn the POST into a GET without the save; only the script's own answer counts.
    request.followRedirects = false;
    if (auto refused = Refusal(request, "Cloud upload")) {
        fail(*refused);
        co_return;
    }
    Host::Log::Info("Cloud upload: " + Fingerprint(text));
    // Held for the whole request, so a client replaced meanwhile still delivers this reply.
    auto client = Host::Http::Client();
    const Host::HttpResponse response = co_await client->Send(std::move(request));
    // The transfer is over once the reply is here; what follows, callbacks included, runs
    // unlocked.
    lock.reset();
    if (!response.Ok()) {
        Host::Log::Error("Cloud upload failed: " + response.error);
        fail(FailureOf(response));
        co_return;
    }
    if (response.status < 200 || response.status >= 300) {
        Host::Log::Error("Cloud upload failed: the game server answered HTTP " + std::to_string(response.status));
        fail(StatusFailure(response.status));
        co_return;
    }
    Host::Log::Info("Cloud upload answer: " + Fingerprint(response.body));
    // A device login proves itself with the secret the server hands out at its first upload.
    if (AccountType() == AccountType::DeviceUniqueIdentifier && UserId() == userId) {
        // An answer without a secret is still a successful upload; the stored secret, if any, then
        // stays as it is.
        if (const auto secret = ReadIssuedSecret(response.body)) {
            Host::Preferences::SetString(DeviceSecretKey(userId), *secret);
            Host::Preferences::Save();
        }
    }
    Host::Log::Info("Save Success!");
    // Runs before the broadcast, so the message's listeners find whatever the callback has already
    // changed.
    if (onComplete) onComplete();
    Tallowpine::EventSystem::Messenger::Broadcast("SendServerSaveGame");
}

// The id is taken by value, so the coroutine's frame owns it across the await; a reference to a
// temporary would dangle.
Host::Task<void> Account::DownloadSaveGame(std::string userId, Save::ISaveLoadManager& manager, DownloadCallback onComplete,
                                           std::function<void()> onFoundNoSaveGame, FailureCallback onFailure) {
    auto lock = std::make_unique<LockScope>();
    auto fail = [&](CloudFailure failure) {
        lock.reset();
        if (onFailure) {
            onFailure(failure);
            return;
        }
        // A bad answer shows its own message because the advice to check the connection would
        // mislead; other kinds share the text below.
        if (failure.kind == CloudFailureKind::BadAnswer) Host::Platform::ShowToast(failure.message);
        else Host::Platform::ShowToast(FormatTypeAndName(
            "Failed to download save game to {0} for user {1}. Check your internet connection and try again"));
        if (onFoundNoSaveGame) onFoundNoSaveGame();
    };
    if (userId.empty()) {
        Host::Log::Error("Empty Id");
        lock.reset();
        if (onFailure) onFailure({CloudFailureKind::NoAccount, 0, "Fail to authenticate account"});
        co_return;
    }
    Host::HttpRequest request;
    request.url = ScriptUrl() + "?GetUserData";
    request.query = {{"userID", userId}};
    Prepare(request, Settings().downloadTimeoutSeconds);
    if (auto refused = Refusal(request, "Cloud download")) {
        fail(*refused);
        co_return;
    }
    // Taken just before sending, so the deadline covers the request, the hand-over and both
    // parses.
    const double startedAt = Host::Time::unscaledTime();
    auto client = Host::Http::Client();
    const Host::HttpResponse response = co_await client->Send(std::move(request));
    lock.reset();
    if (!response.Ok()) {
        Host::Log::Error("Error: " + response.error);
        fail(FailureOf(response));
        co_return;
    }
    Host::Log::Info("Cloud download answer: " + Fingerprint(response.body));
    const DownloadAnswer answer = ReadDownloadAnswer(response.body);
    if (answer.kind == DownloadAnswer::Kind::NoSave) {
        if (onFoundNoSaveGame) onFoundNoSaveGame();
        co_return;
    }
    const CloudFailure notASave{CloudFailureKind::BadAnswer, response.status,
                                "The game server sent an answer that is not a save game. Nothing was changed."};
    if (answer.kind == DownloadAnswer::Kind::NotASave) {
        Host::Log::Error("Cloud download: the answer is not a save record");
        fail(notASave);
        co_return;
    }
    const std::string& userData = answer.userData;
    std::unique_ptr<Save::ISaveRoot> root;
    // Version 0 matches the version the upload sends and the SaveRootVer0 expected below.
    Save::IGameLoader* loader = manager.GetLoader(0);
    bool parsed = false;
    try {
        // A null loader, a false result and an exception all leave parsed false, and the check
        // below handles them alike.
        parsed = loader && loader->LoadFromRaw(userData, root, false);
    } catch (const std::exception& e) {
        Host::Log::Error(std::string("Cloud download: the save does not parse: ") + e.what());
    }
    // The cast gives null for an empty root as well as for one of another type, so one test covers
    // both.
    auto* rootVer0 = dynamic_cast<Save::SaveRootVer0*>(root.get());
    if (!parsed || !rootVer0) {
        Host::Log::Error("Cloud download: the answer's userData is not a save root (" + Fingerprint(userData) + ")");
        fail(notASave);
        co_return;
    }
    // Tested after the parsing and before onComplete, so a late save is never handed to the
    // caller.
    if (PastDeadline(startedAt, Settings().downloadTimeoutSeconds)) {
        Host::Log::Error("Cloud download: the answer came after the time-out");
        fail(kLateAnswer);
        co_return;
    }
    // The root belongs to this routine and is destroyed when it ends, so the callback must copy
    // what it wants to keep. Installing the save is left to the callback; nothing here writes it
    // to the record or the file.
    if (onComplete) onComplete(userData, *rootVer0);
}

}  // namespace Framework::Save
