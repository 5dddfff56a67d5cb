/*
 * Turns a transform a little on each UpdateAnimation call and toggles an image, with two variants
 * that also toggle a label. IsFinished is the shared switch: StartAnimation clears it,
 * StopAnimation and OnDestroy set it, and UpdateAnimation does nothing while it is set. The label
 * variants run the base step first and then set their label to the opposite of the image, so the
 * icon and the text take turns.
 */
#include "framework/ui/LoadingIcon.h"

#include "host/core/TypeRegistry.h"
#include "host/random/Random.h"

namespace Tallowpine::UI {

namespace {

void Turn(Host::Transform& t, float degrees) {
    // Reads the current rotation and rebuilds it with a new z, so the flipped state survives the
    // turn.
    const Host::Rotation r = t.localRotation();
    t.SetLocalRotation(Host::Rotation(r.flipped, r.z + degrees));
}

template <class Label>
void SetLabelEnabled(const Host::Handle<Label>& label, bool enabled) {
    if (Label* l = label.get()) l->SetEnabled(enabled);
}

}  // namespace

void LoadingIcon::UpdateAnimation(float deltaTime) {
    if (IsFinished) return;
    // The step follows elapsed time: at speed 360, a deltaTime of 0.25 adds 90 degrees.
    if (Host::Transform* t = loadingTrans.get()) Turn(*t, speed * deltaTime);
}

void LoadingIcon::StopAnimation() {
    IsFinished = true;
    if (Host::UI::Image* image = loadingIcon.get()) image->SetEnabled(false);
}

void LoadingIcon::StartAnimation() {
    IsFinished = false;
    if (Host::UI::Image* image = loadingIcon.get()) image->SetEnabled(true);
    Host::Transform* t = loadingTrans.get();
    // The random turn is added to the angle the spinner already has; a restart does not go back to
    // a fixed pose first.
    if (randomStartAngle && t) Turn(*t, static_cast<float>(Host::RandomStreams::Get("ui").Range(0, 360)));
}

void LoadingText::StartAnimation() {
    LoadingIcon::StartAnimation();
    SetLabelEnabled(Text, false);
}

void LoadingText::StopAnimation() {
    LoadingIcon::StopAnimation();
    SetLabelEnabled(Text, true);
}

void LoadingText::SetText(std::string text) {
    if (Host::UI::Text* label = Text.get()) label->SetText(std::move(text));
}

void LoadingTextMeshPro::StartAnimation() {
    LoadingIcon::StartAnimation();
    SetLabelEnabled(text, false);
}

void LoadingTextMeshPro::StopAnimation() {
    LoadingIcon::StopAnimation();
    SetLabelEnabled(text, true);
}

void LoadingTextMeshPro::SetText(std::string value) {
    if (Host::UI::RichText* label = text.get()) label->SetText(std::move(value));
}

}  // namespace Tallowpine::UI

HOST_REGISTER_TYPE(Tallowpine::UI::LoadingIcon, Host::Behaviour)
    .Field("loadingIcon", &Tallowpine::UI::LoadingIcon::loadingIcon)
    .Field("loadingTrans", &Tallowpine::UI::LoadingIcon::loadingTrans)
    .Field("speed", &Tallowpine::UI::LoadingIcon::speed)
    .Field("randomStartAngle", &Tallowpine::UI::LoadingIcon::randomStartAngle);
HOST_REGISTER_TYPE(Tallowpine::UI::LoadingText, Tallowpine::UI::LoadingIcon)
    .Field("Text", &Tallowpine::UI::LoadingText::Text);
HOST_REGISTER_TYPE(Tallowpine::UI::LoadingTextMeshPro, Tallowpine::UI::LoadingIcon)
    .Field("text", &Tallowpine::UI::LoadingTextMeshPro::text);
