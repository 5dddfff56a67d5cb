/*
 * Runs the pet screen: a root presenter switches between tabs, the main tab spawns pooled slots
 * for the owned pets and shows the picked one, and the bonus tab sums the pets' stat affixes.
 * Showing the main tab builds and sorts the slots, marks the equipped one, then picks a slot
 * through the same path as a click, which fills the info panel and starts loading the figure. The
 * picked pet is held weakly and outlives the slots, so the other tabs can work on it. Hiding the
 * main tab returns the slots to the pool, so its raw slot pointers hold only while it shows.
 */
#include "game/features/menus/PetScreen.h"

#include <algorithm>

#include "framework/localization/LocalizationKeyHelper.h"
#include "framework/pooling/PoolFactory.h"
#include "framework/ui/BaseViewPresenter.h"
#include "framework/util/TextFormat.h"
#include "game/core/ServiceLocator.h"
#include "game/features/items/Affixes.h"
#include "game/features/items/ItemDatabase.h"
#include "game/features/items/ui/SlotIconSource.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/menus/TopBarPresenter.h"
#include "host/core/TypeRegistry.h"
#include "host/skeleton/SkeletonAnimation.h"
#include "host/ui/Selectable.h"

namespace Framework {

namespace {

// The share of a stat a pet gives while another pet is equipped.
constexpr float kPetNotEquippedShare = 0.3f;

// This helper and the two below accept a missing target, so a layout without some label, object or
// button goes without that part and callers need no checks of their own.
void PetScreenText(Host::UI::TextLabel* label, std::string_view text) {
    if (label) label->SetText(text);
}

void PetScreenShow(Host::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// Switches the button's whole object, so a button turned off disappears instead of staying visible
// but disabled.
void PetScreenShowButton(const Host::Handle<Host::UI::Button>& button, bool on) {
    if (auto* b = button.get()) b->gameObject().SetActive(on);
}

// Rows that are already gone give a null pointer and are skipped. The list is emptied either way,
// so a second call finds nothing to despawn.
void DespawnPetRows(std::vector<Host::LifeHandle<ItemAffixView>>& rows) {
    for (auto& row : rows)
        if (auto* r = row.get()) Tallowpine::Pooling::PoolFactory::Despawn(&r->gameObject());
    rows.clear();
}

// The handle is returned even when the spawn gave no row. Callers store it unchecked, which works
// because DespawnPetRows skips empty handles.
Host::LifeHandle<ItemAffixView> SpawnPetRow(Host::GameObject& rowTemplate, Host::Transform* root, std::string_view text) {
    auto row = Tallowpine::Pooling::PoolFactory::Spawn<ItemAffixView>(rowTemplate, root, Host::Rotation::identity());
    if (auto* r = row.get()) r->SetAffixText(text);
    return row;
}

}  // namespace

// ---- PetInfoPanel ----

void PetInfoPanel::SetPetName(std::string_view text) { PetScreenText(nameText.get(), text); }

// The localized word comes first and the number after it: if the word is "Level", level 7 reads
// "Level 7".
void PetInfoPanel::SetLevel(int level) {
    PetScreenText(levelText.get(), Tallowpine::Util::Format("{0} {1}", ServiceLocatorUtils::Localize("Level"), level));
}

void PetInfoPanel::SetPetIcon(const std::string& sprite) {
    if (auto* icon = itemIcon.get()) icon->SetIcon(sprite);
}

void PetInfoPanel::SetRarityFrame(const std::string& sprite) {
    if (auto* frame = rarityFrame.get()) frame->sprite = sprite;
}

// The colour is used twice, on the rarity text and on the pet icon. Each is checked by itself, so
// a missing text does not keep the icon from being coloured.
void PetInfoPanel::SetRarityText(Data::ItemRarity rarity, Host::Color color) {
    if (auto* text = rarityText.get()) {
        text->SetText(ServiceLocatorUtils::Localize(Tallowpine::Localization::LocalizationKeyHelper::ItemRarityNameKey(rarity)));
        text->color = color;
    }
    if (auto* icon = itemIcon.get()) icon->SetItemColor(color);
}

void PetInfoPanel::SetActiveEquipText(bool on) { PetScreenShow(equippedMarker.get(), on); }

// The value shown is the pet's attack cooldown, so a smaller number means faster attacks. The
// green colour tag wraps only the number and its "s", and relies on the label being a rich text.
void PetInfoPanel::SetAttackTimeText(float seconds) {
    PetScreenText(attackTimeText.get(),
                  Tallowpine::Util::Format("{0}: <color=#36EE57>{1}s</color>", ServiceLocatorUtils::Localize("AttackSpeed"), seconds));
}

void PetInfoPanel::SetSkillIcon(const std::string& sprite) {
    if (auto* icon = skillIcon.get()) icon->sprite = sprite;
}

void PetInfoPanel::SetSkillDesc(std::string_view text) { PetScreenText(skillDescription.get(), text); }

void PetInfoPanel::SetExpProgress(float progress) {
    if (auto* bar = expBar.get()) bar->SetFillAmount(progress);
}

void PetInfoPanel::SetItemInfo(const Items::EquipableItem& item) {
    PetScreenText(baseStatText.get(), item.BaseStatDesc());
    // Done before the early returns below, so a panel without a root or a row template does not go
    // on showing the previous pet's affixes.
    DespawnPetRows(_rows);
    Host::Transform* root = primaryAffixRoot.get();
    if (!root) {
        Host::Log::Warning("Pet info panel has no primary affix root");
        return;
    }
    // Unlike the missing root above, a missing template ends the method without a log line. Null
    // affixes are skipped, so there can be fewer rows than list entries.
    if (!affixRowTemplate) return;
    for (const auto& affix : item.PrimaryAffixes())
        if (affix) _rows.push_back(SpawnPetRow(*affixRowTemplate, root, affix->AffixDescription()));
}

// The affix rows are not declared here: they are runtime state that SetItemInfo replaces on every
// call.
void PetInfoPanel::DeclareFields(Host::TypeBuilder<PetInfoPanel>& builder) {
    builder.Field("rarityFrame", &PetInfoPanel::rarityFrame)
        .Field("itemIcon", &PetInfoPanel::itemIcon)
        .Field("nameText", &PetInfoPanel::nameText)
        .Field("rarityText", &PetInfoPanel::rarityText)
        .Field("baseStatText", &PetInfoPanel::baseStatText)
        .Field("equippedMarker", &PetInfoPanel::equippedMarker)
        .Field("primaryAffixRoot", &PetInfoPanel::primaryAffixRoot)
        .Field("skillIcon", &PetInfoPanel::skillIcon)
        .Field("skillDescription", &PetInfoPanel::skillDescription)
        .Field("expBar", &PetInfoPanel::expBar)
        .Field("levelText", &PetInfoPanel::levelText)
        .Field("attackTimeText", &PetInfoPanel::attackTimeText)
        .Field("affixRowTemplate", &PetInfoPanel::affixRowTemplate);
}

// ---- PetSlot and the views ----

void PetSlot::SetSelected(bool on) {
    if (auto* image = selectImage.get()) image->gameObject().SetActive(on);
}

void PetSlot::SetEquipped(bool on) { PetScreenShow(equippedMarker.get(), on); }

// Pet and OnClickEvent are left out because they are runtime-only; PetMainPresenter::BuildPetList
// sets the one and subscribes to the other after spawning a slot.
void PetSlot::DeclareFields(Host::TypeBuilder<PetSlot>& builder) {
    builder.Field("iconView", &PetSlot::iconView)
        .Field("selectImage", &PetSlot::selectImage)
        .Field("frameImage", &PetSlot::frameImage)
        .Field("equippedMarker", &PetSlot::equippedMarker);
}

void PetView::DeclareFields(Host::TypeBuilder<PetView>& builder) {
    builder.Field("levelUpButton", &PetView::levelUpButton)
        .Field("reforgeButton", &PetView::reforgeButton)
        .Field("upgradeRarityButton", &PetView::upgradeRarityButton)
        .Field("overlay", &PetView::overlay);
}

// Uses the icon's position at the moment of the call and passes no parent. If the effect, the
// panel or its icon is missing, nothing is spawned.
void PetMainView::SpawnUpgradeEffect() {
    Host::GameObject* effect = upgradeEffect.get();
    ItemIconView* icon = infoPanel ? infoPanel->itemIcon.get() : nullptr;
    if (!effect || !icon) return;
    Tallowpine::Pooling::PoolFactory::Spawn(*effect, icon->transform().position(), Host::Rotation::identity());
}

void PetMainView::DeclareFields(Host::TypeBuilder<PetMainView>& builder) {
    builder.Field("upgradeEffect", &PetMainView::upgradeEffect)
        .Field("upgradeSound", &PetMainView::upgradeSound)
        .Field("noPetText", &PetMainView::noPetText)
        .Field("petSlotTemplate", &PetMainView::petSlotTemplate)
        .Field("slotRoot", &PetMainView::slotRoot)
        .Field("petGraphic", &PetMainView::petGraphic)
        .Field("infoPanel", &PetMainView::infoPanel)
        .Field("equipButton", &PetMainView::equipButton)
        .Field("playerBonusButton", &PetMainView::playerBonusButton)
        .Field("closePlayerBonusButton", &PetMainView::closePlayerBonusButton)
        .Field("petShopButton", &PetMainView::petShopButton)
        .Field("rightPanel", &PetMainView::rightPanel);
}

void PetBonusView::DeclareFields(Host::TypeBuilder<PetBonusView>& builder) {
    builder.Field("statRowTemplate", &PetBonusView::statRowTemplate).Field("statRoot", &PetBonusView::statRoot);
}

void PetInfoDialog::DeclareFields(Host::TypeBuilder<PetInfoDialog>& builder) { builder.Field("petInfoPanel", &PetInfoDialog::petInfoPanel); }

// ---- PetPresenter ----

PetPresenter::PetPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                           std::shared_ptr<PetMainPresenter> main, std::shared_ptr<Tallowpine::UI::BaseViewPresenter> levelUp,
                           std::shared_ptr<Tallowpine::UI::BaseViewPresenter> itemTab,
                           std::shared_ptr<Tallowpine::UI::BaseViewPresenter> reforge,
                           std::shared_ptr<Tallowpine::UI::BaseViewPresenter> upgradeRarity, std::shared_ptr<PetBonusPresenter> bonus)
    : BaseViewPresenter(scenePresenter, transform),
      _main(std::move(main)),
      _levelUp(std::move(levelUp)),
      _itemTab(std::move(itemTab)),
      _reforge(std::move(reforge)),
      _upgradeRarity(std::move(upgradeRarity)),
      _bonus(std::move(bonus)) {}

// Without a view the buttons stay unwired and _view stays null, which is why
// SetActiveOverlayPetSlot tests it again. The listeners capture this presenter, so each is handed
// to KeepListener and not left to the button alone.
void PetPresenter::AddViews() {
    _view = AddView<PetView>(true);
    if (!_view) return;
    if (auto* b = _view->levelUpButton.get())
        KeepListener(b->onClick.AddListener([this] { OnClickLevelUp(); }));
    if (auto* b = _view->reforgeButton.get())
        KeepListener(b->onClick.AddListener([this] { OnClickReforge(); }));
    if (auto* b = _view->upgradeRarityButton.get())
        KeepListener(b->onClick.AddListener([this] { OnClickUpgradeRarity(); }));
}

void PetPresenter::AddChildren() {
    AddChild(_main, true);
    for (const auto& tab : {_levelUp, _itemTab, _reforge, _upgradeRarity}) AddChild(tab, false);
    AddChild(_bonus, false);
}

// The top bar, the player figure and the home background are reached through the menu's scene
// presenter. Under another kind of scene presenter the cast gives null and nothing is touched. The
// title is not set here but in OnLocalizing, so that it follows the language.
void PetPresenter::OnShow() {
    auto* menu = dynamic_cast<Menus::MenuScenePresenter*>(ScenePresenter());
    if (!menu) return;
    if (auto topBar = menu->GetViewPresenter<Menus::TopBarPresenter>()) topBar->SetActiveBackControl(true, false, false);
    menu->SetActivePlayerGraphic(false);
    menu->SetActiveHomeBackground(false);
}

void PetPresenter::OnHide() {
    // Calling an empty std::function throws, so a screen that was given no save hook has to skip
    // the call.
    if (SaveGame) SaveGame();
}

void PetPresenter::OnLocalizing(Tallowpine::Localization::SystemLanguage) {
    auto* menu = dynamic_cast<Menus::MenuScenePresenter*>(ScenePresenter());
    if (!menu) return;
    if (auto topBar = menu->GetViewPresenter<Menus::TopBarPresenter>()) topBar->SetViewName(GetLocalizedString("Pet"));
}

// Null when there is no main tab, when nothing has been picked since that tab last showed, or when
// the picked pet no longer exists. The three tab buttons below use this as their gate.
PetPtr PetPresenter::CurrentSelectPet() const {
    return _main ? _main->SelectedPet() : nullptr;
}

void PetPresenter::SetActiveOverlayPetSlot(bool on) {
    if (_view) PetScreenShow(_view->overlay.get(), on);
}

// With no pet owned there is nothing to work on: the tab buttons do nothing.
void PetPresenter::OnClickLevelUp() {
    if (!CurrentSelectPet()) return;
    // This button replaces the pet list, while the other two leave the main tab showing. Hiding
    // the main tab despawns its slots and clears its current slot, so the tabs opened here must
    // get their pet from CurrentSelectPet and not from a slot.
    _levelUp->Show();
    _itemTab->Show();
    _main->Hide();
    _bonus->Hide();
}

void PetPresenter::OnClickReforge() {
    if (!CurrentSelectPet()) return;
    // Reforge and rarity upgrade exclude each other: each handler hides the other's tab, and the
    // bonus tab, before showing its own.
    _bonus->Hide();
    _upgradeRarity->Hide();
    _reforge->Show();
}

void PetPresenter::OnClickUpgradeRarity() {
    if (!CurrentSelectPet()) return;
    _bonus->Hide();
    _reforge->Hide();
    _upgradeRarity->Show();
}

// ---- PetMainPresenter ----

PetMainPresenter::PetMainPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform, PetManager& petManager,
                                   Items::ISlotIconSource& iconDatabase)
    : BaseViewPresenterOf(scenePresenter, transform), _petManager(petManager), _iconDatabase(iconDatabase) {}

void PetMainPresenter::AddViews() {
    _view = AddView<PetMainView>(true);
    if (!_view) return;
    if (auto* b = _view->equipButton.get()) KeepListener(b->onClick.AddListener([this] { OnClickEquip(); }));
    if (auto* b = _view->playerBonusButton.get())
        KeepListener(b->onClick.AddListener([this] { OnClickPlayerBonus(); }));
    if (auto* b = _view->closePlayerBonusButton.get())
        KeepListener(b->onClick.AddListener([this] { OnClosePlayerBonus(); }));
    if (auto* b = _view->petShopButton.get())
        KeepListener(b->onClick.AddListener([this] {
            // The hook is tested at click time, not when the button is wired, so it may be set
            // after the view was added.
            if (OpenPetShop) OpenPetShop();
        }));
}

std::string PetMainPresenter::FrameOf(Data::ItemRarity rarity) const { return Items::SpriteKey(_iconDatabase.GetItemSlotFrame(rarity)); }

void PetMainPresenter::OnShow() {
    if (!_view) return;
    const bool owned = _petManager.NumberOfPet() > 0;
    // The last pick survives OnHide, so it is cleared here. Otherwise a player who no longer owns
    // a pet could still have one selected, and the tab buttons would act on it.
    _selectedPet.reset();
    PetScreenShow(_view->noPetText.get(), !owned);
    PetScreenShow(_view->rightPanel.get(), owned);
    if (owned) {
        BuildPetList();
        // Has to come before the OnClickSlot call below, which compares the slot with _equipped to
        // decide about the equip button and the equipped text.
        MarkEquippedSlot();
        // The equipped pet is picked first, otherwise the top slot, which is the rarest pet. If no
        // slot could be spawned nothing is picked, and the tab buttons then do nothing.
        PetSlot* first = _equipped ? _equipped : (_slots.empty() ? nullptr : _slots.front().get());
        if (first) OnClickSlot(*first);
    }
    PetScreenShow(_view->petGraphic.get(), owned);
    Parent().SetActiveOverlayPetSlot(false);
    PetScreenShowButton(_view->petShopButton, true);
}

void PetMainPresenter::OnHide() {
    // The subscriptions go together with the slots: a pooled slot can be handed out again by the
    // next BuildPetList, which subscribes to it anew.
    _slotClicks.clear();
    for (auto& slot : _slots)
        if (auto* s = slot.get()) Tallowpine::Pooling::PoolFactory::Despawn(&s->gameObject());
    _slots.clear();
    // Both point at slots that were just given back to the pool, so they must not outlive the
    // list. _selectedPet is deliberately not cleared with them.
    _current = nullptr;
    _equipped = nullptr;
}

// Appends to _slots and relies on OnHide having emptied it. Without a slot template the list stays
// empty.
void PetMainPresenter::BuildPetList() {
    Host::GameObject* slotTemplate = _view->petSlotTemplate.get();
    if (!slotTemplate) return;
    for (const auto& pet : _petManager.PetRuntimes()) {
        auto slot = Tallowpine::Pooling::PoolFactory::Spawn<PetSlot>(*slotTemplate, _view->slotRoot.get(), Host::Rotation::identity());
        PetSlot* s = slot.get();
        // A slot that failed to spawn is left out, so _slots can be shorter than the list of owned
        // pets; do not match the two by index.
        if (!s) continue;
        _slotClicks.push_back(s->OnClickEvent.Subscribe([this](PetSlot& clicked) { OnClickSlot(clicked); }));
        if (auto* icon = s->iconView.get()) icon->SetIcon(Items::SpriteKey(pet->Icon()));
        if (auto* frame = s->frameImage.get()) frame->sprite = FrameOf(pet->Rarity());
        // Must be set before the sort below, which locks this weak pointer and uses the pet
        // without a null check.
        s->Pet = pet;
        // A slot from the pool may still carry the marks of its last use, so both are switched off
        // here; MarkEquippedSlot and OnClickSlot then set them where they apply.
        s->SetSelected(false);
        s->SetEquipped(false);
        _slots.push_back(std::move(slot));
    }
    // Higher rarity goes first, and the stable sort keeps the pet manager's order among equals.
    // Pets A, B, C, D with rarity values 1, 3, 2, 3 end up as B, D, C, A.
    std::stable_sort(_slots.begin(), _slots.end(),
                     [](const Host::LifeHandle<PetSlot>& a, const Host::LifeHandle<PetSlot>& b) {
                         return a->Pet.lock()->Rarity() >
                                b->Pet.lock()->Rarity();  // all alive while the list is built
                     });
    // Sorting the vector does not move the objects on screen, so each slot's place among its
    // siblings is set to its index.
    for (std::size_t i = 0; i < _slots.size(); ++i) _slots[i]->transform().SetSiblingIndex(static_cast<int>(i));
}

// Finds the slot by comparing pet pointers, not ids. With no pet equipped, or its slot missing,
// _equipped stays null, and OnShow and OnClickSlot both accept that.
void PetMainPresenter::MarkEquippedSlot() {
    if (_equipped) _equipped->SetEquipped(false);
    _equipped = nullptr;
    const PetRuntime* equipped = _petManager.CurrentEquipPet.get();
    if (!equipped) return;
    for (const auto& handle : _slots)
        if (PetSlot* slot = handle.get(); slot && slot->Pet.lock().get() == equipped) {
            slot->SetEquipped(true);
            _equipped = slot;
            return;
        }
}

void PetMainPresenter::OnClickSlot(PetSlot& slot) {
    // The old slot is unmarked before the new one is marked, so clicking the slot that is already
    // current leaves it selected.
    if (_current) _current->SetSelected(false);
    slot.SetSelected(true);
    _current = &slot;
    const PetPtr shown = slot.Pet.lock();
    _selectedPet = shown;
    // The button is hidden on the equipped pet's slot, where there is nothing left to equip.
    if (_view) PetScreenShowButton(_view->equipButton, &slot != _equipped);
    if (!shown) return;
    // The load is not awaited: the panel below is filled at once and the figure follows when it is
    // ready. A pet without a skeleton path starts no load.
    if (!shown->SkeletonPath().empty()) LoadPetFigure(shown).Forget();  // holds itself weakly
    RefreshInfoPanel(*shown);
}

Host::Task<void> PetMainPresenter::LoadPetFigure(PetPtr pet) {
    // Taken before the wait because the presenter may be destroyed during it. After the wait this
    // is tested ahead of _selectedPet and _view, which are members and may only be read while the
    // presenter lives. If pet A is clicked and then pet B before A has loaded, A's data arrives
    // while B is selected and is dropped.
    const std::weak_ptr<Tallowpine::UI::BaseViewPresenter> alive = weak_from_this();
    SkeletonDataHandle data;
    // An exception is logged and leaves data empty, so a failed load ends at the same check as one
    // that returned nothing.
    try {
        data = co_await pet->LoadSkeletonDataAsset();
    } catch (const std::exception& e) {
        Host::Log::Error("The pet figure " + pet->SkeletonPath() + " did not load: " + e.what());
    }
    // Until it arrives the previous pet's figure stays.
    if (!data || alive.expired() || _selectedPet.lock() != pet || !_view) co_return;
    Host::GameObject* figure = _view->petGraphic.get();
    auto* graphic = figure ? figure->GetComponent<Host::Skeleton::SkeletonGraphic>() : nullptr;
    if (!graphic) co_return;
    graphic->SetSkeletonData(std::move(data));
    graphic->Initialize(true);
    graphic->SetAnimation("idle", true);
}

void PetMainPresenter::RefreshInfoPanel(const PetRuntime& pet) {
    PetInfoPanel* panel = _view ? _view->infoPanel.get() : nullptr;
    if (!panel) return;
    panel->SetPetName(pet.Name());
    panel->SetRarityFrame(FrameOf(pet.Rarity()));
    panel->SetRarityText(pet.Rarity(), Items::ItemDatabase::GetRarityColor(pet.Rarity()));
    panel->SetPetIcon(Items::SpriteKey(pet.Icon()));
    panel->SetLevel(pet.CurrentLevel());
    panel->SetSkillIcon(PetSkillIcon ? PetSkillIcon(pet.SkillIconId()) : std::string());
    panel->SetSkillDesc(pet.SkillDesc());
    if (pet.Item()) panel->SetItemInfo(*pet.Item());
    panel->SetExpProgress(pet.ExpProgress());
    panel->SetAttackTimeText(pet.AttackCooldown());
    // Compares with the pet in the equipped slot, not with the pet manager, so _equipped has to be
    // up to date before this runs.
    panel->SetActiveEquipText(_equipped && _equipped->Pet.lock().get() == &pet);
}

// Matches by id and changes only the frame. The slots are not sorted again, so a pet whose rarity
// rose keeps its place until the list is next built.
void PetMainPresenter::UpdatePetSlotData(const PetRuntime& pet) {
    for (const auto& handle : _slots)
        if (PetSlot* slot = handle.get())
            if (const PetPtr shown = slot->Pet.lock(); shown && shown->Id() == pet.Id())
                if (auto* frame = slot->frameImage.get()) frame->sprite = FrameOf(pet.Rarity());
}

void PetMainPresenter::OnClickEquip() {
    const PetPtr shown = _current ? _current->Pet.lock() : nullptr;
    if (!shown) return;
    const auto& owned = _petManager.PetRuntimes();
    // Looks the pet up among the owned ones, so a pet that the manager no longer lists is not
    // equipped even if something else still keeps it alive.
    const auto pet = std::find(owned.begin(), owned.end(), shown);
    if (pet == owned.end()) return;
    _petManager.EquipPet(*pet);
    // Clearing the old marker before setting the new one keeps the marker on when both are the
    // same slot.
    if (_equipped) _equipped->SetEquipped(false);
    _current->SetEquipped(true);
    _equipped = _current;
    if (_view) {
        if (auto* panel = _view->infoPanel.get()) panel->SetActiveEquipText(true);
        PetScreenShowButton(_view->equipButton, false);
    }
    // Equipping moves the full share from one pet to another, so the sums change; a bonus tab that
    // is not showing recalculates in its own OnShow.
    if (Parent().Bonus().IsShowing()) Parent().Bonus().RefreshBonus();
}

void PetMainPresenter::OnClickPlayerBonus() {
    if (!_view) return;
    PetScreenShowButton(_view->playerBonusButton, false);
    PetScreenShowButton(_view->closePlayerBonusButton, true);
    PetScreenShowButton(_view->petShopButton, false);
    // The overlay covers the pet list while the bonus tab is open. The open and close buttons
    // trade places above, and the shop button is hidden until the tab is closed.
    Parent().SetActiveOverlayPetSlot(true);
    Parent().Bonus().Show();
}

void PetMainPresenter::OnClosePlayerBonus() {
    // Hiding the tab leads to OnBonusHidden, which swaps the open and close buttons back. That
    // swap is kept apart because the tab buttons of PetPresenter also hide the bonus tab without
    // coming through here.
    Parent().Bonus().Hide();
    if (!_view) return;
    PetScreenShowButton(_view->petShopButton, true);
    Parent().SetActiveOverlayPetSlot(false);
}

void PetMainPresenter::OnBonusHidden() {
    if (!_view) return;
    PetScreenShowButton(_view->closePlayerBonusButton, false);
    PetScreenShowButton(_view->playerBonusButton, true);
}

// ---- PetBonusPresenter ----

PetBonusPresenter::PetBonusPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform, PetManager& petManager)
    : BaseViewPresenterOf(scenePresenter, transform), _petManager(petManager) {}

void PetBonusPresenter::AddViews() { _view = AddView<PetBonusView>(true); }

void PetBonusPresenter::OnHide() { Parent().Main().OnBonusHidden(); }

// Builds the sums first and the rows from them, so Groups is filled even when the view or its row
// template is missing. The old rows are despawned before anything else, which makes repeated calls
// safe to stack.
void PetBonusPresenter::RefreshBonus() {
    DespawnPetRows(_rows);
    _groups.clear();
    for (const auto& pet : _petManager.PetRuntimes()) {
        if (!pet->Item()) continue;
        // The equipped pet counts in full, the others at 0.3. With 10 of a stat on the equipped
        // pet and 20 on another, the sum is 10 + 20 * 0.3 = 16; equipping the other one makes it
        // 10 * 0.3 + 20 = 23.
        const float share = pet == _petManager.CurrentEquipPet ? 1.f : kPetNotEquippedShare;
        for (const auto& affix : pet->Item()->PrimaryAffixes()) {
            const auto* stat = dynamic_cast<const Items::StatAffix*>(affix.get());
            // Affixes of other kinds, and null entries, fail the cast and add nothing.
            if (!stat) continue;
            auto group = std::find_if(_groups.begin(), _groups.end(), [&](const CombineAffixData& g) { return g.Id == stat->Id; });
            // A new group starts at zero and goes to the end, so rows appear in the order the ids
            // are first met. The iterator returned by insert is used because growing the vector
            // may invalidate the old one.
            if (group == _groups.end()) group = _groups.insert(_groups.end(), CombineAffixData{stat->Id, stat->DescKey, 0.f});
            group->Value += stat->Value() * share;
        }
    }
    Host::GameObject* rowTemplate = _view ? _view->statRowTemplate.get() : nullptr;
    if (!rowTemplate) return;
    for (const CombineAffixData& group : _groups) {
        // The sum is passed as the argument of the affix's localized description, so a row reads
        // like a single affix with the combined value.
        const Tallowpine::Util::FormatArg value[] = {group.Value};
        _rows.push_back(SpawnPetRow(*rowTemplate, _view->statRoot.get(), GetLocalizedString(group.DescKey, value)));
    }
}

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::PetInfoPanel, Host::Behaviour);
// Only the Behaviour base is named here, not the click handler interface that PetSlot also
// implements.
HOST_REGISTER_TYPE(Framework::PetSlot, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::PetView, Tallowpine::UI::BaseView);
HOST_REGISTER_TYPE(Framework::PetMainView, Tallowpine::UI::BaseView);
HOST_REGISTER_TYPE(Framework::PetBonusView, Tallowpine::UI::BaseView);
HOST_REGISTER_TYPE(Framework::PetInfoDialog, Framework::UI::InfoDialog);
