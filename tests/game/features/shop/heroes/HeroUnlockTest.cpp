// Buying the Witch or the Fighter, alone or with a costume pack, on the hub built from the
// built-in sheets; the upload after an unlock against a loopback game server.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "framework/events/Messenger.h"
#include "framework/ui/ModalDialogManager.h"
#include "game/core/AssetCache.h"
#include "game/data/rows/SheetAssetFiles.h"
#include "game/data/sheets/RSDAsset.h"
#include "game/features/items/Affixes.h"
#include "game/features/items/ui/IconSlots.h"
#include "game/features/items/EquipmentHandler.h"
#include "game/features/items/ItemFactory.h"
#include "game/features/menus/MenuMemories.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/progression/WeaponMastery.h"
#include "game/features/progression/costume/CostumeFactory.h"
#include "game/features/progression/costume/CostumeHandler.h"
#include "game/features/quests/Statistic.h"
#include "game/features/shop/MediationAdsManager.h"
#include "game/features/shop/heroes/HeroPackages.h"
#include "game/features/shop/heroes/HeroStoreItems.h"
#include "game/features/shop/vip/VipManager.h"
#include "game/features/items/ui/IconDatabase.h"
#include "game/hub/scenes/AdventureScene.h"
#include "game/data/rows/EconomyRows.h"
#include "game/features/shop/store/StoreDatabase.h"
#include "game/features/shop/store/StoreManager.h"
#include "game/hub/GameSceneManager.h"
#include "game/hub/save/Account.h"
#include "game/hub/startup/StartupSceneController.h"
#include "host/core/Engine.h"
#include "host/core/Objects.h"
#include "host/deferred/TaskLoop.h"
#include "host/http/CurlHttpClient.h"
#include "host/log/Log.h"
#include "host/platform/Device.h"
#include "host/platform/Platform.h"
#include "host/platform/Toasts.h"
#include "host/prefs/Preferences.h"
#include "host/save/SaveGameStore.h"
#include "tests/game/data/rows/SheetTestSupport.h"
#include "tests/game/features/shop/ShopSheetHub.h"
#include "tests/game/hub/save/CloudTestServer.h"

namespace {

using namespace Framework;
using Data::CharacterType;
using Data::ItemType;
using Data::SlotType;

// Buys heroes and hero packs through the store of a hub made from the built-in sheets, then reads
// the result back from the player's bag, equipment, costumes, masteries and gems. Most tests call
// TakeItem on the store and compare a count or pointer taken before the purchase with the one
// after it. The last tests drive the package popups themselves, first their preview and then their
// buy button. The accessors hand out references into objects the hub holds, so they are valid only
// while hub_ lives. The certificates and server stay empty except in the upload test, which fills
// them itself.
class HeroUnlockTest : public ShopTest::SheetHubTest {
protected:
    // The order is client, server, hub. In tests that never started a server, server_ is null and
    // the reset does nothing. The certificates are left alone here and go with the fixture, after
    // the server that was built from them.
    void TearDown() override {
        Host::Http::SetClient(nullptr);  // joins the client's workers before the server goes
        server_.reset();
        SheetHubTest::TearDown();
    }

    StoreManager& Store() const { return *hub_->StoreManager; }
    PlayerData& Player() const { return *hub_->PlayerData; }
    Shop::WitchCharacterStoreItem& Witch() const { return *Store().GetStoreItem<Shop::WitchCharacterStoreItem>(); }
    Shop::FighterCharacterStoreItem& Fighter() const { return *Store().GetStoreItem<Shop::FighterCharacterStoreItem>(); }
    // Call it only with a type the mastery database knows, because the returned reference comes
    // from the pointer that TryGetMastery fills in.
    Progression::WeaponMasteryRuntime& Mastery(ItemType type) const {
        Progression::WeaponMasteryRuntime* mastery = nullptr;
        EXPECT_TRUE(hub_->WeaponMasteryDatabase->TryGetMastery(type, mastery));
        return *mastery;
    }
    // True only at level 1 exactly, so a skill taught twice and raised to level 2 would fail as
    // surely as one never learnt. The lookup comes first in the chain, so the skill is read only
    // after it was found.
    bool SkillZeroLearnt(ItemType type) const {
        Progression::WeaponSkillPtr skill;
        return Mastery(type).TryGetSkill(MasterySkillSet::Active, 0, skill) && skill->Learnt && skill->CurrentLevel == 1;
    }
    int Gems() const { return static_cast<int>(Player().CurrencyBag.GetCurrency(Data::CurrencyType::Gem).TotalAmount()); }
    // The costume goes into the bag without being put on anyone, so if a test later finds it
    // equipped, the purchase did that.
    Items::ItemPtr LooseCostume(const std::string& set, SlotType slot, ItemType type) const {
        Items::ItemPtr item = hub_->CostumeFactory->CreateCostumeItem(set, slot, type);
        EXPECT_NE(item, nullptr) << set << " " << static_cast<int>(type);
        if (item) Player().EquipmentBag.AddItemToInventory(item, false);
        return item;
    }

    // Optional because the certificates need a folder that is only known once the test runs. It is
    // declared before the server, so it is also destroyed after it.
    std::optional<CloudTesting::TestCertificates> certificates_;
    std::unique_ptr<CloudTesting::GameServer> server_;
};

TEST_F(HeroUnlockTest, TheHeroesAreSoldUnderStoreProductIdsWithTheWitchAlsoForGems) {
    EXPECT_EQ(Witch().ItemId(), Shop::StoreProductId("witch_character"));
    EXPECT_EQ(Fighter().ItemId(), Shop::StoreProductId("fighter_character"));
    EXPECT_EQ(Shop::WitchCharacterStoreItem::GemPrice, 5000);
    // Each id is looked up twice, since the sheet row in the database and the store item object in
    // the manager are separate and a sale needs both.
    for (const std::string& id : {Witch().ItemId(), Fighter().ItemId(), std::string("WitchPackage"), std::string("FighterPackage")}) {
        EXPECT_NE(hub_->StoreDatabase->GetItem(id), nullptr) << id;
        EXPECT_NE(Store().GetStoreItem(id), nullptr) << id;
    }
    EXPECT_TRUE(Witch().CanShow());
    EXPECT_FALSE(Witch().HasCreatedWitch());
}

TEST_F(HeroUnlockTest, BuyingAHeroUnlocksItsMasteryTeachesSkillZeroAndArmsIt) {
    struct Case {
        const char* name;
        CharacterType hero;
        ItemType weapon;
    };
    for (const Case c : {Case{"Witch", CharacterType::Witch, ItemType::Orb}}) {
        SCOPED_TRACE(c.name);
        const std::string id = c.hero == CharacterType::Witch ? Witch().ItemId() : Fighter().ItemId();
        // An equipped weapon still counts as part of the inventory, so the starting weapon must
        // raise this number by exactly one although the hero wears it.
        const size_t bagBefore = Player().EquipmentBag.Inventory().size();
        ASSERT_TRUE(Store().TakeItem(id));
        EXPECT_TRUE(Store().GetStoreItem(id)->Owned());
        EXPECT_FALSE(Store().GetStoreItem(id)->CanShow());
        EXPECT_TRUE(Mastery(c.weapon).Unlocked);
        EXPECT_TRUE(SkillZeroLearnt(c.weapon));

        // Read from the hero's own equipment handler rather than from the bag, which shows that
        // the weapon was put on and not merely granted.
        const Items::ItemPtr weapon = Player().GetEquipmentHandler(c.hero).GetEquipableItem(SlotType::Weapon);
        ASSERT_NE(weapon, nullptr);
        EXPECT_EQ(weapon->ItemType, c.weapon);
        EXPECT_EQ(weapon->Rarity, Data::ItemRarity::Normal);
        EXPECT_EQ(weapon->ItemLevel(), 1);
        EXPECT_EQ(weapon->SetId(), "Set1");
        EXPECT_EQ(weapon->Sockets().size(), 1u);
        // This has to stop the test on a mismatch, because the next line takes front(), which is
        // undefined on an empty list.
        ASSERT_EQ(weapon->HiddenAffixes().size(), 1u);
        const auto* reduce = dynamic_cast<const Items::ReduceLevelRequireAffix*>(weapon->HiddenAffixes().front().get());
        ASSERT_NE(reduce, nullptr);
        EXPECT_EQ(reduce->Id, "ReduceLevelRequirement");
        EXPECT_EQ(reduce->LevelReduction(), 10);
        EXPECT_EQ(Player().EquipmentBag.Inventory().size(), bagBefore + 1);
        EXPECT_FALSE(weapon->IsNew);
    }
}

TEST_F(HeroUnlockTest, AnArmedHeroKeepsItsWeaponAndGetsNoStartingWeapon) {
    // The lookup returns a list of candidates for level 5, and the first is dereferenced below,
    // hence the check that there is one.
    const auto orb = hub_->ItemDatabase->GetBaseEquipmentData(ItemType::Orb, "Orb", 5);
    ASSERT_FALSE(orb.empty());
    Items::ItemPtr own = hub_->ItemFactory->CreateEquipmentNoSocket(ItemType::Orb, Data::ItemRarity::Rare, 5, *orb.front(),
                                                                   hub_->ItemDatabase->GetSetById("Set1"));
    ASSERT_NE(own, nullptr);
    Player().EquipmentBag.AddItemToInventory(own, false);
    // The hero can be armed before she is bought. The purchase must find this weapon in place and
    // leave it there.
    Player().GetEquipmentHandler(CharacterType::Witch).Equip(own);
    const size_t bagBefore = Player().EquipmentBag.Inventory().size();

    ASSERT_TRUE(Store().TakeItem(Witch().ItemId()));
    // Compares pointers, so an equal but newly made orb would fail. The unchanged bag size on the
    // next line rules out a starting weapon that was created and left unequipped.
    EXPECT_EQ(Player().GetEquipmentHandler(CharacterType::Witch).GetEquipableItem(SlotType::Weapon), own);
    EXPECT_EQ(Player().EquipmentBag.Inventory().size(), bagBefore);
    // Teaching the skill does not depend on granting the weapon, so it must happen for an armed
    // hero too.
    EXPECT_TRUE(SkillZeroLearnt(ItemType::Orb));
}

TEST_F(HeroUnlockTest, TheWitchPackWithTheWitchOwnedPays300GemsOnceAndPutsOnHerLooseCostumes) {
    // Owning the Witch first sends the pack down its compensation path. Without this line the pack
    // would unlock her and pay no gems, as the Fighter's pack does in the next test.
    ASSERT_TRUE(Store().TakeItem(Witch().ItemId()));
    const Items::ItemPtr firstWeapon = Player().GetEquipmentHandler(CharacterType::Witch).GetEquipableItem(SlotType::Weapon);
    const Items::ItemPtr orb = LooseCostume("Set11", SlotType::CostumeWeapon, ItemType::Orb);
    const Items::ItemPtr chest = LooseCostume("Set11", SlotType::CostumeChest, ItemType::Chest);
    // The counterexample: a costume in the same bag that belongs to another hero and must stay
    // off.
    const Items::ItemPtr sword = LooseCostume("Set10", SlotType::CostumeWeapon, ItemType::GreatSword);
    // Both numbers are taken after the hero purchase and the three loose costumes, so that the
    // comparisons below see only what the pack itself changes.
    const size_t bagBefore = Player().EquipmentBag.Inventory().size();
    const int gemsBefore = Gems();

    ASSERT_TRUE(Store().TakeItem("WitchPackage"));
    EXPECT_EQ(Gems(), gemsBefore + 300);
    EXPECT_TRUE(Store().GetStoreItem("WitchPackage")->Owned());
    // No second unlock: no second starting weapon.
    EXPECT_EQ(Player().EquipmentBag.Inventory().size(), bagBefore);
    EXPECT_EQ(Player().GetEquipmentHandler(CharacterType::Witch).GetEquipableItem(SlotType::Weapon), firstWeapon);
    Progression::CostumeHandler& costumes = Player().GetCostumeHandler(CharacterType::Witch);
    EXPECT_TRUE(costumes.IsEquipped(*orb));
    EXPECT_TRUE(costumes.IsEquipped(*chest));
    EXPECT_FALSE(costumes.IsEquipped(*sword));  // the Warrior's
    EXPECT_TRUE(Player().PlayerInfo.Players->contains(CharacterType::Witch));
}

TEST_F(HeroUnlockTest, APackBoughtWithoutItsHeroUnlocksTheHeroAndTheHeroSelection) {
    // The sheet-built hub has no game-mode manager (the scene flow makes it): the hook is heard.
    std::vector<GameMode> unlocked;
    Store().ItemServices.unlockGameMode = [&unlocked](GameMode mode) { unlocked.push_back(mode); };
    const int gemsBefore = Gems();
    ASSERT_TRUE(Store().TakeItem("FighterPackage"));
    EXPECT_TRUE(Fighter().Owned());
    EXPECT_TRUE(SkillZeroLearnt(ItemType::Fighter));
    EXPECT_NE(Player().GetEquipmentHandler(CharacterType::Fighter).GetEquipableItem(SlotType::Weapon), nullptr);
    // The gems are paid only in place of a hero already owned. Here the pack delivers the hero, so
    // the balance must not move.
    EXPECT_EQ(Gems(), gemsBefore);
    EXPECT_TRUE(Player().PlayerInfo.Players->contains(CharacterType::Fighter));
    EXPECT_FALSE(Fighter().HasCreatedFighter());  // named later, on the hero selection
    // Comparing the whole list checks the number of calls as well as the mode: a second unlock, or
    // one for another mode, would fail.
    EXPECT_EQ(unlocked, std::vector<GameMode>{GameMode::Heroes});
    EXPECT_FALSE(Store().GetStoreItem("FighterPackage")->CanShow());
}

// The upload after an unlock starts only once the purchase has granted everything and saved, so
// the server's copy holds the hero, its pack and its profile entry.
TEST_F(HeroUnlockTest, TheUploadAfterAnUnlockHoldsTheWholePurchase) {
    certificates_.emplace(folder_ / "tls");
    server_ = std::make_unique<CloudTesting::GameServer>(*certificates_);
    // Has to come before the login and the purchases below, so that their requests go to the
    // loopback server.
    CloudTesting::SendGameRequestsTo(*certificates_, server_->FolderUrl());
    Host::Platform::Set<Host::Platform::IToasts>(std::make_shared<Host::Platform::OfflineToasts>());
    auto device = std::make_shared<Host::Platform::OfflineDeviceIdentifier>();
    device->identifier = "hero-device";
    Host::Platform::Set<Host::Platform::IDeviceIdentifier>(device);
    // Requests finish on the client's worker threads in real time, so the frames are spread out by
    // short sleeps. The loop ends at the first upload or after ten seconds. It reports nothing on
    // a timeout, which leaves that to the count check after it.
    const auto pump = [&] {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (server_->Uploads().empty() && std::chrono::steady_clock::now() < end) {
            Host::Engine::Step(1.f / 60.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    // Signed out: an unlock sends nothing.
    ASSERT_FALSE(Account::IsLogin());
    ASSERT_TRUE(Store().TakeItem(Fighter().ItemId()));
    // A few frames give a wrongly queued upload the chance to start before the list is checked.
    for (int i = 0; i < 5; ++i) Host::Engine::Step(1.f / 60.f);
    EXPECT_TRUE(server_->Uploads().empty());

    Account::LoginDevice(nullptr);
    ASSERT_TRUE(Account::IsLogin());

    // The Witch is not owned yet, so this one purchase grants both her and the pack, and both must
    // appear in the same upload.
    hub_->StoreDatabase->ForceRetrievePurchaseItem("WitchPackage");
    EXPECT_TRUE(server_->Uploads().empty());  // not from inside the purchase
    pump();
    const auto uploads = server_->Uploads();
    ASSERT_EQ(uploads.size(), 1u);
    const std::string& data = uploads[0].userData;
    // Searches the raw text for the quoted id followed by the string "True". On failure the first
    // 400 characters are printed instead of the whole save.
    EXPECT_NE(data.find("\"" + Witch().ItemId() + "\":\"True\""), std::string::npos) << data.substr(0, 400);
    EXPECT_NE(data.find("\"WitchPackage\":\"True\""), std::string::npos);
}

TEST_F(HeroUnlockTest, TheHeroPackagesShowTheHeroInTheFivePreviewPieces) {
    struct Case {
        const char* name;
        bool witch;
        ItemType weapon;
    };
    for (const Case c : {Case{"Witch", true, ItemType::Orb}, Case{"Fighter", false, ItemType::Fighter}}) {
        SCOPED_TRACE(c.name);
        Host::GameObject& root = Host::GameObject::CreateWithRect("HeroPackage");
        Host::GameObject::CreateWithRect("Slot", &root.transform()).AddComponent<GeneralItemIconSlot>();
        // The cast on one branch gives both branches a common base type, which the conditional
        // needs to yield a single reference.
        Shop::BaseHeroPackage& popup = c.witch ? static_cast<Shop::BaseHeroPackage&>(root.AddComponent<Shop::WitchPackage>())
                                               : root.AddComponent<Shop::FighterPackage>();
        popup.skipAnim = true;
        popup.storeManager = &Store();
        popup.SetupItemData(hub_->StoreDatabase->GetItem(c.witch ? "WitchPackage" : "FighterPackage"), *hub_);
        Host::Engine::StepFrames(4, 0.1f);
        // The order matters in the comparison below: four armour pieces, then the hero's weapon
        // last. For the Fighter that makes Chest, Boots, Gloves, Helm, Fighter.
        const std::vector<ItemType> expected{ItemType::Chest, ItemType::Boots, ItemType::Gloves, ItemType::Helm, c.weapon};
        std::vector<ItemType> shown;
        for (const auto& item : popup.shownItems.value()) {
            shown.push_back(item->ItemType);
            EXPECT_EQ(item->SetId(), "Set11");
            EXPECT_EQ(item->Rarity, Data::ItemRarity::Normal);
            EXPECT_EQ(item->ItemLevel(), 1);
        }
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(popup.figureMastery.value(), c.weapon);
        EXPECT_EQ(popup.PreviewItemTypes(), expected);
    }
}

TEST_F(HeroUnlockTest, APackBoughtDuringAStageGoesBackToOpenTheHeroSelectionInTheMenu) {
    ASSERT_NE(hub_->GetShortTermMemory(), nullptr);
    Host::GameObject& root = Host::GameObject::CreateWithRect("HeroPackage");
    auto& popup = root.AddComponent<Shop::WitchPackage>();
    popup.skipAnim = true;
    popup.storeManager = &Store();
    const auto row = hub_->StoreDatabase->GetItem("WitchPackage");

    // The control case: the same click on the same popup, so that the memory found later can only
    // come from running a stage.
    popup.OnClickBuy(row);  // in no stage: nothing to leave
    EXPECT_FALSE(hub_->GetShortTermMemory()->HasMemory<Menus::DoActionMainMenuMemory>());

    // The hub runs a stage: with the start-up scene's controller gone, it takes the stage's as its
    // current one as it wakes again.
    Host::Destroy(Host::FindObjectOfType<StartupSceneController>()->gameObject());
    Host::Engine::Step(1.f / 60.f);
    Host::GameObject& stage = Host::GameObject::Create("Stage");
    // Inactive while the controller is added, so that the component wakes only when the stage is
    // switched on as a whole.
    stage.SetActive(false);
    auto& controller = stage.AddComponent<Stages::AdventureSceneControllerGame>();
    stage.SetActive(true);
    hub_->gameObject().SetActive(false);
    hub_->gameObject().SetActive(true);
    // The rest of the test means something only if the hub really took over the stage's
    // controller, so the test stops here otherwise.
    ASSERT_EQ(hub_->CurrentSceneController(), &controller);
    popup.OnClickBuy(row);
    // At once, without waiting for the purchase to complete.
    EXPECT_TRUE(hub_->GetShortTermMemory()->HasMemory<Menus::DoActionMainMenuMemory>());
    // Shows that the menu action was recorded before anything was granted, and not as a
    // consequence of the purchase.
    EXPECT_FALSE(Witch().Owned());
}

}  // namespace
