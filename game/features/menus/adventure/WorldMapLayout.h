#pragma once
// The world map's views as the menu scene lays them out: the difficulty tabs, the map with its 12
// stage slots (3 stars each), 11 walked paths, 3 star chests, the arrows and the menu links, and
// the map-reward list; the inventory and the two mastery links carry red-dot badges. Built in
// code, since a template field holds no list of handles.

namespace Host {
class GameObject;
}

namespace Framework {

class DifficultySelectionView;
class MapSelectionView;
class MapRewardView;

struct WorldMapViews {
    DifficultySelectionView* difficulties = nullptr;
    MapSelectionView* map = nullptr;
    MapRewardView* rewards = nullptr;
};

// Under `parent`, in a holder object "WorldMapScreens".
WorldMapViews LayOutWorldMap(Host::GameObject& parent);

}  // namespace Framework
