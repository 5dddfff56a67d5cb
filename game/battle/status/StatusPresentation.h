#pragma once
// How statuses show: the icons over an actor (headers), the HUD bar of icons with their duration
// fills and the lookup from status class to icon, the statuses whose only job is a look (a visual
// child, a ghost trail, an animation set), and the timed ground surface.
//
// Headers and the bar follow the status engine's "ast" and "rst"; the look-only statuses restore
// what they changed in their one End.

#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "framework/events/Subscription.h"
#include "game/battle/status/BaseStatus.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/LifeHandle.h"
#include "host/core/RuntimeOnly.h"
#include "host/core/TypeLookup.h"
#include "host/core/TypeRegistry.h"
#include "host/math/Vector.h"
#include "host/physics/Contact2D.h"
#include "host/physics/Physics2D.h"

namespace Host {
class Camera;
class RectTransform;
}  // namespace Host
namespace Host::UI {
class Canvas;
class Image;
}  // namespace Host::UI
namespace Host::Skeleton {
class SkeletonAfterImage;
class SkeletonAnimation;
}  // namespace Host::Skeleton
namespace Framework::Character {
class SpineAnimationEngine;
}

namespace Framework::Status {

// On a status template: the icon its header shows. A status without one shows no header.
class StatusGraphic : public Host::Behaviour {
public:
    std::string icon;  // sprite key
    const std::string& Icon() const { return icon; }
    static void DeclareFields(Host::TypeBuilder<StatusGraphic>& t);
};

// One icon over the actor, standing for one status object.
class StatusHeader : public Host::Behaviour {
public:
    Host::Handle<Host::UI::Image> image;
    Host::RuntimeOnly<int> StatusInstanceId;

    StatusHeader() = default;
    Host::RectTransform* RectTransform() const;
    void SetIcon(std::string_view sprite);
    static void DeclareFields(Host::TypeBuilder<StatusHeader>& t);

protected:
    void Awake() override;

private:
    Host::RuntimeOnly<Host::Handle<Host::RectTransform>> _rectTransform;
};

// On the actor's world-space canvas: one header per status with a graphic, in order of arrival,
// under the root whose layout arranges them.
class StatusHeaderController : public Host::Behaviour {
public:
    Host::Handle<Actor> actor;
    Host::Handle<Host::GameObject> headerPrefab;  // a template, outside any copied tree
    Host::Handle<Host::Transform> headerRoot;
    Host::Handle<Host::UI::Canvas> canvas;

    StatusHeaderController();
    // A copy has the same set-up and no headers or listeners of its own until it awakes.
    StatusHeaderController(const StatusHeaderController& other);

    const std::vector<Host::LifeHandle<StatusHeader>>& StatusHeaders() const { return _statusHeaders; }

    // The camera every controller's canvas renders with: the main camera, taken by the first one.
    static Host::Camera* MainCamera();
    static void ResetMainCamera();

    static void DeclareFields(Host::TypeBuilder<StatusHeaderController>& t);

protected:
    void Awake() override;

private:
    void OnAddStatus(Actor* source, Actor* target, BaseStatus* status);
    void OnRemoveStatus(Actor* target, BaseStatus* status);

    std::vector<Host::LifeHandle<StatusHeader>>
        _statusHeaders;  // pooled copies: a header lent out again is not ours
    Tallowpine::EventSystem::Subscription _added;
    Tallowpine::EventSystem::Subscription _removed;
};

// The icon for each status class; the map is built from the entries where a bar uses it.
class StatusImageLookup : public Host::Behaviour {
public:
    struct StatusImage {
        std::vector<std::type_index> Types;
        std::string Image;  // sprite key
    };
    std::vector<StatusImage> statusImages;

    // Every class of an entry's Types mapped to that entry's Image; a later entry wins a class.
    void BuildLookup();
    // The sprite of the status's exact class; null when it has none.
    const std::string* GetImage(const BaseStatus& status) const;
    static void DeclareFields(Host::TypeBuilder<StatusImageLookup>& t);

private:
    std::unordered_map<std::type_index, std::string> _typeLookup;
};

// One slot of the bar: a frame, a duration fill (first child) and an icon (second child).
class StatusIcon : public Host::Behaviour {
public:
    void SetActive(bool active);
    bool Active() const { return _active; }
    void SetStatusSprite(std::string_view sprite);
    void SetDurationPercentage(float percentage);
    Host::UI::Image* FrameImage() const;
    Host::UI::Image* Image() const;
    Host::UI::Image* DurationImage() const;

protected:
    void Awake() override;

private:
    Host::Handle<Host::UI::Image> _frameImage;
    Host::Handle<Host::UI::Image> _image;
    Host::Handle<Host::UI::Image> _durationImage;
    bool _active = true;
};

// A HUD row of slots showing the statuses of one actor that have an icon, first come first shown.
class StatusBar : public Host::Behaviour {
public:
    Host::Handle<StatusImageLookup> lookup;

    StatusBar() = default;

    // Nothing calls it by itself: a screen that wants the bar gives it its actor.
    void Initialize(Actor& actor);
    const std::vector<Host::Handle<StatusIcon>>& StatusImages() const { return _statusImages; }
    const std::vector<Host::LifeHandle<BaseStatus>>& Statuses() const { return _statuses; }

    static void DeclareFields(Host::TypeBuilder<StatusBar>& t);

protected:
    void Awake() override;
    void Update() override;

private:
    void OnAddStatus(Actor* source, Actor* target, BaseStatus* status);
    void OnRemoveStatus(Actor* target, BaseStatus* status);
    void Redraw();
    const std::string* SpriteOf(const BaseStatus& status) const;

    Host::RuntimeOnly<std::vector<Host::Handle<StatusIcon>>> _statusImages;
    Host::RuntimeOnly<Host::Handle<Actor>> _actor;
    Host::RuntimeOnly<std::vector<Host::LifeHandle<BaseStatus>>> _statuses;
    Host::RuntimeOnly<Tallowpine::EventSystem::Subscription> _added;
    Host::RuntimeOnly<Tallowpine::EventSystem::Subscription> _removed;
};

// A status whose look is its object's first child, switched with the engine's renderer switch.
class GraphicStatus : public BaseStatus {
public:
    void SetActiveRenderer(bool active) override;
};

// Switches on the actor's ghost trail, tinted, for the status's life.
class GhostEffectStatus : public BaseStatus {
public:
    Host::Color color = Host::Color::white();

    GhostEffectStatus() = default;
    void StartStatus() override;
    Host::Skeleton::SkeletonAfterImage* Ghost() const;
    static void DeclareFields(Host::TypeBuilder<GhostEffectStatus>& t);

protected:
    void End() override;

private:
    Host::RuntimeOnly<Host::Handle<Host::Skeleton::SkeletonAfterImage>> _ghost;
    Host::RuntimeOnly<Host::Color, Host::Color::white()> _defaultColor;
};

// Puts the actor's animation engine on another set for the status's life.
class ChangeAnimationSetStatus : public BaseStatus {
public:
    std::string setKeyword;

    ChangeAnimationSetStatus() = default;
    void StartStatus() override;
    static void DeclareFields(Host::TypeBuilder<ChangeAnimationSetStatus>& t);

protected:
    void End() override;

private:
    Host::RuntimeOnly<Host::Handle<Character::SpineAnimationEngine>> _engine;
};

// The "rage" animation set for the status's life.
class Rage : public BaseStatus {
public:
    static constexpr const char* RageSet = "rage";

    Rage() = default;
    void StartStatus() override;

protected:
    void End() override;

private:
    Host::RuntimeOnly<Host::Handle<Actor>> _actor;
};

// A pooled ground patch that lasts `Duration` seconds after it became active, then goes back to
// its pool. It records no status on contact, so its end-of-contact step finds nothing to end.
class StatusSurface : public Host::Behaviour, public Host::Physics::ITriggerListener2D {
public:
    Host::Handle<Host::GameObject> statusPrefab;  // a template; unused until surfaces hand out statuses
    Host::Physics::LayerMask targetMask = 0;
    std::string startAnimation;
    std::string idleAnimation;
    std::string endAnimation;
    float Duration = 0.f;

    StatusSurface() = default;
    float Timer() const { return _timer; }
    std::size_t Recorded() const { return _statusDict.size(); }

    void OnTriggerEnter2D(const Host::Physics::Contact2D& contact) override;
    void OnTriggerExit2D(const Host::Physics::Contact2D& contact) override;

    static void DeclareFields(Host::TypeBuilder<StatusSurface>& t);

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    Host::Skeleton::SkeletonAnimation* Skeleton() const;

    Host::RuntimeOnly<Host::Handle<Host::Skeleton::SkeletonAnimation>> _skeletonAnimation;
    Host::RuntimeOnly<float> _timer;
    Host::RuntimeOnly<std::unordered_map<int, Host::LifeHandle<BaseStatus>>> _statusDict;  // collider instance id -> status
};

}  // namespace Framework::Status
