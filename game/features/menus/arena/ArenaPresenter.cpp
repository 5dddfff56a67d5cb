/*
 * Signs the player in when the arena screen is shown and then activates its statistics and battle
 * parts. The server state and the player's own record are requested together, or taken from the
 * arena manager when already held; after the season check they are passed to the two child
 * presenters. Failures of that procedure meet in HandleException, which chooses the dialog and
 * whether to leave the screen. The season's end is kept in _lastServerEndTime, which OnExecute
 * compares with the clock to start the sign-in afresh. Owed tickets are sent by a separate task
 * that the screen does not wait for.
 */
#include "game/features/menus/arena/ArenaPresenter.h"
#include "game/core/HookWalk.h"
#include "game/features/menus/arena/SideBySideTasks.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "framework/ui/TransitionMap.h"
#include "framework/util/TextFormat.h"
#include "game/features/arena/ArenaManager.h"
#include "game/features/arena/ArenaServerErrors.h"
#include "game/features/arena/ArenaTransport.h"
#include "game/features/menus/TopBarPresenter.h"
#include "game/features/menus/arena/ArenaBattlePresenter.h"
#include "game/features/menus/arena/ArenaStatistics.h"
#include "host/core/TypeRegistry.h"
#include "host/deferred/TaskCompletionSource.h"
#include "host/log/Log.h"

namespace Framework::Menus {

using Arena::ArenaData;
using Arena::ArenaServerData;
using Arena::ArenaWebRequest;
using Tallowpine::Util::DateTimeExtension;
using Tallowpine::Util::FormatArg;

namespace ArenaSignIn {

template <class T>
Host::Task<T> StartSideBySide(Host::Task<T> task) {
    return SideBySide::Start(std::move(task));
}
template <class T>
Host::Task<T> Ready(T value) {
    co_return value;
}

std::string DateText(Arena::DateTime time) { return DateTimeExtension::ToISO8601(time); }

}  // namespace ArenaSignIn

void ArenaView::DeclareFields(Host::TypeBuilder<ArenaView>& builder) { (void)builder; }

// Until a sign-in stores a real end time, the largest date keeps OnExecute from seeing the season
// as over. The children get the _services member, since the parameter has been moved from.
ArenaPresenter::ArenaPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform, ArenaScreenServices services)
    : BaseViewPresenter(scenePresenter, transform), _services(std::move(services)), _lastServerEndTime(DateTimeExtension::MaxValue()) {
    RequireHooks(_services, "ArenaScreenServices");
    arenaPlayerStat = std::make_shared<ArenaStatPresenter>(scenePresenter, transform, _services.statistics);
    arenaBattle = std::make_shared<ArenaBattlePresenter>(scenePresenter, transform, *this, _services);
}

ArenaPresenter::~ArenaPresenter() = default;

void ArenaPresenter::AddViews() { AddView<ArenaView>(true); }

void ArenaPresenter::AddChildren() {
    AddChild(arenaPlayerStat, true);
    AddChild(arenaBattle, true);
}

std::string ArenaPresenter::ArenaId() const {
    return _services.arenaId();
}

void ArenaPresenter::OnShow() {
    if (TopBarPresenter* bar = _services.topBar()) {
        bar->SetActiveBackControl(true, false, true);
        bar->SetActiveTicketCurrencyInBar(true);
    }
    _services.setActivePlayerFigure(false);
    Detach(StartArenaLoginProcedure());
}

void ArenaPresenter::OnHide() {
    if (TopBarPresenter* bar = _services.topBar()) bar->SetActiveTicketCurrencyInBar(false);
}

void ArenaPresenter::OnLocalizing(Tallowpine::Localization::SystemLanguage language) {
    (void)language;
    if (TopBarPresenter* bar = _services.topBar()) bar->SetViewName(GetLocalizedString("Arena"));
}

void ArenaPresenter::OnExecute() {
    Arena::ArenaManager* manager = _services.arenaManager;
    // ResetServer puts the end time back to the largest date, so the reset is not repeated on the
    // next frame while a new sign-in is still running.
    if (manager && manager->ServerInfo && DateTimeExtension::UtcNow() > _lastServerEndTime) ResetServer();
}

void ArenaPresenter::GoBack() {
    if (TopBarPresenter* bar = _services.topBar())
        bar->GoBack();
    else Tallowpine::UI::TransitionMap::ForceGoBackPresenter();
}

Host::Task<void> ArenaPresenter::StartArenaLoginProcedure() {
    // Holds the presenter alive across the awaits below, during which its other owners may let it
    // go.
    const auto keep = shared_from_this();
    const Host::CancellationToken token = CancelToken();
    try {
        if (ArenaId().empty()) throw Arena::ArenaNoUserAccount();
        Arena::ArenaManager* manager = _services.arenaManager;
        if (!manager) throw std::runtime_error("The arena screen has no arena manager");
        const Data::CharacterType hero = _services.currentCharacter();
        const std::shared_ptr<ArenaData> stored = manager->GetCharacterArenaData(hero);
        const int power = _services.playerPower();

        Host::Task<std::shared_ptr<ArenaServerData>> serverTask =
            manager->ServerInfo ? ArenaSignIn::Ready(manager->ServerInfo) : ArenaSignIn::StartSideBySide(GetServerInformation(token));
        // A stored record serves only while its power still equals the player's. With 1200 stored
        // and 1250 now, the sign-in runs again and sends a fresh record first.
        Host::Task<std::shared_ptr<ArenaData>> recordTask = stored && stored->basicPlayerInfo && stored->basicPlayerInfo->Power == power
                                                                ? ArenaSignIn::Ready(stored)
                                                                : ArenaSignIn::StartSideBySide(SignInUserProcedure(token));
        std::shared_ptr<ArenaServerData> server = co_await std::move(serverTask);
        std::shared_ptr<ArenaData> record = co_await std::move(recordTask);
        if (!server || !record) throw std::runtime_error("The arena sign-in ended without a server state or a record");

        manager->ServerInfo = server;
        // Checked before the record is stored and before the children start, so an ended season
        // gets neither.
        VerifyServerCondition(*server);
        manager->OverwriteCharacterArenaData(hero, record);
        SaveArenaStatistic(*record);
        // Left to run on its own, so a slow ticket request does not hold up the screen; it writes
        // into the same record the children receive below.
        CheckForNewTicket(record, token).Forget();
        co_await Host::NextFrame();
        // The screen may have been left during the wait; a cancelled token stops the children from
        // starting, and HandleException drops the cancellation silently.
        token.ThrowIfCancellationRequested();
        arenaPlayerStat->ActivatePresenter(record, server, token);
        arenaBattle->ActivatePresenter(record);
    } catch (...) {
        HandleException(std::current_exception());
    }
}

Host::Task<std::shared_ptr<ArenaServerData>> ArenaPresenter::GetServerInformation(Host::CancellationToken token) {
    auto server = std::make_shared<ArenaServerData>(co_await ArenaWebRequest::GetServerInformation(token));
    // Closure is tested before the version, so an outdated app on a closed server is told of the
    // closure. The exception carries the server state, from which the dialog takes the reason and
    // the reopening time.
    if (!server->isAndroidOpen) throw Arena::ArenaServerClosedException(server);
    if (!IsCurrentVersionMeetServerRequirement(*server)) {
        const std::string version = _services.appVersion();
        throw Arena::ArenaVersionException(server, version, server->AndroidVersion.ToString(), server->IOSVersion.ToString());
    }
    co_return server;
}

bool ArenaPresenter::IsCurrentVersionMeetServerRequirement(const ArenaServerData& serverInfo) const {
    const auto version = Host::AppVersion::TryParse(_services.appVersion());
    // A version text that does not read cannot prove itself new enough.
    if (!version) return false;
    // An equal version is enough: when the server asks for 1.4.0, both 1.4.0 and 1.5.0 pass and
    // 1.3.9 does not.
    return !(*version < serverInfo.AndroidVersion);
}

void ArenaPresenter::VerifyServerCondition(const ArenaServerData& serverInfo) {
    // Stored before the check, so the watched time is set even when this throws. A clock exactly
    // at the end still passes.
    _lastServerEndTime = serverInfo.seasonTimeEnd;
    const Arena::DateTime now = DateTimeExtension::UtcNow();
    if (now > _lastServerEndTime)
        throw std::runtime_error("Server is resetting. Come back later \nServer reset time: " + ArenaSignIn::DateText(serverInfo.seasonTimeEnd) +
                                 "Your time: " + ArenaSignIn::DateText(now));
}

Host::Task<std::shared_ptr<ArenaData>> ArenaPresenter::SignInUserProcedure(Host::CancellationToken token) {
    // Sends the local record first and registers an account only when that call returns false; the
    // closing query then reads the record as the server holds it.
    const bool stored = co_await TrySendLocalAccountData(token);
    // The upload ignores the token, so a cancellation during it is noticed here, before anything
    // is registered.
    token.ThrowIfCancellationRequested();
    if (!stored) co_await TryRegisterAccount(token);
    co_return co_await GetMainPlayerArenaData(token);
}

Host::Task<bool> ArenaPresenter::TrySendLocalAccountData(Host::CancellationToken token) {
    (void)token;  // the upload is seen through once sent
    std::shared_ptr<ArenaData> record = _services.createOwnRecord();
    co_return co_await ArenaWebRequest::SendNewUserInfo(record, Host::CancellationToken());
}

Host::Task<bool> ArenaPresenter::TryRegisterAccount(Host::CancellationToken token) {
    std::shared_ptr<ArenaData> record = _services.createOwnRecord();
    // The arena id of a guest is the device's identifier: the log names it by its fingerprint.
    const auto access = Arena::ArenaWebRequest::ServerAccess();
    Host::Log::Info("Start Register user " +
                    (access ? access->Fingerprint(record->userId) : std::string("(no account)")) + " from " +
                    (record->country ? record->country->TwoLetterISORegionName : std::string()));
    Arena::ArenaManager* manager = _services.arenaManager;
    // During a first sign-in this runs beside the server request, and the procedure stores
    // ServerInfo only after both have ended, so it can still be empty here and is then fetched
    // separately. The season below depends on it.
    if (!manager->ServerInfo || !manager->ServerInfo->isAndroidOpen) {
        manager->ServerInfo = co_await GetServerInformation(token);
        if (!manager->ServerInfo || !manager->ServerInfo->isAndroidOpen) throw Arena::ArenaServerClosedException(manager->ServerInfo);
    }
    record->season = manager->ServerInfo->currentSeason;
    // A blocked account is refused before any registration is sent, unless it is marked as boss;
    // the code leads HandleException to the ban dialog.
    if (record->isBlock && !record->isBoss) throw Arena::ArenaServerException(Arena::ServerResponseCode::Banned, "");
    co_return co_await ArenaWebRequest::RegisterUser(record, token);
}

Host::Task<std::shared_ptr<ArenaData>> ArenaPresenter::GetMainPlayerArenaData(Host::CancellationToken token) {
    Arena::ArenaUserRequest request;
    Arena::ArenaUserRequestUtils::GetAll(request);
    request.competitor = false;
    request.pvpHistory = false;
    std::shared_ptr<ArenaData> record = co_await ArenaWebRequest::QueryUserInfo(ArenaId(), request, token);
    co_return record;
}

void ArenaPresenter::SaveArenaStatistic(const ArenaData& record) {
    _services.setStatistic("ARENA_WIN", static_cast<float>(record.winCount), true);
    // Losses are derived from the two counts: 20 battles with 12 wins give 8.
    _services.setStatistic("ARENA_LOST", static_cast<float>(record.battleCount - record.winCount), true);
    _services.setStatistic("ARENA_WIN_STREAK", static_cast<float>(record.winStreak), true);
}

Host::Task<void> ArenaPresenter::SendOwedTickets() {
    const auto keep = shared_from_this();
    Arena::ArenaManager* manager = _services.arenaManager;
    const float owed = _services.getStatistic(kTicketNotSend);
    // Whole tickets alone are sent: 2.7 owed sends 2 and leaves 0.7 owed, and anything below 1
    // sends nothing.
    const int sending = owed >= 1.f ? static_cast<int>(std::trunc(owed)) : 0;
    // One send at a time for the whole run: a second procedure started meanwhile (a season reset)
    // would otherwise send the same tickets again.
    if (sending < 1 || !manager || manager->SendingOwedTickets) co_return;
    // Held for the send, released however it ends.
    struct SendHold {
        // The flag belongs to the manager, not to this presenter, so it also holds back a send
        // begun by another presenter that uses the same manager; the destructor clears it after an
        // exception too.
        bool& flag;
        explicit SendHold(bool& f) : flag(f) { flag = true; }
        ~SendHold() { flag = false; }
    };
    bool confirmed = false;
    {
        const SendHold hold(manager->SendingOwedTickets);
        Host::Task<bool> send = ArenaWebRequest::TryBuyEnergy(ArenaId(), sending);
        confirmed = co_await std::move(send);
    }
    // Without confirmation the owed count stays as it was, so the tickets can be tried again at a
    // later sign-in.
    if (!confirmed) co_return;
    // Only what was sent is settled: tickets granted while the request ran stay owed.
    const float now = _services.getStatistic(kTicketNotSend);
    // With 3 sent and 2 more granted meanwhile, 5 is read and 2 stay owed. The lower bound keeps
    // the count from going negative if it was reduced during the request.
    _services.setStatistic(kTicketNotSend, std::max(0.f, now - static_cast<float>(sending)), false);
    _services.saveAsync();
}

Host::Task<void> ArenaPresenter::CheckForNewTicket(std::shared_ptr<ArenaData> record, Host::CancellationToken token) {
    const auto keep = shared_from_this();
    // Awaited before the query, so the count it returns can already include the tickets just sent.
    co_await SendOwedTickets();
    Arena::ArenaUserRequest energy;
    Arena::ArenaUserRequestUtils::GetEnergy(energy);
    std::shared_ptr<ArenaData> reply = co_await ArenaWebRequest::QueryUserInfo(record->userId, energy, token);
    if (!reply) co_return;
    record->ticket = reply->ticket;
    if (TopBarPresenter* bar = _services.topBar()) bar->SetTicketAmount(record->ticket);
}

void ArenaPresenter::ResetServer() {
    _lastServerEndTime = DateTimeExtension::MaxValue();
    if (_services.arenaManager) _services.arenaManager->ResetServerData();
    // A hidden screen needs only the data cleared, as OnShow signs in again anyway. A visible one
    // has its children reset before the new sign-in activates them.
    if (IsShowing()) {
        arenaBattle->Reset();
        arenaPlayerStat->Reset();
        Detach(StartArenaLoginProcedure());
    }
}

void ArenaPresenter::ShowOkDialog(const std::string& text) {
    _services.showOkDialog(text);
}

void ArenaPresenter::HandleServerCode(const std::string& message, int code) {
    using Arena::ServerResponseCode;
    const auto known = Arena::ResponseCodeOf(code);
    // A number that matches no known code is treated as UnknownError and so takes the default
    // branch, which names the raw code.
    switch (known.value_or(ServerResponseCode::UnknownError)) {
        case ServerResponseCode::Error:
            Host::Log::Error(message);
            GoBack();
            ShowOkDialog(GetLocalizedString("ERR_server_no_response"));
            return;
        case ServerResponseCode::JustBan:
        case ServerResponseCode::Banned: {
            GoBack();
            const std::string name = _services.userName();
            const std::string id = ArenaId();  // the arguments only view their texts
            const FormatArg args[] = {id, name};
            ShowOkDialog(GetLocalizedString("ERR_banned_user", args));
            return;
        }
        // The not-found codes and the missing ticket leave the screen open with just a dialog; the
        // other codes go back first.
        case ServerResponseCode::UserNotFound:
        case ServerResponseCode::BattlePlayerNotExist: ShowOkDialog(GetLocalizedString("ERR_user_not_found")); return;
        case ServerResponseCode::OutOfEnergy: ShowOkDialog(GetLocalizedString("ERR_no_ticket")); return;
        default: {
            GoBack();
            const std::string name = Arena::ToString(static_cast<ServerResponseCode>(code));
            const FormatArg args[] = {name};
            ShowOkDialog(GetLocalizedString("ERR_server_internal_error", args));
            return;
        }
    }
}

// Throws the error again to sort it by type. Handlers are tried from the top, so the general
// std::exception one has to stay below the specific ones; an empty pointer becomes a runtime_error
// and ends up there.
void ArenaPresenter::HandleException(std::exception_ptr error) {
    try {
        if (!error) throw std::runtime_error("No error object");
        std::rethrow_exception(error);
    } catch (const Host::OperationCanceled&) {
        return;
    } catch (const Arena::ArenaServerException& e) {
        HandleServerCode(e.what(), static_cast<int>(e.Code));
    } catch (const Arena::ArenaDataCorruptedException&) {
        GoBack();
        ShowOkDialog(GetLocalizedString("ERR_server_no_response"));
    } catch (const Arena::ArenaStagehostWebRequestException&) {
        GoBack();
        ShowOkDialog(GetLocalizedString("ERR_server_no_response"));
    } catch (const Arena::ArenaServerClosedException& e) {
        GoBack();
        const std::string reason = e.ServerData ? e.ServerData->reason : std::string();
        const std::string reopen = e.ServerData ? ArenaSignIn::DateText(e.ServerData->timeReopen) : std::string();
        const FormatArg args[] = {reason, reopen};
        ShowOkDialog(GetLocalizedString("ERR_server_closed", args));
    } catch (const Arena::ArenaVersionException& e) {
        GoBack();
        const std::string version = _services.appVersion();
        const std::string required = e.ServerData ? e.ServerData->AndroidVersion.ToString() : std::string();
        const FormatArg args[] = {version, required};
        ShowOkDialog(GetLocalizedString("ERR_upgrade_new_version", args));
    } catch (const Arena::ArenaRegisterFailure&) {
        GoBack();
        const std::string name = _services.userName();
        const FormatArg args[] = {name};
        ShowOkDialog(GetLocalizedString("ERR_fail_register", args));
    } catch (const Arena::ArenaNoUserAccount&) {
        GoBack();
        ShowOkDialog(kNoUserAccountText);
    } catch (const std::exception& e) {
        Host::Log::Exception(e.what());
        GoBack();
        const std::string message = e.what();
        const FormatArg args[] = {message};
        ShowOkDialog(GetLocalizedString("ERR_server_internal_error", args));
        // Unexpected errors are passed on after the dialog, so the sign-in task ends as failed;
        // the expected ones above end here.
        throw;
    } catch (...) {
        Host::Log::Error("The arena screen met an unknown error");
        GoBack();
        const FormatArg args[] = {std::string()};
        ShowOkDialog(GetLocalizedString("ERR_server_internal_error", args));
        throw;
    }
}

}  // namespace Framework::Menus

HOST_REGISTER_TYPE(Framework::Menus::ArenaView, Tallowpine::UI::BaseView);
