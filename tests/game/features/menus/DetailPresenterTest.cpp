// The hero's stat sheet: its value formats, the 26 rows in table order under their groups, names
// again on a language change; the rank preview's toggle and the avatar's press.

#include <gtest/gtest.h>

#include "framework/events/Messenger.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationService.h"
#include "framework/pooling/PoolManager.h"
#include "framework/singletons/SingletonRegistries.h"
#include "framework/stat/StatModifier.h"
#include "framework/ui/TransitionMap.h"
#include "framework/ui/ProgressBar.h"
#include "game/battle/actors/stats/PlayerStat.h"
#include "game/features/effects/ScreenEffects.h"
#include "game/features/menus/DetailPresenter.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/profile/PlayerData.h"
#include "tests/support/BareHub.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"

namespace {

using namespace Framework;
using Menus::DetailPresenter;
using Menus::FormatStatValue;
using Menus::StatFormat;
using Tallowpine::Localization::SystemLanguage;

// Checks the stat sheet from its number formatting up to the finished rows, along with three
// smaller profile views. The sheet's fixture fills a localization manager from the presenter's own
// row table and makes it current before the presenter builds its rows, because names are looked up
// then. Values travel from the player's stats through FormatStatValue into the row found by its
// stat key, on Show or UpdateDetailStats. The remaining tests need no hub, so they build single
// components and reset the engine themselves.
TEST(StatFormatTest, EachFormatRoundsAndWritesTheShortestText) {
    // Only the Relative format uses base; the other cases pass 0 for it.
    struct Case {
        StatFormat format;
        float value, base;
        const char* text;
    };
    // Relative is the change against the base: 5.4 over 4.5 is 0.9 / 4.5, or +20%, and a base of 0
    // gives 0% instead of a division by zero. Integer takes the ceiling, so 1234.2 becomes 1235.
    // With two decimals 0.125 ends as 0.12, and -0.001 must read 0 without a minus sign.
    const Case cases[] = {
        {StatFormat::Relative, 1.25f, 1.f, "+25%"},   {StatFormat::Relative, 0.9f, 1.f, "-10%"},
        {StatFormat::Relative, 1.f, 1.f, "0%"},       {StatFormat::Relative, 5.4f, 4.5f, "+20%"},
        {StatFormat::Relative, 1.f, 0.f, "0%"},       {StatFormat::Percent, 0.125f, 0.f, "12.5%"},
        {StatFormat::Percent, 0.08f, 0.f, "8%"},      {StatFormat::Percent, 0.f, 0.f, "0%"},
        {StatFormat::Integer, 1234.2f, 0.f, "1235"},  {StatFormat::Integer, 7.f, 0.f, "7"},
        {StatFormat::TwoDecimals, 0.125f, 0.f, "0.12"}, {StatFormat::TwoDecimals, 2.5f, 0.f, "2.5"},
        {StatFormat::TwoDecimals, -0.001f, 0.f, "0"},
    };
    // All cases share this one check, so the inputs are printed to tell which of them failed.
    for (const Case& c : cases) EXPECT_EQ(FormatStatValue(c.format, c.value, c.base), c.text) << c.value << " over " << c.base;
}

class DetailPresenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        Host::GameObject& pools = Host::GameObject::Create("Pools");
        pools.AddComponent<Tallowpine::Pooling::PoolManager>().SetRoot(&Host::GameObject::Create("PoolRoot").transform());
        hub = MakeBareHub();
        std::vector<std::shared_ptr<const Tallowpine::Localization::LocalizationData>> rows;
        // One text per row of the presenter's table, made of a language prefix and the name key,
        // so a label reveals both the language and the key it came from. A row added to the table
        // gets its texts here without further work.
        for (const DetailPresenter::RowSpec& row : DetailPresenter::kRows)
            rows.push_back(std::make_shared<Tallowpine::Localization::LocalizationData>(Tallowpine::Localization::LocalizationData{
                .Id = row.nameKey, .English = std::string("en ") + row.nameKey, .Vietnamese = std::string("vi ") + row.nameKey}));
        texts = std::make_shared<Tallowpine::Localization::LocalizationManager>(
            Tallowpine::Localization::LocalizationSheet{{"English", "Vietnamese"}, {rows}});
        // Must come before Inititalize, which creates the rows with their names; a test below
        // reads the English names without calling Show.
        Tallowpine::Localization::LocalizationService::SetCurrent(texts);
        Host::GameObject& ui = Host::GameObject::CreateWithRect("InventoryUI");
        auto& scene = ui.AddComponent<Menus::MenuScenePresenter>();
        view = &Menus::DetailView::Create(ui.transform());
        sheet = std::make_shared<DetailPresenter>(scene, ui.transform(), *hub->PlayerData);
        sheet->Inititalize();
    }
    void TearDown() override {
        sheet.reset();
        hub.reset();
        // The service is global, so the manager is taken out of it or the next test would find
        // these texts.
        Tallowpine::Localization::LocalizationService::SetCurrent(nullptr);
        Tallowpine::UI::TransitionMap::Enable();
        Tallowpine::EventSystem::Messenger::Reset();
        Host::Engine::Reset();
        Tallowpine::Singletons::SingletonRegistries::ResetAll();
        Host::Log::Reset();
    }
    std::string Value(const char* key) const {
        Menus::StatRow* row = view->Row(key);
        // A missing row gives a text no format can produce, so the test fails with a readable
        // mismatch instead of following a null pointer.
        return row ? row->statValue->text() : "no row";
    }

    BareHubPtr hub;
    std::shared_ptr<Tallowpine::Localization::LocalizationManager> texts;
    Menus::DetailView* view = nullptr;
    std::shared_ptr<DetailPresenter> sheet;
};

TEST_F(DetailPresenterTest, TheSheetListsTheTwentySixStatsUnderTheirGroupsInTableOrder) {
    // The groups below hold 8, 7, 6 and 5 keys, which add up to 26, so a row placed outside them
    // would break the counts.
    ASSERT_EQ(view->RowCount(), 26);
    const std::pair<Host::Transform*, std::vector<std::string>> groups[] = {
        {view->offensiveRoot.get(),
         {"Damage", "CritChance", "CritDamageMul", "AttackSpeed", "DmgAgainstBossMul", "DmgAgainstEliteMul", "DmgAgainstMiniEliteMul",
          "ReflectDmgPercentage"}},
        {view->defensiveRoot.get(),
         {"Armor", "BlockChance", "BlockReduction", "Evasion", "DmgReduction", "MeleeDmgReduction", "RangeDmgReduction"}},
        {view->tacticRoot.get(), {"MoveSpeed", "CdMod", "CharacterExpGain", "MasteryExpGain", "ItemQuantityMul", "ItemRarityMul"}},
        {view->survivabilityRoot.get(), {"Hp", "HpRegen", "HpGainOnHit", "ChargeGainOnHit", "ChargeGainOnKill"}},
    };
    for (const auto& [parent, keys] : groups) {
        ASSERT_NE(parent, nullptr);
        // A fatal check, because the loop below runs to childCount and would read past the end of
        // keys if there were more children.
        ASSERT_EQ(parent->childCount(), static_cast<int>(keys.size()));
        for (int i = 0; i < parent->childCount(); ++i) EXPECT_EQ(parent->GetChild(i).gameObject().GetComponent<Menus::StatRow>()->StatKey, keys[i]);
    }
    // The stat key and the name key can differ: the row is found by CritChance but its text comes
    // from CriticalChance.
    EXPECT_EQ(view->Row("CritChance")->statName->text(), "en CriticalChance");
    EXPECT_EQ(view->AddOffensiveStat("Damage", "again"), nullptr);  // a key has one row
    EXPECT_EQ(view->RowCount(), 26);
}

TEST_F(DetailPresenterTest, ShowingWritesEachValueInItsRowsFormat) {
    PlayerStat& stats = *hub->PlayerData->Stat();
    // Kept in a variable because RemoveModifier later needs this same modifier.
    const auto faster = std::make_shared<Tallowpine::Stat::StatModifier>(0.25f, Tallowpine::Stat::StatModType::PercentAdd);
    stats.AddModifier("AttackSpeed", faster, nullptr);
    stats.SetBaseValue("BlockChance", 0.125f);
    // The base values are picked to show the rounding: 1234.2 goes up to 1235, while 1.256 keeps
    // two decimals as 1.26.
    stats.SetBaseValue("Hp", 1234.2f);
    stats.SetBaseValue("HpRegen", 1.256f);
    sheet->Show();
    EXPECT_EQ(Value("AttackSpeed"), "+25%");
    EXPECT_EQ(Value("BlockChance"), "12.5%");
    EXPECT_EQ(Value("Hp"), "1235");
    EXPECT_EQ(Value("HpRegen"), "1.26");
    // Nothing has touched this stat, so its value equals its base and the change is 0%, without a
    // plus sign.
    EXPECT_EQ(Value("MoveSpeed"), "0%");

    // The first modifier goes before the second arrives, or its +25% would still count towards the
    // result.
    stats.RemoveModifier("AttackSpeed", faster);
    stats.AddModifier("AttackSpeed", std::make_shared<Tallowpine::Stat::StatModifier>(-0.1f, Tallowpine::Stat::StatModType::PercentAdd), nullptr);
    // The sheet is already showing, so the refresh is asked for directly instead of through
    // another Show.
    sheet->UpdateDetailStats();
    EXPECT_EQ(Value("AttackSpeed"), "-10%");
}

TEST_F(DetailPresenterTest, ALanguageChangeWhileShownRenamesEveryRow) {
    sheet->Show();
    // The language is changed on the manager, not on the sheet, so the names can only follow if
    // the shown sheet listens for the change.
    texts->SetLanguage(SystemLanguage::Vietnamese);
    for (const DetailPresenter::RowSpec& row : DetailPresenter::kRows)
        EXPECT_EQ(view->Row(row.statKey)->statName->text(), std::string("vi ") + row.nameKey);
}

TEST(PlayerInfoAchievementViewTest, TheButtonShowsAndHidesThePreview) {
    Host::Engine::Reset();
    Host::GameObject& object = Host::GameObject::CreateWithRect("AchievementInfo");
    // Stays inactive while the button and the canvas are assigned, so the component starts with
    // both in place when the object is activated further down.
    object.SetActive(false);
    auto& info = object.AddComponent<Menus::PlayerInfoAchievementView>();
    info.achievementBtn = &Host::GameObject::CreateWithRect("Button", &object.transform()).AddComponent<Host::UI::Button>();
    Host::GameObject& preview = Host::GameObject::CreateWithRect("Preview", &object.transform());
    preview.SetActive(false);
    info.previewInfoCanvas = &preview;
    object.SetActive(true);

    info.achievementBtn->onClick.Invoke();
    EXPECT_TRUE(preview.activeSelf());
    info.achievementBtn->onClick.Invoke();
    EXPECT_FALSE(preview.activeSelf());
    // The direct calls must end in the same state as the button's toggle, with the preview hidden.
    info.ShowInfo();
    info.Hide();
    EXPECT_FALSE(preview.activeSelf());
    Host::Engine::Reset();
}

// The inventory's summary shows its numbers at once, remembered as shown: the ceiling for the
// whole numbers, two decimals in the percent form for the critical chance.
TEST(PlayerInfoViewTest, TheSummaryShowsItsNumbersAtOnceAndRemembersThem) {
    Host::Engine::Reset();
    Host::GameObject& object = Host::GameObject::CreateWithRect("PlayerInfo");
    auto& info = object.AddComponent<Menus::PlayerInfoView>();
    const auto label = [&object](const char* name) {
        return &Host::GameObject::CreateWithRect(name, &object.transform()).AddComponent<Host::UI::Text>();
    };
    // Each animated number is a tween on an object of its own that writes into a separate label,
    // so the label has to be assigned before any value is set.
    const auto tween = [&object, &label](const char* name) {
        auto& number = Host::GameObject::CreateWithRect(std::string(name) + "Tween", &object.transform()).AddComponent<Effects::TextMeshTween>();
        number.text = label(name);
        return &number;
    };
    info.playerNameText = label("Name");
    info.playerLevelText = label("Level");
    auto& bar = Host::GameObject::CreateWithRect("Xp", &object.transform()).AddComponent<Tallowpine::UI::ProgressBar>();
    bar._fillImage = &Host::GameObject::CreateWithRect("Fill", &bar.transform()).AddComponent<Host::UI::Image>();
    bar._valueText = label("XpText");
    info.playerXpBar = &bar;
    info.damageText = tween("Damage");
    info.armorText = tween("Armor");
    info.hpText = tween("Hp");
    info.criticalChanceText = tween("Crit");

    info.SetPlayerName("Tester");
    info.SetLevel(12);
    // The percentage is cut, not rounded: 0.456 shows as 45%, where rounding would give 46%.
    info.SetExpProgress(0.456f);
    info.SetHpText(1234.2f);
    info.SetDamageText(99.f);
    // The ceiling lifts even a small fraction to a whole point, so 0.1 armor shows as 1.
    info.SetArmorText(0.1f);
    // The chance is brought to two decimals before it is turned into a percentage: 0.12345 becomes
    // 0.12 and shows as 12.00 %.
    info.SetCriticalChanceText(0.12345f);
    const auto shown = [](const Host::Handle<Effects::TextMeshTween>& number) { return number->text->text(); };
    // Kept as a lambda because the same texts must hold right after the setters and again once the
    // tweens have run.
    const auto check = [&] {
        EXPECT_EQ(info.playerNameText->text(), "Tester");
        EXPECT_EQ(info.playerLevelText->text(), "Lv 12");
        EXPECT_EQ(bar._valueText->text(), "45%");
        EXPECT_EQ(shown(info.hpText), "1235");
        EXPECT_EQ(shown(info.damageText), "99");
        EXPECT_EQ(shown(info.armorText), "1");
        EXPECT_EQ(shown(info.criticalChanceText), "12.00 %");
    };
    check();
    // Sixty steps of a sixtieth make one second of play, in which a count starting from any other
    // number would have changed the labels.
    for (int i = 0; i < 60; ++i) Host::Engine::Step(1.f / 60.f);  // the count runs from and to the same number
    check();
    // The remembered values are the rounded ones on display, not the raw input: 1235 rather than
    // 1234.2, and 0.12 for the chance.
    EXPECT_EQ(info.CurrentHp, 1235);
    EXPECT_EQ(info.CurrentDamage, 99);
    EXPECT_EQ(info.CurrentArmor, 1);
    EXPECT_FLOAT_EQ(info.CurrentCritChance, 0.12f);
    Host::Engine::Reset();
}

TEST(AvatarIconViewTest, APressRaisesTheClickWithTheAvatar) {
    Host::Engine::Reset();
    Host::GameObject& object = Host::GameObject::CreateWithRect("Avatar");
    auto& avatar = object.AddComponent<Menus::AvatarIconView>();
    avatar.iconImage = &Host::GameObject::CreateWithRect("Icon", &object.transform()).AddComponent<Host::UI::Image>();
    avatar.selectionImage = &Host::GameObject::CreateWithRect("Selection", &object.transform()).AddComponent<Host::UI::Image>();
    avatar.OnPointerDown({});  // nobody listens: nothing happens
    // Starts null after the unheard press, so only the press made after subscribing can set it.
    Menus::AvatarIconView* pressed = nullptr;
    auto subscription = avatar.OnClick.Subscribe([&pressed](Menus::AvatarIconView& view) { pressed = &view; });
    avatar.SetIcon("Avatars/Witch");
    avatar.SetActiveSelection(false);
    avatar.OnPointerDown({});
    // The addresses are compared, so the click must hand over this very avatar, which lets one
    // listener serve several of them.
    EXPECT_EQ(pressed, &avatar);
    EXPECT_EQ(avatar.Icon(), "Avatars/Witch");
    EXPECT_FALSE(avatar.selectionImage->gameObject().activeSelf());
    Host::Engine::Reset();
}

}  // namespace
