#pragma once
// The workshop's confirmation of a craft or a rush: the recipe's title, time and icon, and the
// action its OK runs. Close, cancel and OK all close it; the OK action belongs to one showing, so
// a dialog shown again from the pool runs only the action its new caller gives.

#include <string>

#include "framework/ui/BaseModalDialog.h"
#include "framework/ui/ModalDialogManager.h"
#include "framework/ui/DialogEvent.h"
#include "game/features/items/Loot.h"
#include "host/ui/Selectable.h"

namespace Framework::Progression {

class ConfirmCraftItemDialog : public Tallowpine::UI::SimpleAnimModalDialog {
public:
    Host::Handle<Host::UI::Button> closeButton, cancelButton, okButton;
    std::string titleText, descText, itemTitle, timeText;
    // What the icon shows, copied from the cell or slot that opened it.
    LootPtr IconLoot;
    Tallowpine::UI::DialogEvent OnHide;

    void AddOnHideAction(Tallowpine::UI::DialogEvent::Action action) { OnHide.Add(std::move(action)); }
    void AddOnOkAction(Tallowpine::UI::DialogEvent::Action action) { _onOk.Add(std::move(action)); }
    // On behalf of an owner (a weak pointer or a handle): dropped once the owner has gone.
    template <class Owner>
    void AddOnOkAction(Owner owner, Tallowpine::UI::DialogEvent::Action action) {
        AddOnOkAction(Tallowpine::UI::OwnedAction(std::move(owner), std::move(action)));
    }
    void OnClickOk();
    void Hide() override;

    static void DeclareFields(Host::TypeBuilder<ConfirmCraftItemDialog>& builder);

    // The game's layout of the dialog (its three buttons on a shell), and its row of the dialog
    // table: it opens under the yes/no id, as the workshop asks for it.
    static const char* TemplateKey() { return "dialogs/ConfirmCraftItemDialog"; }
    static void RegisterTemplate();
    static Tallowpine::UI::ModalDialogData DialogData();

protected:
    void Awake() override;
    void OnHideComplete() override;

private:
    Tallowpine::UI::DialogEvent _onOk;
};

}  // namespace Framework::Progression
