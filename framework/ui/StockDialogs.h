#pragma once
// The framework's stock dialogs on the animated base: the yes/no question, the OK notices (plain,
// with an OK action, with gift icons) and the text input. Buttons are wired when the copy is first
// activated; a copy's close callbacks run when its hide starts, once, however it closes.

#include <functional>
#include <string>

#include "framework/pooling/PoolFactory.h"
#include "framework/ui/BaseModalDialog.h"
#include "framework/ui/DialogEvent.h"
#include "host/core/GameObject.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace Tallowpine::UI {

class YesNoDialog : public SimpleAnimModalDialog {
public:
    Host::Handle<Host::UI::RichText> _contentText;
    Host::Handle<Host::UI::Button> _yesButton;
    Host::Handle<Host::UI::Button> _noButton;
    Host::Handle<Host::UI::Text> _yestText;
    Host::Handle<Host::UI::Text> _noText;

    void SetYesCallback(DialogEvent::Action action) { _onClickYesEvent.Add(std::move(action)); }
    // The close list: runs however the dialog closes, after the Yes list when Yes was pressed.
    void SetNoCallback(DialogEvent::Action action) { _onClickNoEvent.Add(std::move(action)); }
    // On behalf of an owner (a weak pointer or a handle): dropped once the owner has gone.
    template <class Owner>
    void SetYesCallback(Owner owner, DialogEvent::Action action) {
        SetYesCallback(OwnedAction(std::move(owner), std::move(action)));
    }
    void SetContentText(const std::string& text);
    void SetYesText(const std::string& text);
    void SetNoText(const std::string& text);
    void OnClickYes();
    void OnClickNo() { _onClickNoEvent.Invoke(); }
    void Hide() override;

    static void DeclareFields(Host::TypeBuilder<YesNoDialog>& builder);

protected:
    void Awake() override;
    void OnHideComplete() override { Pooling::PoolFactory::Despawn(&gameObject()); }

    DialogEvent _onClickYesEvent;
    DialogEvent _onClickNoEvent;
};

class NotificationOkDialog : public SimpleAnimModalDialog {
public:
    Host::Handle<Host::UI::RichText> _contentText;
    Host::Handle<Host::UI::Button> _okButton;  // may be absent
    Host::Handle<Host::UI::Text> _buttonText;
    DialogEvent OnHide;

    void AddOnHideAction(DialogEvent::Action action) { OnHide.Add(std::move(action)); }
    void SetContentText(const std::string& text);
    void SetButtonText(const std::string& text);
    void Hide() override;

    static void DeclareFields(Host::TypeBuilder<NotificationOkDialog>& builder);

protected:
    void Awake() override;
    void OnHideComplete() override { Pooling::PoolFactory::Despawn(&gameObject()); }
};

class NotificationOkTrickDialog : public SimpleAnimModalDialog {
public:
    Host::Handle<Host::UI::RichText> _contentText;
    Host::Handle<Host::UI::Button> _closeBtn;  // may be absent
    Host::Handle<Host::UI::Button> _okBtn;     // may be absent
    Host::Handle<Host::UI::RichText> _okBtnText;
    DialogEvent OnHide;

    // Runs after the OK button's own hide: OK hides (OnHide) and then runs the action; the close
    // button only hides.
    virtual void AddOnClickOkAction(DialogEvent::Action action);
    void AddOnHideAction(DialogEvent::Action action) { OnHide.Add(std::move(action)); }
    void SetContentText(const std::string& text);
    void SetOkButtonText(const std::string& text);
    void Hide() override;

    static void DeclareFields(Host::TypeBuilder<NotificationOkTrickDialog>& builder);

protected:
    void Awake() override;
    void OnHideComplete() override { Pooling::PoolFactory::Despawn(&gameObject()); }
};

class NotificationOkConfirmGift : public NotificationOkTrickDialog {
public:
    Host::Handle<Host::GameObject> iconSlotTemplate;
    Host::Handle<Host::Transform> rootContent;

    // An empty action is ignored.
    void AddOnClickOkAction(DialogEvent::Action action) override;
    // A gift slot from the slot template under rootContent at local zero, for the caller to fill;
    // `Slot` is the slot component the template carries.
    template <class Slot> Slot* SpawnIconSlot() {
        Host::GameObject* slotTemplate = iconSlotTemplate.get();
        if (!slotTemplate) return nullptr;
        return Pooling::PoolFactory::Spawn<Slot>(*slotTemplate, rootContent.get(), Host::Vector3::zero(),
                                                 Host::Rotation::identity())
            .get();
    }
    Host::GameObject* SpawnIconSlotObject();

    static void DeclareFields(Host::TypeBuilder<NotificationOkConfirmGift>& builder);
};

class InputDialog : public SimpleAnimModalDialog {
public:
    Host::Handle<Host::UI::RichText> contentText;
    Host::Handle<Host::UI::InputField> input;
    Host::Handle<Host::UI::Button> _okButton;
    Host::Handle<Host::UI::Button> closeButton;
    std::function<void(const std::string&)> OnOk;

    static void DeclareFields(Host::TypeBuilder<InputDialog>& builder);

protected:
    void Awake() override;
    // This dialog is destroyed, not given back.
    void OnHideComplete() override;
};

}  // namespace Tallowpine::UI
