/*
 * Keeps one shared list of badges and decides for each whether its red dot shows. Awake hides the
 * image and registers the badge, ValidateAllNotifies walks the list and lets each live badge test
 * its conditions, and OnDestroy takes the badge out. The list holds handles, so an entry whose
 * badge is gone resolves to null and is skipped.
 */
#include "framework/ui/NotifiableScenelet.h"

#include <algorithm>

#include "host/core/Engine.h"
#include "host/core/TypeRegistry.h"

namespace Tallowpine::UI {

namespace {

// The function-local static is created on first use, so code that runs during static
// initialization can already call this.
std::vector<Host::Handle<NotifiableScenelet>>& Registered() {
    static std::vector<Host::Handle<NotifiableScenelet>> list;
    return list;
}

// The constant exists for the sake of its initializer, which hooks the list into the engine reset
// so that entries do not carry over.
const bool kNotifiableSceneletJoinsEngineReset = [] {
    Host::Engine::AddResetListener("notifiable-badges", [] { Registered().clear(); });
    return true;
}();

}  // namespace

const std::vector<Host::Handle<NotifiableScenelet>>& NotifiableScenelet::AllNotifies() { return Registered(); }

void NotifiableScenelet::ValidateAllNotifies(SceneManagement::BaseSceneManager* sceneManager) {
    // A condition may make or destroy badges: walk the badges listed now, by index, re-resolving each.
    auto& list = Registered();
    // Fixed before the walk: when the list only grows, new badges lie past count and wait for the
    // next call.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count && i < list.size(); ++i) {
        if (NotifiableScenelet* badge = list[i].get()) badge->Validate(sceneManager);
    }
}

// Reads the image's state and asks no condition, so the answer is as fresh as the last Validate.
bool NotifiableScenelet::IsNotify() const {
    const Host::UI::Image* image = _notiImage.get();
    return image && image->enabled();
}

void NotifiableScenelet::Validate(SceneManagement::BaseSceneManager* sceneManager) {
    Host::UI::Image* image = _notiImage.get();
    if (!image) return;
    image->SetEnabled(false);
    for (const auto& entry : _conditions) {
        NotifyCondition* condition = entry.get();
        if (!condition) continue;
        if (condition->Validate(sceneManager)) {
            // The condition may have destroyed the image's object; destruction waits for the frame's end.
            if (Host::UI::Image* shown = _notiImage.get()) shown->SetEnabled(true);
            return;
        }
    }
}

void NotifiableScenelet::Register() {
    auto& list = Registered();
    const Host::Handle<NotifiableScenelet> self(this);
    // Keeps a badge single in the list, so repeated Register calls do not make it validate twice
    // per walk.
    if (std::find(list.begin(), list.end(), self) == list.end()) list.push_back(self);
}

void NotifiableScenelet::Unregister() {
    auto& list = Registered();
    const Host::Handle<NotifiableScenelet> self(this);
    // Also sweeps out entries whose badge is already gone.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& h) { return h == self || !h; }), list.end());
}

void NotifiableScenelet::DisableNotiIcon() {
    if (Host::UI::Image* image = _notiImage.get()) image->SetEnabled(false);
}

void NotifiableScenelet::Awake() {
    DisableNotiIcon();
    Register();
}

void NotifiableScenelet::OnDestroy() { Unregister(); }

void NotifiableScenelet::DeclareFields(Host::TypeBuilder<NotifiableScenelet>& builder) {
    builder.Field("_notiImage", &NotifiableScenelet::_notiImage);
}

}  // namespace Tallowpine::UI

HOST_REGISTER_TYPE(Tallowpine::UI::NotifyCondition, Host::Behaviour);
HOST_REGISTER_TYPE(Tallowpine::UI::NotifiableScenelet, Host::Behaviour);
