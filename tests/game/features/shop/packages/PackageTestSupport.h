/*
 * Builds the small world in which package tests run and takes it down again. SetUp fixes the
 * clock, the save source and the hero, makes a hub, and teaches its store to create and pay
 * currency loot. The store's services are replaced by lambdas that read or record the fixture's
 * own fields, so tests steer the player through level and look at saves, queued and the wallet. A
 * test adds its rows before it starts an item with Init. The free functions build just enough of a
 * popup for its code to run without a layout file.
 */
#pragma once
// What the package tests share: a bare hub whose store pays currencies, rows added by hand, a
// manual clock, the wallet, and the level-up popup's layout.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "framework/events/Messenger.h"
#include "game/data/rows/EconomyRows.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/LootCreators.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/shop/packages/LevelUpPackageScreens.h"
#include "game/features/shop/store/StoreDatabase.h"
#include "game/features/shop/store/StoreManager.h"
#include "tests/support/BareHub.h"
#include "host/core/GameObject.h"
#include "host/io/MemoryFileSource.h"
#include "host/log/Log.h"
#include "host/platform/Platform.h"
#include "host/platform/StorePurchases.h"
#include "host/save/SaveGameStore.h"
#include "host/time/Clock.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"
#include "tests/framework/ui/DialogFixture.h"

namespace PackageTesting {

using Framework::Data::LootParams;
using Framework::Data::LootType;

// Day 6 of the headless clock at the given UTC time.
inline Host::Clock::time_point PackagesAt(int day, int hour, int minute = 0) {
    // Cut down to midnight first, so the hour is a time of day whatever time the clock starts at.
    // PackagesAt(1, 0, 30) is half past midnight on the day after PackagesAt(0, 10).
    const auto midnight = std::chrono::floor<std::chrono::days>(Host::Clock::HeadlessStart()) + std::chrono::days(6);
    return midnight + std::chrono::days(day) + std::chrono::hours(hour) + std::chrono::minutes(minute);
}

// Deriving fixtures call this SetUp first and this TearDown last, because hub and store exist only
// in between.
class PackageFixture : public DialogTesting::DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        // Set before the hub is made, so that nothing in it sees another time.
        Host::Clock::SetManual(PackagesAt(0, 10));
        Host::Platform::Set<Host::Platform::IStorePurchases>(purchases);
        purchases->answerStartedPurchases = false;
        // A new empty source for each test, so no save carries over from the one before.
        Host::SaveGame::SaveStore::SetSource(std::make_shared<Host::MemoryFileSource>());
        // A global that outlives the fixture, which is why TearDown puts it back to None.
        Framework::Data::Constant::CurrentCharacter = Framework::Data::CharacterType::Warrior;
        hub = Framework::MakeBareHub();
        store = hub->StoreManager.get();
        // Paying takes two steps: the creator turns a row's parameters into loot and the processor
        // on the next line adds that loot to the currency bag. Without either, Gems() and Gold()
        // would stay at zero.
        hub->LootFactory->AddLootCreator(std::make_shared<Framework::CurrencyLootCreator>());
        hub->LootHandler->AddLootProcessor(std::make_shared<Framework::CurrencyLootProcessor>(hub->PlayerData->CurrencyBag));
        auto& services = store->ItemServices;
        // Captures this, not the value, so a test can change level at any point. The lambdas must
        // not be called once the fixture is gone.
        services.playerLevel = [this] { return level; };
        services.saveGame = [this] { ++saves; };
        services.queueReward = [this](const Framework::LootPtr& loot) { queued.push_back(loot); };
        services.fillIconSlot = [this](Framework::GeneralItemIconSlot&, const Framework::ILoot&) { ++iconsFilled; };
    }
    void TearDown() override {
        // The hub goes first, while the messenger, the log and the dialog fixture are still in
        // place.
        hub.reset();
        Framework::Data::Constant::CurrentCharacter = Framework::Data::CharacterType::None;
        Tallowpine::EventSystem::Messenger::Reset();
        Host::Log::Reset();
        DialogFixture::TearDown();
    }
    // The database and the caller share the returned row, so a test can still add to its Configs
    // before Init. Ids are not checked: a second call with the same id adds a second row.
    std::shared_ptr<Framework::ShopItemData> Row(const std::string& id, std::vector<LootParams> rewards, const std::string& popup = "") {
        auto row = std::make_shared<Framework::ShopItemData>();
        row->Id = id;
        row->Price = 4.99f;
        row->PopupPrefabPath = popup;
        row->RewardParams = std::move(rewards);
        hub->StoreDatabase->Rows.push_back(row);
        return row;
    }
    // Dereferences without a check, so T must be a class that the hub's store holds.
    template <class T> T& Item() { return *store->GetStoreItem<T>(); }
    float Gems() const { return hub->PlayerData->CurrencyBag.GetCurrency(Framework::Data::CurrencyType::Gem).TotalAmountFloat(); }
    float Gold() const { return hub->PlayerData->CurrencyBag.GetCurrency(Framework::Data::CurrencyType::Gold).TotalAmountFloat(); }

    std::shared_ptr<Host::Platform::OfflineStorePurchases> purchases = std::make_shared<Host::Platform::OfflineStorePurchases>();
    Framework::BareHubPtr hub;
    // Points into hub and owns nothing. It dangles as soon as a test releases or destroys the hub.
    Framework::StoreManager* store = nullptr;
    // Below the lowest rung of the test ladders, level 5, so nothing can be claimed until a test
    // raises it.
    int level = 1;
    int saves = 0;
    int iconsFilled = 0;
    // In the order the store queued them; a single claim can add more than one.
    std::vector<Framework::LootPtr> queued;
};

inline Host::UI::Button& PackageButton(Host::GameObject& parent, const std::string& name) {
    return Host::GameObject::CreateWithRect(name, &parent.transform()).AddComponent<Host::UI::Button>();
}
inline Host::UI::Text& PackageLabel(Host::GameObject& parent, const std::string& name) {
    return Host::GameObject::CreateWithRect(name, &parent.transform()).AddComponent<Host::UI::Text>();
}

// One rung's row: its label, claim button, both marks, two icon slots with a shine each.
inline Framework::Shop::LvPackage& BuildLadderRow(Host::GameObject& parent) {
    Host::GameObject& line = Host::GameObject::CreateWithRect("Rung", &parent.transform());
    auto& row = line.AddComponent<Framework::Shop::LvPackage>();
    row.LevelRequirementText = &PackageLabel(line, "Level");
    row.claimButton = &PackageButton(line, "Claim");
    row.claimedMark = &Host::GameObject::CreateWithRect("Claimed", &line.transform());
    row.notReachedMark = &Host::GameObject::CreateWithRect("NotReached", &line.transform());
    row.slotRoot = &Host::GameObject::CreateWithRect("Slots", &line.transform()).transform();
    Host::GameObject& slotObject = Host::GameObject::CreateWithRect("Slot", &line.transform());
    // One slot serves as the template. It sits beside slotRoot and not in it, so slotRoot starts
    // out empty.
    auto& slot = slotObject.AddComponent<Framework::SelectableIconSlot>();
    slot.shinyEffect = &Host::GameObject::CreateWithRect("Shine", &slotObject.transform());
    row.iconSlotTemplate = &slot;
    row.highlightBackground = &line.AddComponent<Host::UI::Image>();
    return row;
}

// The ladder's popup, without animations.
inline void BuildLevelUpPopup(Host::GameObject& root) {
    root.AddComponent<Host::UI::Canvas>();
    auto& popup = root.AddComponent<Framework::Shop::LevelUpPackageModalPopup>();
    popup.skipAnim = true;
    popup.rootContent = &Host::GameObject::CreateWithRect("Ladder", &root.transform()).transform();
    // Kept outside rootContent, so the ladder holds only the rungs copied from it.
    popup.lvPackageTemplate = &BuildLadderRow(root);
    popup.totalGemText = &PackageLabel(root, "TotalGems");
    popup.levelText = &PackageLabel(root, "Level");
    popup.BuyButton = &PackageButton(root, "Buy");
    popup.CloseButton = &PackageButton(root, "Close");
    popup.saleBadge = &Host::GameObject::CreateWithRect("Badge", &root.transform());
}

}  // namespace PackageTesting
