/*
 * Formats the player's stats and shows them on the detail sheet, next to small views for the
 * player summary, the achievement preview and avatar icons. The sheet is driven by the fixed table
 * kRows: AddViews spawns one row per entry under its group, UpdateDetailStats fills in the values
 * and OnLocalizing renames the rows. All three find a row by its stat key in the view's lookup, so
 * rows have to be added before an update can reach them. The summary shares the rounding helper
 * but shows its numbers through tweens and remembers what it showed.
 */
#include "game/features/menus/DetailPresenter.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "framework/pooling/PoolFactory.h"
#include "framework/ui/ProgressBar.h"
#include "game/battle/actors/stats/PlayerStat.h"
#include "game/features/effects/ScreenEffects.h"
#include "game/features/menus/PresenterWiring.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/quests/AchievementNotificationDialog.h"
#include "game/features/quests/AchievementScreens.h"
#include "game/features/quests/Achievements.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/ui/Canvas.h"

namespace Framework::Menus {

namespace DetailPresenterFile {

// Two decimals at most, halves to even, as the sheet rounds.
double RoundTwoDecimals(double value) { return std::nearbyint(value * 100.0) / 100.0; }

// The shortest text of a number already rounded to two decimals: no trailing zeros, no "-0".
std::string ShortestText(double value) {
    // Not a no-op: -0.0 compares equal to 0.0, so this replaces a negative zero with a positive
    // one and no minus sign gets printed.
    if (value == 0.0) value = 0.0;
    char buffer[64];
    // to_chars ignores the locale, so the decimal mark is a dot everywhere, as the trimming below
    // expects. A number too long for the buffer reports an error and reads as "0".
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    if (error != std::errc()) return "0";
    std::string text(buffer, end);
    // Trims "12.50" to "12.5" and "12.00" first to "12." and then to "12". The dot test leaves
    // text without a fraction, such as "inf", alone.
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    // Catches small negatives that slipped past the zero test: -0.001 prints as "-0.00", is
    // trimmed to "-0" and ends as "0".
    return text == "-0" ? "0" : text;
}

void SetLabel(const Host::Handle<Host::UI::TextLabel>& label, const std::string& text) {
    if (Host::UI::TextLabel* l = label.get()) l->SetText(text);
}

}  // namespace DetailPresenterFile

// Turns a stat into the text of its row. `base` matters to the Relative format alone; the others
// ignore it. The arithmetic is done in double, so the float's own error is not made worse before
// rounding.
std::string FormatStatValue(StatFormat format, float value, float base) {
    using namespace DetailPresenterFile;
    switch (format) {
        // Rounds up, so 10.2 reads "11" and a small positive value doesn't show as 0.
        case StatFormat::Integer: return ShortestText(std::ceil(static_cast<double>(value)));
        // Scaled before it is rounded, which keeps two decimals of the percentage itself: 0.125
        // becomes "12.5%".
        case StatFormat::Percent: return ShortestText(RoundTwoDecimals(static_cast<double>(value) * 100.0)) + "%";
        case StatFormat::Relative: {
            // Every relative stat has a non-zero base; a zero one reads as no change, not as infinity.
            if (base == 0.f) return "0%";
            // The change against the base in percent: 1.25 over a base of 1 gives "+25%", 0.75
            // gives "-25%". The sign is chosen after rounding, so a gain too small for two
            // decimals reads "0%" with no plus.
            const double change = RoundTwoDecimals((static_cast<double>(value) - base) * 100.0 / base);
            return (change > 0.0 ? "+" : "") + ShortestText(change) + "%";
        }
        case StatFormat::TwoDecimals: return ShortestText(RoundTwoDecimals(value));
    }
    // Reached just for a value outside the enumerators; the text still has two decimals at most.
    return ShortestText(value);
}

// ---- StatRow

void StatRow::SetStatName(const std::string& text) { DetailPresenterFile::SetLabel(statName, text); }
void StatRow::SetValue(const std::string& text) { DetailPresenterFile::SetLabel(statValue, text); }

// ---- DetailView

DetailView& DetailView::Create(Host::Transform& parent) {
    auto& object = Host::GameObject::CreateWithRect("DetailView", &parent);
    // Off while it is being built, so the sheet stays hidden until it is shown.
    object.SetActive(false);
    object.AddComponent<Host::UI::Canvas>();
    auto& view = object.AddComponent<DetailView>();
    Host::Transform& root = object.transform();
    view.closeButton = &Host::GameObject::CreateWithRect("Close", &root).AddComponent<Host::UI::Button>();
    auto& rowObject = Host::GameObject::CreateWithRect("StatRow", &root);
    // The template row is a model to copy and stays inactive itself; AddStat switches on each copy
    // it spawns.
    rowObject.SetActive(false);
    auto& row = rowObject.AddComponent<StatRow>();
    row.statName = &Host::GameObject::CreateWithRect("Name", &rowObject.transform()).AddComponent<Host::UI::Text>();
    row.statValue = &Host::GameObject::CreateWithRect("Value", &rowObject.transform()).AddComponent<Host::UI::Text>();
    view.statRowTemplate = &row;
    view.offensiveRoot = &Host::GameObject::CreateWithRect("Offensive", &root).transform();
    view.defensiveRoot = &Host::GameObject::CreateWithRect("Defensive", &root).transform();
    view.tacticRoot = &Host::GameObject::CreateWithRect("Tactic", &root).transform();
    view.survivabilityRoot = &Host::GameObject::CreateWithRect("Survivability", &root).transform();
    return view;
}

void DetailView::Initialize() {
    BaseView::Initialize();
    // The lookup starts empty, since a key left from before would make AddStat refuse its row as a
    // duplicate.
    statRowLookup.clear();
}

// Adds a row and files it under its key. Null means no row was filed: the template is missing, the
// key is taken, the pool gave nothing or the copy has no StatRow. Just the duplicate is logged.
StatRow* DetailView::AddStat(const std::string& statKey, const std::string& name, Host::Transform* parent) {
    StatRow* rowTemplate = statRowTemplate.get();
    if (!rowTemplate) return nullptr;
    // Tested before spawning, so a refused key takes nothing from the pool. A second row under the
    // same key couldn't be reached by updates, as the lookup holds one row per key.
    if (statRowLookup.contains(statKey)) {
        Host::Log::Error("DetailView: the stat " + statKey + " has a row already");
        return nullptr;
    }
    auto spawned = Tallowpine::Pooling::PoolFactory::Spawn(rowTemplate->gameObject(), parent);
    if (!spawned) return nullptr;
    auto* row = spawned->GetComponent<StatRow>();
    if (!row) return nullptr;
    // The template is inactive, so its copy has to be switched on here to be seen.
    spawned->SetActive(true);
    row->StatKey = statKey;
    row->SetStatName(name);
    // Filed last, when key and name are set. The value text is not written here; it comes with the
    // first UpdateStat.
    statRowLookup.emplace(statKey, Host::Handle<StatRow>(row));
    return row;
}

// Null covers both a key that was never added and a handle that no longer resolves, so callers
// have to check.
StatRow* DetailView::Row(const std::string& statKey) const {
    auto it = statRowLookup.find(statKey);
    return it == statRowLookup.end() ? nullptr : it->second.get();
}

// A stat without a row is passed over quietly, so one row that failed to spawn doesn't stop the
// rest of the sheet from updating.
void DetailView::UpdateStat(const std::string& statKey, const std::string& value) {
    if (StatRow* row = Row(statKey)) row->SetValue(value);
}

void DetailView::UpdateStatName(const std::string& statKey, const std::string& text) {
    if (StatRow* row = Row(statKey)) row->SetStatName(text);
}

Host::ListenerToken DetailView::SetCloseButtonCallback(std::function<void()> action) {
    return PresenterWiring::AddClick(closeButton, std::move(action));
}

// ---- DetailPresenter

const DetailPresenter::RowSpec DetailPresenter::kRows[26] = {
    {Group::Offensive, "Damage", "Damage", StatFormat::Integer},
    {Group::Offensive, "CritChance", "CriticalChance", StatFormat::Percent},
    {Group::Offensive, "CritDamageMul", "CriticalDamage", StatFormat::Percent},
    {Group::Offensive, "AttackSpeed", "AttackSpeed", StatFormat::Relative},
    {Group::Offensive, "DmgAgainstBossMul", "DmgAgainstBoss", StatFormat::Relative},
    {Group::Offensive, "DmgAgainstEliteMul", "DmgAgainstElite", StatFormat::Relative},
    {Group::Offensive, "DmgAgainstMiniEliteMul", "DmgAgainstMiniElite", StatFormat::Relative},
    {Group::Offensive, "ReflectDmgPercentage", "ReflectDmgToAttacker", StatFormat::Percent},
    {Group::Defensive, "Armor", "Armor", StatFormat::Integer},
    {Group::Defensive, "BlockChance", "BlockChance", StatFormat::Percent},
    {Group::Defensive, "BlockReduction", "BlockAmount", StatFormat::Percent},
    {Group::Defensive, "Evasion", "DodgeChance", StatFormat::Percent},
    {Group::Defensive, "DmgReduction", "DmgReduction", StatFormat::Percent},
    {Group::Defensive, "MeleeDmgReduction", "MeleeDmgReduction", StatFormat::Percent},
    {Group::Defensive, "RangeDmgReduction", "MissileDmgReduction", StatFormat::Percent},
    {Group::Tactic, "MoveSpeed", "MovementSpeed", StatFormat::Relative},
    {Group::Tactic, "CdMod", "CooldownReduction", StatFormat::Relative},
    {Group::Tactic, "CharacterExpGain", "CharacterExpBonus", StatFormat::Integer},
    {Group::Tactic, "MasteryExpGain", "MasteryExpBonus", StatFormat::Integer},
    {Group::Tactic, "ItemQuantityMul", "ItemQuantity", StatFormat::Relative},
    {Group::Tactic, "ItemRarityMul", "ItemRarity", StatFormat::Relative},
    {Group::Survivability, "Hp", "Hp", StatFormat::Integer},
    {Group::Survivability, "HpRegen", "HpPerSecond", StatFormat::TwoDecimals},
    {Group::Survivability, "HpGainOnHit", "HpPerHit", StatFormat::TwoDecimals},
    {Group::Survivability, "ChargeGainOnHit", "ChargePerHit", StatFormat::TwoDecimals},
    {Group::Survivability, "ChargeGainOnKill", "ChargePerKill", StatFormat::TwoDecimals},
};

// Keeps a reference to the player data, which therefore has to outlive the presenter.
DetailPresenter::DetailPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform, PlayerData& playerData)
    : BaseViewPresenter(scenePresenter, transform), _playerData(playerData) {}

void DetailPresenter::AddViews() {
    DetailView* view = AddView<DetailView>(true);
    _view = view;
    if (!view) return;
    // The base type is enough here, since the listener just calls Hide. It is weak because the
    // presenter keeps the listener, and a shared pointer would hold the presenter alive through
    // it.
    const std::weak_ptr<BaseViewPresenter> weak = weak_from_this();
    KeepListener(view->SetCloseButtonCallback([weak] {
        if (auto self = weak.lock()) self->Hide();
    }));
    for (const RowSpec& row : kRows) {
        // A row has two keys: statKey names the stat and finds the row, nameKey looks up the text
        // shown. They often differ, so the two can't be swapped.
        const std::string name = GetLocalizedString(row.nameKey);
        // There is no default branch: a new group needs its own case here, or its rows are never
        // added.
        switch (row.group) {
            case Group::Offensive: view->AddOffensiveStat(row.statKey, name); break;
            case Group::Defensive: view->AddDefensiveStat(row.statKey, name); break;
            case Group::Tactic: view->AddTacticStat(row.statKey, name); break;
            case Group::Survivability: view->AddSurvivabilityStat(row.statKey, name); break;
        }
    }
}

// Rewrites each value from the current stats; nothing here listens for changes, so it has to be
// called again after one.
void DetailPresenter::UpdateDetailStats() {
    DetailView* view = _view.get();
    // Fetched anew on each call and may be null, in which case the rows keep the texts they had.
    const PlayerStat* stats = _playerData.Stat();
    if (!view || !stats) return;
    for (const RowSpec& row : kRows) {
        const Attributes::StatKey key(row.statKey);
        // Passes both the current and the base value, since the format decides whether the base
        // counts. If both come back as 0, a Relative row reads "0%".
        view->UpdateStat(row.statKey, FormatStatValue(row.format, stats->GetValue(key, 0.f), stats->GetBaseValue(key, 0.f)));
    }
}

void DetailPresenter::OnLocalizing(Tallowpine::Localization::SystemLanguage language) {
    BaseViewPresenter::OnLocalizing(language);
    DetailView* view = _view.get();
    if (!view) return;
    // Names alone are replaced: the values are digits and signs and need no translation.
    for (const RowSpec& row : kRows) view->UpdateStatName(row.statKey, GetLocalizedString(row.nameKey));
}

// ---- PlayerInfoAchievementView

void PlayerInfoAchievementView::Awake() {
    // The listener captures a bare `this`, so it relies on KeepListener tying it to this same
    // view. A listener kept elsewhere could outlive the object it points to.
    if (Host::UI::Button* button = achievementBtn.get())
        KeepListener(button->onClick.AddListener([this] { ShowInfo(); }));
}

void PlayerInfoAchievementView::ShowInfo() {
    // Toggles, so a second press closes the preview. This comes before the tier is looked up: with
    // no tier the canvas still opens or closes, and the cell keeps its old content.
    if (Host::GameObject* canvas = previewInfoCanvas.get()) canvas->SetActive(!canvas->activeSelf());
    Quests::AchievementTierCell* tierCell = cell.get();
    Quests::AchievementRank* tier = sources.achievements ? sources.achievements->CurrentAchievementTier() : nullptr;
    if (!tierCell || !tier) return;
    // The getter holds its own copy of the icon function, not a pointer to this view, and is set
    // before UpdateContent so the cell already has it while filling. `sources.icon` has to be set
    // by then.
    tierCell->iconGetter = [icon = sources.icon](const std::string& key) { return icon(key); };
    tierCell->UpdateContent(tier);
    // The preview shows the tier's own icon, not the list's highlighted one.
    if (Host::UI::Image* icon = tierCell->icon.get())
        icon->sprite = Quests::AchievementSpriteKey(sources.icon(tier->IconKey()));
}

// Closes the preview together with the view. ShowInfo toggles, so a preview left open would be
// closed by the first press after the next show.
void PlayerInfoAchievementView::Hide() {
    BaseView::Hide();
    if (Host::GameObject* canvas = previewInfoCanvas.get()) canvas->SetActive(false);
}

// ---- AvatarIconView

const std::string& AvatarIconView::Icon() const {
    // The method returns a reference, so the fallback for a missing image has to outlive the call;
    // a local string would dangle.
    static const std::string none;
    const Host::UI::Image* image = iconImage.get();
    return image ? image->sprite : none;
}

void AvatarIconView::SetIcon(const std::string& sprite) {
    if (Host::UI::Image* image = iconImage.get()) image->sprite = sprite;
}

// ---- PlayerInfoView

namespace DetailPresenterFile {
// The ceiling is what the summary remembers and counts, from and to itself.
int PlayerInfoShowCeiling(Effects::TextMeshTween* tween, float value) {
    // A value of 120.1 is shown and remembered as 121. The number is returned even when there is
    // no text to show it, so the remembered value stays current.
    const int shown = static_cast<int>(std::ceil(value));
    if (tween) tween->SetValue(shown, shown);
    return shown;
}
}  // namespace DetailPresenterFile

void PlayerInfoView::SetPlayerName(const std::string& name) {
    if (Host::UI::TextLabel* label = playerNameText.get()) label->SetText(name);
}

void PlayerInfoView::SetLevel(int level) {
    if (Host::UI::TextLabel* label = playerLevelText.get()) label->SetText("Lv " + std::to_string(level));
}

void PlayerInfoView::SetExpProgress(float progress) {
    if (Tallowpine::UI::ProgressBar* bar = playerXpBar.get()) bar->SetProgress(progress);
}

void PlayerInfoView::SetDamageText(float value) { CurrentDamage = DetailPresenterFile::PlayerInfoShowCeiling(damageText.get(), value); }
void PlayerInfoView::SetArmorText(float value) { CurrentArmor = DetailPresenterFile::PlayerInfoShowCeiling(armorText.get(), value); }
void PlayerInfoView::SetHpText(float value) { CurrentHp = DetailPresenterFile::PlayerInfoShowCeiling(hpText.get(), value); }

void PlayerInfoView::SetCriticalChanceText(float value) {
    // Rounded to two decimals and not up to a whole number like the other three: 0.256 is kept as
    // 0.26. Nothing is multiplied by 100 here, unlike the sheet's Percent format.
    CurrentCritChance = static_cast<float>(DetailPresenterFile::RoundTwoDecimals(value));
    if (Effects::TextMeshTween* tween = criticalChanceText.get())
        tween->SetFormatValue(CurrentCritChance, CurrentCritChance, CritChanceFormat);
}

// Switches the image's whole object, so anything placed under the marker shows and hides with it.
void AvatarIconView::SetActiveSelection(bool active) {
    if (Host::UI::Image* image = selectionImage.get()) image->gameObject().SetActive(active);
}

// Fires as the finger goes down, not on release. The icon passes itself along, so one handler can
// serve several icons and still know which was pressed.
void AvatarIconView::OnPointerDown(const Host::UI::PointerEventData& data) {
    (void)data;
    if (OnClick.HasListeners()) OnClick.Invoke(*this);
}

}  // namespace Framework::Menus

HOST_REGISTER_TYPE(Framework::Menus::StatRow, Host::Behaviour)
    .Field("statName", &Framework::Menus::StatRow::statName)
    .Field("statValue", &Framework::Menus::StatRow::statValue);
// The lookup is not registered: it is filled at run time by AddStat.
HOST_REGISTER_TYPE(Framework::Menus::DetailView, Tallowpine::UI::BaseView)
    .Field("closeButton", &Framework::Menus::DetailView::closeButton)
    .Field("statRowTemplate", &Framework::Menus::DetailView::statRowTemplate)
    .Field("offensiveRoot", &Framework::Menus::DetailView::offensiveRoot)
    .Field("defensiveRoot", &Framework::Menus::DetailView::defensiveRoot)
    .Field("tacticRoot", &Framework::Menus::DetailView::tacticRoot)
    .Field("survivabilityRoot", &Framework::Menus::DetailView::survivabilityRoot);
// The remembered Current values are left out, as the setters write them while the game runs.
HOST_REGISTER_TYPE(Framework::Menus::PlayerInfoView, Tallowpine::UI::BaseView)
    .Field("playerNameText", &Framework::Menus::PlayerInfoView::playerNameText)
    .Field("playerTitleText", &Framework::Menus::PlayerInfoView::playerTitleText)
    .Field("playerLevelText", &Framework::Menus::PlayerInfoView::playerLevelText)
    .Field("playerXpBar", &Framework::Menus::PlayerInfoView::playerXpBar)
    .Field("damageText", &Framework::Menus::PlayerInfoView::damageText)
    .Field("armorText", &Framework::Menus::PlayerInfoView::armorText)
    .Field("hpText", &Framework::Menus::PlayerInfoView::hpText)
    .Field("criticalChanceText", &Framework::Menus::PlayerInfoView::criticalChanceText);
// `sources` is not among the fields, so code has to fill it before the button is pressed.
HOST_REGISTER_TYPE(Framework::Menus::PlayerInfoAchievementView, Tallowpine::UI::BaseView)
    .Field("achievementBtn", &Framework::Menus::PlayerInfoAchievementView::achievementBtn)
    .Field("previewInfoCanvas", &Framework::Menus::PlayerInfoAchievementView::previewInfoCanvas)
    .Field("cell", &Framework::Menus::PlayerInfoAchievementView::cell);
HOST_REGISTER_TYPE(Framework::Menus::AvatarIconView, Host::Behaviour)
    .Field("iconImage", &Framework::Menus::AvatarIconView::iconImage)
    .Field("selectionImage", &Framework::Menus::AvatarIconView::selectionImage);
