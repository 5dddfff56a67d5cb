#pragma once
// The result screen of a won adventure stage: it keeps the better star count, unlocks what comes
// next (the next stage, the next map's first stage or the next difficulty), hands the stage's loot
// and experience to the player, offers Retry, Next and the world map, runs the VIP players'
// automatic next and repeat, and saves the whole game once when it hides (at the scene's exit).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/events/Subscription.h"
#include "framework/ui/BaseView.h"
#include "framework/ui/BaseViewPresenter.h"
#include "game/core/Hook.h"
#include "game/data/tables/GameEnums.h"
#include "host/core/Handle.h"
#include "host/core/TypeLookup.h"
#include "host/deferred/Task.h"
#include "host/events/MulticastEvent.h"

namespace Host::UI {
class Button;
class Text;
class TextLabel;
}  // namespace Host::UI
namespace Framework {
class ExpBar;
class ExpHandler;
class PlayerData;
class VictoryRewardOffers;
struct AdventureLevelData;
struct VictoryOfferButtons;
}  // namespace Framework
namespace Framework::Items {
class LootBag;
}
namespace Framework::Progression {
class ChargeSkillRuntime;
class WeaponMasteryRuntime;
}
namespace Tallowpine::SceneManagement {
class ShortTermMemory;
}
namespace Framework::Stages {

class AdventureProgression;

struct AdventureSceneHooks;
class ResultStarView;
class ResultMissionView;

class AdventureVictoryView : public Tallowpine::UI::BaseView {
public:
    Host::Handle<Host::UI::Button> _replayBut;
    Host::Handle<Host::UI::Button> _exitBut;
    Host::Handle<Host::UI::Button> _nextStageBut;
    Host::Handle<Host::UI::TextLabel> _battleTimeText;
    Host::Handle<Host::UI::TextLabel> _goldText;
    Host::Handle<Host::UI::TextLabel> _playerNameText;
    Host::Handle<Host::UI::TextLabel> _masteryNameText;
    Host::Handle<Host::UI::TextLabel> _playerLevelText;
    Host::Handle<Host::UI::TextLabel> _masteryLevelText;
    Host::Handle<Host::GameObject> _pointingHand;
    // The rewarded-ad offers, with their labels (the free item has none).
    Host::Handle<Host::UI::Button> _xPlayerExpBut;
    Host::Handle<Host::UI::Button> _xMasterExpBut;
    Host::Handle<Host::UI::Button> _xGoldBut;
    Host::Handle<Host::UI::Button> _freeItemBut;
    Host::Handle<Host::UI::Text> _xPlayerExpText;
    Host::Handle<Host::UI::Text> _xMasterExpText;
    Host::Handle<Host::UI::Text> _xGoldText;
    Host::Handle<ExpBar> _playerExpBar;
    Host::Handle<ExpBar> _masteryExpBar;
    // Shown when the bar above them passes a level.
    Host::Handle<Host::GameObject> _playerLevelUp;
    Host::Handle<Host::GameObject> _masteryLevelUp;
    // The star images (ResultStarView) and the mission lines (ResultMissionView) are their
    // children, one per star, in order.
    Host::Handle<Host::Transform> _starImages;
    Host::Handle<Host::Transform> _missionLines;

    static void SetShown(const Host::Handle<Host::UI::Button>& button, bool shown);
    static bool IsShown(const Host::Handle<Host::UI::Button>& button);
    VictoryOfferButtons OfferButtons() const;
    ResultStarView* Star(int index) const;
    ResultMissionView* Mission(int index) const;
    // All dim, then star i lights 0.5 s after star i - 1 and, after the stars, the missions the
    // same way: the first `stars` of each, by count only.
    void LightStars(int stars);
    int LitStars() const;
    int LitMissions() const;
    static void DeclareFields(Host::TypeBuilder<AdventureVictoryView>& builder);
};

class AdventureVictoryPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    // The stage row of (difficulty, map, stage), or null when the map database has none.
    using StageLookup = std::function<const AdventureLevelData*(Data::Difficulty, int mapId, int stageId)>;
    static constexpr int LastStageId = 11;
    static constexpr int LastMapId = 2;
    static constexpr float AutoNextDelay = 1.f;
    static constexpr float AutoRepeatDelay = 2.5f;
    static constexpr float StarInterval = 0.5f;
    static constexpr float ExpFillSeconds = 2.f;

    AdventureVictoryPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                              std::shared_ptr<const AdventureSceneHooks> hooks,
                              Tallowpine::SceneManagement::ShortTermMemory* memory, PlayerData* playerData,
                              AdventureProgression* progression, StageLookup stages,
                              std::function<Items::LootBag*()> lootBag,
                              std::function<std::shared_ptr<Progression::WeaponMasteryRuntime>()> mastery);

    // At the win, before the screen shows: whether this player meets interstitials, and which
    // offers remain.
    void PreloadAds();
    void OnWin(int starNumber, float battleTimeSecs);
    void OnReplay();
    void OnNextStage();
    void OnBackToWorldMap();

    bool CanGoNextStage() const { return _canGoNextStage; }
    Data::Difficulty NextDifficulty() const { return _nextDifficulty; }
    int NextMapId() const { return _nextMapId; }
    int NextStageId() const { return _nextStageId; }
    bool EndStepDone() const { return _endStepDone; }
    bool ShowsInterstitials() const { return _showInterstitialAd; }
    AdventureVictoryView* View() const { return _view; }
    VictoryRewardOffers* Offers() const { return _offers.get(); }
    // The charge skills the hero unlocked during this scene, for the level-up notice.
    const std::vector<std::shared_ptr<Progression::ChargeSkillRuntime>>& UnlockedChargeSkills() const {
        return _unlockedChargeSkills;
    }

protected:
    void AddViews() override;
    void AddChildren() override {}
    void OnShow() override;
    void OnHide() override;

private:
    // Whether another stage follows this one: always below the last difficulty, else when the
    // map database has the next row.
    bool HasNextAvailableStage(const AdventureLevelData& stage) const;
    void ProcessStars();
    void ProcessUnlockMap();
    // The next stage (difficulty, map, stage), unlocked when it exists and is usable.
    void UnlockNext(Data::Difficulty difficulty, int mapId, int stageId);
    void ProcessLoots();
    void ProcessExp();
    // Fills the bar with the experience over at most 2 s (the bar grants it step by step), the
    // level text following; at once without a bar or experience.
    void FillExp(const Host::Handle<ExpBar>& bar, const std::shared_ptr<ExpHandler>& handler, float gained,
                 const Host::Handle<Host::UI::TextLabel>& levelText, std::function<void()> done);
    std::shared_ptr<ExpHandler> PlayerExp();
    std::shared_ptr<ExpHandler> MasteryExp();
    void OnDoneTweeningExp();
    // Opens the level-up notice over this screen; false when it could not open.
    bool ShowLevelUp(int prevLevel, float prevHp, float prevDamage, float prevStamina);
    void BindOffers();
    void ActOnUnlockedGameMode();
    Host::Task<void> WatchAuto(float delay, bool next, Host::CancellationToken token);

    std::shared_ptr<const AdventureSceneHooks> _hooks;
    Tallowpine::SceneManagement::ShortTermMemory* _memory;
    PlayerData* _playerData;
    AdventureProgression* _progression;
    StageLookup _stages;
    std::function<Items::LootBag*()> _lootBag;
    std::function<std::shared_ptr<Progression::WeaponMasteryRuntime>()> _mastery;
    AdventureVictoryView* _view = nullptr;
    std::shared_ptr<const AdventureLevelData> _currentLevelData;  // the map database's row
    // The hero's "Hp", "Damage", "StaminaCap" and level when the battle screen was built.
    float _prevHp = 0.f, _prevDamage = 0.f, _prevStamina = 0.f;
    int _prevLevel = 0;
    int _starNumber = 1;
    float _battleTime = 0.f;
    Data::Difficulty _nextDifficulty = Data::Difficulty::Normal;
    int _nextMapId = 0, _nextStageId = 0;
    bool _canGoNextStage = true;
    bool _showInterstitialAd = false;
    bool _endStepDone = false;
    bool _donePlayerExpTweening = false, _doneMasteryExpTweening = false;
    bool _showCharacterLevelUp = false;
    std::shared_ptr<VictoryRewardOffers> _offers;
    std::vector<std::shared_ptr<Progression::ChargeSkillRuntime>> _unlockedChargeSkills;
    Tallowpine::EventSystem::Subscription _chargeSkillUnlocks;
    Host::EventSubscription _playerLevelChanged, _masteryLevelChanged;
    Host::EventSubscription _goldShown, _lootShown;
};

}  // namespace Framework::Stages
