/*
 * Lets a signed-in player compare the live profile with the account's copy on the server and
 * overwrite one with the other. The save and load buttons start alike: the loading dialog goes up,
 * the texts are set and the server's copy is downloaded. An answer that holds a save fills two
 * previews side by side and gives the confirm button an action made for that answer. Confirming a
 * save uploads the live profile; confirming a load writes save files and then restarts the game,
 * so the profile comes in through the normal start-up load. The view displays and forwards clicks,
 * while the dialog holds the hub, the loading dialog and the services that the callbacks share.
 */
#include "game/hub/save/ui/SaveGameDialog.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "framework/ui/FrameworkDialogs.h"
#include "framework/ui/ModalDialogManager.h"
#include "framework/pooling/PoolFactory.h"
#include "game/data/save/EconomyRecords.h"
#include "game/hub/presentation/DialogHelper.h"
#include "game/hub/save/ui/SaveGameDialogLookups.h"
#include "game/features/items/ui/IconDatabase.h"
#include "game/battle/actors/stats/ExpHandler.h"
#include "game/features/profile/PlayerData.h"
#include "game/hub/save/SaveContracts.h"
#include "game/data/save/SaveSettings.h"
#include "host/log/Log.h"
#include "host/core/TypeFields.h"
#include "host/save/SaveGameStore.h"
#include "host/templates/TemplateRegistry.h"

namespace Tallowpine::UI {

using Framework::Account;
using Framework::Save::ISaveDialogHub;
using Framework::Save::SaveRootVer0;
using Host::SaveGame::SaveStore;

namespace {

using SaveGameDialogLookups::Localize;

// Puts args[i] where "{i}" stands; other braces stay as they are. Built by appending, in one pass.
std::string ReplaceArgs(const std::string& text, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(text.size());
    // `at` is the first character not yet copied. With args {"A", "B"}, "{1}/{0} {2}" becomes "B/A
    // {2}". An inserted argument is not scanned again, so a user name that itself contains "{0}"
    // comes out as typed.
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('{', at);
        if (open == std::string::npos) break;
        const std::size_t close = text.find('}', open);
        if (close == std::string::npos) break;
        out.append(text, at, open - at);
        std::size_t index = 0;
        // "{}" has nothing between its braces, so it starts as no number and is copied as it
        // stands.
        bool digits = close > open + 1;
        for (std::size_t i = open + 1; i < close && digits; ++i) {
            if (text[i] < '0' || text[i] > '9') digits = false;
            else index = index * 10 + static_cast<std::size_t>(text[i] - '0');
        }
        if (digits && index < args.size()) out += args[index];
        else out.append(text, open, close + 1 - open);
        at = close + 1;
    }
    // Copies what follows the last pair of braces, or the whole text when there was none; an
    // unclosed "{" ends up here too.
    out.append(text, at, std::string::npos);
    return out;
}

std::string Upper(std::string text) {
    // The cast matters: toupper is undefined for negative values, which bytes above 127 have where
    // char is signed.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string Whole(float value) {
    // Converting a NaN or an infinity to an integer is undefined, so these show as "0". Finite
    // values lose their fraction towards zero: 12.9 gives "12".
    if (!std::isfinite(value)) return "0";
    return std::to_string(static_cast<long long>(std::trunc(value)));
}

std::string PlayerInfoText(int level, const std::string& name) {
    return "Lv " + std::to_string(level) + " <color=#e4ad74>" + name + "</color>";
}

void SetLabel(const Host::Handle<Host::UI::Text>& label, const std::string& text) {
    // A template may leave a label out; its text is then dropped.
    if (label) label->SetText(text);
}

}  // namespace

// ---- SaveSettingView ----

void SaveSettingView::SaveInfoView::Apply(const std::string& playerInfo, const std::string& icon, float powerValue,
                                          float gemValue, float goldValue, const std::string& time) const {
    if (avatar) avatar->sprite = icon;
    SetLabel(name, playerInfo);
    SetLabel(power, Whole(powerValue));
    SetLabel(gem, Whole(gemValue));
    SetLabel(gold, Whole(goldValue));
    if (savedTime) savedTime->SetText(ReplaceArgs(Localize("SavedTime"), {time}));
}

// Wires the buttons once, however often it is called, since a second set of listeners would hide
// the view twice per click. Confirm is in the list as well: it closes the view in addition to the
// action that SetOnConfirmButton adds.
void SaveSettingView::Initialize() {
    BaseView::Initialize();
    if (wired_) return;
    wired_ = true;
    for (const auto& button : {closeButton, cancel, confirm})
        if (button) KeepListener(button->onClick.AddListener([this] { Hide(); }));
}

void SaveSettingView::Show() {
    shown_ = true;
    BaseView::Show();
}

void SaveSettingView::Hide() {
    shown_ = false;
    BaseView::Hide();
    // A hidden view keeps no confirm action, so an answer's action cannot be left over for the
    // next one. Whoever shows the view must therefore set the action again, after the last Hide.
    onConfirm.Release();
}

void SaveSettingView::SetOnConfirmButton(std::function<void()> action) {
    // Releasing the earlier action first keeps it to one per click; otherwise an upload set
    // earlier could run beside a later restore.
    onConfirm.Release();
    if (!confirm) return;
    onConfirm = confirm->onClick.AddListener([action = std::move(action)] {
        if (action) action();
    });
}

void SaveSettingView::SetTitleText(const std::string& text) { SetLabel(_titleText, text); }
void SaveSettingView::SetDescriptionText(const std::string& text) { SetLabel(descriptionText, text); }
void SaveSettingView::SetWarningText(const std::string& text) { SetLabel(warningText, text); }
void SaveSettingView::SetApplyButtonText(const std::string& text) { SetLabel(applyButtonText, text); }

void SaveSettingView::SetAccountId(const std::string& text) {
    if (!accountIdText) return;
    // Blank means empty or made of spaces, tabs and line breaks. The whole object is then switched
    // off instead of showing an empty line, and a later text that isn't blank switches it on
    // again.
    const bool blank = text.find_first_not_of(" \t\r\n") == std::string::npos;
    accountIdText->gameObject().SetActive(!blank);
    if (!blank) accountIdText->SetText(text);
}

void SaveSettingView::SetCurrentPlayerSaveInfo(const SavePreview& info) const {
    current.Apply(info.playerInfo, info.icon, info.power, info.gem, info.gold, info.savedTime);
}

void SaveSettingView::SetServerSaveInfo(const SavePreview& info) const {
    server.Apply(info.playerInfo, info.icon, info.power, info.gem, info.gold, info.savedTime);
}

// The two comparison panels have the same widgets, so one helper builds their set, get and remap
// from a pointer to the member. A widget added to the panel needs a line in all three, or it will
// not be read, written back or remapped.
void SaveSettingView::DeclareFields(Host::TypeBuilder<SaveSettingView>& builder) {
    // A panel is an object of widget paths: {"avatar": ..., "name": ..., "savedTime": ...}.
    auto panel = [](SaveInfoView SaveSettingView::*member) {
        // The member pointer is captured by value because these functions outlive the call to
        // `panel` that makes them.
        auto set = [member](SaveSettingView& view, const nlohmann::json& j, const Host::FieldContext& context) {
            SaveInfoView& info = view.*member;
            auto read = [&](auto& handle, const char* key) {
                using Target = std::remove_reference_t<decltype(*handle)>;
                // Cleared before the lookup, so a missing or null key leaves the widget unset
                // instead of keeping an earlier one. The component type to look for comes from the
                // handle itself.
                handle = nullptr;
                if (!j.contains(key) || j[key].is_null()) return;
                Host::Transform& t = Host::detail::ResolveTemplatePath(context, j[key].get<std::string>());
                handle = t.gameObject().template GetComponent<Target>();
            };
            read(info.avatar, "avatar");
            read(info.name, "name");
            read(info.power, "power");
            read(info.gem, "gem");
            read(info.gold, "gold");
            read(info.savedTime, "savedTime");
        };
        // The reverse of the set above: it writes each widget as its path under the same key that
        // the set reads.
        auto get = [member](const SaveSettingView& view) {
            const SaveInfoView& info = view.*member;
            nlohmann::json j = nlohmann::json::object();
            j["avatar"] = Host::detail::PathFromRoot(view, info.avatar.id());
            j["name"] = Host::detail::PathFromRoot(view, info.name.id());
            j["power"] = Host::detail::PathFromRoot(view, info.power.id());
            j["gem"] = Host::detail::PathFromRoot(view, info.gem.id());
            j["gold"] = Host::detail::PathFromRoot(view, info.gold.id());
            j["savedTime"] = Host::detail::PathFromRoot(view, info.savedTime.id());
            return j;
        };
        auto remap = [member](SaveSettingView& view, const Host::HandleRemap& map) {
            SaveInfoView& info = view.*member;
            map.Remap(info.avatar);
            map.Remap(info.name);
            map.Remap(info.power);
            map.Remap(info.gem);
            map.Remap(info.gold);
            map.Remap(info.savedTime);
        };
        return std::make_tuple(std::function<void(SaveSettingView&, const nlohmann::json&, const Host::FieldContext&)>(set),
                               std::function<nlohmann::json(const SaveSettingView&)>(get),
                               std::function<void(SaveSettingView&, const Host::HandleRemap&)>(remap));
    };
    builder.Field("closeButton", &SaveSettingView::closeButton);
    for (auto [name, member] : {std::pair{"current", &SaveSettingView::current}, std::pair{"server", &SaveSettingView::server}}) {
        auto [set, get, remap] = panel(member);
        builder.Field(name, std::move(set), std::move(get), std::move(remap));
    }
    builder.Field("_titleText", &SaveSettingView::_titleText)
        .Field("descriptionText", &SaveSettingView::descriptionText)
        .Field("warningText", &SaveSettingView::warningText)
        .Field("applyButtonText", &SaveSettingView::applyButtonText)
        .Field("accountIdText", &SaveSettingView::accountIdText)
        .Field("cancel", &SaveSettingView::cancel)
        .Field("confirm", &SaveSettingView::confirm);
}

// ---- SaveGameDialog ----

void SaveGameDialog::DeclareFields(Host::TypeBuilder<SaveGameDialog>& builder) {
    builder.Field("closeBtn", &SaveGameDialog::closeBtn)
        .Field("saveBtn", &SaveGameDialog::saveBtn)
        .Field("loadBtn", &SaveGameDialog::loadBtn)
        .Field("_saveView", &SaveGameDialog::_saveView)
        .Field("versionText", &SaveGameDialog::versionText)
        .Field("idText", &SaveGameDialog::idText)
        .Field("firebaseDebugText", &SaveGameDialog::firebaseDebugText);
}

ModalDialogData SaveGameDialog::DialogData() {
    // The loading dialog is asked for under this same id, so the id alone does not tell the two
    // apart.
    return ModalDialogData::Of<SaveGameDialog>(Framework::DialogId::GenericOk,
                                               Host::TemplateRegistry::Get(kTemplateKey));
}

// Does nothing when nobody is signed in, no dialog manager exists or the dialog can't be shown.
// The services arrive after the dialog is up, so code that runs while it is being shown must not
// use them; Setup doesn't.
void SaveGameDialog::ShowForSignedInAccount(const SaveGameDialogServices& services) {
    if (!Account::IsLogin()) return;
    SaveGameDialog* dialog = nullptr;
    if (ModalDialogManager* manager = Framework::DialogHelper::Dialogs())
        if (manager->TryShowModalDialog(Framework::DialogId::GenericOk, dialog) && dialog)
            dialog->SetServices(services);
}

void SaveGameDialog::SetServices(SaveGameDialogServices services) {
    // Both restores call restartGame without testing it, so the services given here must hold one.
    static_cast<SaveGameDialogServices&>(services_) = std::move(services);
}

void SaveGameDialog::Setup() {
    // The dialog goes back to a pool when hidden and can be shown again with its listeners still
    // in place; without this flag each reuse could add another set, and one click would start
    // several downloads.
    if (setUp_) return;
    setUp_ = true;
    // A hub that is already set is kept; the lookup is the fallback.
    if (!gsm) gsm = SaveGameDialogLookups::FindHub();
    if (_saveView) {
        // The view starts out hidden and appears when a download brings a save to compare.
        _saveView->Initialize();
        _saveView->Hide();
    }
    if (closeBtn) KeepListener(closeBtn->onClick.AddListener([this] { Hide(); }));
    if (saveBtn) KeepListener(saveBtn->onClick.AddListener([this] { OnClickSaveGame(); }));
    if (loadBtn) KeepListener(loadBtn->onClick.AddListener([this] { OnClickLoadGame(); }));
    if (ISaveDialogHub* hub = Hub()) SetLabel(versionText, "Version: " + hub->SaveDialogVersion());
    SetLabel(idText, Account::UserId());
    if (firebaseDebugText) firebaseDebugText->gameObject().SetActive(false);
}

ISaveDialogHub* SaveGameDialog::Hub() const { return gsm.get(); }

Framework::Save::ISaveLoadManager* SaveGameDialog::Manager() const {
    // A missing hub and a missing manager both come back as null, so callers need a single test.
    ISaveDialogHub* hub = Hub();
    return hub ? hub->SaveDialogSaveManager() : nullptr;
}

void SaveGameDialog::ShowLoading() {
    // Closes an earlier loading dialog first, because `loading` remembers just one and the older
    // would have nobody left to close it. If the new one can't be shown, `loading` stays null and
    // the operation goes on without it.
    HideLoading();
    ISaveDialogHub* hub = Hub();
    Framework::UI::LoadingDialog* dialog = nullptr;
    if (hub && hub->SaveDialogDialogs() && hub->SaveDialogDialogs()->TryShowModalDialog(Framework::DialogId::GenericOk, dialog))
        loading = dialog;
}

void SaveGameDialog::HideLoading() {
    if (loading) loading->Hide();
    // Forgetting the dialog makes a second call harmless, which the failure and closing paths rely
    // on.
    loading = nullptr;
}

void SaveGameDialog::ShowFailure(const Framework::CloudFailure& failure) {
    // Only the loading dialog is closed here. The save dialog stays open, so the player can try
    // again.
    HideLoading();
    Framework::DialogHelper::ShowOkDialog(failure.message);
}

// Sets the wording for one direction, before the download starts, so it is in place when the view
// appears. The warning names the side about to be overwritten: the server's data for a save, the
// local data for a load. In the description "{0}" is the account type and "{1}" the user name.
void SaveGameDialog::SetColumnTexts(bool save) {
    if (!_saveView) return;
    SaveSettingView& view = *_saveView;
    const std::vector<std::string> args{Account::AccountTypeName(Account::AccountType()), Account::UserName()};
    view.SetTitleText(Localize(save ? "Save" : "Load"));
    view.SetDescriptionText(ReplaceArgs(Localize(save ? "Noti_AskSendSaveGame" : "Noti_AskApplySaveGame"), args));
    view.SetWarningText(Localize(save ? "WarningServerData" : "WarningLocalData"));
    view.SetApplyButtonText(Upper(Localize(save ? "Save" : "Load")));
    view.SetAccountId("Account ID: <color=#4ACC22>" + Account::UserId() + "</color>");
}

void SaveGameDialog::HideAll() {
    if (_saveView) _saveView->Hide();
    HideLoading();
    Hide();
}

// Hiding ends in the pool and not in destruction, so members such as `setUp_` can still hold their
// values at the next showing.
void SaveGameDialog::OnHideComplete() { Pooling::PoolFactory::Despawn(&gameObject()); }

// Expects the caller to have put up the loading dialog; success and failure both take it down.
// Success closes everything, while failure leaves the dialog open with a message.
void SaveGameDialog::Upload() {
    Framework::Save::ISaveLoadManager* manager = Manager();
    if (!manager) return;
    Account::SendSaveGameToServer(*manager, *this, [this] { HideAll(); },
                                  [this](const Framework::CloudFailure& failure) { ShowFailure(failure); });
}

void SaveGameDialog::OnClickSaveGame() {
    Framework::Save::ISaveLoadManager* manager = Manager();
    if (!manager) return;
    ShowLoading();
    SetColumnTexts(true);
    // An upload begins with a download, so the player sees what would be replaced. The three
    // callbacks stand for a save found, none there and an answer that failed, and just the first
    // asks for a confirmation.
    Account::DownloadSaveGameFromServer(
        *manager, *this,
        [this](const std::string&, const SaveRootVer0& root) {
            if (!_saveView) return;
            _saveView->Show();
            _saveView->SetCurrentPlayerSaveInfo(ShowPreviewLocalSavegame());
            _saveView->SetServerSaveInfo(ShowPreviewServerSavegame(root));
            HideLoading();
            // Captures nothing of the downloaded root: it served the preview, and the upload sends
            // the live profile.
            _saveView->SetOnConfirmButton([this] {
                ShowLoading();
                Upload();
            });
        },
        // Nothing on the server: send at once; the loading dialog stays until the upload ends.
        [this] { Upload(); },
        // The server's copy is unknown: never overwrite it unasked.
        [this](const Framework::CloudFailure& failure) { ShowFailure(failure); });
}

void SaveGameDialog::OnClickLoadGame() {
    Framework::Save::ISaveLoadManager* manager = Manager();
    if (!manager) return;
    ShowLoading();
    SetColumnTexts(false);
    Account::DownloadSaveGameFromServer(
        *manager, *this,
        [this](const std::string& raw, const SaveRootVer0& root) {
            if (!_saveView) return;
            _saveView->Show();
            HideLoading();
            _saveView->SetCurrentPlayerSaveInfo(ShowPreviewLocalSavegame());
            _saveView->SetServerSaveInfo(ShowPreviewServerSavegame(root));
            // The two kinds of save are restored differently. An old one with a witch goes on as
            // raw text, because RestoreOldSave writes files of that era from the text and has to
            // fetch a second save. Any other goes on as the parsed root, which the manager writes.
            if (IsOldSaveWithWitch(root)) {
                Framework::DialogHelper::ShowOkDialog(
                    "WARNING!\nServer save game is from older version. You will lose your Witch items and progress if use "
                    "this save game.\nPlease save your current progress before save");
                _saveView->SetOnConfirmButton([this, raw] { RestoreOldSave(raw); });
            } else {
                // The root lives only for this answer: the confirm keeps its own copy.
                _saveView->SetOnConfirmButton([this, root = SaveRootVer0(root)] {
                    // The dialog can hide before this restore, since nothing here waits for a
                    // download; RestoreOldSave has to keep it open.
                    Hide();
                    if (ISaveDialogHub* hub = Hub()) RestoreServerSave(*hub, root);
                });
            }
        },
        [this] {
            // With no save on the server there is nothing to restore, so the player is told which
            // account was searched and the view stays closed.
            HideLoading();
            Framework::DialogHelper::ShowOkDialog(ReplaceArgs(
                Localize("Noti_NoSavegameFound"), {Account::AccountTypeName(Account::AccountType()), Account::UserName()}));
            if (_saveView) _saveView->Hide();
        },
        [this](const Framework::CloudFailure& failure) {
            ShowFailure(failure);
            if (_saveView) _saveView->Hide();
        });
}

void SaveGameDialog::RestoreServerSave(ISaveDialogHub& hub, const SaveRootVer0& serverRoot) {
    Framework::Save::ISaveLoadManager* manager = hub.SaveDialogSaveManager();
    if (!manager) return;
    // Works on its own copy, as the next call takes the root to move data into it and the
    // parameter is const. That move must come before the write, or the file would lack the data,
    // and the restart must come last, so that start-up finds the finished file.
    SaveRootVer0 root = serverRoot;
    Account::MoveExtraDataToNewSave(root);
    manager->ParseRootToSaveFile(root, 0);
    services_.restartGame();
}

// Puts the server's text in place as version-0 files and moves the version-2 file out of the way.
// A null `witchRaw` means that the account has no witch save; no witch file is written then.
void SaveGameDialog::WriteOneHeroEraFiles(const std::string& serverRaw, const std::string* witchRaw) {
    const auto settings = Framework::Save::SettingsForVersion(0);
    // Parsed before anything moves, so an unreadable text changes no file.
    const auto server = SaveStore::Parse(serverRaw, "server save");
    std::optional<nlohmann::ordered_json> witch;
    if (witchRaw) witch = SaveStore::Parse(*witchRaw, "witch server save");
    const std::string main = Framework::Save::SaveFileNames::Main(2);
    const std::string backup = Framework::Save::SaveFileNames::Backup(main);
    // "Save-2" becomes "Save-2-backup", so its progress stays on disk but no longer under the main
    // name. The older backup is deleted first to free the name. Without a "Save-2" the existing
    // backup is left alone.
    if (SaveStore::Exists(main)) {
        SaveStore::Delete(backup);
        SaveStore::Move(main, backup);
    }
    if (witch) SaveStore::Write("Save-Witch-0", *witch, settings);
    SaveStore::Write("Save-0", server, settings);
}

// The text is taken by value because it must last until the witch's download answers, and by then
// the view may have released the confirm action that held it.
void SaveGameDialog::RestoreOldSave(std::string serverRaw) {
    // The dialog stays open under the loading dialog until the end: the witch's download runs on
    // it, and a hidden dialog goes back to the pool, which would end the download unanswered.
    ShowLoading();
    Framework::Save::ISaveLoadManager* manager = Manager();
    if (!manager) return;
    // Shared by the two good outcomes of the witch's download: her text when she has a save, null
    // when she has none. It runs after the download, so no file is touched before her state is
    // known.
    auto finish = [this](const std::string& raw, const std::string* witch) {
        // Parsing and writing report trouble by throwing. Catching it here turns it into a message
        // and returns before the restart, so the game does not restart after a failed write.
        try {
            WriteOneHeroEraFiles(raw, witch);
        } catch (const std::exception& e) {
            Host::Log::Error(std::string("The old server save could not be written: ") + e.what());
            ShowFailure({Framework::CloudFailureKind::BadAnswer, 0, "The server save could not be written. Nothing was changed."});
            return;
        }
        HideLoading();
        services_.restartGame();
        HideAll();
    };
    // The witch's progress is stored apart, under the user id with a suffix: user "42" has hers
    // under "42_witch". Her parsed root is ignored, as the raw text is what gets written.
    StartCoroutine(Account::DownloadSaveGame(
        Account::UserId() + "_witch", *manager,
        [finish, serverRaw](const std::string& witchRaw, const SaveRootVer0&) { finish(serverRaw, &witchRaw); },
        [finish, serverRaw] { finish(serverRaw, nullptr); },
        // Without knowing whether the witch has a save, restoring could lose her: stop here.
        [this](const Framework::CloudFailure& failure) { ShowFailure(failure); }));
}

bool SaveGameDialog::IsOldSaveWithWitch(const SaveRootVer0& root) {
    // A save with the per-character table is of the newer kind, whatever its shop says.
    if (root.PlayerInfoSave.CharacterBasicInfos) return false;
    for (const auto& [product, value] : root.ShopSave.ShopItems) {
        const std::string suffix = "witch";
        // The size test must come first: for a product shorter than "witch" the unsigned
        // subtraction would wrap to a huge position and compare would throw. "shop.witch" matches,
        // "witch.shop" does not.
        const bool endsWithWitch =
            product.size() >= suffix.size() && product.compare(product.size() - suffix.size(), suffix.size(), suffix) == 0;
        // The stored value must be exactly "True"; "true" or "1" does not count as bought.
        if (endsWithWitch && value == "True") return true;
    }
    return false;
}

// Brings both stored forms to one look, so the two panels can be compared:
// "2026-12-27T20:51:53.5Z" and "12/27/2026 20:51:53" both give "12/27/2026 20:51:53". The zone is
// dropped without converting the hour. Text in another form, the empty one included, comes back
// unchanged.
std::string SaveGameDialog::FormatSavedTime(const std::string& stored) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char sep = 0;
    // Receives the number of characters read, through %n, which sscanf leaves out of its result;
    // hence the 7 and 6 expected below. The slash form must use up the whole text, so "12/27/2026
    // 08:51:53 PM" is shown as stored instead of losing its PM.
    int used = 0;
    bool read = false;
    // ISO-8601 ("2026-12-27T20:51:53", optional fraction and zone after) or the invariant form
    // ("12/27/2026 20:51:53").
    if (std::sscanf(stored.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%n", &y, &mo, &d, &sep, &h, &mi, &s, &used) == 7 &&
        (sep == 'T' || sep == ' '))
        read = true;
    else if (std::sscanf(stored.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%n", &mo, &d, &y, &h, &mi, &s, &used) == 6)
        read = used == static_cast<int>(stored.size());
    // Checks each number by itself, not the calendar, so February 31 passes. A second of 60 is
    // allowed for leap seconds. These ranges also fix the output at 19 characters, well within the
    // buffer.
    read = read && mo >= 1 && mo <= 12 && d >= 1 && d <= 31 && h >= 0 && h < 24 && mi >= 0 && mi < 60 && s >= 0 &&
           s < 61 && y >= 1 && y <= 9999;
    if (!read) return stored;
    char out[64];
    std::snprintf(out, sizeof out, "%02d/%02d/%04d %02d:%02d:%02d", mo, d, y, h, mi, s);
    return out;
}

SavePreview SaveGameDialog::ShowPreviewLocalSavegame() const {
    SavePreview preview;
    ISaveDialogHub* hub = Hub();
    // Without a hub or a player the preview keeps its default values, and the panel still gets
    // something to show.
    if (!hub || !hub->SaveDialogPlayer()) return preview;
    const Framework::PlayerData& player = *hub->SaveDialogPlayer();
    preview.playerInfo = PlayerInfoText(player.PlayerLevel(), player.PlayerName());
    preview.icon = Framework::IconDatabase::GetAvatarKey(Framework::Data::Constant::CurrentCharacter);
    preview.power = static_cast<float>(player.Power());
    if (Framework::Items::CurrencyBag* currencies = hub->SaveDialogCurrencies()) {
        for (const auto& currency : currencies->Currencies()) {
            // Rounded up here, before the panel cuts the fraction off, so an amount of 10.2 shows
            // as 11.
            const float amount = std::ceil(static_cast<float>(currency->TotalAmount()));
            if (currency->Type == Framework::Data::CurrencyType::Gem) preview.gem = amount;
            if (currency->Type == Framework::Data::CurrencyType::Gold) preview.gold = amount;
        }
    }
    preview.savedTime = FormatSavedTime(Account::Save().LastSaveTime.value_or(""));
    return preview;
}

SavePreview SaveGameDialog::ShowPreviewServerSavegame(const SaveRootVer0& root) const {
    SavePreview preview;
    const auto& info = root.PlayerInfoSave;
    // The root holds experience and no level, so the live player's handler works the level out.
    // Without a player the panel shows level 1.
    int level = 1;
    if (ISaveDialogHub* hub = Hub(); hub && hub->SaveDialogPlayer())
        level = hub->SaveDialogPlayer()->CharacterExpHandler().CalculateLevel(info.Exp);
    // Starts from the name and avatar stored directly in the profile record, which serve saves
    // without a character table.
    std::string name = info.Name.value_or("");
    std::string icon = info.AvatarName.value_or("");
    if (info.CharacterBasicInfos) {
        auto it = info.CharacterBasicInfos->find(info.SelectedCharacter);
        // The selected character's own name and avatar replace those values. If the table has no
        // entry for it, they stay, so the panel isn't left blank by a missing entry.
        if (it != info.CharacterBasicInfos->end()) {
            name = it->second.Name.value_or("");
            icon = Framework::IconDatabase::GetAvatarKey(info.SelectedCharacter);
        }
    }
    preview.playerInfo = PlayerInfoText(level, name);
    preview.icon = icon;
    preview.power = info.Power;
    preview.gold = root.CurrencySave.Gold;
    preview.gem = root.CurrencySave.Gem;
    preview.savedTime = FormatSavedTime(root.AccountSave.LastSaveTime.value_or(""));
    return preview;
}

}  // namespace Tallowpine::UI

HOST_REGISTER_TYPE(Tallowpine::UI::SaveSettingView, Tallowpine::UI::BaseView);
HOST_REGISTER_TYPE(Tallowpine::UI::SaveGameDialog, Tallowpine::UI::SimpleAnimModalDialog);
