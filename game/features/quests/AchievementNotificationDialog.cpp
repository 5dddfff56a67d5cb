/*
 * Queues notices in a list shared by all copies and slides them through view one at a time.
 * QueueShowData adds a notice and starts PlayNextQueue only when none is playing. PlayNextQueue
 * fills the box, starts a slide in and a delayed slide out, and runs again when the second slide
 * ends, until the empty queue leads to Hide. The queue and the playing flag are static, so both an
 * engine reset and the "resetgame" event have to clear them together.
 */
#include "game/features/quests/AchievementNotificationDialog.h"

#include "framework/pooling/PoolFactory.h"
#include "framework/ui/ModalDialogManager.h"
#include "game/core/ServiceLocator.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/core/TypeRegistry.h"
#include "host/templates/TemplateRegistry.h"

namespace Framework::Quests {

namespace {

constexpr int kAchievementBannerSortingOrder = 120;  // above the stock dialogs: it must never hide behind one

// The value is never the point: initialising it runs the lambda once at load, which hooks
// ResetStatics into the engine's reset. Without it a queue and a playing flag left from one run
// would carry over into the next.
const bool kAchievementBannerJoinsEngineReset = [] {
    Host::Engine::AddResetListener("achievement-banner", [] { AchievementNotificationDialog::ResetStatics(); });
    return true;
}();

// Builds root (canvas) > CanvasRect > Box > TitleText and ExtraIcon in code, then points the
// dialog's handles at the parts. isPersistence keeps its default of false here, so Hide despawns
// such a banner unless it is set afterwards.
void BuildAchievementBanner(Host::GameObject& root) {
    auto& canvas = root.AddComponent<Host::UI::Canvas>();
    canvas.overrideSorting = true;
    canvas.sortingOrder = kAchievementBannerSortingOrder;
    Host::GameObject& area = Host::GameObject::CreateWithRect("CanvasRect", &root.transform());
    auto* canvasRect = dynamic_cast<Host::RectTransform*>(&area.transform());
    if (canvasRect) canvasRect->SetSizeDelta({1080.f, 1920.f});
    Host::GameObject& box = Host::GameObject::CreateWithRect("Box", &area.transform());
    auto* boxRect = dynamic_cast<Host::RectTransform*>(&box.transform());
    if (boxRect) boxRect->SetSizeDelta({900.f, 200.f});
    box.AddComponent<Host::UI::Image>();
    auto& title = Host::GameObject::CreateWithRect("TitleText", &box.transform()).AddComponent<Host::UI::Text>();
    auto& icon = Host::GameObject::CreateWithRect("ExtraIcon", &box.transform()).AddComponent<Host::UI::Image>();
    auto& dialog = root.AddComponent<AchievementNotificationDialog>();
    dialog.canvas = Host::Handle<Host::UI::Canvas>(canvas);
    if (canvasRect) dialog.canvasRect = Host::Handle<Host::RectTransform>(*canvasRect);
    if (boxRect) dialog.boxRect = Host::Handle<Host::RectTransform>(*boxRect);
    dialog.titleText = Host::Handle<Host::UI::Text>(title);
    dialog.extraIcon = Host::Handle<Host::UI::Image>(icon);
}

}  // namespace

// A sprite "cup" with the atlas tag "quests" gives "quests/cup"; without a tag it gives just
// "cup", with no leading slash.
std::string AchievementSpriteKey(const Host::SpritePtr& sprite) {
    if (!sprite) return {};
    return sprite->atlasTag().empty() ? sprite->name() : sprite->atlasTag() + "/" + sprite->name();
}

// A function-local static is made on first use, so the queue exists even if something asks for it
// during static initialisation.
std::deque<AchievementNotificationDialog::Notice>& AchievementNotificationDialog::Queue() {
    static std::deque<Notice> queue;
    return queue;
}

// Both go together: a cleared queue with the flag still set would make QueueShowData wait for a
// slide that isn't running.
void AchievementNotificationDialog::ResetStatics() {
    Queue().clear();
    isPlayingQueue = false;
}

void AchievementNotificationDialog::Awake() {
    // A new banner starts from nothing queued.
    Queue().clear();
}

// The notice goes in before the flag is looked at. While another one plays, nothing more is
// needed, since the end of its slide out calls PlayNextQueue and finds this one.
void AchievementNotificationDialog::QueueShowData(const std::string& title, const Host::SpritePtr& icon) {
    Queue().emplace_back(title, icon);
    if (isPlayingQueue) return;
    SetCanvasOn(true);
    PlayNextQueue();
}

void AchievementNotificationDialog::PlayNextQueue() {
    // The end of the chain: the flag drops before Hide, so the next QueueShowData starts a new
    // run.
    if (Queue().empty()) {
        isPlayingQueue = false;
        Hide();
        return;
    }
    SetCanvasOn(true);
    // Taken out of the queue before pop_front, which destroys the front element.
    const Notice notice = std::move(Queue().front());
    Queue().pop_front();
    SetData(notice.first, notice.second);
    isPlayingQueue = true;
    Host::RectTransform* box = boxRect.get();
    if (!box) return;
    const float half = CanvasHalfHeight();
    // With a canvas 1920 high and a box 200 high, half is 960 and hidden is 1160: the box rests at
    // 960 and waits a full box height above that.
    const float hidden = BoxHeight() + half;
    Host::Vector2 at = box->anchoredPosition();
    at.y = hidden;
    box->SetAnchoredPosition(at);
    // The slides hold a handle and look the box up on each step, so a box destroyed in mid-slide
    // is skipped instead of written to.
    const Host::Handle<Host::RectTransform> handle(*box);
    auto moveY = [handle](float y) {
        if (Host::RectTransform* rect = handle.get()) {
            Host::Vector2 p = rect->anchoredPosition();
            p.y = y;
            rect->SetAnchoredPosition(p);
        }
    };
    // Slides still running from an earlier notice would write the same y as the new ones, and the
    // old completion would advance the queue too early.
    slideIn_.Kill();
    slideOut_.Kill();
    slideIn_ = Host::Tweens::To(hidden, half, animDuration, moveY).SetTarget(*this);
    // Both slides are started now, so the delay covers the slide in and the time in view: with the
    // defaults 1.33 + 5 = 6.33 seconds, and the next notice follows at about 7.66.
    slideOut_ = Host::Tweens::To(half, hidden, animDuration, moveY)
                    .SetDelay(animDuration + duration)
                    .SetTarget(*this)
                    .OnComplete([this] { PlayNextQueue(); });
}

void AchievementNotificationDialog::SetData(const std::string& title, const Host::SpritePtr& icon) {
    if (auto* text = titleText.get()) text->SetText(ServiceLocatorUtils::LocalizeFormat("UnlockAchievement", title));
    if (auto* image = extraIcon.get()) {
        // Without an icon the image is switched off, so no empty picture or the icon of the notice
        // before stays in the box.
        image->gameObject().SetActive(icon != nullptr);
        image->sprite = AchievementSpriteKey(icon);
    }
}

// A persistent banner is only switched off and can be used again by QueueShowData; any other goes
// back through the pool.
void AchievementNotificationDialog::Hide() {
    if (isPersistence) {
        SetCanvasOn(false);
        return;
    }
    Tallowpine::Pooling::PoolFactory::Despawn(&gameObject());
}

void AchievementNotificationDialog::SetCanvasOn(bool on) {
    if (gameObject().activeSelf() != on) gameObject().SetActive(on);
}

// A missing rect counts as height 0, here and in BoxHeight, so the slide's positions can still be
// worked out.
float AchievementNotificationDialog::CanvasHalfHeight() const {
    const Host::RectTransform* rect = canvasRect.get();
    return rect ? rect->rect().height * 0.5f : 0.f;
}

float AchievementNotificationDialog::BoxHeight() const {
    const Host::RectTransform* rect = boxRect.get();
    return rect ? rect->rect().height : 0.f;
}

// Puts the box at its resting place in view, the end of the slide in. PlayNextQueue moves it up to
// the hidden place before a notice slides.
void AchievementNotificationDialog::PreviewWhenAnimStart() {
    if (Host::RectTransform* box = boxRect.get()) {
        Host::Vector2 p = box->anchoredPosition();
        p.y = CanvasHalfHeight();
        box->SetAnchoredPosition(p);
    }
}

// The hidden place above the view, the same sum as in PlayNextQueue; the two have to stay in step.
void AchievementNotificationDialog::PreviewWhenAnimDone() {
    if (Host::RectTransform* box = boxRect.get()) {
        Host::Vector2 p = box->anchoredPosition();
        p.y = BoxHeight() + CanvasHalfHeight();
        box->SetAnchoredPosition(p);
    }
}

void AchievementNotificationDialog::OnEnable() {
    PreviewWhenAnimStart();
    resetListener_ = Tallowpine::EventSystem::Subscription(
        "resetgame", Tallowpine::EventSystem::Callback<>::Bind<&AchievementNotificationDialog::OnGameReset>(*this), true);
}

// Paired with OnEnable, so only an enabled banner listens for the game reset and enabling it again
// doesn't leave two subscriptions.
void AchievementNotificationDialog::OnDisable() { resetListener_.Reset(); }

// The slide out's completion captures this, so it must not outlive the banner.
void AchievementNotificationDialog::OnDestroy() {
    slideIn_.Kill();
    slideOut_.Kill();
}

// The slides are killed first, so that no completion can call PlayNextQueue on a banner about to
// be destroyed.
void AchievementNotificationDialog::OnGameReset() {
    slideIn_.Kill();
    slideOut_.Kill();
    // The playing flag goes too: otherwise the next game's banner would wait for a slide that never ends.
    ResetStatics();
    Host::Destroy(gameObject());
}

void AchievementNotificationDialog::RegisterTemplate() { Host::TemplateRegistry::Register(kTemplateKey, &BuildAchievementBanner); }

// Looks the template up under the key RegisterTemplate uses, so the registration has to come
// first.
Tallowpine::UI::ModalDialogData AchievementNotificationDialog::DialogData() {
    return Tallowpine::UI::ModalDialogData::Of<AchievementNotificationDialog>(DialogId::GenericAutoHide,
                                                                              Host::TemplateRegistry::Get(kTemplateKey));
}

void AchievementNotificationDialog::DeclareFields(Host::TypeBuilder<AchievementNotificationDialog>& builder) {
    builder.Field("canvasRect", &AchievementNotificationDialog::canvasRect)
        .Field("boxRect", &AchievementNotificationDialog::boxRect)
        .Field("canvas", &AchievementNotificationDialog::canvas)
        .Field("titleText", &AchievementNotificationDialog::titleText)
        .Field("extraIcon", &AchievementNotificationDialog::extraIcon)
        .Field("duration", &AchievementNotificationDialog::duration)
        .Field("animDuration", &AchievementNotificationDialog::animDuration)
        .Field("isPersistence", &AchievementNotificationDialog::isPersistence);
}

}  // namespace Framework::Quests

HOST_REGISTER_TYPE(Framework::Quests::AchievementNotificationDialog, Tallowpine::UI::BaseModalDialog);
