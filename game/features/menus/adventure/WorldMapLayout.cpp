/*
 * Builds the world map's three screens in code under one holder object: the difficulty tabs, the
 * map itself and the map-reward list. Two small helpers create the child objects, and the
 * addresses of the widgets go into the handle fields of the views and slots that use them. The
 * holder is switched off before the first view is added and switched on as the last step, so the
 * views find their handles set when they wake. The caller gets plain pointers to the three views.
 */
#include "game/features/menus/adventure/WorldMapLayout.h"

#include "framework/ui/NotifiableScenelet.h"
#include "game/features/menus/adventure/MapSelectionPresenter.h"
#include "host/core/GameObject.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace Framework {

namespace {

Host::GameObject& WorldMapChild(Host::GameObject& parent, const char* name) { return Host::GameObject::CreateWithRect(name, &parent.transform()); }

// Each call makes a new child object carrying one T. Calling it twice with the same name gives two
// separate widgets, which the three "Star" images of a slot rely on.
template <class T>
T& WorldMapChildWith(Host::GameObject& parent, const char* name) {
    return WorldMapChild(parent, name).AddComponent<T>();
}

// A red dot over a menu link: the badge's rules are the hub's (they read the game state).
void WorldMapBadge(Host::UI::Button& button) {
    // The badge component sits on the button's own object, while its dot is a child image that
    // starts disabled, so no dot shows until something enables it.
    auto& badge = button.gameObject().AddComponent<Tallowpine::UI::NotifiableScenelet>();
    badge._notiImage = &WorldMapChildWith<Host::UI::Image>(button.gameObject(), "RedDot");
    badge._notiImage->SetEnabled(false);
}

}  // namespace

// Every call builds a complete new set and does not look for an existing holder. The returned
// pointers own nothing and are good only while the objects under `parent` exist.
WorldMapViews LayOutWorldMap(Host::GameObject& parent) {
    using namespace Host::UI;
    WorldMapViews out;
    Host::GameObject& holder = WorldMapChild(parent, "WorldMapScreens");
    holder.SetActive(false);  // the widgets wake once their handles are set
    Host::GameObject& tabs = WorldMapChild(holder, "Difficulties");
    tabs.AddComponent<Canvas>();
    out.difficulties = &tabs.AddComponent<DifficultySelectionView>();
    // The order of this list is the order of the tabs and of difficulties->buttons, so index 0 is
    // Normal and index 3 is Master.
    for (Data::Difficulty d : {Data::Difficulty::Normal, Data::Difficulty::Hard, Data::Difficulty::Expert, Data::Difficulty::Master}) {
        Host::GameObject& tab = WorldMapChild(tabs, "Tab");
        auto& button = tab.AddComponent<DifficultyButton>();
        button.difficulty = d;
        button.button = &tab.AddComponent<Button>();
        button.selectionImage = &WorldMapChild(tab, "Selected");
        button.lockImage = &WorldMapChild(tab, "Lock");
        out.difficulties->buttons.emplace_back(&button);
    }
    Host::GameObject& mapObject = WorldMapChild(holder, "WorldMap");
    mapObject.AddComponent<Canvas>();
    MapSelectionView& map = mapObject.AddComponent<MapSelectionView>();
    out.map = &map;
    map.mapNameText = &WorldMapChildWith<Text>(mapObject, "MapName");
    map.starCountText = &WorldMapChildWith<Text>(mapObject, "StarCount");
    map.starProgressBar = &WorldMapChildWith<Image>(mapObject, "StarBar");
    map.background = &WorldMapChildWith<Image>(mapObject, "Background");
    map.mapBackgrounds = {"maps/Forest", "maps/Desert", "maps/Snow"};
    // Normal has no icon, so the list is one shorter than the tabs: Hard is tab 1 but icon 0, and
    // Master is tab 3 but icon 2.
    map.difficultyIcons = {"stage/Hard", "stage/Expert", "stage/Master"};
    map.nextMapButton = &WorldMapChildWith<Button>(mapObject, "Next");
    map.previousMapButton = &WorldMapChildWith<Button>(mapObject, "Previous");
    map.inventoryButton = &WorldMapChildWith<Button>(mapObject, "Inventory");
    map.storageButton = &WorldMapChildWith<Button>(mapObject, "Storage");
    map.weaponMasteryButton = &WorldMapChildWith<Button>(mapObject, "WeaponMastery");
    map.chargeMasteryButton = &WorldMapChildWith<Button>(mapObject, "ChargeMastery");
    for (Button* link :
         {map.inventoryButton.get(), map.weaponMasteryButton.get(), map.chargeMasteryButton.get()})
        WorldMapBadge(*link);
    map.highlight = &WorldMapChild(mapObject, "Highlight");
    for (int s = 0; s < 12; ++s) {
        Host::GameObject& slotObject = WorldMapChild(mapObject, "Slot");
        slotObject.transform().SetPosition({static_cast<float>(s), 0.f, 0.f});
        auto& slot = slotObject.AddComponent<LevelSelectionSlot>();
        slot.button = &slotObject.AddComponent<Button>();
        slot.levelNameText = &WorldMapChildWith<Text>(slotObject, "Level");
        slot.lockIcon = &WorldMapChild(slotObject, "Lock");
        slot.unlockBadge = &WorldMapChild(slotObject, "Badge");
        // The text hangs under the badge object instead of the slot, so switching the badge off
        // hides both. It needs unlockBadge to be set first.
        slot.unlockBadgeText = &WorldMapChildWith<Text>(*slot.unlockBadge, "Text");
        slot.difficultyImage = &WorldMapChildWith<Image>(slotObject, "DifficultyIcon");
        for (int star = 0; star < 3; ++star) slot.stars.emplace_back(&WorldMapChildWith<Image>(slotObject, "Star"));
        map.stageSlots.emplace_back(&slot);
        // Paths join neighbouring slots, so the last slot has none after it. Slot 0 adds a path
        // with DestStageId 1, slot 10 adds one with DestStageId 11, and slot 11 stops here.
        if (s == 11) continue;
        Host::GameObject& pathObject = WorldMapChild(mapObject, "Path");
        auto& path = pathObject.AddComponent<StagePathView>();
        path.DestStageId = s + 1;
        WorldMapChildWith<Image>(pathObject, "Node");
        map.stagePaths.emplace_back(&path);
    }
    for (int id = 0; id < 3; ++id) {
        Host::GameObject& chestObject = WorldMapChild(mapObject, "Chest");
        auto& chest = chestObject.AddComponent<StarRewardButton>();
        // Ids run from 0 to 2 and equal the chest's index in starRewardButtons.
        chest.Id = id;
        chest.button = &chestObject.AddComponent<Button>();
        chest.icon = &WorldMapChildWith<Image>(chestObject, "Icon");
        chest.normalSprite = "chest/Normal";
        chest.availableSprite = "chest/Available";
        chest.collectedSprite = "chest/Collected";
        map.starRewardButtons.emplace_back(&chest);
    }
    Host::GameObject& rewardObject = WorldMapChild(holder, "MapRewards");
    rewardObject.AddComponent<Canvas>();
    out.rewards = &rewardObject.AddComponent<MapRewardView>();
    out.rewards->closeButton = &WorldMapChildWith<Button>(rewardObject, "Close");
    out.rewards->slotRoot = &WorldMapChild(rewardObject, "Slots").transform();
    Host::GameObject& slotTemplate = WorldMapChild(rewardObject, "SlotTemplate");
    auto& rewardSlot = slotTemplate.AddComponent<MapRewardSlot>();
    rewardSlot.icon = &slotTemplate.AddComponent<Image>();
    rewardSlot.starCountText = &WorldMapChildWith<Text>(slotTemplate, "Stars");
    rewardSlot.claimedOverlay = &WorldMapChild(slotTemplate, "Claimed");
    // The template is switched off on its own, since otherwise activating the holder below would
    // show it as a stray reward row.
    slotTemplate.SetActive(false);
    out.rewards->slotTemplate = &slotTemplate;
    holder.SetActive(true);
    return out;
}


}  // namespace Framework
