/*
 * Builds the template of the priced slider dialog in code and connects it to the dialog system.
 * RegisterTemplate stores the builder under kTemplateKey, and DialogData fetches the template by
 * that key for the dialog table, so registration has to come first. The builder creates the
 * objects and fills the dialog's handles, which the dialog then works through; SetContentText, for
 * instance, writes to the rich text when its handle is set.
 */
#include "game/features/shop/PriceSliderDialog.h"

#include "framework/ui/UISlider.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"

namespace Framework {

namespace {

constexpr int kPriceSliderSortingOrder = 100;  // with the stock dialogs, above every screen

Host::GameObject& PriceSliderChild(Host::GameObject& parent, const std::string& name) {
    return Host::GameObject::CreateWithRect(name, &parent.transform());
}

template <class L> L& PriceSliderLabel(Host::GameObject& parent, const std::string& name) { return PriceSliderChild(parent, name).AddComponent<L>(); }

// Puts an image and a button on one object and a text on a child named after it, such as
// "NoButtonText". The button is returned and its text handed back through label, because the
// dialog keeps a handle to each.
Host::UI::Button& PriceSliderButton(Host::GameObject& parent, const std::string& name, const std::string& text, Host::UI::Text*& label) {
    Host::GameObject& go = PriceSliderChild(parent, name);
    auto& image = go.AddComponent<Host::UI::Image>();
    auto& button = go.AddComponent<Host::UI::Button>();
    // The button's target graphic is the image on its own object, so the image must be added
    // first.
    button.targetGraphic = Host::Handle<Host::UI::Graphic>(image);
    label = &PriceSliderLabel<Host::UI::Text>(go, name + "Text");
    label->SetText(text);
    return button;
}

// The canvas and the dialog component sit on the root, the visible parts under the panel. Every
// handle the dialog gets here points into this same tree.
void BuildPriceSlider(Host::GameObject& root) {
    auto& canvas = root.AddComponent<Host::UI::Canvas>();
    canvas.overrideSorting = true;
    canvas.sortingOrder = kPriceSliderSortingOrder;
    root.AddComponent<Host::UI::GraphicRaycaster>();
    Host::GameObject& panel = PriceSliderChild(root, "Panel");
    panel.AddComponent<Host::UI::Image>();
    panel.AddComponent<Host::UI::CanvasGroup>();
    auto& dialog = root.AddComponent<PriceSliderDialog>();
    Host::GameObject& sliderObject = PriceSliderChild(panel, "Slider");
    auto& slider = sliderObject.AddComponent<Tallowpine::UI::UISlider>();
    // The plain slider and its UISlider wrapper share one object; the wrapper gets the plain
    // slider and the value text, while the dialog only gets the wrapper.
    slider._slider = Host::Handle<Host::UI::Slider>(sliderObject.AddComponent<Host::UI::Slider>());
    slider._valueText = Host::Handle<Host::UI::Text>(PriceSliderLabel<Host::UI::Text>(sliderObject, "ValueText"));
    dialog._slider = Host::Handle<Tallowpine::UI::UISlider>(slider);
    dialog._richContentText = Host::Handle<Host::UI::RichText>(PriceSliderLabel<Host::UI::RichText>(panel, "ContentText"));
    Host::UI::Text* noText = nullptr;
    Host::UI::Text* yesText = nullptr;
    dialog._noButton = Host::Handle<Host::UI::Button>(PriceSliderButton(panel, "NoButton", "Cancel", noText));
    dialog._yesButton = Host::Handle<Host::UI::Button>(PriceSliderButton(panel, "YesButton", "OK", yesText));
    // Dereferencing is valid only because the two PriceSliderButton calls above have set both
    // pointers.
    dialog._noButtonText = Host::Handle<Host::UI::Text>(*noText);
    dialog._yesButtonText = Host::Handle<Host::UI::Text>(*yesText);
}

}  // namespace

void PriceSliderDialog::RegisterTemplate() { Host::TemplateRegistry::Register(kTemplateKey, &BuildPriceSlider); }

Tallowpine::UI::ModalDialogData PriceSliderDialog::DialogData() {
    return Tallowpine::UI::ModalDialogData::Of<PriceSliderDialog>(DialogId::GenericSliderValue, Host::TemplateRegistry::Get(kTemplateKey));
}

// Exactly one of the two texts is written: a layout without rich text leaves the handle empty and
// the base class handles the call.
void PriceSliderDialog::SetContentText(const std::string& text) {
    if (_richContentText) return _richContentText->SetText(text);
    SliderSelectValueDialog::SetContentText(text);
}

// Price is not declared as a field, as it is a run-time value set by the opener.
void PriceSliderDialog::DeclareFields(Host::TypeBuilder<PriceSliderDialog>& builder) {
    builder.Field("_richContentText", &PriceSliderDialog::_richContentText);
}

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::PriceSliderDialog, Framework::SliderSelectValueDialog);
