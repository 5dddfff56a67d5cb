/*
 * Builds the framework's stock dialogs in code and lists them for the dialog table. Each dialog
 * builder is given a root and adds a canvas with a panel, the dialog component on the root, and
 * the child objects whose handles go into the component's fields. Stocks ties a template key to
 * its builder, class and id, and the three public methods all read from it. Register hands the
 * builders to the template registry, and Table then fetches the templates by key, so Register
 * comes first.
 */
#include "framework/ui/StockDialogTemplates.h"

#include "framework/localization/LanguageButton.h"
#include "framework/ui/FrameworkDialogs.h"
#include "framework/ui/LanguageDialog.h"
#include "framework/ui/StockDialogs.h"
#include "host/core/GameObject.h"
#include "host/skeleton/SkeletonAnimation.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace Tallowpine::UI {

namespace {

using Framework::DialogId;
using Host::GameObject;
using Host::Handle;
namespace W = Host::UI;

constexpr int kDialogSortingOrder = 100;  // above every screen canvas

GameObject& Child(GameObject& parent, const std::string& name) {
    return GameObject::CreateWithRect(name, &parent.transform());
}

// L picks the text component, W::Text or W::RichText, and has to match the handle type of the
// dialog field that will hold it.
template <class L> L& Label(GameObject& parent, const std::string& name, const std::string& text = {}) {
    auto& label = Child(parent, name).AddComponent<L>();
    label.SetText(text);
    return label;
}

// A button with a plain label under it, named `name` + "Text".
W::Button& MakeButton(GameObject& parent, const std::string& name, const std::string& text, W::Text** labelOut = nullptr) {
    GameObject& go = Child(parent, name);
    auto& image = go.AddComponent<W::Image>();
    auto& button = go.AddComponent<W::Button>();
    // The button's own image is its target graphic, so both sit on the same object while the
    // caption is a child.
    button.targetGraphic = Handle<W::Graphic>(image);
    auto& label = Label<W::Text>(go, name + "Text", text);
    // Callers that need to change the caption later ask for the label here; the others leave the
    // pointer null.
    if (labelOut) *labelOut = &label;
    return button;
}

// The root's canvas and the dimmed, fading panel every dialog draws in.
GameObject& Panel(GameObject& root, W::CanvasGroup** groupOut = nullptr) {
    auto& canvas = root.AddComponent<W::Canvas>();
    // Lets this canvas use its own sorting order even when the dialog is spawned under a parent
    // that has a canvas.
    canvas.overrideSorting = true;
    canvas.sortingOrder = kDialogSortingOrder;
    root.AddComponent<W::GraphicRaycaster>();
    GameObject& panel = Child(root, "Panel");
    panel.AddComponent<W::Image>();
    // The group sits on the panel, not on the root, so everything a builder puts under the panel
    // fades with it. It is added for each dialog, including those whose builder does not ask for
    // it.
    auto& group = panel.AddComponent<W::CanvasGroup>();
    if (groupOut) *groupOut = &group;
    return panel;
}

// Serves dialog classes that have a canvasGroup field. The panel is built first because its group
// must exist before it can be linked, and the component goes on the root, where the dialog table
// expects the class.
template <class D> D& AnimatedRoot(GameObject& root, GameObject*& panelOut) {
    W::CanvasGroup* group = nullptr;
    panelOut = &Panel(root, &group);
    auto& dialog = root.AddComponent<D>();
    dialog.canvasGroup = Handle<W::CanvasGroup>(*group);
    return dialog;
}

void BuildYesNo(GameObject& root) {
    GameObject* panel = nullptr;
    auto& d = AnimatedRoot<YesNoDialog>(root, panel);
    d._contentText = Handle<W::RichText>(Label<W::RichText>(*panel, "ContentText"));
    // MakeButton fills both pointers before they are dereferenced below, since it creates a label
    // for each button.
    W::Text* yesText = nullptr;
    W::Text* noText = nullptr;
    d._yesButton = Handle<W::Button>(MakeButton(*panel, "YesButton", "Yes", &yesText));
    d._noButton = Handle<W::Button>(MakeButton(*panel, "NoButton", "No", &noText));
    d._yestText = Handle<W::Text>(*yesText);
    d._noText = Handle<W::Text>(*noText);
}

void BuildNotificationOk(GameObject& root) {
    GameObject* panel = nullptr;
    auto& d = AnimatedRoot<NotificationOkDialog>(root, panel);
    d._contentText = Handle<W::RichText>(Label<W::RichText>(*panel, "ContentText"));
    W::Text* okText = nullptr;
    d._okButton = Handle<W::Button>(MakeButton(*panel, "OkButton", "OK", &okText));
    d._buttonText = Handle<W::Text>(*okText);
}

// Holds the layout that two dialog classes share; D needs the content, close and OK fields set
// here. It returns the component so that a caller can link further fields of its own class.
template <class D> D& BuildTrick(GameObject& root, GameObject*& panel) {
    auto& d = AnimatedRoot<D>(root, panel);
    d._contentText = Handle<W::RichText>(Label<W::RichText>(*panel, "ContentText"));
    d._closeBtn = Handle<W::Button>(MakeButton(*panel, "CloseButton", "X"));
    // The plain label of this button stays empty. The class keeps its caption in a rich text
    // handle, so the OK caption is a second label under the same button.
    W::Button& ok = MakeButton(*panel, "OkButton", {});
    d._okBtn = Handle<W::Button>(ok);
    d._okBtnText = Handle<W::RichText>(Label<W::RichText>(ok.gameObject(), "OkButtonRichText", "OK"));
    return d;
}

void BuildNotificationOkTrick(GameObject& root) {
    GameObject* panel = nullptr;
    BuildTrick<NotificationOkTrickDialog>(root, panel);
}

void BuildNotificationOkConfirmGift(GameObject& root) {
    GameObject* panel = nullptr;
    auto& d = BuildTrick<NotificationOkConfirmGift>(root, panel);
    // Starts without children, apart from the slot template, which is its sibling under the panel.
    GameObject& content = Child(*panel, "RootContent");
    d.rootContent = Handle<Host::Transform>(content.transform());
    // The slot template sits inactive in the dialog; the game's slot component goes on it.
    GameObject& slot = Child(*panel, "IconSlotTemplate");
    slot.AddComponent<W::Image>();
    // Only the slot object is switched off; the handle taken next still refers to it, so it can
    // serve as a source for copies.
    slot.SetActive(false);
    d.iconSlotTemplate = Handle<GameObject>(slot);
}

void BuildInput(GameObject& root) {
    GameObject* panel = nullptr;
    auto& d = AnimatedRoot<InputDialog>(root, panel);
    d.contentText = Handle<W::RichText>(Label<W::RichText>(*panel, "ContentText"));
    d.input = Handle<W::InputField>(Child(*panel, "Input").AddComponent<W::InputField>());
    d._okButton = Handle<W::Button>(MakeButton(*panel, "OkButton", "OK"));
    d.closeButton = Handle<W::Button>(MakeButton(*panel, "CloseButton", "X"));
}

void BuildInfo(GameObject& root) {
    GameObject* panel = nullptr;
    // This class lives in another namespace but has the same canvasGroup field, so the shared
    // helper works for it too.
    auto& d = AnimatedRoot<Framework::UI::InfoDialog>(root, panel);
    d.HideButton = Handle<W::Button>(MakeButton(*panel, "HideButton", "X"));
}

void BuildAutoHide(GameObject& root) {
    W::CanvasGroup* group = nullptr;
    GameObject& panel = Panel(root, &group);
    // Does not use AnimatedRoot, because this class names its group field _canvasGroup. The
    // transform it gets is the panel's, so the root with the canvas is not the object it refers
    // to.
    auto& d = root.AddComponent<Framework::AutoHideNotificationDialog>();
    d._rectTransform = Handle<Host::Transform>(panel.transform());
    d._canvasGroup = Handle<W::CanvasGroup>(*group);
    d._textUI = Handle<W::RichText>(Label<W::RichText>(panel, "Text"));
    d._duration = 2.f;
    d._upDistance = 100.f;
}

void BuildHideOnClickButton(GameObject& root) {
    // The dialog has no group field to link, so the group pointer is not requested.
    GameObject& panel = Panel(root);
    auto& d = root.AddComponent<Framework::UI::HideOnClickButtonDialog>();
    d.HideButton = Handle<W::Button>(MakeButton(panel, "HideButton", {}));
}

void BuildHideOnClick(GameObject& root) {
    // The returned panel is not needed: this dialog has no button or label to link.
    Panel(root);
    root.AddComponent<Framework::HideOnClickDialog>();
}

void BuildLoading(GameObject& root) {
    GameObject& panel = Panel(root);
    auto& d = root.AddComponent<Framework::UI::LoadingDialog>();
    auto& background = Child(panel, "Background").AddComponent<W::Image>();
    // Changes the alpha alone and leaves the image's other colour channels at their defaults.
    background.color.a = 0.8f;
    d.backgroundImage = Handle<W::Image>(background);
    d.skeletonGraphic =
        Handle<Host::Skeleton::SkeletonGraphic>(Child(panel, "Spinner").AddComponent<Host::Skeleton::SkeletonGraphic>());
}

// Puts the slider and its UISlider wrapper on one object with the value label below it, so
// switching that object off hides the label as well.
UISlider& MakeSlider(GameObject& parent) {
    GameObject& go = Child(parent, "Slider");
    auto& slider = go.AddComponent<W::Slider>();
    auto& ui = go.AddComponent<UISlider>();
    ui._slider = Handle<W::Slider>(slider);
    ui._valueText = Handle<W::Text>(Label<W::Text>(go, "ValueText"));
    return ui;
}

void BuildSelectOptions(GameObject& root) {
    GameObject& panel = Panel(root);
    auto& d = root.AddComponent<Framework::SelectOptionsDialog>();
    UISlider& slider = MakeSlider(panel);
    // The slider starts hidden here, while BuildSliderSelectValue leaves its own visible. The
    // handle is valid either way, so the dialog can turn it on later.
    slider.gameObject().SetActive(false);
    d._slider = Handle<UISlider>(slider);
    d._contentText = Handle<W::Text>(Label<W::Text>(panel, "ContentText"));
    GameObject& parents = Child(panel, "Options");
    d._buttonParents = Handle<Host::Transform>(parents.transform());
    // The option template is placed beside the Options object, not inside it, so that parent
    // starts empty and holds no hidden extra child.
    W::Button& option = MakeButton(panel, "OptionButtonTemplate", {});
    option.gameObject().SetActive(false);
    d.optionButtonTemplate = Handle<GameObject>(option.gameObject());
    d._closeButton = Handle<W::Button>(MakeButton(panel, "CloseButton", "X"));
}

void BuildSliderSelectValue(GameObject& root) {
    GameObject& panel = Panel(root);
    auto& d = root.AddComponent<Framework::SliderSelectValueDialog>();
    d._slider = Handle<UISlider>(MakeSlider(panel));
    d._contentText = Handle<W::Text>(Label<W::Text>(panel, "ContentText"));
    W::Text* noText = nullptr;
    W::Text* yesText = nullptr;
    // Object names and captions differ on purpose of role: NoButton reads Cancel and YesButton
    // reads OK, and the fields follow the object names.
    d._noButton = Handle<W::Button>(MakeButton(panel, "NoButton", "Cancel", &noText));
    d._yesButton = Handle<W::Button>(MakeButton(panel, "YesButton", "OK", &yesText));
    d._noButtonText = Handle<W::Text>(*noText);
    d._yesButtonText = Handle<W::Text>(*yesText);
}

struct LanguageEntry {
    Localization::SystemLanguage language;
    const char* name;  // in the language itself
};
// The languages the localization sheet carries, in the chooser's order.
constexpr LanguageEntry kLanguages[] = {
    {Localization::SystemLanguage::English, "English"},     {Localization::SystemLanguage::Vietnamese, "Tiếng Việt"},
    {Localization::SystemLanguage::Indonesian, "Bahasa Indonesia"}, {Localization::SystemLanguage::Spanish, "Español"},
    {Localization::SystemLanguage::Russian, "Русский"},     {Localization::SystemLanguage::Chinese, "中文"},
    {Localization::SystemLanguage::Portuguese, "Português"}, {Localization::SystemLanguage::Thai, "ไทย"},
    {Localization::SystemLanguage::Korean, "한국어"},
};

// Creates one button per entry of kLanguages, in that order, so adding a language to the chooser
// takes one more entry there.
void BuildLanguage(GameObject& root) {
    GameObject* panel = nullptr;
    auto& d = AnimatedRoot<::UI::Dialog::LanguageDialog>(root, panel);
    d._closeButton = Handle<W::Button>(MakeButton(*panel, "CloseButton", "X"));
    d._applyButton = Handle<W::Button>(MakeButton(*panel, "ApplyButton", "Apply"));
    GameObject& list = Child(*panel, "Languages");
    for (const LanguageEntry& entry : kLanguages) {
        // Objects are named after the enum value and captioned with the entry's own name, so
        // object names stay the same whatever script the caption uses.
        const std::string name = std::string(Util::EnumName(entry.language));
        W::Button& button = MakeButton(list, name, entry.name);
        auto& language = button.gameObject().AddComponent<Localization::LanguageButton>();
        language._language = entry.language;
        language._button = Handle<W::Button>(button);
        GameObject& overlay = Child(button.gameObject(), name + "Selected");
        language._selectionOverlayImage = Handle<W::Image>(overlay.AddComponent<W::Image>());
        // Each overlay starts hidden, so a fresh copy of the dialog marks no language as selected.
        overlay.SetActive(false);
        // The dialog's list receives the LanguageButton component, not the plain button, and keeps
        // the order of kLanguages.
        d._languageButtons.emplace_back(language);
    }
}

// One stock dialog. The type has to be the class that build adds to the root, because requests
// look a row up by that class and then spawn it as that class.
struct Stock {
    const char* key;
    void (*build)(GameObject&);
    std::type_index type;
    DialogId id;
};

// Many rows share GenericOk, which works because lookup goes by class first and id second; a pair
// of class and id should appear once, as the first match wins. A new stock dialog needs a builder
// and one row here.
const std::vector<Stock>& Stocks() {
    static const std::vector<Stock> stocks = {
        {"dialogs/YesNoDialog", BuildYesNo, typeid(YesNoDialog), DialogId::GenericYesNo},
        {"dialogs/NotificationOkDialog", BuildNotificationOk, typeid(NotificationOkDialog), DialogId::GenericOk},
        {"dialogs/NotificationOkTrickDialog", BuildNotificationOkTrick, typeid(NotificationOkTrickDialog),
         DialogId::GenericOk},
        {"dialogs/NotificationOkConfirmGift", BuildNotificationOkConfirmGift, typeid(NotificationOkConfirmGift),
         DialogId::GenericOk},
        {"dialogs/InputDialog", BuildInput, typeid(InputDialog), DialogId::GenericOk},
        {"dialogs/InfoDialog", BuildInfo, typeid(Framework::UI::InfoDialog), DialogId::GenericOk},
        {"dialogs/AutoHideNotificationDialog", BuildAutoHide, typeid(Framework::AutoHideNotificationDialog),
         DialogId::GenericAutoHide},
        {"dialogs/HideOnClickButtonDialog", BuildHideOnClickButton, typeid(Framework::UI::HideOnClickButtonDialog),
         DialogId::GenericOk},
        {"dialogs/HideOnClickDialog", BuildHideOnClick, typeid(Framework::HideOnClickDialog), DialogId::GenericOk},
        {"dialogs/LoadingDialog", BuildLoading, typeid(Framework::UI::LoadingDialog), DialogId::GenericOk},
        {"dialogs/SelectOptionsDialog", BuildSelectOptions, typeid(Framework::SelectOptionsDialog),
         DialogId::GenericOk},
        {"dialogs/SliderSelectValueDialog", BuildSliderSelectValue, typeid(Framework::SliderSelectValueDialog),
         DialogId::GenericSliderValue},
        {"dialogs/LanguageDialog", BuildLanguage, typeid(::UI::Dialog::LanguageDialog), DialogId::GenericOk},
    };
    return stocks;
}

}  // namespace

const std::vector<std::string>& StockDialogTemplates::Keys() {
    // Collected once on the first call, so the returned reference stays valid and later calls copy
    // nothing.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> out;
        for (const Stock& stock : Stocks()) out.emplace_back(stock.key);
        return out;
    }();
    return keys;
}

void StockDialogTemplates::Register() {
    // Registers the build functions under their keys; none of them is called directly here.
    for (const Stock& stock : Stocks()) Host::TemplateRegistry::Register(stock.key, stock.build);
}

// Returns a new table on each call, in the form ModalDialogManager keeps in modalDialogData. The
// manager's Initialize must run after the rows are stored there, or its lookup will not contain
// them.
std::vector<ModalDialogData> StockDialogTemplates::Table() {
    std::vector<ModalDialogData> table;
    for (const Stock& stock : Stocks())
        table.emplace_back(stock.type, stock.id, Host::TemplateRegistry::Get(stock.key));
    return table;
}

}  // namespace Tallowpine::UI
