#pragma once
// Two lock-aware button pieces that screen authors place and screens drive: UnlockableButtonView
// (a button with an icon, a lock icon and a level text: locked, learnt, "Lv 12", "2/5") and
// LockButton (a button that swaps a lock group for an unlock group).

#include <functional>
#include <string>

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/core/TypeLookup.h"

namespace Host {
class GameObject;
}
namespace Host::UI {
class Button;
class Image;
class TextLabel;
}  // namespace Host::UI

namespace Framework::Menus {

class UnlockableButtonView : public Host::Behaviour {
public:
    UnlockableButtonView() = default;
    UnlockableButtonView(const UnlockableButtonView&) = default;

    Host::Handle<Host::UI::Button> button;
    Host::Handle<Host::UI::Image> iconImage;
    Host::Handle<Host::UI::Image> lockIconImage;
    Host::Handle<Host::UI::TextLabel> levelText;

    Host::UI::Button* Button() const { return button.get(); }
    Host::UI::Image* IconImage() const { return iconImage.get(); }
    Host::UI::TextLabel* LevelText() const { return levelText.get(); }
    bool IsLocked() const { return _isLocked; }
    bool HasBeenLearnt() const { return _hasBeenLearnt; }

    // Locked: not interactable, icon hidden, lock icon shown; unlocked: the reverse.
    virtual void SetLevelLock(bool locked);
    // Learnt tints the button's graphic opaque white, not learnt mid grey.
    virtual void SetLearn(bool learn);
    // Does nothing here: the button's click runs it for subclasses.
    virtual void OnClick() {}

    void SetRequireLevelText(int level);
    void SetSkillLevelText(int currentLevel, int maxLevel);
    // By the sprite's key ("atlas/name").
    void SetIcon(const std::string& spriteKey);
    void SetActiveIcon(bool active);
    void SetActiveRequireLevelText(bool active);

    static void DeclareFields(Host::TypeBuilder<UnlockableButtonView>& t);

protected:
    void Awake() override;

private:
    Host::RuntimeOnly<bool> _isLocked, _hasBeenLearnt;
};

class LockButton : public Host::Behaviour {
public:
    LockButton() = default;
    LockButton(const LockButton&) = default;

    Host::Handle<Host::UI::Button> button;
    Host::Handle<Host::GameObject> lockGroup;
    Host::Handle<Host::GameObject> unlockGroup;

    void SetUnlock(bool unlock);
    // Listeners accumulate.
    Host::ListenerToken SetOnClick(std::function<void()> action);

    static void DeclareFields(Host::TypeBuilder<LockButton>& t);
};

}  // namespace Framework::Menus
