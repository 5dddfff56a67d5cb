#include "game/features/items/IconSlotStandIns.h"

#include "framework/ui/DialogShell.h"
#include "framework/pooling/PoolFactory.h"
#include "framework/util/EnumNames.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"

namespace Framework {

using Tallowpine::Util::EnumToString;

namespace {
void Fill(GeneralItemIconSlot& slot, std::string kind, std::string key, int amount) {
    slot.ResetSlot();
    slot.Kind = std::move(kind);
    slot.IconKey = std::move(key);
    slot.Amount = amount;
}
}  // namespace

void GeneralItemIconSlotHandler::SetupIconFromLoot(GeneralItemIconSlot& slot, const ILoot& loot) const {
    (void)hub_;
    Fill(slot, EnumToString(loot.LootType()), {}, loot.Amount());
}

void GeneralItemIconSlotHandler::SetupMaterial(GeneralItemIconSlot& slot, Data::MaterialType type, int lootAmount) const {
    Fill(slot, "Material", EnumToString(type), lootAmount);
}

void GeneralItemIconSlotHandler::SetupRune(GeneralItemIconSlot& slot, const RuneRuntime& rune, int amount) const {
    std::string key = EnumToString(rune.Type());
    key += '_';
    key += std::to_string(rune.Level());
    Fill(slot, "Rune", std::move(key), amount);
}

void GeneralItemIconSlotHandler::SetupBooster(GeneralItemIconSlot& slot, const BoosterRuntime& booster, int amount) const {
    std::string key = "Icon_Booster_";
    key += booster.Id;
    Fill(slot, "Booster", std::move(key), amount);
}

void GeneralItemIconSlotHandler::SetupCurrency(GeneralItemIconSlot& slot, Data::CurrencyType type, int lootAmount) const {
    std::string key = "Icon_Currency_";
    key += EnumToString(type);
    Fill(slot, "Currency", std::move(key), lootAmount);
}

void GeneralItemIconSlotHandler::SetupItem(GeneralItemIconSlot& slot, const Items::EquipableItem& item, bool, bool) const {
    Fill(slot, "Item", item.BaseTypeId, 1);
}

void GeneralItemIconSlotHandler::ShowItemPopupInfo(const Items::ItemPtr& item, bool) const {
    if (item) LastItemPopup = item;
}

void GeneralItemIconSlotHandler::SetupItemToInventorySlot(const Items::ItemPtr& item, bool showSocket,
                                                          InventorySlot& inventorySlot) const {
    inventorySlot.SetItem(item, showSocket);
}

void GeneralItemIconSlotHandler::SetupCostume(GeneralItemIconSlot& slot, const Items::EquipableItem& item) const {
    Fill(slot, "Costume", item.BaseTypeId, 1);
}

void GeneralLootReceiveDialog::QueueLoot(SetupIconMethod setupIconMethod) { queued_.push_back(std::move(setupIconMethod)); }

void GeneralLootReceiveDialog::Show() {
    // A pooled copy comes back with the cards of its last showing.
    for (const auto& card : cards_)
        if (card) Host::Destroy(card->gameObject());
    cards_.clear();
    SimpleAnimModalDialog::Show();
    auto queued = std::move(queued_);
    queued_.clear();
    if (queued.empty()) {
        Hide();
        return;
    }
    Host::Transform* parent = rootContent ? rootContent.get() : &transform();
    for (auto& setup : queued) {
        auto& slot = Host::GameObject::CreateWithRect("Card", parent).AddComponent<GeneralItemIconSlot>();
        cards_.emplace_back(slot);
        if (setup) setup(slot);
    }
}

std::vector<GeneralItemIconSlot*> GeneralLootReceiveDialog::Cards() const {
    std::vector<GeneralItemIconSlot*> out;
    for (const auto& card : cards_)
        if (card) out.push_back(card.get());
    return out;
}

void GeneralLootReceiveDialog::OnHideComplete() { Tallowpine::Pooling::PoolFactory::Despawn(&gameObject()); }

void GeneralLootReceiveDialog::DeclareFields(Host::TypeBuilder<GeneralLootReceiveDialog>& builder) {
    builder.Field("rootContent", &GeneralLootReceiveDialog::rootContent);
}

void GeneralLootReceiveDialog::RegisterTemplate() {
    Host::TemplateRegistry::Register(TemplateKey(), [](Host::GameObject& root) {
        namespace W = Host::UI;
        const auto [panel, group] = Tallowpine::UI::BuildDialogShell(root);
        Host::GameObject& content = Host::GameObject::CreateWithRect("RootContent", &panel.transform());
        auto& dialog = root.AddComponent<GeneralLootReceiveDialog>();
        dialog.canvasGroup = Host::Handle<W::CanvasGroup>(group);
        dialog.rootContent = Host::Handle<Host::Transform>(content.transform());
    });
}

void GeneralLootPreviewDialog::Awake() {
    if (auto* close = closeBtn.get()) close->onClick.AddListener([this] { Hide(); });
}

void GeneralLootPreviewDialog::OnHideComplete() { Tallowpine::Pooling::PoolFactory::Despawn(&gameObject()); }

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
        Host::GameObject& slot = Host::GameObject::CreateWithRect("IconSlot", &panel.transform());
        slot.AddComponent<GeneralItemIconSlot>();
        slot.SetActive(false);  // a template: its copies are made active under the content root
        Host::GameObject& close = Host::GameObject::CreateWithRect("CloseButton", &panel.transform());
        close.AddComponent<W::Image>();
        auto& button = close.AddComponent<W::Button>();
        auto& dialog = root.AddComponent<GeneralLootPreviewDialog>();
        dialog.canvasGroup = Host::Handle<W::CanvasGroup>(group);
        dialog.rootContent = Host::Handle<Host::Transform>(content.transform());
        dialog.iconSlotTemplate = Host::Handle<Host::GameObject>(slot);
        dialog.closeBtn = Host::Handle<W::Button>(button);
    });
}

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::GeneralLootPreviewDialog, Tallowpine::UI::SimpleAnimModalDialog);
HOST_REGISTER_TYPE(Framework::GeneralItemIconSlot, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::GeneralLootReceiveDialog, Tallowpine::UI::SimpleAnimModalDialog);
