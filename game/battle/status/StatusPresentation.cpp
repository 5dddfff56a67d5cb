/*
 * Turns status events and status lifetimes into visuals. StatusHeaderController and StatusBar both
 * subscribe to the add and remove events, drop those aimed at another actor, and keep lists of
 * life handles, so an entry whose object has gone reads as null. The controller spawns pooled
 * headers. The bar maps its list onto a fixed row of slots, taking sprites from a
 * StatusImageLookup that must be built before the first event. The look-only statuses remember in
 * StartStatus what End has to put back, and StatusSurface counts its own time and returns itself
 * to its pool.
 */
#include "game/battle/status/StatusPresentation.h"

#include <nlohmann/json.hpp>

#include "framework/pooling/PoolFactory.h"
#include "framework/util/TransformExtension.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/actors/animation/SkeletonAnimationExtension.h"
#include "game/battle/actors/animation/SpineAnimationEngine.h"
#include "game/battle/status/StatusEngine.h"
#include "host/core/GameObject.h"
#include "host/core/RectTransform.h"
#include "host/core/Serialization.h"
#include "host/core/Service.h"
#include "host/core/TypeFields.h"
#include "host/log/Log.h"
#include "host/skeleton/SkeletonAfterImage.h"
#include "host/skeleton/SkeletonAnimation.h"
#include "host/templates/TemplateRegistry.h"
#include "host/time/Time.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/Screen.h"

namespace Framework::Status {

namespace {

using Tallowpine::Pooling::PoolFactory;

// Shared by all controllers: the first Awake that finds it empty fills it, later ones reuse it,
// and the service at the end of the file empties it on reset.
Host::Handle<Host::Camera> g_mainCamera;

// Template fields name a template by its key; templates live outside any copied tree.
template <class T>
void TemplateField(Host::TypeBuilder<T>& t, const char* name, Host::Handle<Host::GameObject> T::*member) {
    // Reading a value that is not a string, such as null, gives an empty handle. Writing stores
    // the object's name, so a saved field finds its template again only if that name is also its
    // registry key.
    t.Field(
        name,
        [member](T& owner, const nlohmann::json& j) {
            owner.*member = j.is_string() ? Host::TemplateRegistry::Get(j.get<std::string>()) : Host::Handle<Host::GameObject>();
        },
        [member](const T& owner) {
            const auto* go = (owner.*member).get();
            return nlohmann::json(go ? go->name() : std::string());
        });
}

// Unknown names are logged and left out, so three names with one unknown give two classes, still
// in the order listed.
std::vector<std::type_index> StatusClasses(const nlohmann::json& names) {
    std::vector<std::type_index> classes;
    for (const auto& name : names) {
        if (const auto* info = Host::TypeRegistry::Find(name.get<std::string>())) {
            classes.push_back(info->type);
        } else {
            Host::Log::Error("StatusImageLookup: unknown status class " + name.get<std::string>());
        }
    }
    return classes;
}

}  // namespace

// ---- StatusGraphic

void StatusGraphic::DeclareFields(Host::TypeBuilder<StatusGraphic>& t) { t.Field("_icon", &StatusGraphic::icon); }

// ---- StatusHeader

void StatusHeader::Awake() {
    // Without a rect transform the handle stays empty and RectTransform() returns null.
    if (auto* rect = transform().gameObject().rectTransform()) _rectTransform = Host::Handle<Host::RectTransform>(*rect);
}

Host::RectTransform* StatusHeader::RectTransform() const { return _rectTransform.get(); }

void StatusHeader::SetIcon(std::string_view sprite) {
    if (auto* img = image.get()) img->sprite = std::string(sprite);
}

void StatusHeader::DeclareFields(Host::TypeBuilder<StatusHeader>& t) { t.Field("_image", &StatusHeader::image); }

// ---- StatusHeaderController

StatusHeaderController::StatusHeaderController() { _statusHeaders.reserve(5); }

// Set-up members are listed by hand: a new one must be added here too, or copies will lose it. The
// header list and both subscriptions are left out on purpose, since they are bound to the source
// object. Reserved capacity is not copied either, so it is asked for again.
StatusHeaderController::StatusHeaderController(const StatusHeaderController& other)
    : Host::Behaviour(other), actor(other.actor), headerPrefab(other.headerPrefab), headerRoot(other.headerRoot), canvas(other.canvas) {
    _statusHeaders.reserve(5);
}

Host::Camera* StatusHeaderController::MainCamera() { return g_mainCamera.get(); }
void StatusHeaderController::ResetMainCamera() { g_mainCamera = nullptr; }

void StatusHeaderController::Awake() {
    // The callbacks are bound to this very object. The events can concern any actor, so each
    // handler compares the target with its own.
    _added = Tallowpine::EventSystem::Subscription(
        Events::AddStatus, AddStatusCallback::Bind<&StatusHeaderController::OnAddStatus>(*this));
    _removed = Tallowpine::EventSystem::Subscription(
        Events::RemoveStatus, RemoveStatusCallback::Bind<&StatusHeaderController::OnRemoveStatus>(*this));
    if (auto* prefab = headerPrefab.get()) PoolFactory::WarmPool(*prefab, 1);
    // The shared camera has to be settled before the canvas takes it on the next line.
    if (!g_mainCamera) g_mainCamera = Host::Camera::main();
    if (auto* c = canvas.get()) c->worldCamera = g_mainCamera;
}

void StatusHeaderController::OnAddStatus(Actor*, Actor* target, BaseStatus* status) {
    if (!status || !target || target != actor.get()) return;
    // Everything the header needs is checked before the spawn, so no pooled copy is taken out and
    // then left without an icon or a parent.
    auto* graphic = status->GetComponent<StatusGraphic>();
    auto* prefab = headerPrefab.get();
    auto* root = headerRoot.get();
    if (!graphic || !prefab || !root) return;
    auto* header = PoolFactory::Spawn<StatusHeader>(*prefab).get();
    if (!header) return;
    // The instance id ties the header to this one status object. OnRemoveStatus searches by it, so
    // two statuses of the same class keep separate headers.
    header->StatusInstanceId = status->gameObject().GetInstanceID();
    header->SetIcon(graphic->Icon());
    Tallowpine::Util::TransformExtension::SetParentUI(header->transform(), *root);
    _statusHeaders.emplace_back(*header);
}

void StatusHeaderController::OnRemoveStatus(Actor* target, BaseStatus* status) {
    if (!status || !target || target != actor.get()) return;
    const int id = status->gameObject().GetInstanceID();
    // Counts down without letting the unsigned index pass zero: a size of 3 visits 2, 1, 0.
    // Erasing is followed at once by a return, so no index is used after the list has shifted, and
    // one event removes at most one header.
    for (std::size_t i = _statusHeaders.size(); i-- > 0;) {
        auto* header = _statusHeaders[i].get();
        // A null handle means the pooled copy is no longer this controller's, so it must not be
        // despawned from here.
        if (!header || header->StatusInstanceId != id) continue;
        PoolFactory::Despawn(&header->gameObject());
        _statusHeaders.erase(_statusHeaders.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

void StatusHeaderController::DeclareFields(Host::TypeBuilder<StatusHeaderController>& t) {
    t.Field("_actor", &StatusHeaderController::actor);
    TemplateField(t, "_headerPrefab", &StatusHeaderController::headerPrefab);
    t.Field("_headerRoot", &StatusHeaderController::headerRoot).Field("_canvas", &StatusHeaderController::canvas);
}

// ---- StatusImageLookup

void StatusImageLookup::BuildLookup() {
    // Starting from an empty map drops classes that the entries no longer name. With entries {A,
    // B} to "x" and then {B} to "y", A ends with "x" and B with "y".
    _typeLookup.clear();
    for (const auto& entry : statusImages)
        for (const auto& type : entry.Types) _typeLookup.insert_or_assign(type, entry.Image);
}

const std::string* StatusImageLookup::GetImage(const BaseStatus& status) const {
    // typeid on the reference gives the object's run-time class, and the match is exact: a
    // subclass of a listed class is not found unless it is listed itself. The returned pointer
    // leads into the map, so it must not be kept across a BuildLookup.
    const auto found = _typeLookup.find(std::type_index(typeid(status)));
    return found == _typeLookup.end() ? nullptr : &found->second;
}

void StatusImageLookup::DeclareFields(Host::TypeBuilder<StatusImageLookup>& t) {
    t.Field(
        "_statusImages",
        [](StatusImageLookup& l, const nlohmann::json& j) {
            // Replaces the entries but leaves the map alone; GetImage sees the new ones only after
            // BuildLookup. A missing "Types" or "Image" key falls back to an empty value.
            l.statusImages.clear();
            for (const auto& entry : j)
                l.statusImages.push_back({StatusClasses(entry.value("Types", nlohmann::json::array())),
                                          entry.value("Image", std::string())});
        },
        [](const StatusImageLookup& l) {
            nlohmann::json entries = nlohmann::json::array();
            for (const auto& entry : l.statusImages) {
                nlohmann::json types = nlohmann::json::array();
                for (const auto& type : entry.Types) {
                    const auto* info = Host::TypeRegistry::Find(type);
                    types.push_back(info ? info->shortName : std::string());
                }
                entries.push_back({{"Types", types}, {"Image", entry.Image}});
            }
            return entries;
        });
}

// ---- StatusIcon

void StatusIcon::Awake() {
    auto& go = gameObject();
    if (auto* frame = go.GetComponent<Host::UI::Image>()) _frameImage = Host::Handle<Host::UI::Image>(*frame);
    auto& trans = transform();
    // The index is checked before GetChild. A slot with a single child gets a duration image and
    // an empty icon handle, and the setters below then skip the missing image.
    auto childImage = [&trans](int index) {
        Host::UI::Image* found = index < trans.childCount() ? trans.GetChild(index).gameObject().GetComponent<Host::UI::Image>() : nullptr;
        return found ? Host::Handle<Host::UI::Image>(*found) : Host::Handle<Host::UI::Image>();
    };
    _durationImage = childImage(0);
    _image = childImage(1);
}

Host::UI::Image* StatusIcon::FrameImage() const { return _frameImage.get(); }
Host::UI::Image* StatusIcon::Image() const { return _image.get(); }
Host::UI::Image* StatusIcon::DurationImage() const { return _durationImage.get(); }

void StatusIcon::SetActive(bool active) {
    // Only the images are switched, not the game object. The flag records the request even when an
    // image is missing.
    _active = active;
    for (auto* img : {_frameImage.get(), _image.get(), _durationImage.get()})
        if (img) img->SetEnabled(active);
}

void StatusIcon::SetStatusSprite(std::string_view sprite) {
    if (auto* img = _image.get()) img->sprite = std::string(sprite);
}

void StatusIcon::SetDurationPercentage(float percentage) {
    if (auto* img = _durationImage.get()) img->SetFillAmount(percentage);
}

// ---- StatusBar

void StatusBar::Awake() {
    std::vector<StatusIcon*> icons;
    gameObject().GetComponentsInChildren<StatusIcon>(icons, true);
    _statusImages.clear();
    // The order found here is the display order: status i goes to slot i.
    for (auto* icon : icons) _statusImages.emplace_back(*icon);
    // The slot count is a starting capacity, not a limit; statuses beyond it are still stored and
    // wait for a slot.
    _statuses.reserve(_statusImages.size());
}

void StatusBar::Initialize(Actor& target) {
    // The actor and the lookup must be in place before events arrive, because OnAddStatus drops a
    // status when either is missing. Awake must have collected the slots already, or there are
    // none to hide. Statuses the actor already carries are not fetched here; the bar fills from
    // later events.
    _actor = target;
    _added = Tallowpine::EventSystem::Subscription(Events::AddStatus, AddStatusCallback::Bind<&StatusBar::OnAddStatus>(*this));
    _removed =
        Tallowpine::EventSystem::Subscription(Events::RemoveStatus, RemoveStatusCallback::Bind<&StatusBar::OnRemoveStatus>(*this));
    if (auto* l = lookup.get()) l->BuildLookup();
    for (const auto& slot : _statusImages)
        if (auto* icon = slot.get()) icon->SetActive(false);
}

const std::string* StatusBar::SpriteOf(const BaseStatus& status) const {
    const auto* l = lookup.get();
    return l ? l->GetImage(status) : nullptr;
}

void StatusBar::OnAddStatus(Actor*, Actor* target, BaseStatus* status) {
    auto* own = _actor.get();
    // A status without a sprite is never stored, so it cannot take up a slot.
    if (!own || target != own || !status || !SpriteOf(*status)) return;
    _statuses.emplace_back(*status);
    Redraw();
}

void StatusBar::OnRemoveStatus(Actor* target, BaseStatus* status) {
    auto* own = _actor.get();
    if (!own || target != own || !status) return;
    const Host::LifeHandle<BaseStatus> leaving(*status);
    // For a status that was never stored this removes nothing, and the redraw just repeats the
    // current state.
    std::erase(_statuses, leaving);
    Redraw();
}

void StatusBar::Redraw() {
    // A status object destroyed outside the engine's late pass sends no "rst": drop it here.
    std::erase_if(_statuses, [](const Host::LifeHandle<BaseStatus>& s) { return s.get() == nullptr; });
    // Slots are refilled from the front each time, which closes gaps. With 4 slots and 6 statuses
    // the first 4 show; when the second one leaves, the third and fourth move up and the fifth
    // takes the last slot.
    for (std::size_t i = 0; i < _statusImages.size(); ++i) {
        auto* icon = _statusImages[i].get();
        if (!icon) continue;
        if (i < _statuses.size()) {
            // Dereferencing the handle relies on the erase above having removed the dead ones.
            if (const auto* sprite = SpriteOf(*_statuses[i].get())) {
                icon->SetStatusSprite(*sprite);
                icon->SetActive(true);
            }
        } else {
            icon->SetActive(false);
            icon->SetStatusSprite({});
        }
    }
}

void StatusBar::Update() {
    // Either list may be the longer one, so only pairs that exist are visited. A status can die
    // between redraws, hence the null test on each handle.
    const std::size_t shown = std::min(_statusImages.size(), _statuses.size());
    for (std::size_t i = 0; i < shown; ++i) {
        auto* status = _statuses[i].get();
        auto* icon = _statusImages[i].get();
        if (status && icon && status->Expirable()) icon->SetDurationPercentage(status->RemainingTimePercentage());
    }
}

void StatusBar::DeclareFields(Host::TypeBuilder<StatusBar>& t) { t.Field("_lookup", &StatusBar::lookup); }

// ---- look-only statuses

void GraphicStatus::SetActiveRenderer(bool active) {
    auto& trans = transform();
    // The look has to be child 0; a status object without children ignores the switch.
    if (trans.childCount() > 0) trans.GetChild(0).gameObject().SetActive(active);
}

Host::Skeleton::SkeletonAfterImage* GhostEffectStatus::Ghost() const { return _ghost.get(); }

void GhostEffectStatus::StartStatus() {
    BaseStatus::StartStatus();
    // Cleared first, so that if no trail is found this time, End cannot act on one left from an
    // earlier start.
    _ghost = {};
    // The search begins at the parent, so the status object must already be attached when it
    // starts.
    auto* parent = transform().parent();
    auto* ghost = parent ? parent->gameObject().GetComponentInChildren<Host::Skeleton::SkeletonAfterImage>(true) : nullptr;
    if (!ghost) return;
    _ghost = Host::Handle<Host::Skeleton::SkeletonAfterImage>(*ghost);
    ghost->SetGhosting(true);
    // The old colour has to be saved before the tint overwrites it, as End restores from this
    // copy.
    _defaultColor = ghost->color;
    ghost->color = color;
}

void GhostEffectStatus::End() {
    if (auto* ghost = _ghost.get()) {
        ghost->SetGhosting(false);
        ghost->color = _defaultColor;
    }
}

void GhostEffectStatus::DeclareFields(Host::TypeBuilder<GhostEffectStatus>& t) { t.Field("_color", &GhostEffectStatus::color); }

void ChangeAnimationSetStatus::StartStatus() {
    BaseStatus::StartStatus();
    auto* engine = GetComponentInParent<Character::SpineAnimationEngine>(true);
    // Assigned in both cases, so a start that finds no engine also clears the handle of an earlier
    // one.
    _engine = engine ? Host::Handle<Character::SpineAnimationEngine>(*engine) : Host::Handle<Character::SpineAnimationEngine>();
    if (engine) engine->ChangeAnimationSet(setKeyword);
}

void ChangeAnimationSetStatus::End() {
    if (auto* engine = _engine.get()) engine->ChangeToDefaultAnimationSet();
}

void ChangeAnimationSetStatus::DeclareFields(Host::TypeBuilder<ChangeAnimationSetStatus>& t) {
    t.Field("_setKeyword", &ChangeAnimationSetStatus::setKeyword);
}

void Rage::StartStatus() {
    BaseStatus::StartStatus();
    Actor* found = ParentActor();
    // Keeps the actor rather than its engine; End asks the actor for the engine again and does
    // nothing if the actor has gone.
    _actor = found;
    if (found) found->AnimationEngine().ChangeAnimationSet(RageSet);
}

void Rage::End() {
    if (auto* found = _actor.get()) found->AnimationEngine().ChangeToDefaultAnimationSet();
}

// ---- StatusSurface

Host::Skeleton::SkeletonAnimation* StatusSurface::Skeleton() const {
    // Uses the handle stored by Start while it is alive, and otherwise searches the children
    // without storing the result.
    if (auto* found = _skeletonAnimation.get()) return found;
    return GetComponentInChildren<Host::Skeleton::SkeletonAnimation>(true);
}

void StatusSurface::Start() {
    _statusDict.clear();
    if (auto* skeleton = Skeleton()) _skeletonAnimation = Host::Handle<Host::Skeleton::SkeletonAnimation>(*skeleton);
    if (!startAnimation.empty())
        Character::SkeletonAnimationExtension::EnsureSetAnimation(_skeletonAnimation.get(), startAnimation, false, false);
}

// A copy given back early (a scene clean-up, a caller's despawn) still lasts its full time next life.
void StatusSurface::OnEnable() { _timer = 0.f; }

void StatusSurface::Update() {
    // With a Duration of 2 and frames of 0.5 s, the fourth update reaches 2 and despawns. A
    // Duration of 0 despawns on the first update.
    _timer += Host::Time::deltaTime();
    if (_timer < Duration) return;
    _timer = 0.f;
    PoolFactory::Despawn(&gameObject());
}

void StatusSurface::OnTriggerEnter2D(const Host::Physics::Contact2D& contact) {
    // Only the test of who it could affect; what a surface does to them is not decided yet.
    if (!Host::Physics::MaskContains(targetMask, contact.otherLayer)) return;
    auto* other = contact.otherGameObject.get();
    if (!other || !other->GetComponent<Character::IStatusEngine>()) return;
}

void StatusSurface::OnTriggerExit2D(const Host::Physics::Contact2D& contact) {
    if (!Host::Physics::MaskContains(targetMask, contact.otherLayer)) return;
    const auto found = _statusDict.find(contact.otherInstanceId);
    if (found == _statusDict.end()) return;
    if (auto* status = found->second.get()) status->SetExpirable(false);
    _statusDict.erase(found);
}

void StatusSurface::DeclareFields(Host::TypeBuilder<StatusSurface>& t) {
    TemplateField(t, "_statusPrefab", &StatusSurface::statusPrefab);
    t.Field("_targetMask", &StatusSurface::targetMask)
        .Field("_startAnimation", &StatusSurface::startAnimation)
        .Field("_idleAnimation", &StatusSurface::idleAnimation)
        .Field("_endAnimation", &StatusSurface::endAnimation)
        .Field("Duration", &StatusSurface::Duration);
}

namespace {
// The headers' shared camera belongs to a scene: forgotten at every reset.
Host::ServiceSpec StatusHeaderService() {
    // After a reset the next controller to awake picks the main camera afresh instead of reusing
    // one from the previous scene.
    return {.name = "status-headers",
            .order = Host::ServiceOrder::Framework + 7,
            .reset = [] { StatusHeaderController::ResetMainCamera(); }};
}
HOST_INSTALL_SERVICE(StatusHeaderService);
}  // namespace

}  // namespace Framework::Status

HOST_REGISTER_TYPE(Framework::Status::StatusGraphic, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Status::StatusHeader, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Status::StatusHeaderController, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Status::StatusImageLookup, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Status::StatusIcon, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Status::StatusBar, Host::Behaviour);
// The status kinds name BaseStatus as their base, unlike the plain behaviours above. A lookup
// entry can only refer to a status class that the type registry knows.
HOST_REGISTER_TYPE(Framework::Status::GraphicStatus, Framework::Status::BaseStatus);
HOST_REGISTER_TYPE(Framework::Status::GhostEffectStatus, Framework::Status::BaseStatus);
HOST_REGISTER_TYPE(Framework::Status::ChangeAnimationSetStatus, Framework::Status::BaseStatus);
HOST_REGISTER_TYPE(Framework::Status::Rage, Framework::Status::BaseStatus);
HOST_REGISTER_TYPE(Framework::Status::StatusSurface, Host::Behaviour);
