// The upgrade step between application versions: which migrations a stored version runs.

#include "game/hub/save/GameUpgradeManager.h"
#include "tests/game/features/progression/StandInItem.h"
#include "tests/game/hub/save/SaveTestFixture.h"

namespace SaveTest {
namespace {

using Data::CharacterType;

TEST(AppVersionTest, DottedNumbersCompareByPartAndAMissingPartIsLower) {
    // Only for texts known to be valid, as reading an empty optional is undefined. The refused
    // texts below test the optional itself.
    auto v = [](const char* text) { return *AppVersion::Parse(text); };
    EXPECT_LT(v("1.3.4"), v("1.7.0"));
    EXPECT_LT(v("1.7"), v("1.7.0"));
    // Parts compare as numbers: 9 is below 10, while compared as text "1.9.9" would come after
    // "1.10.0".
    EXPECT_LT(v("1.9.9"), v("1.10.0"));
    EXPECT_EQ(v("1.07.0"), v("1.7.0"));
    EXPECT_LT(v("1.7.0"), v("1.7.0.1"));
    // Two to four parts are accepted, so "1" and the five-part text fail. Empty parts, signs,
    // letters and spaces at either end are refused as well.
    for (const char* bad : {"", "1", "1.", ".1", "1..2", "1.2.3.4.5", "1.2b", "v1.2", "1.-2", " 1.2", "1.2 "})
        EXPECT_FALSE(AppVersion::Parse(bad)) << '"' << bad << '"';
}

class GameUpgradeTest : public SaveFixture {
protected:
    // Gives each thing a migration touches a value that shows whether it ran: a name with quote
    // marks and an ampersand, 12 hours of play, experience with a fraction, a costume without a
    // tier and a mastery without points. The tests rely on these exact values.
    void SetUp() override {
        SaveFixture::SetUp();
        manager_->Load();
        auto& info = hub_->PlayerData->PlayerInfo;
        info.SetName(CharacterType::Warrior, "Al\"'&ice");
        info.CreateCharacter(CharacterType::Witch, CharacterInfo("Wi&tch"));
        info.TotalHoursPlay = 12;
        // The fraction matters: 950.4 has to arrive at the other heroes as 951, so rounding to the
        // nearest would be caught.
        hub_->PlayerData->ExpHandlers.at(CharacterType::Warrior)->SetAmount(950.4f, false);
        auto costume = Progression::CreateStandInItem(Data::ItemType::GreatSword, Data::SlotType::CostumeWeapon, "Set1", "blade",
                                                      Data::ItemRarity::Rare, 1);
        hub_->PlayerData->EquipmentBag.AddItemToInventory(costume, costume->IsNew);
        costume_ = costume;
        auto mastery = std::make_shared<Progression::WeaponMasteryRuntime>();
        hub_->WeaponMasteryDatabase->Masteries = {mastery};
        mastery_ = mastery;
    }
    GameUpgradeManager& Upgrades() { return *hub_->GameUpgradeManager; }
    std::string Name(CharacterType hero) { return *hub_->PlayerData->PlayerInfo.Players->at(hero).Name; }
    float Exp(CharacterType hero) { return hub_->PlayerData->ExpHandlers.at(hero)->TotalAmountFloat(); }

    Items::ItemPtr costume_;
    Progression::WeaponMasteryPtr mastery_;
};

TEST_F(GameUpgradeTest, EachStoredVersionRunsTheMigrationsAboveIt) {
    struct Case {
        const char* name;
        std::optional<std::string> stored;
        bool costume, nameCleaned, playTimeReset, expShared;
        const char* onlyLog;  // the one entry logged, when that is all
    };
    // A migration runs when its version lies above the stored one. From 1.3.4 the costume tiers
    // and the play time reset are already past, and only the name and experience steps remain,
    // while 1.3.2 lies below all four.
    const Case cases[] = {
        {"new player", std::nullopt, false, false, false, false, ""},
        {"1.3.4 to 1.7.0", "1.3.4", false, true, false, true, nullptr},
        {"1.3.2 runs all", "1.3.2", true, true, true, true, nullptr},
        {"same version", "1.7.0", false, false, false, false, ""},
        {"downgrade", "1.8.0", false, false, false, false, "DownGrade version from 1.8.0 to 1.7.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs unchanged starting state, so the fixture is set up and torn down by hand
        // inside the loop.
        SetUp();
        Upgrades().AndroidPreviousVersion = c.stored;
        Host::LogCapture log;
        Upgrades().TryUpgradeNewVersion("1.7.0");
        // Three meanings: null means migrations ran and the log names both versions, an empty text
        // means nothing may be logged, and any other text must be the single entry, logged as an
        // error.
        if (c.onlyLog) {
            if (*c.onlyLog) {
                ASSERT_EQ(log.entries().size(), 1u);
                EXPECT_EQ(log.entries()[0].text, c.onlyLog);
                EXPECT_EQ(log.entries()[0].level, Host::LogLevel::Error);
            } else {
                EXPECT_TRUE(log.entries().empty());
            }
        } else {
            EXPECT_TRUE(log.Contains("Run Upgrade  from " + *c.stored + " to 1.7.0"));
        }
        EXPECT_EQ(costume_->ItemTier, c.costume ? 3 : 0);
        EXPECT_EQ(log.Contains("Reset play time 1.3.4"), c.playTimeReset);
        EXPECT_FLOAT_EQ(hub_->PlayerData->PlayerInfo.TotalHoursPlay, c.playTimeReset ? 0 : 12);
        EXPECT_EQ(Name(CharacterType::Warrior), c.nameCleaned ? "Alice" : "Al\"'&ice");
        EXPECT_EQ(Name(CharacterType::Witch), "Wi&tch");  // only the current hero's name
        // Every hero in the profile takes the warrior's experience, as a whole number; the
        // mastery's points are topped up to the player level.
        EXPECT_FLOAT_EQ(Exp(CharacterType::Witch), c.expShared ? 951 : 0);
        // The fighter was not created in this profile, so he gets no share.
        EXPECT_FLOAT_EQ(Exp(CharacterType::Fighter), 0);
        // The level is read after the upgrade, so the expected points follow from the experience
        // the warrior holds.
        EXPECT_EQ(mastery_->RemainingPoint, c.expShared ? hub_->PlayerData->PlayerLevel() + 1 : 0);
        TearDown();
    }
    // The loop ended on a TearDown and the test framework calls it once more after the body, so
    // the state has to be set up again for that call.
    SetUp();
}

TEST_F(GameUpgradeTest, AStoredVersionThatIsNotANumberRunsNothing) {
    // The last text is empty but present, which differs from no stored version: a new player logs
    // nothing, while this must log one error.
    for (const char* stored : {"beta", "1.3.x", ""}) {
        SCOPED_TRACE(stored);
        Upgrades().AndroidPreviousVersion = std::string(stored);
        Host::LogCapture log;
        Upgrades().TryUpgradeNewVersion("1.7.0");
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_EQ(log.entries()[0].level, Host::LogLevel::Error);
        // An empty text is found in any string at position 0, so the check would fail for it
        // without saying anything about the log.
        if (*stored) {
            EXPECT_EQ(log.entries()[0].text.find(stored), std::string::npos) << "the log gives no save content";
        }
        EXPECT_EQ(Name(CharacterType::Warrior), "Al\"'&ice");
    }
}

TEST_F(GameUpgradeTest, OldCostumesGetTiersByRarityAndOneWithoutBaseDataEndsTheLoop) {
    auto costume = [&](Data::ItemRarity rarity, const char* base) {
        return Progression::CreateStandInItem(Data::ItemType::GreatSword, Data::SlotType::CostumeWeapon, "Set1", base, rarity, 1);
    };
    auto& bagOwner = hub_->PlayerData->EquipmentBag;
    // Removes the costume that SetUp added, so the tiers collected below belong to these five
    // items alone.
    bagOwner.ClearInventory();
    for (const auto& item : std::vector<Items::ItemPtr>{costume(Data::ItemRarity::Rare, "blade"), costume(Data::ItemRarity::Magic, "blade"),
           Progression::CreateStandInItem(Data::ItemType::Helm, Data::SlotType::Helm, "Set1", "", Data::ItemRarity::Normal, 1),  // not a costume: skipped
           costume(Data::ItemRarity::Legendary, "missing"), costume(Data::ItemRarity::Rare, "blade")})
        bagOwner.AddItemToInventory(item, item->IsNew);
    const auto& bag = bagOwner.Inventory();
    Upgrades().AndroidPreviousVersion = std::string("1.3.0");
    Host::LogCapture log;
    Upgrades().TryUpgradeNewVersion("1.7.0");
    std::vector<int> tiers;
    for (const auto& item : bag) tiers.push_back(item->ItemTier);
    // In bag order: Rare gets 3, Magic gets 1 and the helm is left alone. The Legendary one has no
    // base data and ends the loop, so the last Rare costume stays at 0 instead of getting 3.
    EXPECT_EQ(tiers, (std::vector<int>{3, 1, 0, 0, 0}));
    EXPECT_TRUE(log.ContainsSubstring("Failed upgrade Costume Item"));
    EXPECT_TRUE(log.Contains("Reset play time 1.3.4"));  // the later migrations still run
}

}  // namespace
}  // namespace SaveTest
