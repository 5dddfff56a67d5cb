#pragma once
// The arena screen of the menu. Shown, it signs the current hero in against the game server: the
// server state and the hero's own record are fetched side by side (the record is re-used while the
// hero's power is unchanged, else uploaded, registering a hero the server does not know), the
// season and the version are checked, owed tickets are sent, and both tabs get the record. Every
// failure ends in HandleException: a localized OK dialog and, for most, the screen closes. While
// shown it watches the season's end and signs in again once it has passed.

#include <exception>
#include <memory>
#include <string>

#include "framework/ui/BaseView.h"
#include "framework/ui/BaseViewPresenter.h"
#include "game/features/arena/ArenaRecords.h"
#include "game/features/menus/arena/ArenaScreenServices.h"
#include "host/deferred/CancellationToken.h"
#include "host/deferred/Task.h"

namespace Host {
template <class T> class TypeBuilder;
}

namespace Framework::Menus {

class ArenaBattlePresenter;
class ArenaStatPresenter;

class ArenaView : public Tallowpine::UI::BaseView {
public:
    ArenaView() = default;
    ArenaView(const ArenaView&) = default;
    static void DeclareFields(Host::TypeBuilder<ArenaView>& builder);
};

class ArenaPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    static constexpr const char* kTicketNotSend = "ARENA_TICKET_NOT_SEND";
    static constexpr const char* kNoUserAccountText = "No user account found. Check internet connection";

    ArenaPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform, ArenaScreenServices services);
    ~ArenaPresenter() override;

    Host::Task<void> StartArenaLoginProcedure();
    void ResetServer();
    // Throws std::runtime_error ("Server is resetting...") once the season's end has passed.
    void VerifyServerCondition(const Arena::ArenaServerData& serverInfo);
    Host::Task<void> CheckForNewTicket(std::shared_ptr<Arena::ArenaData> record, Host::CancellationToken token);
    // Sends the owed tickets once and settles what was sent; no token, so hiding the screen
    // cannot cut it between the server's confirmation and the settling.
    Host::Task<void> SendOwedTickets();
    void SaveArenaStatistic(const Arena::ArenaData& record);

    Host::Task<std::shared_ptr<Arena::ArenaServerData>> GetServerInformation(Host::CancellationToken token);
    bool IsCurrentVersionMeetServerRequirement(const Arena::ArenaServerData& serverInfo) const;
    Host::Task<std::shared_ptr<Arena::ArenaData>> SignInUserProcedure(Host::CancellationToken token);
    Host::Task<bool> TrySendLocalAccountData(Host::CancellationToken token);
    Host::Task<bool> TryRegisterAccount(Host::CancellationToken token);
    Host::Task<std::shared_ptr<Arena::ArenaData>> GetMainPlayerArenaData(Host::CancellationToken token);

    // The one error handler; an unexpected error is shown, then raised again.
    void HandleException(std::exception_ptr error);
    void GoBack();

    const ArenaScreenServices& Services() const { return _services; }
    const std::shared_ptr<ArenaStatPresenter>& StatisticsTab() const { return arenaPlayerStat; }
    const std::shared_ptr<ArenaBattlePresenter>& BattleTab() const { return arenaBattle; }
    Arena::DateTime LastServerEndTime() const { return _lastServerEndTime; }

    void OnLocalizing(Tallowpine::Localization::SystemLanguage language) override;

protected:
    void AddViews() override;
    void AddChildren() override;
    void OnShow() override;
    void OnHide() override;
    void OnExecute() override;

private:
    void HandleServerCode(const std::string& message, int code);
    void ShowOkDialog(const std::string& text);
    std::string ArenaId() const;

    ArenaScreenServices _services;
    std::shared_ptr<ArenaStatPresenter> arenaPlayerStat;
    std::shared_ptr<ArenaBattlePresenter> arenaBattle;
    Arena::DateTime _lastServerEndTime;
};

}  // namespace Framework::Menus
