#pragma once
// The small screen pieces of boosters: the pick button of one booster kind on the stage detail
// screen, and the info dialog a booster reward icon opens.

#include <string>

#include "framework/ui/BaseModalDialog.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/core/TypeLookup.h"
#include "host/events/MulticastEvent.h"
#include "host/sprites/SpriteAtlas.h"
#include "host/ui/WidgetEvent.h"

namespace Host::UI {
class Button;
class Image;
class TextLabel;
}  // namespace Host::UI

namespace Framework {

class BoosterRuntime;

// The atlas key a UI image or sprite renderer shows for a sprite; empty for none.
std::string SpriteKeyOf(const Host::SpritePtr& sprite);

class BoosterButton : public Host::Behaviour {
public:
    Host::Handle<Host::UI::Button> mainButton;
    Host::Handle<Host::UI::Image> iconImage;
    Host::Handle<Host::UI::Image> highlightImage;
    Host::Handle<Host::UI::TextLabel> amountText;
    Host::Handle<Host::UI::Button> addMoreButton;

    // Raised with the button itself; nothing happens while no one listens.
    Host::RuntimeOnly<Host::MulticastEvent<BoosterButton&>> OnClickUse;
    Host::RuntimeOnly<Host::MulticastEvent<BoosterButton&>> OnClickAddMore;
    // The booster kind it stands for, and the info line shown while it is picked.
    Host::RuntimeOnly<Framework::BoosterRuntime*, nullptr> BoosterRuntime;
    Host::RuntimeOnly<Host::Handle<Host::GameObject>> BoosterInfoGO;

    bool IsUsed() const { return _isUsed; }
    // Shows the highlight while picked.
    void SetIsUsed(bool used);
    void SetIcon(const Host::SpritePtr& sprite);
    // By the sprite's key ("atlas/name"), as the boosters name their icons.
    void SetIcon(const std::string& spriteKey);
    void SetAmountText(int amount);
    void SetActiveHighlight(bool on);
    // The info line back to its pool, then not picked.
    void ClearSelection();

    static void DeclareFields(Host::TypeBuilder<BoosterButton>& t);

protected:
    void Awake() override;

private:
    Host::RuntimeOnly<bool> _isUsed;
    Host::RuntimeOnly<int, -1> _shownAmount;  // the amount text is rewritten only when it changes
};

// An info dialog: title, icon, amount and description.
class BasicInfoDialog : public Tallowpine::UI::SimpleAnimModalDialog {
public:
    Host::Handle<Host::UI::TextLabel> titleText;
    Host::Handle<Host::UI::Image> iconImage;
    Host::Handle<Host::UI::TextLabel> amountText;
    Host::Handle<Host::UI::TextLabel> descriptionText;

    void Fill(const std::string& title, const std::string& amount, const std::string& description, const Host::SpritePtr& icon);
    static void DeclareFields(Host::TypeBuilder<BasicInfoDialog>& t);
};

class BoosterInfoDialog : public BasicInfoDialog {
public:
    // The booster's name as title, the reward amount, its description and its icon.
    void SetBooster(const BoosterRuntime& booster, int amount, const Host::SpritePtr& icon);
};

}  // namespace Framework
