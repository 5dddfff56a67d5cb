// The hub's side of the loot slots: the kinds whose loots live above the items (costumes, pets,
// crafted items) reach the general slot through the hooks the hub fills, each told apart by class.

#include "game/data/rows/CostumeRows.h"
#include "game/hub/wiring/IconSlotServices.h"

#include <gtest/gtest.h>

#include "framework/events/Messenger.h"
#include "framework/pooling/PoolManager.h"
#include "game/core/ServiceLocator.h"
#include "game/features/progression/Pets.h"
#include "game/features/progression/ProgressionLoots.h"
#include "tests/support/BareHub.h"
#include "game/hub/presentation/IconSlotHandler.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"

namespace {

using namespace Framework;

// A loot of the costume kind that is no costume loot.
class OtherCostumeLoot : public ILoot {
public:
    Data::LootType LootType() const override { return Data::LootType::Costume; }
    int Amount() const override { return 1; }
};

class IconSlotServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
        Host::GameObject::Create("ServiceLocator").AddComponent<ServiceLocator>();
        hub = MakeBareHub();
    }
    void TearDown() override {
        hub.reset();
        Tallowpine::EventSystem::Messenger::Reset();
        Host::Engine::Reset();
        Host::Log::Reset();
    }
    GeneralItemIconSlotHandler& General() { return *hub->IconSlotHandler->General; }
    static GeneralItemIconSlot& Slot() { return Host::GameObject::CreateWithRect("Slot").AddComponent<GeneralItemIconSlot>(); }

    BareHubPtr hub;
};

TEST_F(IconSlotServicesTest, ACostumeLootShowsItsCostumeInTheCellAndAnotherClassOfTheKindOnlyItsAmount) {
    Framework::CostumeData costume;
    costume.SetId = "SetA";
    costume.Slot = Data::SlotType::CostumeHelm;
    costume.ItemType = Data::ItemType::Helm;
    costume.Id = "HelmA";
    GeneralItemIconSlot& slot = Slot();
    General().SetupIconFromLoot(slot, Progression::CostumeLoot(costume, 2));
    ASSERT_TRUE(slot.CellShown());
    const Items::ItemPtr& shown = static_cast<const Items::ItemPtr&>(slot.InventorySlot().Item);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->IsCostumeItem());
    EXPECT_EQ(shown->ItemTier, 2);
    EXPECT_TRUE(slot.HasClickAction());

    GeneralItemIconSlot& other = Slot();
    General().SetupIconFromLoot(other, OtherCostumeLoot());
    EXPECT_FALSE(other.CellShown());
    EXPECT_EQ(other.Text(), "1");
    EXPECT_FALSE(other.HasClickAction());
}

TEST_F(IconSlotServicesTest, APetLootGetsItsIconAndAClickThatOutlivesTheLoot) {
    GeneralItemIconSlot& slot = Slot();
    {
        PetData pet;
        pet.Id = "Cat";
        pet.IconName = "Pet_Cat";
        General().SetupIconFromLoot(slot, Progression::PetLoot(pet));
    }
    EXPECT_TRUE(slot.IconShown());
    EXPECT_TRUE(slot.HasClickAction());
    slot.Click();  // the bare hub has no pet dialog: nothing opens, nothing breaks
}

}  // namespace
