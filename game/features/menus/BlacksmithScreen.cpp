#include "game/features/menus/BlacksmithScreen.h"

#include <algorithm>

#include "framework/localization/LocalizationKeyHelper.h"
#include "framework/scenes/BaseSceneManager.h"
#include "framework/scenes/ShortTermMemory.h"
#include "framework/util/EnumNames.h"
#include "game/core/ServiceLocator.h"
#include "game/data/save/QuestRecords.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/items/EquipmentBag.h"
#include "game/features/items/EquipmentHandler.h"
#include "game/features/items/ItemDatabase.h"
#include "game/features/items/ItemFactory.h"
#include "game/features/items/OpenItemPanelMemory.h"
#include "game/features/items/ui/ItemInfoPanel.h"
#include "game/features/items/ui/SlotIconSource.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/profile/SceneMemories.h"
#include "game/features/progression/CraftingStandIns.h"
#include "host/audio/Audio.h"
#include "host/core/TypeRegistry.h"
#include "host/random/Random.h"

namespace Framework::Menus {

namespace {

void BlacksmithShow(Host::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

Tallowpine::SceneManagement::ShortTermMemory* BlacksmithMemory() {
    auto* manager = ServiceLocator::SceneManager();
    return manager ? manager->GetShortTermMemory() : nullptr;
}

}  // namespace

// ---- views ----

void BlacksmithView::PlayCraftingSound() {
    if (!craftingSound.empty()) Host::Audio::Current().Play(craftingSound);
}

void BlacksmithView::DeclareFields(Host::TypeBuilder<BlacksmithView>& builder) {
    builder.Field("upgradeRarityButton", &BlacksmithView::upgradeRarityButton)
        .Field("closeButton", &BlacksmithView::closeButton)
        .Field("craftingSound", &BlacksmithView::craftingSound);
}

std::vector<MaterialCost> UpgradeRarityView::DefaultCostTable() {
    using Data::MaterialType;
    return {
        {.ItemRarity = Data::ItemRarity::Normal, .MaterialCosts = {{MaterialType::Transmutation, 2}, {MaterialType::Alteration, 5}}},
        {.ItemRarity = Data::ItemRarity::Magic, .MaterialCosts = {{MaterialType::Regal, 2}, {MaterialType::Chaos, 5}}},
    };
}

void UpgradeRarityView::SetUpgradeButtonCallback(std::function<void()> callback) {
    auto* button = upgradeButton.get();
    if (!button) return;
    RemoveUpgradeButtonCallback();
    _listener = button->onClick.AddListener(std::move(callback));
}

void UpgradeRarityView::RemoveUpgradeButtonCallback() {
    if (auto* button = upgradeButton.get(); button && _listener.has_value()) button->onClick.RemoveListener(*_listener);
    _listener.reset();
}

void UpgradeRarityView::SetCanUpgrade(bool on) {
    if (auto* button = upgradeButton.get()) button->gameObject().SetActive(on);
    BlacksmithShow(cannotUpgradeText.get(), !on);
    if (auto* group = fromToGroup.get()) group->alpha = on ? 1.f : 0.f;
}

void UpgradeRarityView::Show() {
    BaseView::Show();
    if (auto* canvas = rightCanvas.get()) canvas->SetEnabled(true);
}

void UpgradeRarityView::Hide() {
    if (auto* canvas = rightCanvas.get()) canvas->SetEnabled(false);
    BaseView::Hide();
}

void UpgradeRarityView::DeclareFields(Host::TypeBuilder<UpgradeRarityView>& builder) {
    builder.Field("rightCanvas", &UpgradeRarityView::rightCanvas)
        .Field("currentRarityText", &UpgradeRarityView::currentRarityText)
        .Field("nextRarityText", &UpgradeRarityView::nextRarityText)
        .Field("upgradeButton", &UpgradeRarityView::upgradeButton)
        .Field("UpgradeButtonTransform", &UpgradeRarityView::UpgradeButtonTransform)
        .Field("cannotUpgradeText", &UpgradeRarityView::cannotUpgradeText)
        .Field("fromToGroup", &UpgradeRarityView::fromToGroup)
        .Field("itemInfoPanel", &UpgradeRarityView::itemInfoPanel)
        .Field("costSlotTemplate", &UpgradeRarityView::costSlotTemplate)
        .Field("costSlotRoot", &UpgradeRarityView::costSlotRoot)
        .Field("costGroupCanvas", &UpgradeRarityView::costGroupCanvas)
        .Field("upgradeButtonHighlight", &UpgradeRarityView::upgradeButtonHighlight)
        .Field("tabHighlight", &UpgradeRarityView::tabHighlight);
}

// ---- BlacksmithPresenter ----

BlacksmithPresenter::BlacksmithPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                                         PlayerData& playerData, std::shared_ptr<UpgradeRarityPresenter> upgradeRarity,
                                         Save::TutorialSave* tutorialSave)
    : BaseViewPresenter(scenePresenter, transform),
      _playerData(playerData),
      _upgradeRarity(std::move(upgradeRarity)),
      _tutorialSave(tutorialSave) {}

BlacksmithPresenter::~BlacksmithPresenter() = default;

void BlacksmithPresenter::AddViews() {
    _view = AddView<BlacksmithView>(true);
    if (!_view) return;
    if (auto* b = _view->upgradeRarityButton.get()) b->onClick.AddListener([this] { OnClickUpgradeRarity(); });
}

void BlacksmithPresenter::AddChildren() {
    if (_upgradeRarity) AddChild(_upgradeRarity, false);
}

void BlacksmithPresenter::OnShow() {
    if (auto* memory = Memory ? Memory : BlacksmithMemory()) {
        if (const auto open = memory->RetrieveMemory<OpenItemPanelMemory>()) {
            SelectedItem = open->Item;
            IsEquiped = open->IsEquipped;
        }
    }
    if (_view) {
        const bool costume = SelectedItem && SelectedItem->IsCostumeItem();
        if (auto* b = _view->upgradeRarityButton.get()) b->gameObject().SetActive(!costume);
    }
    _upgradeItemHeard = Tallowpine::EventSystem::Subscription(
        "upgradeItem", Tallowpine::EventSystem::Callback<Items::EquipableItem*>::Bind<&BlacksmithPresenter::OnUpgradeItem>(*this));
    RunUpgradeTutorial();
}

void BlacksmithPresenter::OnHide() {
    _upgradeItemHeard.Reset();
    _tutorialNext = nullptr;
    if (auto* memory = Memory ? Memory : BlacksmithMemory()) {
        memory->Forget<OpenItemPanelMemory>();
        memory->Remember(std::make_shared<BackFromBlacksmith>(SelectedItem));
    }
    if (SaveGame) SaveGame();
}

void BlacksmithPresenter::OnUpgradeItem(Items::EquipableItem*) { MoveTutorial(); }

void BlacksmithPresenter::RunUpgradeTutorial() {
    if (!_tutorialSave || !_tutorialSave->JustShowInventoryEnhanceTut) return;
    _tutorialSave->JustShowInventoryEnhanceTut = false;
    if (!SpawnTutorial || !_view) return;
    SpawnTutorial(kUpgradeTutorial, _view->transform(), [alive = std::weak_ptr<bool>(_alive), this](std::function<void()> moveNext) {
        if (alive.lock()) _tutorialNext = std::move(moveNext);
    });
}

void BlacksmithPresenter::MoveTutorial() {
    if (_tutorialNext) _tutorialNext();
}

void BlacksmithPresenter::OnClickUpgradeRarity() {
    if (!SelectedItem || SelectedItem->IsCostumeItem()) return;
    _upgradeRarity->Show();
    MoveTutorial();
}

void BlacksmithPresenter::ReplaceItem(const Items::ItemPtr& newItem) {
    if (!newItem || newItem == SelectedItem) return;
    const Items::ItemPtr old = SelectedItem;
    if (!old) {
        _playerData.EquipmentBag.AddItemToInventory(newItem, false);
        SelectedItem = newItem;
        return;
    }
    newItem->IsLocked = old->IsLocked;
    const bool worn = old->IsEquipped;
    const Data::CharacterType wearer = old->CurrentEquippedCharacter;
    _playerData.EquipmentBag.RemoveItemFromInventory(old);
    _playerData.EquipmentBag.AddItemToInventory(newItem, false);
    SelectedItem = newItem;
    if (!worn) return;
    try {
        Items::EquipmentHandler& handler = _playerData.GetEquipmentHandler(wearer);
        handler.Unequip(old->Slot);
        handler.Equip(newItem);
    } catch (const std::out_of_range& e) {
        Host::Log::Error(std::string("The replaced item's wearer has no equipment: ") + e.what());
        return;
    }
    _playerData.RefreshEquipmentStatAndPassiveStat();
}

// ---- UpgradeRarityPresenter ----

UpgradeRarityPresenter::UpgradeRarityPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                                               PlayerData& playerData, Items::ISlotIconSource& iconDatabase, Items::ItemFactory& itemFactory,
                                               Progression::BlacksmithDatabase& blacksmithDatabase)
    : BaseViewPresenterOf(scenePresenter, transform),
      _playerData(playerData),
      _iconDatabase(iconDatabase),
      _itemFactory(itemFactory),
      _blacksmithDatabase(blacksmithDatabase),
      _slots(iconDatabase),
      _noView(UpgradeRarityView::DefaultCostTable()) {}

void UpgradeRarityPresenter::AddViews() {
    _view = AddView<UpgradeRarityView>(true);
    if (!_view) return;
    if (_view->CostTable.empty()) _view->CostTable = UpgradeRarityView::DefaultCostTable();
    _view->SetUpgradeButtonCallback([this] { OnUpgradeRarity(); });
}

std::vector<MaterialCost>& UpgradeRarityPresenter::CostTable() { return _view ? _view->CostTable.value() : _noView; }

std::vector<MaterialCostData> UpgradeRarityPresenter::GetCosts(const Items::EquipableItem& item) {
    std::vector<MaterialCost>& table = CostTable();
    const auto entry = std::find_if(table.begin(), table.end(), [&](const MaterialCost& c) { return c.ItemRarity == item.Rarity; });
    if (entry == table.end() || entry->MaterialCosts.empty()) return {};
    // Without a row the first cost keeps the amount it holds (its configured one until a row applied).
    const UpgradeRarityCostData* row = nullptr;
    if (_blacksmithDatabase.TryGetUpgradeRarityCostData(Items::ItemDatabase::GetNextRarity(item.Rarity), item.ItemLevel(), row))
        entry->MaterialCosts.front().RuntimeAmount = row->Cost;
    return entry->MaterialCosts;
}

void UpgradeRarityPresenter::Refresh() {
    Items::ItemPtr item = Parent().SelectedItem;
    if (!item || !_view) return;
    const Data::ItemRarity rarity = item->Rarity;
    const Data::ItemRarity next = Items::ItemDatabase::GetNextRarity(rarity);
    if (auto* panel = _view->itemInfoPanel.get())
        panel->SetInfo(item, Items::SpriteKey(_iconDatabase.GetItemIcon(*item)), Items::SpriteKey(_iconDatabase.GetItemSlotFrame(rarity)),
                       nullptr, 0, _playerData.PlayerLevel() >= item->LevelRequirement());
    const std::vector<MaterialCostData> costs = GetCosts(*item);
    if (auto* costTemplate = _view->costSlotTemplate.get())
        _slots.RefreshCostSlots(_playerData.MaterialBag, _view->costSlotRoot.get(), costs, *costTemplate);
    const bool canUpgrade = rarity < Data::ItemRarity::Rare;
    _view->SetCanUpgrade(canUpgrade);
    if (!canUpgrade) return;
    auto write = [](Host::UI::Text* text, Data::ItemRarity r) {
        if (!text) return;
        text->SetText(ServiceLocatorUtils::Localize(Tallowpine::Localization::LocalizationKeyHelper::ItemRarityNameKey(r)));
        text->color = Items::ItemDatabase::GetRarityColor(r);
    };
    write(_view->currentRarityText.get(), rarity);
    write(_view->nextRarityText.get(), next);
}

void UpgradeRarityPresenter::OnUpgradeRarity() {
    Items::ItemPtr item = Parent().SelectedItem;
    if (!item) return;
    const Data::ItemRarity next = Items::ItemDatabase::GetNextRarity(item->Rarity);
    const std::vector<MaterialCostData> costs = GetCosts(*item);
    if (!_slots.CheckEnoughMaterials(_playerData.MaterialBag, costs)) {
        const std::string key = Tallowpine::Util::EnumToString(costs.front().MaterialType) + "_Name";
        const std::string name = "<color=yellow>" + ServiceLocatorUtils::Localize(key) + "</color>";
        if (ShowNotEnoughAndBuyMore)
            ShowNotEnoughAndBuyMore(name, [this] {
                if (ShowBlackMarket) ShowBlackMarket();
                Tallowpine::EventSystem::Messenger::Broadcast<std::string>("ShowMaterialPkg", "upgradeRarityPackage");
            });
        return;
    }
    if (auto* view = Parent().View()) view->PlayCraftingSound();
    const Host::RandomState before = Host::Random::state();
    Host::Random::InitState(Data::Constant::LastBlacksmithRandomSeed);
    Items::ItemPtr upgraded;
    if (!_itemFactory.UpgradeItemRarity(*item, next, upgraded) || !upgraded) {
        Host::Random::setState(before);  // refused: the game's draws go on as if nothing was asked
        return;
    }
    Data::Constant::LastBlacksmithRandomSeed = Host::Random::SeedValue();
    Tallowpine::EventSystem::Messenger::Broadcast<Items::EquipableItem*>("upgradeItem", upgraded.get());
    for (const MaterialCostData& cost : costs) {
        MaterialRuntime* held = nullptr;
        if (_playerData.MaterialBag.TryGetMaterialItem(cost.MaterialType, held)) _playerData.MaterialBag.UseMaterial(cost.MaterialType, cost.RuntimeAmount);
    }
    Parent().ReplaceItem(upgraded);
    Refresh();
}

}  // namespace Framework::Menus

HOST_REGISTER_TYPE(Framework::Menus::BlacksmithView, Tallowpine::UI::BaseView);
HOST_REGISTER_TYPE(Framework::Menus::UpgradeRarityView, Tallowpine::UI::BaseView);
