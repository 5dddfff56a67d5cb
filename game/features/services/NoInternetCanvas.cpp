/*
 * Holds the global time scale at 0 between Start and OnDestroy and animates the label meanwhile. A
 * scale set by other code during that span is overwritten on destruction.
 */
#include "game/features/services/NoInternetCanvas.h"

#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/templates/TemplateRegistry.h"
#include "host/time/Time.h"
#include "host/ui/Text.h"

namespace Framework {

namespace NoInternetCanvasFile {
// The label's four steps, so a dot step writes a constant text.
constexpr const char* kDotTexts[4] = {"Reconnecting", "Reconnecting.", "Reconnecting..", "Reconnecting..."};
}  // namespace NoInternetCanvasFile

void NoInternetCanvas::Start() {
    // Must be read before the scale is set to 0, or OnDestroy would restore the 0.
    timeScale = Host::Time::timeScale();
    holding = true;
    Host::Time::setTimeScale(0.f);
    if (Host::UI::Text* label = loadingText.get()) label->SetText(LoadingString);
}

void NoInternetCanvas::Update() {
    // Scaled time would add 0 here while the game is held.
    timer += Host::Time::unscaledDeltaTime();
    if (timer < delayTime) return;
    // The overshoot is dropped: with frames of 0.2 s and a 0.5 s delay, the step comes at 0.6 s
    // and counting restarts from 0.
    timer = 0.f;
    // Wraps from three dots (3) to none (0), staying inside kDotTexts.
    dotCount = (dotCount + 1) % 4;
    if (Host::UI::Text* label = loadingText.get()) label->SetText(NoInternetCanvasFile::kDotTexts[dotCount]);
}

void NoInternetCanvas::OnDestroy() {
    if (holding) Host::Time::setTimeScale(timeScale);
    holding = false;
}

void NoInternetCanvas::DeclareFields(Host::TypeBuilder<NoInternetCanvas>& builder) {
    builder.Field("loadingText", &NoInternetCanvas::loadingText).Field("delayTime", &NoInternetCanvas::delayTime);
}

void NoInternetCanvas::RegisterTemplate() {
    Host::TemplateRegistry::Register(kTemplateKey, [](Host::GameObject& root) {
        Host::GameObject& label = Host::GameObject::CreateWithRect("LoadingText", &root.transform());
        auto& text = label.AddComponent<Host::UI::Text>();
        root.AddComponent<NoInternetCanvas>().loadingText = Host::Handle<Host::UI::Text>(text);
    });
}

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::NoInternetCanvas, Host::Behaviour);
