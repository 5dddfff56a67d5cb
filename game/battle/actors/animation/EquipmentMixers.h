#pragma once
// Dressing the hero. SkinEquipmentMixer keeps one skin per item type ("<graphic set>/<slot>") and
// merges them into one run-time skin, "MixedSkin", that the hero's skeleton shows; missing skins
// fall back to the default set's. MultiSlotEquipmentMixer instead finds each body part's template
// by path and attaches it to a multi-slot engine.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/battle/actors/animation/MultiSlotAnimationEngine.h"
#include "game/data/tables/GameEnums.h"
#include "host/core/Handle.h"

namespace Host {
class Component;
class GameObject;
}  // namespace Host
namespace Host::Skeleton {
class Skin;
}
namespace Framework {
class IAssetCache;
struct EquipmentSetData;
}  // namespace Framework

namespace Framework::Character {

class IAnimationEngine;

class SkinEquipmentMixer {
public:
    static constexpr const char* DefaultSetId = "Set0";

    // The engine must outlive the mixer unless it is a component (then the mixer stops quietly).
    explicit SkinEquipmentMixer(IAnimationEngine& animationEngine);

    const std::shared_ptr<Host::Skeleton::Skin>& MixedSkin() const { return _mixedSkin; }
    static const std::vector<std::pair<Data::ItemType, std::string_view>>& ItemSlotMapping();
    // The recorded skin name per item type, in the order the types were first recorded.
    const std::vector<std::pair<Data::ItemType, std::string>>& EquipSkins() const { return _equipSkins; }

    // Shows set `setId`'s skin (through its graphic set id) for one item type; applied at once.
    void SetItemSlot(const std::string& setId, Data::ItemType itemType, bool applyImmediately);
    void SetSlotToDefaultSkin(Data::ItemType itemType, bool applyImmediately);
    // Every slot back to the default set, shown.
    void SetToMixedSkin();
    // The whole figure in one set, shown.
    void ApplySkinSet(const std::string& setId);
    // Rebuilds the records and the mixed skin from one set; shows nothing by itself.
    void SetSkinToSet(const std::string& setId);

private:
    IAnimationEngine* Engine() const;
    static const std::string_view* SlotOf(Data::ItemType type);
    void Record(Data::ItemType type, std::string name);

    IAnimationEngine* _animationEngine;
    Host::Handle<Host::Component> _engineComponent;  // set when the engine is a component
    std::shared_ptr<Host::Skeleton::Skin> _mixedSkin;
    std::vector<std::pair<Data::ItemType, std::string>> _equipSkins;
};

class MultiSlotEquipmentMixer {
public:
    static constexpr const char* HelmetPath = "/head";
    static constexpr const char* ChestPath = "/body";
    static constexpr const char* GloveLeftPath = "/Rearhand";
    static constexpr const char* GloveRightPath = "/Fronthand";
    static constexpr const char* BootLeftPath = "/Rearleg";
    static constexpr const char* BootRightPath = "/Frontleg";
    static constexpr const char* OneHandedSwordPath = "OHSword/";

    // Templates are cached under their path; the mixer must not outlive the cache.
    MultiSlotEquipmentMixer(std::string root, IAssetCache& assetCache, const std::vector<EquipmentSetData>& setData);
    ~MultiSlotEquipmentMixer();
    MultiSlotEquipmentMixer(const MultiSlotEquipmentMixer&) = delete;
    MultiSlotEquipmentMixer& operator=(const MultiSlotEquipmentMixer&) = delete;

    // The recorded path; an unknown set id logs an error and gives "".
    std::string GetArmorPath(const std::string& setId, ItemSkeleton itemSkeleton) const;
    std::string WeaponPath() const { return _root + OneHandedSwordPath + "sword1"; }
    std::string WeaponEffectPath() const { return _root + OneHandedSwordPath + "effect"; }

    void SetSkeletonDataAsset(MultiSlotAnimationEngine& engine, const std::string& setId, Data::ItemType itemType);
    void SetSkeletonDataAssetAsync(MultiSlotAnimationEngine& engine, const std::string& setId, Data::ItemType itemType);
    void LoadSkeletonDataAsync(const std::string& setId, Data::ItemType itemType);

    void SetArmor(MultiSlotAnimationEngine& engine, const std::string& setId, ItemSkeleton part);
    void SeArmorAsync(MultiSlotAnimationEngine& engine, const std::string& setId, ItemSkeleton part);
    void LoadAsync(const std::string& path);

private:
    struct Alive {};
    // The cached template, else one loaded now from the built-in templates and cached.
    Host::GameObject* TemplateNow(const std::string& path);
    Host::GameObject* Cached(const std::string& path);
    void AttachNow(MultiSlotAnimationEngine& engine, ItemSkeleton part, const std::string& path);
    void AttachAsync(MultiSlotAnimationEngine& engine, ItemSkeleton part, const std::string& path);

    std::string _root;
    IAssetCache* _assetCache;
    std::map<std::string, std::map<ItemSkeleton, std::string>> _armorPathLookup;
    std::shared_ptr<Alive> _alive = std::make_shared<Alive>();  // loads arriving later check it
};

// A template kept in the asset cache by path.
struct PartTemplateAsset {
    Host::Handle<Host::GameObject> root;
};

}  // namespace Framework::Character
