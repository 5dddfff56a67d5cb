/*
 * Draws the arena preview of one player in two passes: first from the record the caller already
 * holds, then from the full snapshot, which is downloaded if the record lacks it.
 * ShowPreviewPlayer detaches OpenPreview, which sets the current player, shows the screen, starts
 * the spinners and awaits ShowPlayer. The view and its slots only hold widgets and tolerate
 * missing ones; the presenter decides what they show. The current player is shared state: opening,
 * the report button and the report flow all read it, so it has to be set before the screen is
 * shown. Cancellation ends a flow silently, while other errors show a notice and hide the preview.
 */
#include "game/features/menus/arena/ArenaPreviewPresenter.h"

#include <cmath>

#include "framework/ui/LoadingIcon.h"
#include "framework/util/TextFormat.h"
#include "game/features/arena/ArenaManager.h"
#include "game/features/arena/ArenaServerErrors.h"
#include "game/features/arena/ArenaTransport.h"
#include "game/features/menus/arena/ArenaPlayerList.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/prefs/Preferences.h"
#include "host/time/Time.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace Framework::Menus {

using Arena::ArenaData;
using Arena::ArenaWebRequest;

namespace ArenaPreviewText {

// A label that is gone is skipped, so a layout may leave out any stat.
void SetLoadingText(const Host::Handle<Tallowpine::UI::LoadingTextMeshPro>& label, const std::string& text) {
    if (auto* l = label.get()) l->SetText(text);
}

// Visits the damage, armor, health and crit labels in that order and passes over missing ones,
// which keeps the three animation methods of the view in step.
template <class L>
void ForEachStat(ArenaPreviewPlayerView& view, L&& each) {
    for (auto* label : {view.dmgText.get(), view.armorText.get(), view.hpText.get(), view.critText.get()})
        if (label) each(*label);
}

// Cuts toward zero instead of rounding: 129.9 becomes "129" and -0.5 becomes "0".
std::string Truncated(float value) { return std::to_string(static_cast<long long>(std::trunc(value))); }

}  // namespace ArenaPreviewText

// ---- ArenaInventorySlot ----

void ArenaInventorySlot::Reset() {
    if (auto* i = icon.get()) i->sprite.clear();
    if (auto* t = socketText.get()) t->SetText("");
    SetHighlightFrame(false);
    // StopAnimation switches the spinner's object off, so a reused slot has to switch it on again
    // before starting it.
    if (auto* spinner = loadingIcon.get()) {
        spinner->gameObject().SetActive(true);
        spinner->StartAnimation();
    }
    if (auto* f = frame.get()) f->sprite = originalSpriteFrame;
    // The item part stays hidden while loading; StopAnimation is the counterpart that brings it
    // back.
    if (auto* inner = inventorySlot.get()) inner->SetActive(false);
}

void ArenaInventorySlot::SetHighlightFrame(bool on) {
    if (auto* h = highLightFrame.get()) h->gameObject().SetActive(on);
}

void ArenaInventorySlot::UpdateAnimation(float deltaTime) {
    if (auto* spinner = loadingIcon.get()) spinner->UpdateAnimation(deltaTime);
}

// Swaps the spinner for the item part. It does not know whether the slot got an item, so the
// caller has to deal with empty slots itself.
void ArenaInventorySlot::StopAnimation() {
    if (auto* spinner = loadingIcon.get()) {
        spinner->StopAnimation();
        spinner->gameObject().SetActive(false);
    }
    if (auto* inner = inventorySlot.get()) inner->SetActive(true);
}

void ArenaInventorySlot::SetupItem(const ArenaScreenServices::PreviewItem& item) {
    if (auto* i = icon.get()) i->sprite = item.icon;
    // An item without sockets gets an empty label rather than "0"; two sockets give "2".
    if (auto* t = socketText.get()) t->SetText(item.sockets > 0 ? std::to_string(item.sockets) : std::string());
}

void ArenaInventorySlot::DeclareFields(Host::TypeBuilder<ArenaInventorySlot>& builder) {
    builder.Field("highLightFrame", &ArenaInventorySlot::highLightFrame)
        .Field("frame", &ArenaInventorySlot::frame)
        .Field("icon", &ArenaInventorySlot::icon)
        .Field("loadingIcon", &ArenaInventorySlot::loadingIcon)
        .Field("inventorySlot", &ArenaInventorySlot::inventorySlot)
        .Field("socketText", &ArenaInventorySlot::socketText)
        .Field("originalSpriteFrame", &ArenaInventorySlot::originalSpriteFrame);
}

// ---- ArenaPreviewPlayerView ----

void ArenaPreviewPlayerView::Initialize() {
    // Read before the base call, because that call may change the flag. Only the first
    // initialization searches for slots, and slots that are already present are kept.
    const bool first = !Initialized();
    BaseView::Initialize();
    if (!first || !sevenSlots.empty()) return;
    // The order found here matters: ShowPlayer puts item 0 into slot 0, item 1 into slot 1 and so
    // on.
    for (ArenaInventorySlot* slot : gameObject().GetComponentsInChildren<ArenaInventorySlot>(true)) sevenSlots.emplace_back(slot);
}

void ArenaPreviewPlayerView::Hide() {
    BaseView::Hide();
    if (auto* slot = lastSelected.get()) slot->SetHighlightFrame(false);
}

void ArenaPreviewPlayerView::PlayerNameText(const std::string& text) {
    // Player names go into a rich text label, so markup characters in a name are escaped to be
    // shown as text instead of being interpreted.
    if (auto* t = playerNameText.get()) t->SetText(EscapeRichText(text));
}
void ArenaPreviewPlayerView::PlayerPowerText(const std::string& text) {
    if (auto* t = playerPowerText.get()) t->SetText(text);
}
void ArenaPreviewPlayerView::DmgText(const std::string& text) { ArenaPreviewText::SetLoadingText(dmgText, text); }
void ArenaPreviewPlayerView::ArmorText(const std::string& text) { ArenaPreviewText::SetLoadingText(armorText, text); }
void ArenaPreviewPlayerView::HpText(const std::string& text) { ArenaPreviewText::SetLoadingText(hpText, text); }
void ArenaPreviewPlayerView::CritText(const std::string& text) { ArenaPreviewText::SetLoadingText(critText, text); }
void ArenaPreviewPlayerView::PlayerIcon(const std::string& sprite) {
    if (auto* i = playerIcon.get()) i->sprite = sprite;
}
void ArenaPreviewPlayerView::CountryIcon(const std::string& sprite) {
    if (auto* i = countryIcon.get()) i->sprite = sprite;
}
void ArenaPreviewPlayerView::SetActiveReport(bool active) {
    if (auto* go = reportGo.get()) go->SetActive(active);
}
// Without a button there is nothing to listen to and an empty token is returned, which AddViews
// hands to KeepListener like any other.
Host::ListenerToken ArenaPreviewPlayerView::SetHideButtonAction(std::function<void()> action) {
    if (auto* b = back.get()) return b->onClick.AddListener(std::move(action));
    return {};
}
Host::ListenerToken ArenaPreviewPlayerView::SetReportBtnAction(std::function<void()> action) {
    if (auto* b = reportBtn.get()) return b->onClick.AddListener(std::move(action));
    return {};
}

// Besides starting the stat spinners this empties each slot, so it has to run before SetupItem
// fills them, not after.
void ArenaPreviewPlayerView::StartAnimation() {
    ArenaPreviewText::ForEachStat(*this, [](Tallowpine::UI::LoadingTextMeshPro& label) { label.StartAnimation(); });
    for (auto& slot : sevenSlots)
        if (auto* s = slot.get()) s->Reset();
}

void ArenaPreviewPlayerView::UpdateAnimation(float deltaTime) {
    ArenaPreviewText::ForEachStat(*this, [deltaTime](Tallowpine::UI::LoadingTextMeshPro& label) { label.UpdateAnimation(deltaTime); });
    for (auto& slot : sevenSlots)
        if (auto* s = slot.get()) s->UpdateAnimation(deltaTime);
}

void ArenaPreviewPlayerView::StopAnimation() {
    ArenaPreviewText::ForEachStat(*this, [](Tallowpine::UI::LoadingTextMeshPro& label) { label.StopAnimation(); });
    for (auto& slot : sevenSlots)
        if (auto* s = slot.get()) s->StopAnimation();
}

// sevenSlots is not declared here; Initialize collects the slots from the child objects.
void ArenaPreviewPlayerView::DeclareFields(Host::TypeBuilder<ArenaPreviewPlayerView>& builder) {
    builder.Field("playerNameText", &ArenaPreviewPlayerView::playerNameText)
        .Field("playerPowerText", &ArenaPreviewPlayerView::playerPowerText)
        .Field("playerIcon", &ArenaPreviewPlayerView::playerIcon)
        .Field("countryIcon", &ArenaPreviewPlayerView::countryIcon)
        .Field("dmgText", &ArenaPreviewPlayerView::dmgText)
        .Field("armorText", &ArenaPreviewPlayerView::armorText)
        .Field("hpText", &ArenaPreviewPlayerView::hpText)
        .Field("critText", &ArenaPreviewPlayerView::critText)
        .Field("back", &ArenaPreviewPlayerView::back)
        .Field("reportGo", &ArenaPreviewPlayerView::reportGo)
        .Field("reportBtn", &ArenaPreviewPlayerView::reportBtn);
}

// ---- ArenaPreviewPresenter ----

ArenaPreviewPresenter::ArenaPreviewPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                                             const ArenaScreenServices& services)
    : BaseViewPresenter(scenePresenter, transform), _services(services) {}

// Without a player or a user id the answer is false, and so it is for a player with no stored
// value, since the default is 0. A user id of "abc" is looked up as "ArenaReported:abc".
bool ArenaPreviewPresenter::IsReported() const {
    if (!curPreviewPlayer || curPreviewPlayer->userId.empty()) return false;
    return Host::Preferences::GetInt(kReportedKeyPrefix + curPreviewPlayer->userId, 0) == 1;
}

void ArenaPreviewPresenter::SetIsReported(bool reported) {
    // Without this check an empty id would write to the bare prefix, a key that belongs to no
    // player.
    if (!curPreviewPlayer || curPreviewPlayer->userId.empty()) return;
    Host::Preferences::SetInt(kReportedKeyPrefix + curPreviewPlayer->userId, reported ? 1 : 0);
}

void ArenaPreviewPresenter::AddViews() {
    playerPreview = AddView<ArenaPreviewPlayerView>(true);
    if (!playerPreview) return;
    KeepListener(playerPreview->SetHideButtonAction([this] { Hide(); }));
    KeepListener(playerPreview->SetReportBtnAction([this] { AskConfirmReport(); }));
}

void ArenaPreviewPresenter::OnShow() {
    // The button is offered only for a player not yet reported from this device.
    if (playerPreview) playerPreview->SetActiveReport(!IsReported());
}

void ArenaPreviewPresenter::OnHide() {
    if (playerPreview) playerPreview->Hide();
}

void ArenaPreviewPresenter::OnExecute() {
    if (playerPreview) playerPreview->UpdateAnimation(Host::Time::deltaTime());
}

void ArenaPreviewPresenter::ShowPreviewPlayer(std::shared_ptr<ArenaData> data, bool saveCachePlayer) {
    Detach(OpenPreview(std::move(data), saveCachePlayer));
}

Host::Task<void> ArenaPreviewPresenter::OpenPreview(std::shared_ptr<ArenaData> data, bool saveCachePlayer) {
    // The task runs detached, so it holds its own reference to keep the presenter alive across the
    // await.
    const auto keep = shared_from_this();
    // Set before Show, because OnShow works out the report button from this player.
    curPreviewPlayer = data;
    Show();
    // Set here as well as in OnShow, so the button follows the new player even if the screen was
    // already open.
    if (playerPreview) playerPreview->SetActiveReport(!IsReported());
    if (playerPreview) playerPreview->StartAnimation();
    try {
        co_await ShowPlayer(data, CancelToken(), saveCachePlayer);
        if (playerPreview) playerPreview->StopAnimation();
    } catch (const Host::OperationCanceled&) {
    } catch (...) {
        // A missing record, a corrupt one and a failed request all end here.
        OnFailedToFindUser(std::current_exception());
    }
}

void ArenaPreviewPresenter::ShowCountry(const ArenaData& record) {
    if (!playerPreview) return;
    // A record without a country gets the flag named "_unknown".
    playerPreview->CountryIcon(_services.countryFlag(record.country ? record.country->TwoLetterISORegionName : std::string("_unknown")));
}

// Fills the view in two passes, so name, avatar, flag and power appear before the download
// finishes. Throws when the record or its basic info is missing, or when the reply holds no
// snapshot; OpenPreview turns that into the notice.
Host::Task<void> ArenaPreviewPresenter::ShowPlayer(std::shared_ptr<ArenaData> record, Host::CancellationToken token, bool saveCachePlayer) {
    if (!record || !record->basicPlayerInfo)
        throw Arena::ArenaDataCorruptedException("Missing player basic info and cannot show", record ? record->userId : std::string());
    ArenaPreviewPlayerView* view = playerPreview;
    if (!view) co_return;
    view->StartAnimation();
    view->PlayerNameText(record->basicPlayerInfo->PlayerName);
    view->PlayerIcon(_services.avatarById(record->id));
    ShowCountry(*record);
    view->PlayerPowerText(std::to_string(record->basicPlayerInfo->Power));

    // The snapshot is stored in the shared record, so opening the same record again skips the
    // request. Only a fresh download is written to the save, and only if the caller asked for it
    // and there is an arena manager.
    if (!record->completePlayerInfo) {
        Arena::ArenaUserRequest columns;
        Arena::ArenaUserRequestUtils::GetUserData(columns);
        Arena::ArenaUserRequestUtils::GetCountry(columns);
        std::shared_ptr<ArenaData> reply = co_await ArenaWebRequest::QueryUserInfo(record->userId, columns, token);
        if (!reply || !reply->completePlayerInfo) throw Arena::ArenaDataCorruptedException("Missing player snapshot", record->userId);
        record->completePlayerInfo = reply->completePlayerInfo;
        record->country = reply->country;
        if (saveCachePlayer && _services.arenaManager) _services.arenaManager->SaveCompleteInfoToFileSave(record->userId, *record->completePlayerInfo);
    }
    // Read again, because the download may have suspended this method and the earlier pointer
    // should not be relied on afterwards.
    view = playerPreview;
    if (!view) co_return;
    const Arena::ArenaPlayerCompleteInfo& snapshot = *record->completePlayerInfo;
    view->PlayerNameText(snapshot.PlayerInfo.PlayerName);
    view->PlayerIcon(_services.heroAvatar(record->FindCharacter()));
    ShowCountry(*record);

    const auto& stats = snapshot.StatGroupSave.StatDictionary;
    const bool complete = stats && stats->contains("Damage") && stats->contains("CritChance") && stats->contains("Armor") && stats->contains("Hp");
    if (complete) {
        view->ArmorText(ArenaPreviewText::Truncated(stats->at("Armor")));
        view->DmgText(ArenaPreviewText::Truncated(stats->at("Damage")));
        view->HpText(ArenaPreviewText::Truncated(stats->at("Hp")));
        // Crit chance is formatted as a percentage; cutting it like the others would turn 0.25
        // into "0".
        view->CritText(Tallowpine::Util::Format("{0:P}", stats->at("CritChance")));
    } else {
        for (auto set : {&ArenaPreviewPlayerView::ArmorText, &ArenaPreviewPlayerView::DmgText, &ArenaPreviewPlayerView::HpText,
                         &ArenaPreviewPlayerView::CritText})
            (view->*set)("???");
    }

    std::vector<ArenaScreenServices::PreviewItem> items;
    items = _services.snapshotItems(snapshot);
    // The layout has seven slots, one per non-costume equipment slot.
    for (std::size_t i = 0; i < view->sevenSlots.size(); ++i) {
        ArenaInventorySlot* slot = view->sevenSlots[i].get();
        if (!slot) continue;
        // With five items, slots 0 to 4 are filled and 5 and 6 are not. Items beyond the last slot
        // are ignored.
        const bool filled = i < items.size();
        // Set in both directions because slots are reused: a previous player with three items
        // leaves four slots switched off, and Reset does not switch them on.
        slot->gameObject().SetActive(filled);
        if (auto* inner = slot->inventorySlot.get()) inner->SetActive(filled);
        if (filled) slot->SetupItem(items[i]);
    }
    view->StopAnimation();
    // StopAnimation has just switched on the item part of each slot, so the ones past the last
    // item are switched off again. With seven items and seven slots the loop does not run.
    for (std::size_t i = items.size(); i < view->sevenSlots.size(); ++i)
        if (auto* inner = view->sevenSlots[i] ? view->sevenSlots[i]->inventorySlot.get() : nullptr) inner->SetActive(false);
}

// The checks run in order: a known player, not reported before, quota left. Only then is the user
// asked to confirm, and nothing is sent until they agree.
void ArenaPreviewPresenter::AskConfirmReport() {
    if (!curPreviewPlayer || curPreviewPlayer->userId.empty()) {
        _services.showOkDialog(GetLocalizedString("ERR_user_not_found"));
        return;
    }
    if (IsReported()) {
        _services.showOkDialog("Already reported this player");
        return;
    }
    const float reports = _services.getStatistic(kReportLimit);
    // A count of 4 still allows a report, which makes it 5; from 5 on the limit message appears.
    if (reports >= static_cast<float>(kMaxReportsPerDay)) {
        _services.showOkDialog(GetLocalizedString("Noti_HitReportLimit"));
        return;
    }
    const std::string name = curPreviewPlayer->basicPlayerInfo ? EscapeRichText(curPreviewPlayer->basicPlayerInfo->PlayerName) : std::string();
    const Tallowpine::Util::FormatArg args[] = {name};
    // The dialog holds only a weak reference, so it does not keep the presenter alive, and
    // confirming after the presenter is gone does nothing.
    _services.showYesNo(GetLocalizedString("Noti_ReportPlayer", args), GetLocalizedString("Report"),
                        [weak = weak_from_this(), this] {
                            if (weak.lock()) Detach(ReportCurrentPlayer());
                        });
}

Host::Task<void> ArenaPreviewPresenter::ReportCurrentPlayer() {
    const auto keep = shared_from_this();
    _services.setLoadingPanel(true);
    try {
        const std::string arenaId = _services.arenaId();
        const std::string reported = curPreviewPlayer ? curPreviewPlayer->userId : std::string();
        co_await ArenaWebRequest::ReportPlayer(arenaId, reported, CancelToken());
        // The counters and the reported flag change only after the request has succeeded, so a
        // failed or cancelled report uses up no quota and can be tried again.
        _services.addStatistic(kReportLimit, 1.f);
        _services.addStatistic(kTotalReports, 1.f);
        SetIsReported(true);
        _services.showOkDialog("Your report has been sent");
        _services.toast("Thank you for reporting");
        if (playerPreview) playerPreview->SetActiveReport(false);
    } catch (const Host::OperationCanceled&) {
    } catch (...) {
        OnFailedToFindUser(std::current_exception());
    }
    // Reached after success, cancellation and failure alike, because the handlers above do not
    // return; otherwise the loading panel would stay up.
    _services.setLoadingPanel(false);
}

void ArenaPreviewPresenter::OnFailedToFindUser(std::exception_ptr error) {
    _services.autoHideNotice(GetLocalizedString("ERR_user_not_found"));
    try {
        // Rethrown only to get at the message for the log. A null error logs nothing, an exception
        // of another type is swallowed, and the preview is hidden in each case.
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Host::Log::Warning(std::string("The arena preview failed: ") + e.what());
    } catch (...) {
    }
    Hide();
}

}  // namespace Framework::Menus

// Each type is registered together with its base class, at global scope and with fully qualified
// names.
HOST_REGISTER_TYPE(Framework::Menus::ArenaInventorySlot, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Menus::ArenaPreviewPlayerView, Tallowpine::UI::BaseView);
