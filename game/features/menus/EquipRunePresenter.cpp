/*
 * Fills and empties the sockets of one selected item and keeps the rows, the rune bag, the gold
 * and the hero's stats in step. UpdateItemInfo chooses the item that the other methods work on.
 * RefreshSocketRows redraws from the item's real sockets and leaves each row holding its rune,
 * which OnRemoveSocket reads back on a tap. Equipping happens at once, while removal waits for a
 * yes in a dialog.
 */
#include "game/features/menus/EquipRunePresenter.h"

#include <cmath>

#include "framework/events/Messenger.h"
#include "framework/util/TextFormat.h"
#include "framework/ui/DialogEvent.h"
#include "game/core/ServiceLocator.h"
#include "game/data/save/QuestRecords.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/ItemSockets.h"
#include "game/features/items/Runes.h"
#include "game/features/items/ui/IconSlotHandlers.h"
#include "game/features/menus/InventoryScreen.h"
#include "game/features/shop/GameStoreAdsManager.h"
#include "game/features/shop/store/StoreItemFamilies.h"

namespace Framework::Menus {

EquipRunePresenter::EquipRunePresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& root, Items::RuneBag& runeBag,
                                       Items::CurrencyBag& currencyBag, Attributes::IStatGroup& playerStats, GameStoreAdsManager* storeAds,
                                       Save::TutorialSave* tutorialSave)
    : BaseViewPresenterOf(scenePresenter, root),
      _runeBag(runeBag),
      _currencyBag(currencyBag),
      _playerStats(playerStats),
      _storeAds(storeAds),
      _tutorialSave(tutorialSave) {}

int EquipRunePresenter::GetRuneRemovePrice(int level) {
    // Level 1 costs 100, level 2 costs 150 and level 3 costs 225; level 4 comes to 337.5 and is
    // rounded up to 338.
    return static_cast<int>(std::ceil(100.f * std::pow(1.5f, static_cast<float>(level - 1))));
}

void EquipRunePresenter::AddViews() { runeView = AddView<RuneView>(true); }

void EquipRunePresenter::OnShow() {
    // The rune package is offered only once the rune tutorial is complete; without the ads manager
    // or the tutorial save nothing is shown.
    if (_storeAds && _tutorialSave && _tutorialSave->CompleteEquipRune)
        _storeAds->ShowPackage<Shop::RunePackageGroupStoreItem>("RunePackage", CancelToken());
}

void EquipRunePresenter::UpdateItemInfo(const Items::ItemPtr& item) {
    // Stored before the null check, so a null item clears the selection and turns the socket
    // methods into no-ops.
    _selectedItem = item;
    if (!item) return;
    if (runeView) {
        if (auto* icon = runeView->iconSlot.get())
            GeneralItemIconSlotHandler().SetupItem(*icon, *item, true, false);
        runeView->SetItemInfo(*item);
    }
    RefreshSocketRows();
}

void EquipRunePresenter::RefreshSocketRows() {
    if (!_selectedItem || !runeView) return;
    const auto& sockets = _selectedItem->Sockets();
    const auto& rows = runeView->PoolSockets(static_cast<int>(sockets.size()));
    // The old subscriptions go before new ones are made; otherwise they would pile up with each
    // refresh and one tap could ask several times.
    _rowRemovals.clear();
    for (std::size_t i = 0; i < rows.size() && i < sockets.size(); ++i) {
        SocketControlView* row = rows[i].get();
        if (!row) continue;
        _rowRemovals.push_back(row->OnRemoveSocket.Subscribe([this](SocketControlView& tapped) { OnRemoveSocket(tapped); }));
        // The cast gives null for an empty socket and also for content that is not a rune; both
        // are drawn as empty.
        auto rune = std::dynamic_pointer_cast<Items::RuneEffect>(sockets[i]->Socketable());
        if (rune) {
            const auto affix = rune->GetAffix(*_selectedItem);
            row->SetAffixText(affix ? affix->AffixDescription() : std::string());
            row->SetRuneIconImage(rune->Icon());
            row->SetActiveRemoveButton(true);
            row->Socketable = rune;
        } else {
            row->SetRuneIconImage({});
            // The info panel reads the same text the same way: the two never disagree.
            row->SetAffixText(ServiceLocatorUtils::Localize("EmptySocket"));
            row->SetActiveRemoveButton(false);
            // Clears what an earlier refresh may have left on the row, so a tap on it finds no
            // rune and stops.
            row->Socketable = std::shared_ptr<Items::RuneEffect>();
        }
    }
}

void EquipRunePresenter::OnEquipRune(Items::RuneRuntime& rune) {
    if (!_selectedItem) return;
    auto& item = *_selectedItem;
    // Checked before anything changes, so a full item costs no rune and the player just gets a
    // notice.
    if (item.FullSockets()) {
        if (const auto& notice = Parent().Services().autoHideNotice) notice(GetLocalizedString("Noti_NoEmptySocket"));
        return;
    }
    // Read before OnUnequip, so the choice to equip again does not depend on what that call does
    // to the flag.
    const bool worn = item.IsEquipped;
    if (worn) item.OnUnequip();
    for (const auto& socket : item.Sockets()) {
        if (socket->IsUsed()) continue;
        socket->Add(rune.Effect());
        // One rune fills one socket: with sockets used, free, free, the second takes it and the
        // third stays free.
        break;
    }
    _runeBag.UseRune(rune.Type(), rune.Level());
    if (worn) item.OnEquip(_playerStats);
    // Sent after the socket, the bag and the worn item's stats are updated, so listeners see the
    // finished state.
    Tallowpine::EventSystem::Messenger::Broadcast<Items::RuneRuntime*>("equirun", &rune);
    RefreshSocketRows();
    Parent().RefreshEquipRunesTab();
}

void EquipRunePresenter::OnRemoveSocket(SocketControlView& row) {
    // A copy, because the row's own pointer is cleared on yes while the rune is still needed to
    // find its socket.
    const std::shared_ptr<Items::RuneEffect> rune = row.Socketable;
    if (!rune || !_selectedItem) return;
    Items::RuneRuntime* entry = nullptr;
    if (!_runeBag.TryGetRuneItem(rune->Type(), rune->Level(), entry) || !entry) return;
    const int price = GetRuneRemovePrice(rune->Level());
    const auto& services = Parent().Services();
    if (!services.hasEnoughGold(price)) return;
    const std::string content = Tallowpine::Util::Format(GetLocalizedString("Noti_UnequipRune"), entry->Name(), price);
    // The row is held by handle because it may be gone when the answer comes. The item is captured
    // too, so the answer applies to the one asked about even if another has been selected since.
    Host::Handle<SocketControlView> rowHandle(&row);
    const Items::ItemPtr item = _selectedItem;
    const auto onYes = [this, rowHandle, rune, item, price] {
        if (auto* r = rowHandle.get()) {
            r->SetRuneIconImage({});
            r->SetActiveRemoveButton(false);
            r->Socketable = std::shared_ptr<Items::RuneEffect>();
        }
        // The first socket holding this rune gives it up, whichever row was tapped.
        for (const auto& socket : item->Sockets()) {
            if (socket->Socketable() != rune) continue;
            socket->Remove();
            break;
        }
        Items::RuneRuntime* back = nullptr;
        if (_runeBag.TryGetRuneItem(rune->Type(), rune->Level(), back) && back) _runeBag.AddRune(rune->Type(), rune->Level(), 1, false);
        _currencyBag.SubstractAmount(Data::CurrencyType::Gold, static_cast<float>(price), "Rune", "Combine");
        RefreshSocketRows();
        Parent().RefreshEquipRunesTab();
    };
    services.showYesNo(content, GetLocalizedString("Unequip"),
                       Tallowpine::UI::OwnedAction(weak_from_this(), onYes));
}

}  // namespace Framework::Menus
