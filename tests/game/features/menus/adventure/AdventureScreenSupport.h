#pragma once
// Shared pieces of the adventure screens' tests: an ad mediation under the test's control.

#include <string>
#include <string_view>
#include <vector>

#include "game/features/shop/IAdsManager.h"

namespace AdventureScreens {

// Requests are only counted or stored and never finish on their own. A test asks for an ad through
// the code under test, checks the state in between, then calls one of the Complete methods to
// deliver the result.
class FakeAds : public Framework::IAdsManager {
public:
    bool ready = true;
    std::vector<std::string> rewarded, interstitials;
    int interstitialRequests = 0, stageSelectionInterstitials = 0;
    void Initialize() override {}
    void Tick(float) override {}
    void EnableInterstitialAd(bool) override {}
    bool EnableInterstitialAd() const override { return false; }
    void Dispose() override {}
    bool IsRewardedAdReady() const override { return ready; }
    // The placement is recorded even when ready is false, so the list holds what was asked for and
    // not what was shown. A refused request is therefore still the one CompleteRewarded would
    // finish.
    bool TryShowRewardedAd(std::string_view placement) override {
        rewarded.emplace_back(placement);
        return ready;
    }
    void RequestInterstitialAd() override { ++interstitialRequests; }
    void ShowInterstitialAd(std::string_view placement) override { interstitials.emplace_back(placement); }
    void ShowFullSelectStageInterstitial() override { ++stageSelectionInterstitials; }
    // Completes the most recent placement, or an empty one if nothing was asked for. Pushing a
    // name onto rewarded first lets a test raise a completion for a placement that the screen did
    // not request.
    void CompleteRewarded() { CompleteRewardedAd(rewarded.empty() ? std::string() : rewarded.back()); }
    void CompleteInterstitial() { InterstitialAdCompleted.Invoke(); }
};

}  // namespace AdventureScreens

#include <memory>
#include <typeindex>

#include "framework/pooling/PoolManager.h"
#include "framework/ui/BaseScenePresenter.h"
#include "framework/ui/SceneAccess.h"
#include "game/data/sheets/RSDAsset.h"
#include "game/features/items/BoosterWidgets.h"
#include "game/features/menus/adventure/MapSelectionPresenter.h"
#include "game/features/menus/adventure/WorldMapLayout.h"
#include "game/features/menus/adventure/StageDetailPresenter.h"
#include "game/features/items/EquipmentBag.h"
#include "game/features/profile/PlayerData.h"
#include "tests/support/BareHub.h"
#include "host/core/GameObject.h"
#include "host/ui/Canvas.h"
#include "tests/game/data/rows/SheetTestSupport.h"

namespace AdventureScreens {

inline Host::GameObject& Child(Host::GameObject& parent, const char* name) {
    return Host::GameObject::CreateWithRect(name, &parent.transform());
}
// T must be a component that can be added without arguments; the reference belongs to the new
// child object, which stays under parent.
template <class T>
T& ChildWith(Host::GameObject& parent, const char* name) {
    return Child(parent, name).AddComponent<T>();
}

// The stage detail's layout: buttons, labels, roots and its three inactive templates.
inline Framework::StageDetailView& BuildStageDetailView(Host::GameObject& parent) {
    using namespace Host::UI;
    Host::GameObject& root = Child(parent, "StageDetail");
    root.SetActive(false);  // the widgets wake once their handles are set
    root.AddComponent<Canvas>();
    auto& view = root.AddComponent<Framework::StageDetailView>();
    Host::GameObject& fight = Child(root, "Fight");
    view.fightButtonGroup = &fight;
    view.playButton = &ChildWith<Button>(fight, "Play");
    view.autoNextButton = &ChildWith<Button>(fight, "AutoNext");
    view.autoRepeatButton = &ChildWith<Button>(fight, "AutoRepeat");
    view.closeButton = &ChildWith<Button>(root, "Close");
    view.stageNameText = &ChildWith<Text>(root, "StageName");
    view.difficultyText = &ChildWith<Text>(root, "Difficulty");
    view.staminaText = &ChildWith<Text>(root, "Stamina");
    view.boosterRoot = &Child(root, "Boosters").transform();
    view.boosterInfoRoot = &Child(root, "BoosterInfos").transform();
    view.rewardRoot = &Child(root, "Rewards").transform();
    Host::GameObject& templates = Child(root, "Templates");
    Host::GameObject& booster = Child(templates, "BoosterButton");
    auto& button = booster.AddComponent<Framework::BoosterButton>();
    button.mainButton = &booster.AddComponent<Button>();
    button.addMoreButton = &ChildWith<Button>(booster, "AddMore");
    button.amountText = &ChildWith<Text>(booster, "Amount");
    button.iconImage = &ChildWith<Image>(booster, "Icon");
    button.highlightImage = &ChildWith<Image>(booster, "Highlight");
    view.boosterButtonTemplate = &booster;
    Host::GameObject& info = Child(templates, "BoosterInfo");
    info.AddComponent<Text>();
    view.boosterInfoTemplate = &info;
    Host::GameObject& slot = Child(templates, "RewardSlot");
    slot.AddComponent<Image>();
    view.rewardSlotTemplate = &slot;
    // Switched off while the root is still inactive, so activating the root on the next step does
    // not activate the templates along with it.
    templates.SetActive(false);
    root.SetActive(true);
    return view;
}

// Normal map 0 (12 stages) and Hard maps 0-1 (12 stages each), 4 stamina, monster level 1.
inline Framework::Data::RSDAsset AdventureCoreSheet() {
    // Three Normal maps and two Hard ones at 12 stages each give 60 rows, with Ids such as
    // Hard1_4. Master gets none, which the tests use as a stage without a row. Numbers are written
    // as JSON strings, and the comma goes before each row but the first, so the array has no stray
    // separator.
    std::string stages;
    for (const char* d : {"Normal", "Hard"})
        for (int map = 0; map < (std::string(d) == "Normal" ? 3 : 2); ++map)
            for (int stage = 0; stage < 12; ++stage)
                stages += std::string(stages.empty() ? "" : ",") + R"({"Id":")" + d + std::to_string(map) + "_" + std::to_string(stage) +
                          R"(","Difficulty":")" + d + R"(","MapId":")" + std::to_string(map) + R"(","StageId":")" + std::to_string(stage) +
                          R"(","MonsterLevel":"1","Stamina":"4"})";
    Framework::Data::RSDAsset asset("Core", {{"AdventureLevelData", "Framework.AdventureLevelData"}}, R"({"AdventureLevelData":[)" + stages + "]}");
    asset.Init(RowsTest::MakeSerializer());
    return asset;
}

// A scene presenter and a scene manager stand-in that records the scene loads asked for.
class ScreenController : public Host::Behaviour {};
class ScreenScene : public Tallowpine::UI::BaseScenePresenterOf<ScreenController> {
protected:
    void Initialize(ScreenController&) override {}
};
struct SceneLoads {
    std::vector<std::type_index> asked;
};
// The engine reset empties the scene access again.
inline void InstallSceneLoads(Host::Behaviour& manager, SceneLoads& loads) {
    // Both hooks ignore the behaviour passed in: any lookup gets this one manager, and a load only
    // appends its type. They capture by reference, so neither argument may be a temporary.
    Tallowpine::UI::SceneAccess::Set([&manager](Host::Behaviour&) { return &manager; },
                                     [&loads](Host::Behaviour&, std::type_index type) { loads.asked.push_back(type); });
}


// The world map's two views and the reward list, as the menu scene lays them out.
using Framework::WorldMapViews;
inline WorldMapViews BuildWorldMapViews(Host::GameObject& parent) { return Framework::LayOutWorldMap(parent); }

// A profile on the hub's pieces whose bag and storage hold 50 (the bare hub's hold nothing).
struct RoomyProfile {
    // Members are constructed in the order they are declared below, not in the order of this list.
    // The two capacity stats must stay above the bag and storage, and the bag above the player
    // that receives it.
    explicit RoomyProfile(Framework::GameSceneManager& hub)
        : bag(capacity, *hub.runes, *hub.materials),
          storage(storageCapacity, *hub.runes, *hub.materials),
          player(Framework::Save::PlayerInfo{}, hub.stats, Framework::BarePlayerExpRows(), *hub.WeaponMasteryDatabase,
                 *hub.SetBonusManager, bag, *hub.runes, *hub.materials, *hub.currencies, *hub.towerProgress) {
        player.AdventureProgression.SetUpNewAdventure();
    }
    Tallowpine::Stat::Stat capacity{50.f}, storageCapacity{50.f};
    Framework::Items::EquipmentBag bag;
    Framework::Items::Storage storage;
    Framework::PlayerData player;
};

}  // namespace AdventureScreens
