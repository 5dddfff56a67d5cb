#pragma once
// The dialogs that reveal received rewards card by card: the common reward popup (one card every
// 1.67 s, closable once the last card has had its pause), the chest results (cards fly out to a
// circle, the last stays in the centre) and the plain preview of what a reward can give. A card's
// data is always an action that fills its icon slot; the dialogs never look at the rewards.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "framework/ui/BaseModalDialog.h"
#include "framework/ui/DialogEvent.h"
#include "framework/ui/FrameworkDialogs.h"
#include "framework/ui/ModalDialogManager.h"
#include "game/features/items/ui/IconSlots.h"
#include "game/features/items/ui/ItemInfoViews.h"
#include "game/features/items/ui/RuneViews.h"
#include "host/core/Handle.h"
#include "host/core/LifeHandle.h"
#include "host/core/RuntimeOnly.h"
#include "host/deferred/Task.h"
#include "host/math/Vector.h"
#include "host/skeleton/Callbacks.h"

namespace Host::Skeleton {
class SkeletonGraphic;
struct EventData;
}  // namespace Host::Skeleton
namespace Host::UI {
class Button;
class CanvasGroup;
}  // namespace Host::UI

namespace Framework {

// One card of the reward popup: its icon stays invisible until the card's skeleton says
// "Hienanh", and the skeleton itself goes once its animation has played.
class LootReceiveCard : public Host::Behaviour {
public:
    static constexpr float kIconFadeTime = 0.3f;
    static constexpr const char* kShowIconEvent = "Hienanh";

    Host::Handle<GeneralItemIconSlot> iconSlot;
    Host::Handle<Host::UI::CanvasGroup> iconCanvasGroup;
    Host::Handle<Host::Skeleton::SkeletonGraphic> cardGraphic;
    // Looked up at start; nullptr when the card's skeleton has no such event.
    Host::RuntimeOnly<const Host::Skeleton::EventData*> showIconEvent;

    static void DeclareFields(Host::TypeBuilder<LootReceiveCard>& builder);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Host::RuntimeOnly<Host::Skeleton::CallbackSubscription> events_;
    Host::RuntimeOnly<Host::Skeleton::CallbackSubscription> completions_;
};

class GeneralLootReceiveDialog : public Tallowpine::UI::BaseModalDialog {
public:
    using SetupIconMethod = std::function<void(GeneralItemIconSlot&)>;
    static constexpr float kBackgroundFadeTime = 0.1f;
    static constexpr float kFirstCardDelay = 0.078f;

    Host::Handle<Host::UI::CanvasGroup> backgroundGroup;
    float delayBetweenCardSpawn = 1.67f;
    Host::Handle<Host::Transform> rootContent;
    Host::Handle<Host::GameObject> cardTemplate;
    Host::Handle<Host::UI::Button> closeBtn;
    Host::RuntimeOnly<std::deque<SetupIconMethod>> itemQueueList;
    Host::RuntimeOnly<bool, true> locked;
    Host::RuntimeOnly<Tallowpine::UI::DialogEvent> OnHide;
    Host::RuntimeOnly<std::vector<std::function<void(LootReceiveCard&)>>> OnSpawnCard;

    // Callers queue everything before Show.
    void QueueLoot(SetupIconMethod setupIconMethod);
    void Show() override;
    void Hide() override;
    // The slots of the cards made so far, in order.
    std::vector<GeneralItemIconSlot*> Cards() const;
    int QueuedCount() const { return static_cast<int>(itemQueueList.size()); }

    static void DeclareFields(Host::TypeBuilder<GeneralLootReceiveDialog>& builder);
    // The template "dialogs/GeneralLootReceiveDialog" with its card "UI/UI_LootReceiveCard" (again
    // after an engine reset).
    static void RegisterTemplate();
    static const char* TemplateKey() { return "dialogs/GeneralLootReceiveDialog"; }
    static constexpr const char* CardTemplateKey = "UI/UI_LootReceiveCard";

protected:
    void Awake() override;

private:
    Host::Task<void> CardSequence();
    void SpawnNextCard();
    void DropCards();

    Host::RuntimeOnly<std::vector<Host::Handle<LootReceiveCard>>> cards_;
};

// The fields every chest result shares; the card handling is BaseMultipleReceiveDialog's.
class MultipleReceiveDialogCore : public UI::HideOnClickButtonDialog {
public:
    Host::Handle<Host::GameObject> cardTemplate;
    Host::Handle<Host::Transform> _root;
    Host::Handle<Host::Transform> _startingPosition;
    float _delay = 0.3f;
    // Raised when the last card has settled.
    Host::RuntimeOnly<Tallowpine::UI::DialogEvent> OnEndAnimation;

    static constexpr float kSettleTime = 1.f;

    static void DeclareFields(Host::TypeBuilder<MultipleReceiveDialogCore>& builder);

protected:
    MultipleReceiveDialogCore() = default;
};

template <class T, class V>
class BaseMultipleReceiveDialog : public MultipleReceiveDialogCore {
public:
    Host::RuntimeOnly<std::vector<Host::LifeHandle<V>>> _cardViews;

    void Show() override;
    void Hide() override;
    // Reveals one card per entry; callers pass at least one.
    void AddSlots(std::vector<T> slotData);

protected:
    virtual void OnCreateSlot(V& cardView, Host::Vector3 destination, T data) = 0;

private:
    static Host::Task<void> Reveal(Host::LifeHandle<MultipleReceiveDialogCore> self, std::vector<T> data,
                                   std::vector<Host::Vector3> destinations, Host::Vector3 center);
    V* SpawnCard();
};

using CardSetup = std::function<void(GeneralItemIconSlot&)>;

class MultipleEquipmentReceiveDialog : public BaseMultipleReceiveDialog<CardSetup, ItemCardView> {
public:
    static void RegisterTemplate();
    static constexpr const char* TemplateKey = "dialogs/MultipleEquipmentReceiveDialog";
    static constexpr const char* CardTemplateKey = "UI/UI_ItemCard";

protected:
    void OnCreateSlot(ItemCardView& cardView, Host::Vector3 destination, CardSetup data) override;
};

class MultipleRuneReceiveDialog : public BaseMultipleReceiveDialog<CardSetup, RuneCardView> {
public:
    static void RegisterTemplate();
    static constexpr const char* TemplateKey = "dialogs/MultipleRuneReceiveDialog";
    static constexpr const char* CardTemplateKey = "UI/UI_RuneCard";

protected:
    void OnCreateSlot(RuneCardView& cardView, Host::Vector3 destination, CardSetup data) override;
};

// A preview of rewards: the caller copies the icon-slot template under rootContent once per
// reward, then shows it. The close button hides it; hidden, it drops its slots and goes back to
// the pools.
class GeneralLootPreviewDialog : public Tallowpine::UI::SimpleAnimModalDialog {
public:
    Host::Handle<Host::Transform> rootContent;
    Host::Handle<Host::GameObject> iconSlotTemplate;
    Host::Handle<Host::UI::Button> closeBtn;

    static void DeclareFields(Host::TypeBuilder<GeneralLootPreviewDialog>& builder);
    // The template "dialogs/GeneralLootPreviewDialog" (content root, one slot template, close
    // button), again after an engine reset; its table row is ReceiveLootPopup.
    static void RegisterTemplate();
    static const char* TemplateKey() { return "dialogs/GeneralLootPreviewDialog"; }

protected:
    void Awake() override;
    void OnHideComplete() override;
};

// The table rows of the four dialogs above (all under ReceiveLootPopup), their templates
// registered first.
std::vector<Tallowpine::UI::ModalDialogData> RewardDialogsData();

// The skeleton every reward card plays: "start" (with "Hienanh"), then "idle".
inline constexpr const char* kRewardCardSkeleton = "ui/reward-card";

}  // namespace Framework
