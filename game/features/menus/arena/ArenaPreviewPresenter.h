#pragma once
// The opponent preview over the arena screen: one player's name, avatar, flag, power, four combat
// stats and worn equipment from the player's arena snapshot, downloaded when the row does not hold
// it yet, and a report button (five reports a day, one per player and device).

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/BaseView.h"
#include "framework/ui/BaseViewPresenter.h"
#include "game/features/arena/ArenaRecords.h"
#include "game/features/menus/arena/ArenaScreenServices.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/deferred/CancellationToken.h"
#include "host/deferred/Task.h"
#include "host/ui/Graphic.h"

namespace Host {
template <class T> class TypeBuilder;
}
namespace Host::UI {
class Button;
class Text;
class RichText;
}  // namespace Host::UI
namespace Tallowpine::UI {
class LoadingIcon;
class LoadingTextMeshPro;
}  // namespace Tallowpine::UI

namespace Framework::Menus {

// One equipment slot of the preview, with its own spinner while the snapshot is on its way.
class ArenaInventorySlot : public Host::Behaviour {
public:
    ArenaInventorySlot() = default;
    ArenaInventorySlot(const ArenaInventorySlot&) = default;

    Host::Handle<Host::UI::Image> highLightFrame, frame, icon;
    Host::Handle<Tallowpine::UI::LoadingIcon> loadingIcon;
    Host::Handle<Host::GameObject> inventorySlot;  // the slot's inner item object
    Host::Handle<Host::UI::Text> socketText;
    std::string originalSpriteFrame;

    void Reset();
    void SetHighlightFrame(bool on);
    void UpdateAnimation(float deltaTime);
    void StopAnimation();
    void SetupItem(const ArenaScreenServices::PreviewItem& item);

    static void DeclareFields(Host::TypeBuilder<ArenaInventorySlot>& builder);
};

class ArenaPreviewPlayerView : public Tallowpine::UI::BaseView {
public:
    ArenaPreviewPlayerView() = default;
    ArenaPreviewPlayerView(const ArenaPreviewPlayerView&) = default;

    Host::Handle<Host::UI::RichText> playerNameText;
    Host::Handle<Host::UI::Text> playerPowerText;
    Host::Handle<Host::UI::Image> playerIcon, countryIcon;
    Host::Handle<Tallowpine::UI::LoadingTextMeshPro> dmgText, armorText, hpText, critText;
    std::vector<Host::Handle<ArenaInventorySlot>> sevenSlots;
    Host::Handle<Host::UI::Button> back;
    Host::Handle<Host::GameObject> reportGo;
    Host::Handle<Host::UI::Button> reportBtn;
    Host::RuntimeOnly<Host::Handle<ArenaInventorySlot>> lastSelected;

    // Finds its seven slots among its children when none are given.
    void Initialize() override;
    void Hide() override;

    void PlayerNameText(const std::string& text);
    void PlayerPowerText(const std::string& text);
    void DmgText(const std::string& text);
    void ArmorText(const std::string& text);
    void HpText(const std::string& text);
    void CritText(const std::string& text);
    void PlayerIcon(const std::string& sprite);
    void CountryIcon(const std::string& sprite);
    void SetActiveReport(bool active);
    Host::ListenerToken SetHideButtonAction(std::function<void()> action);
    Host::ListenerToken SetReportBtnAction(std::function<void()> action);
    void StartAnimation();
    void UpdateAnimation(float deltaTime);
    void StopAnimation();

    static void DeclareFields(Host::TypeBuilder<ArenaPreviewPlayerView>& builder);
};

class ArenaPreviewPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    static constexpr const char* kReportedKeyPrefix = "ArenaReported:";
    static constexpr const char* kReportLimit = "ARENA_REPORT_LIMIT";
    static constexpr const char* kTotalReports = "ARENA_TOTAL_REPORT_TIMES";
    static constexpr int kMaxReportsPerDay = 5;

    ArenaPreviewPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform, const ArenaScreenServices& services);

    // The reported flag of the shown player, kept per device under "ArenaReported:" + user id.
    bool IsReported() const;
    void SetIsReported(bool reported);

    void ShowPreviewPlayer(std::shared_ptr<Arena::ArenaData> data, bool saveCachePlayer);
    Host::Task<void> OpenPreview(std::shared_ptr<Arena::ArenaData> data, bool saveCachePlayer);
    Host::Task<void> ShowPlayer(std::shared_ptr<Arena::ArenaData> partialArenaData, Host::CancellationToken token, bool saveCachePlayer);
    void AskConfirmReport();
    Host::Task<void> ReportCurrentPlayer();
    void OnFailedToFindUser(std::exception_ptr error);

    ArenaPreviewPlayerView* View() const { return playerPreview; }
    const std::shared_ptr<Arena::ArenaData>& CurPreviewPlayer() const { return curPreviewPlayer; }

protected:
    void AddViews() override;
    void AddChildren() override {}
    void OnShow() override;
    void OnHide() override;
    void OnExecute() override;

private:
    void ShowCountry(const Arena::ArenaData& record);

    const ArenaScreenServices& _services;
    ArenaPreviewPlayerView* playerPreview = nullptr;
    std::shared_ptr<Arena::ArenaData> curPreviewPlayer;
};

}  // namespace Framework::Menus
