#pragma once
// Shared pieces of the adventure screens' tests: an ad mediation under the test's control.

#include <string>
#include <string_view>
#include <vector>

#include "game/features/shop/IAdsManager.h"

namespace AdventureScreens {

class FakeAds : public Framework::IAdsManager {
public:
    bool ready = true;
    std::vector<std::string> rewarded, interstitials;
    int interstitialRequests = 0, stageSelectionInterstitials = 0;
    void Initialize() override {}
    void Tick(float) override {}
    void EnableInterstitialAd(bool) override {}
    void Dispose() override {}
    bool IsRewardedAdReady() const override { return ready; }
    bool TryShowRewardedAd(std::string_view placement) override {
        rewarded.emplace_back(placement);
        return ready;
    }
    void RequestInterstitialAd() override { ++interstitialRequests; }
    void ShowInterstitialAd(std::string_view placement) override { interstitials.emplace_back(placement); }
    void ShowFullSelectStageInterstitial() override { ++stageSelectionInterstitials; }
    void CompleteRewarded() { RewardedAdCompleted.Invoke(); }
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
#include "game/features/menus/adventure/StageDetailPresenter.h"
#include "game/features/items/EquipmentBag.h"
#include "game/features/profile/PlayerData.h"
#include "game/hub/boot/BareHub.h"
#include "host/core/GameObject.h"
#include "host/ui/Canvas.h"
#include "tests/game/data/rows/SheetTestSupport.h"

namespace AdventureScreens {

inline Host::GameObject& Child(Host::GameObject& parent, const char* name) {
    return Host::GameObject::CreateWithRect(name, &parent.transform());
}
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
    templates.SetActive(false);
    root.SetActive(true);
    return view;
}

// Normal map 0 (12 stages) and Hard maps 0-1 (12 stages each), 4 stamina, monster level 1.
inline Framework::Data::RSDAsset AdventureCoreSheet() {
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
    Tallowpine::UI::SceneAccess::Set([&manager](Host::Behaviour&) { return &manager; },
                                     [&loads](Host::Behaviour&, std::type_index type) { loads.asked.push_back(type); });
}


// The world map's two views and the reward list: 4 difficulty tabs, 12 slots with 3 stars each,
// 11 paths, 3 chests, the arrows and the menu buttons.
struct WorldMapViews {
    Framework::DifficultySelectionView* difficulties = nullptr;
    Framework::MapSelectionView* map = nullptr;
    Framework::MapRewardView* rewards = nullptr;
};

inline WorldMapViews BuildWorldMapViews(Host::GameObject& parent) {
    using namespace Host::UI;
    using namespace Framework;
    WorldMapViews out;
    Host::GameObject& holder = Child(parent, "WorldMapScreens");
    holder.SetActive(false);  // the widgets wake once their handles are set
    Host::GameObject& tabs = Child(holder, "Difficulties");
    tabs.AddComponent<Canvas>();
    out.difficulties = &tabs.AddComponent<DifficultySelectionView>();
    for (Data::Difficulty d : {Data::Difficulty::Normal, Data::Difficulty::Hard, Data::Difficulty::Expert, Data::Difficulty::Master}) {
        Host::GameObject& tab = Child(tabs, "Tab");
        auto& button = tab.AddComponent<DifficultyButton>();
        button.difficulty = d;
        button.button = &tab.AddComponent<Button>();
        button.selectionImage = &Child(tab, "Selected");
        button.lockImage = &Child(tab, "Lock");
        out.difficulties->buttons.emplace_back(&button);
    }
    Host::GameObject& mapObject = Child(holder, "WorldMap");
    mapObject.AddComponent<Canvas>();
    MapSelectionView& map = mapObject.AddComponent<MapSelectionView>();
    out.map = &map;
    map.mapNameText = &ChildWith<Text>(mapObject, "MapName");
    map.starCountText = &ChildWith<Text>(mapObject, "StarCount");
    map.starProgressBar = &ChildWith<Image>(mapObject, "StarBar");
    map.background = &ChildWith<Image>(mapObject, "Background");
    map.mapBackgrounds = {"maps/Forest", "maps/Desert", "maps/Snow"};
    map.difficultyIcons = {"stage/Hard", "stage/Expert", "stage/Master"};
    map.nextMapButton = &ChildWith<Button>(mapObject, "Next");
    map.previousMapButton = &ChildWith<Button>(mapObject, "Previous");
    map.inventoryButton = &ChildWith<Button>(mapObject, "Inventory");
    map.storageButton = &ChildWith<Button>(mapObject, "Storage");
    map.weaponMasteryButton = &ChildWith<Button>(mapObject, "WeaponMastery");
    map.chargeMasteryButton = &ChildWith<Button>(mapObject, "ChargeMastery");
    map.highlight = &Child(mapObject, "Highlight");
    for (int s = 0; s < 12; ++s) {
        Host::GameObject& slotObject = Child(mapObject, "Slot");
        slotObject.transform().SetPosition({static_cast<float>(s), 0.f, 0.f});
        auto& slot = slotObject.AddComponent<LevelSelectionSlot>();
        slot.button = &slotObject.AddComponent<Button>();
        slot.levelNameText = &ChildWith<Text>(slotObject, "Level");
        slot.lockIcon = &Child(slotObject, "Lock");
        slot.unlockBadge = &Child(slotObject, "Badge");
        slot.unlockBadgeText = &ChildWith<Text>(*slot.unlockBadge, "Text");
        slot.difficultyImage = &ChildWith<Image>(slotObject, "DifficultyIcon");
        for (int star = 0; star < 3; ++star) slot.stars.emplace_back(&ChildWith<Image>(slotObject, "Star"));
        map.stageSlots.emplace_back(&slot);
        if (s == 11) continue;
        Host::GameObject& pathObject = Child(mapObject, "Path");
        auto& path = pathObject.AddComponent<StagePathView>();
        path.DestStageId = s + 1;
        ChildWith<Image>(pathObject, "Node");
        map.stagePaths.emplace_back(&path);
    }
    for (int id = 0; id < 3; ++id) {
        Host::GameObject& chestObject = Child(mapObject, "Chest");
        auto& chest = chestObject.AddComponent<StarRewardButton>();
        chest.Id = id;
        chest.button = &chestObject.AddComponent<Button>();
        chest.icon = &ChildWith<Image>(chestObject, "Icon");
        chest.normalSprite = "chest/Normal";
        chest.availableSprite = "chest/Available";
        chest.collectedSprite = "chest/Collected";
        map.starRewardButtons.emplace_back(&chest);
    }
    Host::GameObject& rewardObject = Child(holder, "MapRewards");
    rewardObject.AddComponent<Canvas>();
    out.rewards = &rewardObject.AddComponent<MapRewardView>();
    out.rewards->closeButton = &ChildWith<Button>(rewardObject, "Close");
    out.rewards->slotRoot = &Child(rewardObject, "Slots").transform();
    Host::GameObject& slotTemplate = Child(rewardObject, "SlotTemplate");
    auto& rewardSlot = slotTemplate.AddComponent<MapRewardSlot>();
    rewardSlot.icon = &slotTemplate.AddComponent<Image>();
    rewardSlot.starCountText = &ChildWith<Text>(slotTemplate, "Stars");
    rewardSlot.claimedOverlay = &Child(slotTemplate, "Claimed");
    slotTemplate.SetActive(false);
    out.rewards->slotTemplate = &slotTemplate;
    holder.SetActive(true);
    return out;
}

// A profile on the hub's pieces whose bag and storage hold 50 (the bare hub's hold nothing).
struct RoomyProfile {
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
