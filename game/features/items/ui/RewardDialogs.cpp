/*
 * Builds the reward dialogs in code as templates and drives their card-by-card reveals.
 * RewardDialogsData registers the templates before it hands out the table rows that point at them.
 * In the reward popup callers queue icon actions and Show starts CardSequence, which takes one
 * action per card from the front and frees the close button once the queue is empty. A chest
 * result is shown first and then given its entries through AddSlots, whose routine spawns pooled
 * cards and ends by raising OnEndAnimation and releasing the input. Dialog copies are reused, so
 * hiding one strips what that use put into it.
 */
#include "game/features/items/ui/RewardDialogs.h"

#include <cmath>
#include <utility>

#include "framework/pooling/PoolFactory.h"
#include "framework/ui/DialogShell.h"
#include "framework/ui/TransitionMap.h"
#include "framework/util/AnimationExtension.h"
#include "framework/util/MathUtils.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/core/TypeRegistry.h"
#include "host/deferred/Scheduler.h"
#include "host/skeleton/SkeletonAnimation.h"
#include "host/skeleton/SkeletonData.h"
#include "host/templates/TemplateRegistry.h"
#include "host/tween/Tween.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"

namespace Framework {

namespace {

// A card's skeleton child: it plays the card animation from the moment the card is made.
Host::Skeleton::SkeletonGraphic& AddRewardCardSkeleton(Host::GameObject& card, const char* animation) {
    // A null animation leaves the component's own name in place: the popup's card asks for "start"
    // here, the two chest cards pass null.
    Host::GameObject& art = Host::GameObject::CreateWithRect("Card", &card.transform());
    auto& graphic = art.AddComponent<Host::Skeleton::SkeletonGraphic>();
    graphic.skeletonDataKey = kRewardCardSkeleton;
    if (animation) graphic.animationName = animation;
    return graphic;
}

// The icon part of a card: a canvas group over one general icon slot.
GeneralItemIconSlot& AddRewardCardIcon(Host::GameObject& card, Host::Handle<Host::UI::CanvasGroup>& group) {
    Host::GameObject& icon = Host::GameObject::CreateWithRect("Icon", &card.transform());
    group = Host::Handle<Host::UI::CanvasGroup>(icon.AddComponent<Host::UI::CanvasGroup>());
    return icon.AddComponent<GeneralItemIconSlot>();
}

void RegisterRewardCardTemplates() {
    // The three card templates are registered in one pass, so the first key stands for all of
    // them. A card template added below has to stay in this pass, or this test would not cover it.
    if (Host::TemplateRegistry::Has(GeneralLootReceiveDialog::CardTemplateKey)) return;
    Host::TemplateRegistry::Register(GeneralLootReceiveDialog::CardTemplateKey, [](Host::GameObject& root) {
        auto& card = root.AddComponent<LootReceiveCard>();
        card.iconSlot = Host::Handle<GeneralItemIconSlot>(AddRewardCardIcon(root, card.iconCanvasGroup));
        card.cardGraphic =
            Host::Handle<Host::Skeleton::SkeletonGraphic>(AddRewardCardSkeleton(root, "start"));
    });
    Host::TemplateRegistry::Register(
        MultipleEquipmentReceiveDialog::CardTemplateKey, [](Host::GameObject& root) {
            auto& card = root.AddComponent<ItemCardView>();
            card.itemIconSlot = Host::Handle<GeneralItemIconSlot>(AddRewardCardIcon(root, card._canvasGroup));
            card._cardGraphic =
                Host::Handle<Host::Skeleton::SkeletonGraphic>(AddRewardCardSkeleton(root, nullptr));
        });
    Host::TemplateRegistry::Register(MultipleRuneReceiveDialog::CardTemplateKey, [](Host::GameObject& root) {
        auto& card = root.AddComponent<RuneCardView>();
        card.runeIconSlot = Host::Handle<GeneralItemIconSlot>(AddRewardCardIcon(root, card._canvasGroup));
        card._cardGraphic =
            Host::Handle<Host::Skeleton::SkeletonGraphic>(AddRewardCardSkeleton(root, nullptr));
    });
}

Host::UI::Button& AddRewardDialogButton(Host::Transform& parent, const char* name) {
    Host::GameObject& close = Host::GameObject::CreateWithRect(name, &parent);
    close.AddComponent<Host::UI::Image>();
    return close.AddComponent<Host::UI::Button>();
}

// A chest result: the card root in the middle, the circle's radius given by a marker 300 units to
// its right, and the hide button over the whole panel.
void BuildMultipleReceiveDialog(Host::GameObject& root, MultipleReceiveDialogCore& dialog,
                                const char* cardKey) {
    const auto [panel, group] = Tallowpine::UI::BuildDialogShell(root);
    (void)group;
    Host::GameObject& center = Host::GameObject::CreateWithRect("Root", &panel.transform());
    Host::GameObject& start = Host::GameObject::CreateWithRect("StartingPosition", &panel.transform());
    // Just the distance from Root to this marker counts: AddSlots takes it as the circle's radius,
    // and the side the marker lies on does not matter.
    start.transform().SetLocalPosition({300.f, 0.f, 0.f});
    dialog.HideButton =
        Host::Handle<Host::UI::Button>(AddRewardDialogButton(panel.transform(), "HideButton"));
    dialog._root = Host::Handle<Host::Transform>(center.transform());
    dialog._startingPosition = Host::Handle<Host::Transform>(start.transform());
    // Does nothing when the cards are registered already; it makes sure cardKey exists before the
    // Get below asks for it.
    RegisterRewardCardTemplates();
    dialog.cardTemplate = Host::TemplateRegistry::Get(cardKey);
}

}  // namespace

// ---- LootReceiveCard ----

void LootReceiveCard::Start() {
    if (auto* group = iconCanvasGroup.get()) group->alpha = 0.f;
    Host::Skeleton::SkeletonGraphic* graphic = cardGraphic.get();
    if (!graphic || !graphic->state()) return;
    // The event is looked up by name once and afterwards matched by its data pointer. If the
    // skeleton has no such event the pointer is null and the handler ignores whatever comes in.
    if (const auto& data = graphic->skeletonData()) showIconEvent = data->FindEvent(kShowIconEvent);
    events_ = graphic->state()->onEvent.Subscribe(
        [this](Host::Skeleton::TrackEntry&, const Host::Skeleton::Event& e) {
            if (!showIconEvent.get() || e.data != showIconEvent.get()) return;
            if (auto* group = iconCanvasGroup.get()) Host::Tweens::Fade(*group, 1.f, kIconFadeTime);
        });
    // The card animation plays once; when it has run its course only the icon remains.
    completions_ = graphic->state()->onComplete.Subscribe([this](Host::Skeleton::TrackEntry&) {
        if (auto* g = cardGraphic.get()) g->SetEnabled(false);
    });
}

void LootReceiveCard::OnDestroy() {
    // Both handlers hold a plain pointer to this card, so they must leave the animation state
    // before the card is gone.
    events_.Unsubscribe();
    completions_.Unsubscribe();
}

void LootReceiveCard::DeclareFields(Host::TypeBuilder<LootReceiveCard>& builder) {
    builder.Field("iconSlot", &LootReceiveCard::iconSlot)
        .Field("iconCanvasGroup", &LootReceiveCard::iconCanvasGroup)
        .Field("cardGraphic", &LootReceiveCard::cardGraphic);
}

// ---- GeneralLootReceiveDialog ----

void GeneralLootReceiveDialog::Awake() {
    // The lock is read at the moment of the tap, so this one listener needs no change when
    // CardSequence opens the dialog for closing.
    if (auto* close = closeBtn.get())
        KeepListener(close->onClick.AddListener([this] {
            if (!locked.get()) Hide();
        }));
}

// The action is kept, not run: SpawnNextCard calls it when its card is made, so whatever it
// captures must live until then. With the default pace the third action runs about 0.078 + 2 *
// 1.67 = 3.418 s after Show.
void GeneralLootReceiveDialog::QueueLoot(SetupIconMethod setupIconMethod) {
    itemQueueList.push_back(std::move(setupIconMethod));
}

void GeneralLootReceiveDialog::Show() {
    BaseModalDialog::Show();
    // Holds back the close button alone; Hide itself does not look at the lock. That is why the
    // empty queue below can hide the dialog at once, and its OnHide listeners still hear of it.
    locked = true;
    if (itemQueueList.empty()) {
        Hide();
        return;
    }
    if (auto* group = backgroundGroup.get()) {
        group->alpha = 0.f;
        Tallowpine::Util::AnimationExtension::BlendIn(*group, kBackgroundFadeTime);
    }
    StartCoroutine(CardSequence());
}

Host::Task<void> GeneralLootReceiveDialog::CardSequence() {
    co_await Host::DelayUnscaled(kFirstCardDelay);
    // The wait is in whole milliseconds: 1670 for the default.
    const double wait = static_cast<double>(std::lround(delayBetweenCardSpawn * 1000.f)) / 1000.0;
    // The pause follows each card, the last one too: three cards keep the dialog locked for about
    // 0.078 + 3 * 1.67 = 5.088 s. The queue is tested afresh after each pause, so an entry added
    // before the last pause ends still gets its card. The pace was read before the loop, so
    // changing delayBetweenCardSpawn meanwhile has no effect on this run.
    while (!itemQueueList.empty()) {
        SpawnNextCard();
        co_await Host::DelayUnscaled(wait);
    }
    locked = false;
}

void GeneralLootReceiveDialog::SpawnNextCard() {
    // The entry leaves the queue before anything can return early. If it stayed when the template
    // is missing, CardSequence would never see an empty queue and the dialog would stay locked.
    SetupIconMethod setup = std::move(itemQueueList.front());
    itemQueueList.pop_front();
    Host::GameObject* prefab = cardTemplate.get();
    if (!prefab) return;
    Host::Transform& parent = rootContent ? *rootContent.get() : transform();
    Host::GameObject& copy = Host::Instantiate(*prefab, parent);
    copy.SetActive(true);
    auto* card = copy.GetComponent<LootReceiveCard>();
    if (!card) return;
    // Noted before the icon action and the listeners run, so that Cards already includes this card
    // for them and a Hide from one of them removes it too.
    cards_.emplace_back(*card);
    if (auto* slot = card->iconSlot.get(); slot && setup) setup(*slot);
    // A copy of the list is walked, because a listener may add another listener or hide the
    // dialog, and Hide clears OnSpawnCard.
    const auto listeners = OnSpawnCard.value();
    for (const auto& listener : listeners)
        if (listener) listener(*card);
}

void GeneralLootReceiveDialog::Hide() {
    // When BeginHide refuses, nothing below runs, so a refused call neither gives the copy back
    // nor raises OnHide.
    if (!BeginHide()) return;
    // A pooled copy starts its next use with no cards of this one.
    DropCards();
    // The copy is given back before the listeners are told, and its cards are gone by then: in an
    // OnHide listener Cards returns an empty list.
    Tallowpine::Pooling::PoolFactory::Despawn(&gameObject());
    OnHide.Invoke();
    // The listeners were this use's: the pool hands the copy to another caller next.
    OnHide.Clear();
    OnSpawnCard.clear();
}

// These cards come from Instantiate and not from the pool, so they are destroyed, unlike the chest
// cards. A handle whose card has already gone is passed over.
void GeneralLootReceiveDialog::DropCards() {
    for (const auto& card : cards_)
        if (card) Host::Destroy(card->gameObject());
    cards_.clear();
}

// Cards that are gone or have no icon slot are left out, so an index here matches the queueing
// order just as long as none is missing. The pointers are good until Hide drops the cards.
std::vector<GeneralItemIconSlot*> GeneralLootReceiveDialog::Cards() const {
    std::vector<GeneralItemIconSlot*> out;
    for (const auto& card : cards_)
        if (card)
            if (auto* slot = card->iconSlot.get()) out.push_back(slot);
    return out;
}

// What a template sets up is declared: its parts and its pace. The queue, the lock, the listeners
// and the cards are RuntimeOnly and stay out, as they belong to a single use.
void GeneralLootReceiveDialog::DeclareFields(Host::TypeBuilder<GeneralLootReceiveDialog>& builder) {
    builder.Field("backgroundGroup", &GeneralLootReceiveDialog::backgroundGroup)
        .Field("delayBetweenCardSpawn", &GeneralLootReceiveDialog::delayBetweenCardSpawn)
        .Field("rootContent", &GeneralLootReceiveDialog::rootContent)
        .Field("cardTemplate", &GeneralLootReceiveDialog::cardTemplate)
        .Field("closeBtn", &GeneralLootReceiveDialog::closeBtn);
}

void GeneralLootReceiveDialog::RegisterTemplate() {
    RegisterRewardCardTemplates();
    Host::TemplateRegistry::Register(TemplateKey(), [](Host::GameObject& root) {
        const auto [panel, group] = Tallowpine::UI::BuildDialogShell(root);
        Host::GameObject& content = Host::GameObject::CreateWithRect("RootContent", &panel.transform());
        auto& dialog = root.AddComponent<GeneralLootReceiveDialog>();
        dialog.backgroundGroup = Host::Handle<Host::UI::CanvasGroup>(group);
        dialog.rootContent = Host::Handle<Host::Transform>(content.transform());
        dialog.closeBtn =
            Host::Handle<Host::UI::Button>(AddRewardDialogButton(panel.transform(), "CloseButton"));
        RegisterRewardCardTemplates();
        dialog.cardTemplate = Host::TemplateRegistry::Get(CardTemplateKey);
    });
}

// ---- the chest results ----

void MultipleReceiveDialogCore::DeclareFields(Host::TypeBuilder<MultipleReceiveDialogCore>& builder) {
    builder.Field("cardTemplate", &MultipleReceiveDialogCore::cardTemplate)
        .Field("_root", &MultipleReceiveDialogCore::_root)
        .Field("_startingPosition", &MultipleReceiveDialogCore::_startingPosition)
        .Field("_delay", &MultipleReceiveDialogCore::_delay);
}

template <class T, class V>
void BaseMultipleReceiveDialog<T, V>::Show() {
    // Every Show needs its Hide, which switches the transitions on again. LockInput is released at
    // the end of Reveal, so Show must be followed by an AddSlots with at least one entry.
    Tallowpine::UI::TransitionMap::Disable();
    BaseModalDialog::Show();
    LockInput = true;
}

template <class T, class V>
void BaseMultipleReceiveDialog<T, V>::Hide() {
    Tallowpine::UI::TransitionMap::Enable();
    // Before the base gives this copy back: the next chest result starts with no cards.
    for (const auto& card : _cardViews.value())
        if (V* view = card.get()) Tallowpine::Pooling::PoolFactory::Despawn(&view->gameObject());
    _cardViews.clear();
    // The listeners are cleared after the base has hidden, so they are still in place while it
    // does, and none is left for the copy's next use.
    HideOnClickButtonDialog::Hide();
    OnHide.Clear();
    OnEndAnimation.Clear();
}

template <class T, class V>
void BaseMultipleReceiveDialog<T, V>::AddSlots(std::vector<T> slotData) {
    // Reveal works out the last index as size() - 1, which would wrap around to a huge number for
    // an empty list.
    if (slotData.empty()) return;
    // Centre and radius are measured once, here; moving the root during the reveal does not shift
    // the targets. The circle gets one place fewer than there are entries, as the last card stays
    // in the middle: five entries give four places, a single entry gives none.
    const Host::Vector3 center = _root ? _root->position() : transform().position();
    const float radius = _startingPosition ? (_startingPosition->position() - center).magnitude() : 0.f;
    auto destinations = Tallowpine::Math::MathUtils::GetPositionsInCircle(
        center, radius, static_cast<int>(slotData.size()) - 1);
    // Reveal is static and runs on the scheduler, not as the dialog's own coroutine. It therefore
    // gets a life handle in place of this, and its data by value, so that both last across the
    // waits.
    Host::Scheduler::RunRoutine(Reveal(Host::LifeHandle<MultipleReceiveDialogCore>(*this),
                                       std::move(slotData), std::move(destinations), center));
}

template <class T, class V>
V* BaseMultipleReceiveDialog<T, V>::SpawnCard() {
    Host::GameObject* prefab = cardTemplate.get();
    if (!prefab) return nullptr;
    Host::Transform* parent = _root ? _root.get() : &transform();
    const auto copy = Tallowpine::Pooling::PoolFactory::Spawn(*prefab, parent);
    Host::GameObject* object = copy.get();
    if (!object) return nullptr;
    // A pooled card may still have the place and scale its last flight left it with, so parent,
    // position and scale are set anew and the flight starts from the middle of the root.
    object->transform().SetParent(parent, false);
    object->transform().SetLocalPosition(Host::Vector3::zero());
    object->transform().SetLocalScale({1.f, 1.f, 1.f});
    V* view = object->GetComponent<V>();
    if (view) _cardViews.emplace_back(*view);
    return view;
}

template <class T, class V>
Host::Task<void> BaseMultipleReceiveDialog<T, V>::Reveal(Host::LifeHandle<MultipleReceiveDialogCore> self,
                                                         std::vector<T> data,
                                                         std::vector<Host::Vector3> destinations,
                                                         Host::Vector3 center) {
    // With five entries and the default _delay of 0.3 s, cards appear at 0, 0.3, 0.6 and 0.9 s,
    // the centre card at 1.2 s, and the input is released at about 2.2 s.
    const std::size_t last = data.size() - 1;
    for (std::size_t k = 0; k < last; ++k) {
        // The dialog is looked up anew after each wait, since it may be destroyed meanwhile; a
        // pointer kept across co_await could dangle. The cast holds because AddSlots of this same
        // instantiation made the handle.
        auto* dialog = static_cast<BaseMultipleReceiveDialog*>(self.get());
        if (!dialog) co_return;
        // If no card can be made the entry is skipped, but the pause still follows, so the timing
        // of the others does not change.
        if (V* card = dialog->SpawnCard()) dialog->OnCreateSlot(*card, destinations[k], std::move(data[k]));
        co_await Host::DelayUnscaled(dialog->_delay);
    }
    auto* dialog = static_cast<BaseMultipleReceiveDialog*>(self.get());
    if (!dialog) co_return;
    if (V* card = dialog->SpawnCard()) dialog->OnCreateSlot(*card, center, std::move(data[last]));
    co_await Host::DelayUnscaled(kSettleTime);
    dialog = static_cast<BaseMultipleReceiveDialog*>(self.get());
    if (!dialog) co_return;
    // The listeners run while the input is still locked; it is released after they return.
    dialog->OnEndAnimation.Invoke();
    dialog->LockInput = false;
}

// The member templates are defined in this source file, so each pair of data and card view needs
// its line here. A dialog with a new pair would otherwise fail to link.
template class BaseMultipleReceiveDialog<CardSetup, ItemCardView>;
template class BaseMultipleReceiveDialog<CardSetup, RuneCardView>;

void MultipleEquipmentReceiveDialog::OnCreateSlot(ItemCardView& cardView, Host::Vector3 destination,
                                                  CardSetup data) {
    cardView.StartTransition(destination, std::move(data));
}

void MultipleRuneReceiveDialog::OnCreateSlot(RuneCardView& cardView, Host::Vector3 destination,
                                             CardSetup data) {
    cardView.StartTransition(destination, std::move(data));
}

void MultipleEquipmentReceiveDialog::RegisterTemplate() {
    RegisterRewardCardTemplates();
    Host::TemplateRegistry::Register(TemplateKey, [](Host::GameObject& root) {
        BuildMultipleReceiveDialog(root, root.AddComponent<MultipleEquipmentReceiveDialog>(),
                                   CardTemplateKey);
    });
}

void MultipleRuneReceiveDialog::RegisterTemplate() {
    RegisterRewardCardTemplates();
    Host::TemplateRegistry::Register(TemplateKey, [](Host::GameObject& root) {
        BuildMultipleReceiveDialog(root, root.AddComponent<MultipleRuneReceiveDialog>(), CardTemplateKey);
    });
}

// ---- GeneralLootPreviewDialog ----

void GeneralLootPreviewDialog::Awake() {
    if (auto* close = closeBtn.get()) KeepListener(close->onClick.AddListener([this] { Hide(); }));
}

// Counting down keeps the remaining indices valid whether Destroy detaches a child at once or
// later. The slots must go before the copy does, or they would turn up in the next preview.
void GeneralLootPreviewDialog::OnHideComplete() {
    // The slots of this preview go with it: the next one is filled afresh.
    if (Host::Transform* content = rootContent.get())
        for (int i = content->childCount(); i-- > 0;) Host::Destroy(content->GetChild(i).gameObject());
    Tallowpine::Pooling::PoolFactory::Despawn(&gameObject());
}

void GeneralLootPreviewDialog::DeclareFields(Host::TypeBuilder<GeneralLootPreviewDialog>& builder) {
    builder.Field("rootContent", &GeneralLootPreviewDialog::rootContent)
        .Field("iconSlotTemplate", &GeneralLootPreviewDialog::iconSlotTemplate)
        .Field("closeBtn", &GeneralLootPreviewDialog::closeBtn);
}

void GeneralLootPreviewDialog::RegisterTemplate() {
    Host::TemplateRegistry::Register(TemplateKey(), [](Host::GameObject& root) {
        namespace W = Host::UI;
        Host::GameObject& panel = Host::GameObject::CreateWithRect("Panel", &root.transform());
        auto& group = panel.AddComponent<W::CanvasGroup>();
        Host::GameObject& content = Host::GameObject::CreateWithRect("RootContent", &panel.transform());
        // The slot template sits beside RootContent and not inside it, so OnHideComplete, which
        // empties the content root, leaves it for the next preview.
        Host::GameObject& slot = Host::GameObject::CreateWithRect("IconSlot", &panel.transform());
        slot.AddComponent<GeneralItemIconSlot>();
        slot.SetActive(false);  // a template: its copies are made active under the content root
        auto& dialog = root.AddComponent<GeneralLootPreviewDialog>();
        dialog.canvasGroup = Host::Handle<W::CanvasGroup>(group);
        dialog.rootContent = Host::Handle<Host::Transform>(content.transform());
        dialog.iconSlotTemplate = Host::Handle<Host::GameObject>(slot);
        dialog.closeBtn = Host::Handle<W::Button>(AddRewardDialogButton(panel.transform(), "CloseButton"));
    });
}

std::vector<Tallowpine::UI::ModalDialogData> RewardDialogsData() {
    using Tallowpine::UI::ModalDialogData;
    // Registration comes first because the rows below fetch their templates by key as they are
    // built.
    GeneralLootReceiveDialog::RegisterTemplate();
    GeneralLootPreviewDialog::RegisterTemplate();
    MultipleEquipmentReceiveDialog::RegisterTemplate();
    MultipleRuneReceiveDialog::RegisterTemplate();
    // The four rows share this id and differ in dialog type and template, so the id alone does not
    // tell them apart.
    const auto id = DialogId::ReceiveLootPopup;
    using Host::TemplateRegistry;
    return {ModalDialogData::Of<GeneralLootReceiveDialog>(
                id, TemplateRegistry::Get(GeneralLootReceiveDialog::TemplateKey())),
            ModalDialogData::Of<GeneralLootPreviewDialog>(
                id, TemplateRegistry::Get(GeneralLootPreviewDialog::TemplateKey())),
            ModalDialogData::Of<MultipleEquipmentReceiveDialog>(
                id, TemplateRegistry::Get(MultipleEquipmentReceiveDialog::TemplateKey)),
            ModalDialogData::Of<MultipleRuneReceiveDialog>(
                id, TemplateRegistry::Get(MultipleRuneReceiveDialog::TemplateKey))};
}

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::LootReceiveCard, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::GeneralLootReceiveDialog, Tallowpine::UI::BaseModalDialog);
HOST_REGISTER_TYPE(Framework::MultipleReceiveDialogCore, Framework::UI::HideOnClickButtonDialog);
// The chest dialogs name MultipleReceiveDialogCore as their base and pass over the class template
// between them: it declares no fields, as its one data member, _cardViews, is RuntimeOnly.
HOST_REGISTER_TYPE(Framework::MultipleEquipmentReceiveDialog, Framework::MultipleReceiveDialogCore);
HOST_REGISTER_TYPE(Framework::MultipleRuneReceiveDialog, Framework::MultipleReceiveDialogCore);
HOST_REGISTER_TYPE(Framework::GeneralLootPreviewDialog, Tallowpine::UI::SimpleAnimModalDialog);
