#pragma once
// The hero's numbers outside battle: the stat sheet the inventory opens (26 stats in four groups),
// the small achievement-rank preview, and the row and avatar components.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "framework/ui/BaseView.h"
#include "framework/ui/BaseViewPresenter.h"
#include "game/core/Hook.h"
#include "host/core/GameObject.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/events/MulticastEvent.h"
#include "host/sprites/SpriteAtlas.h"
#include "host/ui/Graphic.h"
#include "host/ui/Pointer.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace Tallowpine::UI {
class ProgressBar;
}
namespace Framework::Effects {
class TextMeshTween;
}
namespace Framework {
class PlayerData;
namespace Quests {
class AchievementDatabase;
class AchievementTierCell;
}  // namespace Quests
}  // namespace Framework

namespace Framework::Menus {

// How a stat's value reads on the sheet.
enum class StatFormat { Integer, Percent, Relative, TwoDecimals };

// "." for decimals, no group separators, no trailing zeros. `base` is used by Relative only.
std::string FormatStatValue(StatFormat format, float value, float base);

// One line of the sheet: the stat's name and its value.
class StatRow : public Host::Behaviour {
public:
    StatRow() = default;
    StatRow(const StatRow&) = default;

    Host::Handle<Host::UI::TextLabel> statName;
    Host::Handle<Host::UI::TextLabel> statValue;
    std::string StatKey;

    void SetStatName(const std::string& text);
    void SetValue(const std::string& text);
};

class DetailView : public Tallowpine::UI::BaseView {
public:
    DetailView() = default;
    DetailView(const DetailView&) = default;

    Host::Handle<Host::UI::Button> closeButton;
    Host::Handle<StatRow> statRowTemplate;
    Host::Handle<Host::Transform> offensiveRoot;
    Host::Handle<Host::Transform> defensiveRoot;
    Host::Handle<Host::Transform> tacticRoot;
    Host::Handle<Host::Transform> survivabilityRoot;

    // A hidden sheet with its canvas, an inactive row template and the four group parents.
    static DetailView& Create(Host::Transform& parent);

    void Initialize() override;

    // A key added twice is refused with an error; the first row stays.
    StatRow* AddStat(const std::string& statKey, const std::string& name, Host::Transform* parent);
    StatRow* AddOffensiveStat(const std::string& statKey, const std::string& name) { return AddStat(statKey, name, offensiveRoot.get()); }
    StatRow* AddDefensiveStat(const std::string& statKey, const std::string& name) { return AddStat(statKey, name, defensiveRoot.get()); }
    StatRow* AddTacticStat(const std::string& statKey, const std::string& name) { return AddStat(statKey, name, tacticRoot.get()); }
    StatRow* AddSurvivabilityStat(const std::string& statKey, const std::string& name) {
        return AddStat(statKey, name, survivabilityRoot.get());
    }
    // Keys without a row are ignored.
    void UpdateStat(const std::string& statKey, const std::string& value);
    void UpdateStatName(const std::string& statKey, const std::string& text);
    Host::ListenerToken SetCloseButtonCallback(std::function<void()> action);

    StatRow* Row(const std::string& statKey) const;
    int RowCount() const { return static_cast<int>(statRowLookup.size()); }

private:
    Host::RuntimeOnly<std::map<std::string, Host::Handle<StatRow>>> statRowLookup;
};

class DetailPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    enum class Group { Offensive, Defensive, Tactic, Survivability };
    struct RowSpec {
        Group group;
        const char* statKey;
        const char* nameKey;
        StatFormat format;
    };
    // The sheet's rows in the order they are shown.
    static const RowSpec kRows[26];

    DetailPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform, PlayerData& playerData);

    DetailView* View() const { return _view.get(); }
    void UpdateDetailStats();
    void OnLocalizing(Tallowpine::Localization::SystemLanguage language) override;

protected:
    void AddViews() override;
    void AddChildren() override {}
    void OnShow() override { UpdateDetailStats(); }

private:
    PlayerData& _playerData;
    Host::Handle<DetailView> _view;
};

// The inventory's summary of the hero: name, title, level, experience and four numbers, each shown
// through its number tween from and to the new value, so it reads at once.
class PlayerInfoView : public Tallowpine::UI::BaseView {
public:
    static constexpr const char* CritChanceFormat = "{0:p}";

    PlayerInfoView() = default;
    PlayerInfoView(const PlayerInfoView&) = default;

    Host::Handle<Host::UI::TextLabel> playerNameText, playerTitleText, playerLevelText;
    Host::Handle<Tallowpine::UI::ProgressBar> playerXpBar;
    Host::Handle<Effects::TextMeshTween> damageText, armorText, hpText, criticalChanceText;
    int CurrentHp = 0, CurrentDamage = 0, CurrentArmor = 0;
    float CurrentCritChance = 0.f;

    void SetPlayerName(const std::string& name);
    void SetLevel(int level);
    // 0..1: the bar's fill and the whole percent, the fraction dropped.
    void SetExpProgress(float progress);
    void SetDamageText(float value);
    void SetArmorText(float value);
    void SetHpText(float value);
    // Rounded to two decimals, in the standard percent form.
    void SetCriticalChanceText(float value);
};

// The rank preview beside the hero's summary: the button shows and hides the latest rank reached.
class PlayerInfoAchievementView : public Tallowpine::UI::BaseView {
public:
    // What the view reads of the hub: the achievements and their icons, set by the screen that
    // builds over the view (the hub's inventory builder); without the achievements the button
    // shows nothing.
    struct Sources {
        Quests::AchievementDatabase* achievements = nullptr;
        Hook<Host::SpritePtr(const std::string&)> icon{"icon"};
    };

    PlayerInfoAchievementView() = default;
    PlayerInfoAchievementView(const PlayerInfoAchievementView&) = default;

    Host::Handle<Host::UI::Button> achievementBtn;
    Host::Handle<Host::GameObject> previewInfoCanvas;
    Host::Handle<Quests::AchievementTierCell> cell;
    Host::RuntimeOnly<Sources> sources;

    void ShowInfo();
    void Hide() override;

protected:
    void Awake() override;
};

// A hero portrait with a selection frame; a press raises OnClick with the component.
class AvatarIconView : public Host::Behaviour, public Host::UI::IPointerDownHandler {
public:
    AvatarIconView() = default;
    AvatarIconView(const AvatarIconView&) = default;

    Host::Handle<Host::UI::Image> iconImage;
    Host::Handle<Host::UI::Image> selectionImage;
    Host::RuntimeOnly<Host::MulticastEvent<AvatarIconView&>> OnClick;

    const std::string& Icon() const;
    void SetIcon(const std::string& sprite);
    void SetActiveSelection(bool active);
    void OnPointerDown(const Host::UI::PointerEventData& data) override;
};

}  // namespace Framework::Menus
