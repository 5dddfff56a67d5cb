#pragma once
// The banner that announces a completed achievement tier, wherever the player is. One persistent
// copy lives across scenes; notices queue and play one after another: a slide down, five seconds
// in view, a slide back up.

#include <deque>
#include <string>
#include <utility>

#include "framework/events/Subscription.h"
#include "framework/ui/BaseModalDialog.h"
#include "framework/ui/ModalDialogManager.h"
#include "host/core/Handle.h"
#include "host/core/RectTransform.h"
#include "host/core/RuntimeOnly.h"
#include "host/sprites/SpriteAtlas.h"
#include "host/tween/Tween.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/Text.h"

namespace Framework::Quests {

// "atlas/name", the key an image shows a sprite by; empty for none.
std::string AchievementSpriteKey(const Host::SpritePtr& sprite);

class AchievementNotificationDialog : public Tallowpine::UI::BaseModalDialog {
public:
    static constexpr const char* kTemplateKey = "AchievementNotificationDialog";

    Host::Handle<Host::RectTransform> canvasRect;
    Host::Handle<Host::RectTransform> boxRect;
    Host::Handle<Host::UI::Canvas> canvas;
    Host::Handle<Host::UI::Text> titleText;
    Host::Handle<Host::UI::Image> extraIcon;
    float duration = 5.f;
    float animDuration = 1.33f;
    bool isPersistence = false;

    void QueueShowData(const std::string& title, const Host::SpritePtr& icon);
    void PlayNextQueue();
    void SetData(const std::string& title, const Host::SpritePtr& icon);
    // The banner shows itself from its queue.
    void Show() override {}
    void Hide() override;
    void PreviewWhenAnimStart();
    void PreviewWhenAnimDone();

    // Shared by every copy.
    static std::size_t QueuedCount() { return Queue().size(); }
    static bool IsPlayingQueue() { return isPlayingQueue; }
    static void ResetStatics();

    static void RegisterTemplate();
    static Tallowpine::UI::ModalDialogData DialogData();
    static void DeclareFields(Host::TypeBuilder<AchievementNotificationDialog>& builder);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    using Notice = std::pair<std::string, Host::SpritePtr>;
    static std::deque<Notice>& Queue();
    static inline bool isPlayingQueue = false;

    void SetCanvasOn(bool on);
    float CanvasHalfHeight() const;
    float BoxHeight() const;
    void OnGameReset();

    Host::RuntimeOnly<Host::Tween> slideIn_, slideOut_;
    Host::RuntimeOnly<Tallowpine::EventSystem::Subscription> resetListener_;
};

}  // namespace Framework::Quests
