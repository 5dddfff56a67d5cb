/*
 * Wires the buttons of the ready-made modal dialogs and defines how each one closes. Awake
 * attaches click listeners, the setters fill labels, and closing goes through Hide, whichever
 * button started it. The yes/no and OK dialogs start the base class's hide and then run their
 * callbacks; InputDialog keeps the inherited Hide and reports its text from the OK listener. Once
 * hidden, InputDialog destroys its object, while the others go back to the pool and may be used
 * again.
 */
#include "framework/ui/StockDialogs.h"

#include "host/core/Objects.h"
#include "host/core/TypeRegistry.h"

namespace Tallowpine::UI {

namespace {
// A template because labels come as both Text and RichText. A dialog with no such label ignores
// the text.
template <class L> void SetLabel(const Host::Handle<L>& label, const std::string& text) {
    if (L* l = label.get()) l->SetText(text);
}
}  // namespace

// --- YesNoDialog ---------------------------------------------------------------------------

void YesNoDialog::Awake() {
    // The No button gets a plain Hide: its actions sit in the close list, which Hide runs, so
    // invoking them here first would run them twice.
    if (auto* yes = _yesButton.get()) KeepListener(yes->onClick.AddListener([this] { OnClickYes(); }));
    if (auto* no = _noButton.get()) KeepListener(no->onClick.AddListener([this] { Hide(); }));
}

void YesNoDialog::SetContentText(const std::string& text) { SetLabel(_contentText, text); }
void YesNoDialog::SetYesText(const std::string& text) { SetLabel(_yestText, text); }
void YesNoDialog::SetNoText(const std::string& text) { SetLabel(_noText, text); }

// Yes actions run before Hide because Hide empties the Yes list. Pressing Yes gives the Yes
// actions, then the close actions; pressing No gives the close actions alone.
void YesNoDialog::OnClickYes() {
    _onClickYesEvent.Invoke();
    Hide();
}

void YesNoDialog::Hide() {
    // A second call during a hide stops here, before the callbacks.
    if (isHiding_) return;
    SimpleAnimModalDialog::Hide();
    // Emptied before running: an action that closes the dialog again finds nothing left to run.
    const DialogEvent noEvent = std::move(_onClickNoEvent);
    // A move needn't leave its source empty, so the list is cleared explicitly. The Yes list goes
    // too: the copy returns to the pool and must not carry this question's actions into its next
    // use.
    _onClickNoEvent.Clear();
    _onClickYesEvent.Clear();
    noEvent.Invoke();
}

void YesNoDialog::DeclareFields(Host::TypeBuilder<YesNoDialog>& builder) {
    builder.Field("_contentText", &YesNoDialog::_contentText)
        .Field("_yesButton", &YesNoDialog::_yesButton)
        .Field("_noButton", &YesNoDialog::_noButton)
        .Field("_yestText", &YesNoDialog::_yestText)
        .Field("_noText", &YesNoDialog::_noText);
}

// --- NotificationOkDialog --------------------------------------------------------------------

void NotificationOkDialog::Awake() {
    if (auto* ok = _okButton.get()) KeepListener(ok->onClick.AddListener([this] { Hide(); }));
}

void NotificationOkDialog::SetContentText(const std::string& text) { SetLabel(_contentText, text); }
void NotificationOkDialog::SetButtonText(const std::string& text) { SetLabel(_buttonText, text); }

void NotificationOkDialog::Hide() {
    // Keeps a second click during the hide from running OnHide again.
    if (isHiding_) return;
    SimpleAnimModalDialog::Hide();
    OnHide.Invoke();
}

void NotificationOkDialog::DeclareFields(Host::TypeBuilder<NotificationOkDialog>& builder) {
    builder.Field("_contentText", &NotificationOkDialog::_contentText)
        .Field("_okButton", &NotificationOkDialog::_okButton)
        .Field("_buttonText", &NotificationOkDialog::_buttonText);
}

// --- NotificationOkTrickDialog ---------------------------------------------------------------

void NotificationOkTrickDialog::Awake() {
    // Both buttons lead to the same Hide, so OnHide can't tell which was pressed; only an action
    // added through AddOnClickOkAction is tied to OK.
    if (auto* close = _closeBtn.get()) KeepListener(close->onClick.AddListener([this] { Hide(); }));
    if (auto* ok = _okBtn.get()) KeepListener(ok->onClick.AddListener([this] { Hide(); }));
}

void NotificationOkTrickDialog::AddOnClickOkAction(DialogEvent::Action action) {
    // The action becomes its own listener on the OK button. With no OK button it is dropped.
    if (auto* ok = _okBtn.get())
        KeepListener(ok->onClick.AddListener([action = std::move(action)] {
            if (action) action();
        }));
}

void NotificationOkTrickDialog::SetContentText(const std::string& text) { SetLabel(_contentText, text); }
void NotificationOkTrickDialog::SetOkButtonText(const std::string& text) { SetLabel(_okBtnText, text); }

void NotificationOkTrickDialog::Hide() {
    if (isHiding_) return;
    SimpleAnimModalDialog::Hide();
    OnHide.Invoke();
}

void NotificationOkTrickDialog::DeclareFields(Host::TypeBuilder<NotificationOkTrickDialog>& builder) {
    builder.Field("_contentText", &NotificationOkTrickDialog::_contentText)
        .Field("_closeBtn", &NotificationOkTrickDialog::_closeBtn)
        .Field("_okBtn", &NotificationOkTrickDialog::_okBtn)
        .Field("_okBtnText", &NotificationOkTrickDialog::_okBtnText);
}

// --- NotificationOkConfirmGift ---------------------------------------------------------------

void NotificationOkConfirmGift::AddOnClickOkAction(DialogEvent::Action action) {
    // The base version would add a listener that does nothing when clicked; returning here adds
    // none.
    if (!action) return;
    NotificationOkTrickDialog::AddOnClickOkAction(std::move(action));
}

Host::GameObject* NotificationOkConfirmGift::SpawnIconSlotObject() {
    Host::GameObject* slotTemplate = iconSlotTemplate.get();
    if (!slotTemplate) return nullptr;
    return Pooling::PoolFactory::SpawnLocal(*slotTemplate, rootContent.get(), Host::Vector3::zero(),
                                            Host::Rotation::identity())
        .get();
}

void NotificationOkConfirmGift::DeclareFields(Host::TypeBuilder<NotificationOkConfirmGift>& builder) {
    // Only the fields this class adds; the inherited ones are declared by
    // NotificationOkTrickDialog.
    builder.Field("iconSlotTemplate", &NotificationOkConfirmGift::iconSlotTemplate)
        .Field("rootContent", &NotificationOkConfirmGift::rootContent);
}

// --- InputDialog -----------------------------------------------------------------------------

void InputDialog::Awake() {
    if (auto* close = closeButton.get()) KeepListener(close->onClick.AddListener([this] { Hide(); }));
    if (auto* ok = _okButton.get())
        KeepListener(ok->onClick.AddListener([this] {
            // The text is read and delivered before Hide is called. With no input field OnOk gets
            // an empty string. The close button never comes through here, so cancelling reports
            // nothing.
            if (OnOk) OnOk(input ? input->text() : std::string());
            Hide();
        }));
}

void InputDialog::OnHideComplete() { Host::Destroy(gameObject()); }

void InputDialog::DeclareFields(Host::TypeBuilder<InputDialog>& builder) {
    builder.Field("contentText", &InputDialog::contentText)
        .Field("input", &InputDialog::input)
        .Field("_okButton", &InputDialog::_okButton)
        .Field("closeButton", &InputDialog::closeButton);
}

}  // namespace Tallowpine::UI

HOST_REGISTER_TYPE(Tallowpine::UI::YesNoDialog, Tallowpine::UI::SimpleAnimModalDialog);
HOST_REGISTER_TYPE(Tallowpine::UI::NotificationOkDialog, Tallowpine::UI::SimpleAnimModalDialog);
HOST_REGISTER_TYPE(Tallowpine::UI::NotificationOkTrickDialog, Tallowpine::UI::SimpleAnimModalDialog);
HOST_REGISTER_TYPE(Tallowpine::UI::NotificationOkConfirmGift, Tallowpine::UI::NotificationOkTrickDialog);
HOST_REGISTER_TYPE(Tallowpine::UI::InputDialog, Tallowpine::UI::SimpleAnimModalDialog);
