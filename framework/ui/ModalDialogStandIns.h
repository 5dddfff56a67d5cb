#pragma once
// Recording stand-ins the save path still shows its notices through: the generic OK notice and
// the manager that shows it, in a namespace of their own so they never collide with the real
// dialogs (framework/ui/ModalDialogManager.h, StockDialogs.h). A test reads what was shown. The
// save path moves onto the real manager when the hub owns one.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Tallowpine::UI::SaveNotices {

enum class DialogId : int {
    GenericOk = 0, GenericYesNo = 1, GenericAutoHide = 2, GenericSliderValue = 3, QuestComplete = 100,
    ReceiveLootPopup = 101, PatchNotes = 200,
};

class NotificationOkDialog {
public:
    void SetContentText(std::string text) { content_ = std::move(text); }
    void SetButtonText(std::string text) { button_ = std::move(text); }
    void AddOnHideAction(std::function<void()> action) { onHide_.push_back(std::move(action)); }
    const std::string& ContentText() const { return content_; }
    const std::string& ButtonText() const { return button_; }
    bool IsShown() const { return shown_; }
    void Show() { shown_ = true; }
    // The player closed it.
    void Hide() {
        if (!shown_) return;
        shown_ = false;
        auto actions = std::move(onHide_);
        for (auto& a : actions) a();
    }

private:
    std::string content_, button_;
    std::vector<std::function<void()>> onHide_;
    bool shown_ = false;
};

class ModalDialogManager {
public:
    template <class T>
    bool TryShowModalDialog(DialogId id, T*& dialog) {
        static_assert(std::is_same_v<T, NotificationOkDialog>, "only the OK notice stands in so far");
        (void)id;
        shown_.push_back(std::make_unique<NotificationOkDialog>());
        dialog = shown_.back().get();
        dialog->Show();
        return true;
    }
    // Every notice shown so far, oldest first.
    const std::vector<std::unique_ptr<NotificationOkDialog>>& Shown() const { return shown_; }

private:
    std::vector<std::unique_ptr<NotificationOkDialog>> shown_;
};

}  // namespace Tallowpine::UI::SaveNotices
