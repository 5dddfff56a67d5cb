#pragma once
// The "Reconnecting" overlay: while it exists the game's time stands still (the interface runs on
// real time) and the label counts dots; destroyed, it gives the time scale back.

#include "host/core/Component.h"
#include "host/core/Handle.h"

namespace Host {
template <class T>
class TypeBuilder;
namespace UI {
class Text;
}
}  // namespace Host

namespace Framework {

class NoInternetCanvas : public Host::Behaviour {
public:
    static constexpr const char* LoadingString = "Reconnecting";
    static constexpr const char* kTemplateKey = "UI/UI_No_Internet";

    Host::Handle<Host::UI::Text> loadingText;
    float delayTime = 0.5f;  // real seconds between two dot steps

    int DotCount() const { return dotCount; }
    float HeldTimeScale() const { return timeScale; }

    static void DeclareFields(Host::TypeBuilder<NoInternetCanvas>& builder);
    // The overlay template (again after an engine reset): a full-screen panel with the label.
    static void RegisterTemplate();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    float timer = 0.f;
    int dotCount = 0;
    float timeScale = 1.f;
    bool holding = false;  // Start ran: only then is there a time scale to give back
};

}  // namespace Framework
