#pragma once
// Thin stand-in for the dialog facade the save path uses (DialogHelper): the OK notice through
// the recorded save notices. The hub (GameSceneManager.h) sets it up; the dialog facade replaces it.

#include <string>

#include "framework/ui/ModalDialogStandIns.h"

namespace Framework {

namespace Save {
class ISaveLoadManager;
}

// The static dialog facade, set up by the hub.
class DialogHelper {
public:
    static void SetUp(Tallowpine::UI::SaveNotices::ModalDialogManager* manager) { Manager() = manager; }
    static Tallowpine::UI::SaveNotices::NotificationOkDialog* ShowOkDialog(const std::string& text) {
        Tallowpine::UI::SaveNotices::NotificationOkDialog* dialog = nullptr;
        if (Manager() && Manager()->TryShowModalDialog(Tallowpine::UI::SaveNotices::DialogId::GenericOk, dialog))
            dialog->SetContentText(text);
        return dialog;
    }
    static void Reset() { Manager() = nullptr; }

private:
    static Tallowpine::UI::SaveNotices::ModalDialogManager*& Manager() {
        static Tallowpine::UI::SaveNotices::ModalDialogManager* manager = nullptr;
        return manager;
    }
};


}  // namespace Framework
