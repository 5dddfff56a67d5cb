// The store-item families: unlock conditions, early buyers' VIP points, sale limits and their
// periods, weapon packages by hero, costumes, groups and the save texts they keep.

#include "game/features/shop/store/StoreItemFamilies.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "framework/events/Messenger.h"
#include "framework/util/DateTimeExtension.h"
#include "game/data/sheets/CellRecords.h"
#include "game/features/shop/vip/VipManager.h"
#include "host/events/Callback.h"
#include "game/data/rows/EconomyRows.h"
#include "game/data/tables/EnumCollection.h"
#include "tests/support/BareHub.h"
#include "host/core/Engine.h"
#include "host/log/Log.h"
#include "host/time/Clock.h"

namespace Framework::Shop {
namespace {

using Tallowpine::Util::DateTimeExtension;

// 2026-01-07 is a Wednesday.
Host::Clock::time_point FamiliesAt(int day, int hour) {
    return Host::Clock::HeadlessStart() + std::chrono::days(day - 1) + std::chrono::hours(hour);
}

class StoreItemFamiliesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Engine::Reset();
        Host::Clock::SetManual(FamiliesAt(7, 10));
        bareHub = MakeBareHub();
        vip = bareHub->VipManager;
        services.totalStagesFinished = [this] { return stages; };
        services.playerLevel = [this] { return level; };
        services.vipManager = [this] { return vip.get(); };
        services.unlockMastery = [this](Data::ItemType type) {
            unlocked.push_back(type);
            return true;
        };
    }
    void TearDown() override {
        vip.reset();
        bareHub.reset();
        Data::Constant::CurrentCharacter = Data::CharacterType::None;
        Tallowpine::EventSystem::Messenger::Reset();
        Host::Engine::Reset();
    }
    // An item whose row carries the configs, initialized as after a load.
    template <class T> void InitWith(T& item, std::initializer_list<std::pair<const std::string, std::string>> configs) {
        Data::ConfigData data;
        data.Dict = configs;
        item.UseServices(&services);
        conditionOf = item.CreateSpecialCondition(data, hub());
    }
    GameSceneManager& hub() { return *bareHub; }

    BareHubPtr bareHub;
    StoreItemServices services;
    int stages = 0, level = 1;
    std::shared_ptr<VipManager> vip;
    std::vector<Data::ItemType> unlocked;
    std::optional<BaseDefaultStoreItem::Conditional> conditionOf;
};

TEST_F(StoreItemFamiliesTest, UnlockConditionsReadTheLiveProgress) {
    OwnedSecondCraftingQueueStoreItem item;
    InitWith(item, {{"UnlockCondition", "All"}, {"UnlockStage", "10"}, {"UnlockLevel", "5"}});
    ASSERT_TRUE(conditionOf);
    struct Case {
        int stages, level;
        bool all, any;
    };
    for (const Case c : {Case{9, 6, false, true}, Case{10, 5, true, true}, Case{3, 2, false, false}, Case{12, 4, false, true}}) {
        stages = c.stages;
        level = c.level;
        EXPECT_EQ(conditionOf->IsTrue(), c.all) << c.stages << "/" << c.level;
        auto any = *conditionOf;
        any.checkType = BaseDefaultStoreItem::CheckType::Any;
        EXPECT_EQ(any.IsTrue(), c.any) << c.stages << "/" << c.level;
    }
    InitWith(item, {{"UnlockCondition", "All"}});
    EXPECT_TRUE(conditionOf && conditionOf->IsTrue());  // no checks
    InitWith(item, {{"UnlockStage", "10"}});
    EXPECT_FALSE(conditionOf);  // no condition kind: no condition
}

TEST_F(StoreItemFamiliesTest, AnOwnedItemIsNeverShownAndBadUnlockValuesStopTheLoad) {
    OwnedSecondCraftingQueueStoreItem item;
    item.ReadSave("True");
    EXPECT_FALSE(item.CanShow());
    for (auto configs : {std::initializer_list<std::pair<const std::string, std::string>>{{"UnlockCondition", "Some"}},
                         {{"UnlockCondition", "All"}, {"UnlockStage", "ten"}},
                         {{"UnlockCondition", "None"}, {"UnlockLevel", "3"}}}) {
        try {
            InitWith(item, configs);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find("OwnedSecondCraftingQueue"), std::string::npos) << error.what();
        }
    }
}

TEST_F(StoreItemFamiliesTest, AnOldOwnedPackIsCompensatedOnceAndSavesBothFlags) {
    ASSERT_TRUE(vip);
    Gem100 pack;
    pack.UseServices(&services);
    pack.ReadSave("True");  // written before the compensated flag existed
    pack.Init(hub());
    EXPECT_EQ(vip->TotalPointCompensatedForOldPlayer, 100);
    EXPECT_TRUE(vip->CompensatedVipPointsForOldPlayer);
    EXPECT_EQ(pack.WriteSave(), "True;True");

    Gem100 reloaded;
    reloaded.UseServices(&services);
    reloaded.ReadSave("True;True");
    reloaded.Init(hub());
    Gem1500 unpaid;  // owes nothing
    unpaid.UseServices(&services);
    unpaid.ReadSave("True;False");
    unpaid.Init(hub());
    Gem300 notBought;
    notBought.UseServices(&services);
    notBought.ReadSave("False;False");
    notBought.Init(hub());
    EXPECT_EQ(vip->TotalPointCompensatedForOldPlayer, 100);
    EXPECT_EQ(notBought.WriteSave(), "False;False");
    EXPECT_FALSE(notBought.CanShow());  // gem packs are never popups
}

// A sold-out week used to stay hidden after Monday until something saved: the new week now
// starts when it comes, for the offer, the count and the next purchase alike.
TEST_F(StoreItemFamiliesTest, LimitedSalesClampTheirTextAndStartANewWeekWhenItComes) {
    MaterialReforgeChaosX20 sale;  // 3 a week
    sale.ReadSave("0");
    // Its period ended at the earliest time: on sale again at once, and the save starts a week,
    // to Monday 2026-01-12.
    EXPECT_FALSE(sale.Owned());
    EXPECT_TRUE(sale.CanShow());
    EXPECT_EQ(sale.SaleLeft(), 3);
    EXPECT_EQ(sale.WriteSave(), "3;" + DateTimeExtension::ToUniversalBinaryString(FamiliesAt(12, 0)));
    EXPECT_TRUE(sale.CanShow());

    sale.ReadSave("7;" + DateTimeExtension::ToUniversalBinaryString(FamiliesAt(12, 0)));
    EXPECT_EQ(sale.SaleLeft(), 3);
    sale.ReadSave("-1;" + DateTimeExtension::ToUniversalBinaryString(FamiliesAt(12, 0)));
    EXPECT_EQ(sale.SaleLeft(), 0);
    sale.ReadSave(std::nullopt);
    EXPECT_EQ(sale.SaleLeft(), 3);
    sale.OnBuyItem(hub(), nullptr);
    sale.OnBuyItem(hub(), nullptr);
    EXPECT_EQ(sale.WriteSave(), "1;" + DateTimeExtension::ToUniversalBinaryString(FamiliesAt(12, 0)));
    EXPECT_THROW(sale.ReadSave("x;1"), std::invalid_argument);

    // Sold out this week; on Monday it is on sale again before any save, and the week runs to
    // the next Monday.
    sale.OnBuyItem(hub(), nullptr);
    EXPECT_FALSE(sale.CanShow());
    Host::Clock::SetManual(FamiliesAt(12, 0) + std::chrono::seconds(1));
    EXPECT_TRUE(sale.CanShow());
    EXPECT_EQ(sale.SaleLeft(), 3);
    sale.OnBuyItem(hub(), nullptr);  // the new week's first sale
    EXPECT_EQ(sale.WriteSave(), "2;" + DateTimeExtension::ToUniversalBinaryString(FamiliesAt(19, 0)));
    Goldpackage5 gold;
    gold.ReadSave(std::nullopt);
    EXPECT_EQ(gold.SaleLeft(), 5);
}

TEST_F(StoreItemFamiliesTest, StaminaPacksSellOnceAUtcDay) {
    Stamina100 pack;
    pack.ReadSave(std::nullopt);
    EXPECT_EQ(pack.ItemId(), "Stamina100");
    pack.OnBuyItem(hub(), nullptr);
    EXPECT_FALSE(pack.CanShow());
    EXPECT_EQ(pack.CachedNextResetTime(), DateTimeExtension::FromClock(FamiliesAt(8, 0)));
    Host::Clock::SetManual(FamiliesAt(8, 0) + std::chrono::minutes(1));
    pack.WriteSave();
    EXPECT_TRUE(pack.CanShow());
}

TEST_F(StoreItemFamiliesTest, TheHammerPackageIsTheWarriorsAndBuyingUnlocksTheMastery) {
    HammerPackageStoreItem hammer;
    BowPackageStoreItem bow;
    hammer.UseServices(&services);
    bow.UseServices(&services);
    Data::Constant::CurrentCharacter = Data::CharacterType::Witch;
    EXPECT_FALSE(hammer.CanShow());
    EXPECT_TRUE(bow.CanShow());
    Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;
    EXPECT_TRUE(hammer.CanShow());

    int heard = 0;
    Tallowpine::EventSystem::Messenger::AddListener("userbuybow", Host::Callback<>::Lambda(this, 0, [&heard] { ++heard; }));
    Host::LogCapture log;
    bow.OnBuyItem(hub(), nullptr);  // no row: a programming error, nothing happens
    EXPECT_TRUE(log.ContainsSubstring("without its store row"));
    EXPECT_FALSE(bow.Owned());
    bow.OnBuyItem(hub(), std::make_shared<ShopItemData>());
    EXPECT_EQ(unlocked, (std::vector<Data::ItemType>{Data::ItemType::Bow}));
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(bow.WriteSave(), "True;True");
    EXPECT_FALSE(bow.CanShow());
}

TEST_F(StoreItemFamiliesTest, CostumesStayOnSaleGroupsAreNeverBoughtAndCountersCount) {
    CostumeForestKeeperArmorStoreItem costume;
    costume.OnBuyItem(hub(), nullptr);
    costume.OnBuyItem(hub(), nullptr);
    EXPECT_TRUE(costume.Owned());
    EXPECT_TRUE(costume.CanShow());
    EXPECT_EQ(costume.ItemId(), "costume_ent_armor");

    GoldPackageGroupStoreItem group;
    Host::LogCapture log;
    group.OnBuyItem(hub(), nullptr);
    EXPECT_TRUE(log.Contains("goldpackage is not suppose to be purchase. This item only hold reference to group of item"));
    EXPECT_FALSE(group.Owned());
    EXPECT_EQ(group.WriteSave(), std::nullopt);

    CraftEnergyX50 energy;
    energy.ReadSave("4");
    energy.OnBuyItem(hub(), nullptr);
    EXPECT_EQ(energy.WriteSave(), "5");
    EXPECT_TRUE(energy.CanShow());

    OwnedCraftingQueueStoreItem queues;
    EXPECT_TRUE(queues.CanShow());
    queues.OnBuyItem(hub(), nullptr);
    queues.OnBuyItem(hub(), nullptr);
    EXPECT_EQ(queues.WriteSave(), "2");
    EXPECT_FALSE(queues.CanShow());
}

TEST_F(StoreItemFamiliesTest, PetsAreOwnedByThePetManagerAndBuyingUnlocksTheFeature) {
    std::vector<GameMode> modes;
    services.ownsPet = [](const std::string& id) { return id == "3"; };
    services.unlockGameMode = [&modes](GameMode mode) { modes.push_back(mode); };
    Pet3StoreItem owned;
    Pet4StoreItem notOwned;
    owned.UseServices(&services);
    notOwned.UseServices(&services);
    EXPECT_EQ(notOwned.ItemId(), "pet4");
    EXPECT_FALSE(owned.CanShow());
    EXPECT_TRUE(notOwned.CanShow());
    notOwned.OnBuyItem(hub(), nullptr);
    EXPECT_EQ(modes, (std::vector<GameMode>{GameMode::Pet}));
}

}  // namespace
}  // namespace Framework::Shop
