// A paid purchase through the game's own boot on the built-in data, when its save cannot last: in
// a run whose load failed (saving is off) and on a full disk. The player gets the gems and is told
// the purchase will be completed later; the store keeps it unfinished, and the next start that can
// save grants it into the profile it keeps and finishes it, so the profile holds it exactly once.

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>

#include "game/data/save/EconomyRecords.h"
#include "game/data/save/SaveRootVer0.h"
#include "game/data/save/SaveSettings.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/shop/store/StoreItemFamilies.h"
#include "game/hub/GameSceneManager.h"
#include "game/hub/save/ConvertibleSaveManager.h"
#include "host/platform/Platform.h"
#include "host/platform/StorePurchases.h"
#include "host/platform/Toasts.h"
#include "host/save/SaveGameStore.h"
#include "tests/game/hub/RoadKit.h"

namespace {

using namespace Framework;
using Host::SaveGame::SaveStore;
namespace P = Host::Platform;

class StorePurchaseRoadTest : public BootTest::RoadFixture {
protected:
    // A start of the program: the platform's store keeps its unfinished transactions across starts.
    GameSceneManager* Start() {
        NewProcess();
        P::Set<P::IStorePurchases>(store);
        P::Set<P::IPurchaseVerifier>(verifier);
        P::Set<P::IToasts>(toasts);
        verifier->acceptedReceipts = {"good"};
        GameSceneManager* hub = BootTest::BootToTapToPlay();
        if (hub) BootTest::TutorialPlayedAndHeroNamed(*hub);
        return hub;
    }
    static float Gems(GameSceneManager& hub) {
        return hub.PlayerData->CurrencyBag.GetCurrency(Data::CurrencyType::Gem).TotalAmountFloat();
    }
    static bool Refused(GameSceneManager& hub) {
        auto* manager = dynamic_cast<Save::ConvertibleSaveManager*>(hub.SaveLoadManager.get());
        return manager && manager->SaveRefused();
    }
    static bool Granted(GameSceneManager& hub, const std::string& transaction) {
        return hub.ShopSave && hub.ShopSave->GrantedTransactions &&
               hub.ShopSave->GrantedTransactions->contains(transaction);
    }
    // The platform reports the gem pack bought.
    void Buy(const std::string& transaction) { store->Complete({pack, "100 Gems", transaction, "good"}); }
    bool ToldLater() const {
        return !toasts->texts().empty() &&
               toasts->texts().back() == "Purchase 100 Gems will be completed at the next start";
    }
    // The pack's gems, once, on the first start that keeps them and every start after.
    void ExpectKeptOnce(float before, float paid, const std::string& transaction) {
        GameSceneManager* hub = Start();
        ASSERT_NE(hub, nullptr);
        ASSERT_FALSE(Refused(*hub));
        EXPECT_FLOAT_EQ(Gems(*hub), before + paid);
        EXPECT_TRUE(store->Unfinished().empty());
        EXPECT_TRUE(Granted(*hub, transaction));
        hub = Start();
        ASSERT_NE(hub, nullptr);
        EXPECT_FLOAT_EQ(Gems(*hub), before + paid);
        EXPECT_TRUE(store->Unfinished().empty());
    }

    std::shared_ptr<P::OfflineStorePurchases> store = std::make_shared<P::OfflineStorePurchases>();
    std::shared_ptr<P::OfflinePurchaseVerifier> verifier = std::make_shared<P::OfflinePurchaseVerifier>();
    std::shared_ptr<P::OfflineToasts> toasts = std::make_shared<P::OfflineToasts>();
    const std::string pack = Shop::Gem100().ItemId();
};

Save::SaveRootVer0 RootNamed(const std::string& name) {
    Save::SaveRootVer0 root;
    root.PlayerInfoSave.CharacterBasicInfos.emplace();
    (*root.PlayerInfoSave.CharacterBasicInfos)[Data::CharacterType::Warrior] = Save::CharacterInfo(name);
    root.PlayerInfoSave.SelectedCharacter = Data::CharacterType::Warrior;
    return root;
}

TEST_F(StorePurchaseRoadTest, APurchaseAfterAFailedLoadIsCompletedByTheNextStartThatLoads) {
    // An old save whose merge with the witch's file fails: the load fails and saving is off.
    SaveStore::Write("Save-0", Save::Json(RootNamed("Veteran")), Save::SettingsForVersion(0));
    SaveStore::Write("Save-Witch-0", Save::Json(RootNamed("Witch")), Save::SettingsForVersion(0));
    GameSceneManager* hub = Start();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(Refused(*hub));
    const float fresh = Gems(*hub);
    Buy("t-after-failed-load");
    const float paid = Gems(*hub) - fresh;
    EXPECT_GT(paid, 0.f);  // the player has the gems in this run
    EXPECT_TRUE(ToldLater());
    ASSERT_EQ(store->Unfinished().size(), 1u);
    EXPECT_FALSE(SaveStore::Exists("Save-2"));

    // The start after it fails the same way: still unfinished, nothing written.
    hub = Start();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(Refused(*hub));
    EXPECT_EQ(store->Unfinished().size(), 1u);

    // The witch's file gone (the player took the server's copy of it, say), the old save loads.
    SaveStore::Delete("Save-Witch-0");
    ExpectKeptOnce(RootNamed("Veteran").CurrencySave.Gem, paid, "t-after-failed-load");
}

TEST_F(StorePurchaseRoadTest, APurchaseOnAFullDiskIsCompletedByTheNextStart) {
    GameSceneManager* hub = Start();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(hub->SaveLoadManager->Save());
    hub = Start();
    ASSERT_NE(hub, nullptr);
    const float before = Gems(*hub);
    SaveStore::FailNext(Host::SaveGame::StoreOp::Write, ENOSPC);
    Buy("t-full-disk");
    const float paid = Gems(*hub) - before;
    EXPECT_GT(paid, 0.f);
    EXPECT_TRUE(ToldLater());
    ASSERT_EQ(store->Unfinished().size(), 1u);
    ExpectKeptOnce(before, paid, "t-full-disk");
}

}  // namespace
