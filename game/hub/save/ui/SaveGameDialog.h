#pragma once
// The cloud-save dialog: sends the local save to the game server or replaces it with the
// server's, after a side-by-side comparison (hero, level, power, gems, gold, time of saving).
// A restore writes the server's root as the waiting file and restarts from the start-up scene,
// whose load converts it. Failures of the transfer end the loading dialog with a clear notice;
// the local save is never replaced or sent without the player's confirmation after one.

#include <functional>
#include <optional>
#include <string>

#include "framework/ui/BaseModalDialog.h"
#include "framework/ui/BaseView.h"
#include "game/core/Hook.h"
#include "game/hub/save/Account.h"
#include "game/hub/save/SaveDialogHub.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace Host {
template <class T>
class TypeBuilder;
}

namespace Framework {
namespace UI {
class LoadingDialog;
}
namespace Save {
class SaveRootVer0;
}
}  // namespace Framework

namespace Tallowpine::UI {

class ModalDialogData;

// What one panel of the comparison shows.
struct SavePreview {
    std::string playerInfo;  // "Lv {level} <color=#e4ad74>{name}</color>"
    std::string icon;        // the avatar's sprite key
    float power = 0, gem = 0, gold = 0;
    std::string savedTime;
};

class SaveSettingView : public BaseView {
public:
    struct SaveInfoView {
        Host::Handle<Host::UI::Image> avatar;
        Host::Handle<Host::UI::Text> name, power, gem, gold;
        Host::Handle<Host::UI::Text> savedTime;  // may be absent
        void Apply(const std::string& playerInfo, const std::string& icon, float power, float gem, float gold,
                   const std::string& savedTime) const;
    };

    Host::Handle<Host::UI::Button> closeButton;
    SaveInfoView current, server;
    Host::Handle<Host::UI::Text> _titleText, descriptionText, warningText, applyButtonText, accountIdText;
    Host::Handle<Host::UI::Button> cancel, confirm;

    // Wires close, cancel and confirm to Hide, once.
    void Initialize() override;
    void Show() override;
    // Also detaches the confirm action, so a later click runs nothing old.
    void Hide() override;
    bool IsShown() const { return shown_; }

    // Runs after the confirm click's Hide.
    void SetOnConfirmButton(std::function<void()> action);
    void SetTitleText(const std::string& text);
    void SetDescriptionText(const std::string& text);
    void SetWarningText(const std::string& text);
    void SetApplyButtonText(const std::string& text);
    // A blank text hides the label.
    void SetAccountId(const std::string& text);
    void SetCurrentPlayerSaveInfo(const SavePreview& info) const;
    void SetServerSaveInfo(const SavePreview& info) const;

    static void DeclareFields(Host::TypeBuilder<SaveSettingView>& builder);

private:
    Host::RuntimeOnly<Host::ListenerToken> onConfirm;
    bool wired_ = false;
    bool shown_ = false;
};

// What the hub hands the dialog as it opens it (game/hub/wiring/SaveGameDialogHooks.cpp).
struct SaveGameDialogServices {
    // After a restore has written the waiting file: resets the game and loads the start-up scene,
    // whose load converts it.
    Framework::Hook<void()> restartGame{"restartGame"};
};

class SaveGameDialog : public SimpleAnimModalDialog {
public:
    Host::Handle<Host::UI::Button> closeBtn, saveBtn, loadBtn;
    Host::Handle<SaveSettingView> _saveView;
    Host::Handle<Host::UI::Text> versionText, idText, firebaseDebugText;
    Host::Handle<Framework::Save::ISaveDialogHub> gsm;
    Host::Handle<Framework::UI::LoadingDialog> loading;

    static void DeclareFields(Host::TypeBuilder<SaveGameDialog>& builder);
    static constexpr const char* kTemplateKey = "ui/SaveGameDialog";
    // The dialog table's row: the built-in layout under GenericOk.
    static ModalDialogData DialogData();

    // Wires the buttons and labels; the hub is found through the service locator unless set.
    void Setup();
    // Opens the dialog with its services when an account is signed in (what the hub's filler
    // hands the dialog facade as its ShowSaveGameDialog).
    static void ShowForSignedInAccount(const SaveGameDialogServices& services);
    // The pooled dialog keeps the services of its latest opening; opened without them, a restore
    // fails naming the restart.
    void SetServices(SaveGameDialogServices services);

    void OnClickSaveGame();
    void OnClickLoadGame();
    void HideAll();

    // The panels' contents, from the live profile and from a server root.
    SavePreview ShowPreviewLocalSavegame() const;
    SavePreview ShowPreviewServerSavegame(const Framework::Save::SaveRootVer0& root) const;

    // A save of the one-hero era (no hero map) whose shop record says the witch was bought.
    static bool IsOldSaveWithWitch(const Framework::Save::SaveRootVer0& root);
    // The saved-time text: a readable date in the invariant culture, else the text as stored.
    static std::string FormatSavedTime(const std::string& stored);

    // The normal restore: fills the server root's missing account data, makes it the waiting
    // file and restarts.
    void RestoreServerSave(Framework::Save::ISaveDialogHub& hub, const Framework::Save::SaveRootVer0& root);
    // The one-hero era's restore: keeps Save-2 as "Save-2-backup" (the next load puts it back if
    // the old files do not convert, and removes it when they do), writes the server's text as
    // Save-0 and the witch's, when there is one, as Save-Witch-0, with the version-0 settings.
    static void WriteOneHeroEraFiles(const std::string& serverRaw, const std::string* witchRaw);

protected:
    void Awake() override { Setup(); }
    void OnHideComplete() override;

private:
    Framework::Save::ISaveDialogHub* Hub() const;
    Framework::Save::ISaveLoadManager* Manager() const;
    void ShowLoading();
    void HideLoading();
    void ShowFailure(const Framework::CloudFailure& failure);
    void SetColumnTexts(bool save);
    void Upload();
    void RestoreOldSave(std::string serverRaw);

    Host::RuntimeOnly<SaveGameDialogServices> services_;
    bool setUp_ = false;
};

}  // namespace Tallowpine::UI
