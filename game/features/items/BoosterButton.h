#pragma once
// One booster of the stage detail: its icon and amount, a use toggle that shows a highlight and
// an info object while used, and an add-more button. The screen that spawns it wires the events.

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/events/MulticastEvent.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace Framework {

class BoosterRuntime;

class BoosterButton : public Host::Behaviour {
public:
    BoosterButton() = default;
    BoosterButton(const BoosterButton&) = default;

    Host::Handle<Host::UI::Button> useButton, addMoreButton;
    Host::Handle<Host::UI::Image> icon;
    Host::Handle<Host::UI::Text> amountText;
    Host::Handle<Host::GameObject> highlight;

    Host::RuntimeOnly<Host::MulticastEvent<BoosterButton&>> OnClickUse, OnClickAddMore;
    Host::RuntimeOnly<BoosterRuntime*> Booster;
    // The info object shown while used; the screen spawns and despawns it.
    Host::RuntimeOnly<Host::Handle<Host::GameObject>> BoosterInfoGO;

    void Awake() override;
    bool IsUsed() const { return _used; }
    void SetUsed(bool used);
    void SetIcon(const std::string& sprite);
    void SetAmountText(int amount);
    // Gives back the info object and clears the used state.
    void ClearSelection();
    static void DeclareFields(Host::TypeBuilder<BoosterButton>& builder);

private:
    Host::RuntimeOnly<bool> _used;
};

}  // namespace Framework
