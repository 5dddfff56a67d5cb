#pragma once
// The sock-opening dialog: open one sock or all of them (at most 1000 at once). Opened through the
// dialog facade from the event's sock board and from the inventory's material list; the facade
// hands it the event manager and the icon filler. Once its hide animation ends it runs OnClose
// and destroys itself.

#include <functional>
#include <string>

#include "framework/ui/BaseModalDialog.h"
#include "framework/ui/ModalDialogManager.h"
#include "game/features/items/Loot.h"
#include "game/features/items/ui/IconSlots.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace Framework::Quests {

class XmasManager;

class XmasSockOpenDialog : public Tallowpine::UI::SimpleAnimModalDialog {
public:
    Host::Handle<GeneralItemIconSlot> sockItem;
    Host::Handle<Host::UI::Button> Open, OpenAll, closeBtn;
    Host::Handle<Host::UI::Text> openLabel, openAllLabel;

    Host::RuntimeOnly<XmasManager*> xmas;
    Host::RuntimeOnly<std::function<void(GeneralItemIconSlot&, const ILoot&)>> FillIconSlot;
    // Run at the hide (the inventory redraws its tab) and once the hide animation is over.
    Host::RuntimeOnly<std::function<void()>> OnHidden;
    Host::RuntimeOnly<std::function<void()>> OnClose;

    static const char* TemplateKey() { return "dialogs/XmasSockOpenDialog"; }
    static void RegisterTemplate();
    static Tallowpine::UI::ModalDialogData DialogData();

    void Show() override;
    void OpenOneSock();
    void OpenAllSock();
    void Hide() override;
    int Amount() const;

    static void DeclareFields(Host::TypeBuilder<XmasSockOpenDialog>& builder);

protected:
    void Awake() override;
    void OnHideComplete() override;

private:
    // Opens up to n socks and takes from the bag exactly as many as were opened.
    void OpenSocks(int n);
};

}  // namespace Framework::Quests
