#pragma once
// The red-dot badge: an image shown while the first of its conditions holds. Every badge of the
// game is listed from its first activation to its destruction, so one call re-checks them all
// whenever a state behind a red dot may have changed.

#include <vector>

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/ui/Graphic.h"

namespace Host {
template <class T> class TypeBuilder;
}

namespace Tallowpine::SceneManagement {
class BaseSceneManager;  // the game's scene manager; the badges only pass it to their conditions
}

namespace Tallowpine::UI {

class INotifiable {
public:
    virtual ~INotifiable() = default;
    virtual void Validate(SceneManagement::BaseSceneManager* sceneManager) = 0;
    virtual void Register() = 0;
    virtual void Unregister() = 0;
};

// One red-dot rule; the menus' rules are subclasses.
class NotifyCondition : public Host::Behaviour {
public:
    virtual bool Validate(SceneManagement::BaseSceneManager* sceneManager) = 0;

protected:
    NotifyCondition() = default;
    NotifyCondition(const NotifyCondition&) = default;
};

class NotifiableScenelet : public Host::Behaviour, public INotifiable {
public:
    NotifiableScenelet() = default;
    NotifiableScenelet(const NotifiableScenelet&) = default;

    std::vector<Host::Handle<NotifyCondition>> _conditions;  // empty entries are skipped
    Host::Handle<Host::UI::Image> _notiImage;

    // Every registered badge, in registration order.
    static const std::vector<Host::Handle<NotifiableScenelet>>& AllNotifies();
    // Validate of every registered badge, in registration order.
    static void ValidateAllNotifies(SceneManagement::BaseSceneManager* sceneManager);

    bool IsNotify() const;
    // Hides the image, then shows it at the first condition that holds; later ones are not asked.
    // Without an image nothing happens.
    void Validate(SceneManagement::BaseSceneManager* sceneManager) override;
    void Register() override;
    void Unregister() override;
    void DisableNotiIcon();

    static void DeclareFields(Host::TypeBuilder<NotifiableScenelet>& builder);

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Tallowpine::UI
