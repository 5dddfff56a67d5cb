/*
 * Dresses a figure in one of two ways: by merging named skins into one skin, or by attaching a
 * separate template for each body part. The skin mixer records a skin name per item type, rebuilds
 * the merged skin from those records when an item changes, and then tells the engine to apply it.
 * The multi-slot mixer turns a set id and item type into template paths, looks in the shared asset
 * cache first, and attaches the result at once or when its load finishes. Loads that finish late
 * check that the mixer still exists before they touch it.
 */
#include "game/battle/actors/animation/EquipmentMixers.h"

#include <functional>

#include "game/core/engines/IAnimationEngine.h"
#include "game/core/AssetCache.h"
#include "game/data/rows/ItemRows.h"
#include "game/data/tables/EnumCollection.h"
#include "game/core/ItemGraphicSets.h"
#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/deferred/Task.h"
#include "host/log/Log.h"
#include "host/skeleton/SkeletonAnimation.h"
#include "host/skeleton/SkeletonDataCache.h"
#include "host/templates/TemplateRegistry.h"

namespace Framework::Character {

namespace Sk = Host::Skeleton;
using Data::ItemType;

// ---- SkinEquipmentMixer

SkinEquipmentMixer::SkinEquipmentMixer(IAnimationEngine& animationEngine)
    : _animationEngine(&animationEngine), _mixedSkin(std::make_shared<Sk::Skin>("MixedSkin")) {
    // The interface alone can't tell whether the engine still exists; a component can be followed
    // through a handle.
    if (auto* component = dynamic_cast<Host::Component*>(&animationEngine))
        _engineComponent = Host::Handle<Host::Component>(*component);
    // The skin is filled before the engine receives it. SetItemSlot later changes this same object
    // in place and just calls ApplySkin.
    SetSkinToSet(DefaultSetId);
    animationEngine.SetSkin(_mixedSkin);
}

IAnimationEngine* SkinEquipmentMixer::Engine() const {
    // A handle that was never set means the engine is no component, and the plain pointer is used.
    // One that was set but is now empty means the engine has been destroyed.
    if (_engineComponent.id().valid() && !_engineComponent) return nullptr;  // the figure is gone
    return _animationEngine;
}

const std::vector<std::pair<ItemType, std::string_view>>& SkinEquipmentMixer::ItemSlotMapping() {
    return Data::EnumCollection::ItemSlotMapping();
}

// Null means the item type has no skin slot. The result points into the mapping table, so nothing
// is copied.
const std::string_view* SkinEquipmentMixer::SlotOf(ItemType type) {
    for (const auto& [t, slot] : ItemSlotMapping())
        if (t == type) return &slot;
    return nullptr;
}

// An existing record is replaced in place, which keeps its position; SetItemSlot merges skins in
// this order.
void SkinEquipmentMixer::Record(ItemType type, std::string name) {
    for (auto& [t, recorded] : _equipSkins)
        if (t == type) {
            recorded = std::move(name);
            return;
        }
    _equipSkins.emplace_back(type, std::move(name));
}

// Here setId is used directly as the name prefix, without the graphic set lookup of SetItemSlot. A
// slot whose skin the engine lacks is skipped and gets no record. If the engine is gone, the
// records and the merged skin are left empty.
void SkinEquipmentMixer::SetSkinToSet(const std::string& setId) {
    _equipSkins.clear();
    _mixedSkin->Clear();
    IAnimationEngine* engine = Engine();
    if (!engine) return;
    for (const auto& [type, slot] : ItemSlotMapping()) {
        std::string name = setId + "/" + std::string(slot);
        std::shared_ptr<const Sk::Skin> skin;
        if (engine->TryFindSkin(name, skin)) {
            _mixedSkin->AddSkin(*skin);
            Record(type, std::move(name));
        }
    }
}

void SkinEquipmentMixer::SetItemSlot(const std::string& setId, ItemType itemType, bool applyImmediately) {
    (void)applyImmediately;  // the skin shows at once either way
    const std::string_view* slot = SlotOf(itemType);
    IAnimationEngine* engine = Engine();
    // Checked before the skin is cleared, so a type without a slot leaves the present look
    // untouched.
    if (!slot || !engine) return;
    const std::string graphicSetId = ItemGraphicSets::Get(setId);
    // The merged skin is rebuilt from nothing, so the old skin of the changed slot can't linger.
    // The other types are added back from their records first, and the new one comes last.
    _mixedSkin->Clear();

    std::shared_ptr<const Sk::Skin> skin;
    for (const auto& [type, recorded] : _equipSkins) {
        if (type == itemType || recorded.empty()) continue;
        if (engine->TryFindSkin(recorded, skin)) {
            _mixedSkin->AddSkin(*skin);
            continue;
        }
        // The record keeps the missing name even though the default is shown, so the next rebuild
        // tries that name again.
        Host::Log::Warning("Not found skin " + recorded + ". Use Default");
        if (const std::string_view* s = SlotOf(type); s && engine->TryFindSkin(std::string(DefaultSetId) + "/" + std::string(*s), skin))
            _mixedSkin->AddSkin(*skin);
    }

    // With graphic set id "Set3" and a slot called "head", the name is "Set3/head".
    std::string name = graphicSetId + "/" + std::string(*slot);
    if (engine->TryFindSkin(name, skin)) {
        _mixedSkin->AddSkin(*skin);
        Record(itemType, std::move(name));
    } else {
        const std::string defaultName = std::string(DefaultSetId) + "/" + std::string(*slot);
        Host::Log::Warning("Cannot find skin " + name + ". Use default " + defaultName);
        if (engine->TryFindSkin(defaultName, skin))
            _mixedSkin->AddSkin(*skin);
        else
            Host::Log::Error("Try Use Default skin " + name + ". But not found");
    }
    engine->ApplySkin();
}

void SkinEquipmentMixer::SetSlotToDefaultSkin(ItemType itemType, bool applyImmediately) {
    (void)applyImmediately;
    SetItemSlot(DefaultSetId, itemType, false);
}

void SkinEquipmentMixer::SetToMixedSkin() { ApplySkinSet(DefaultSetId); }

// Replaces all records, so items chosen earlier through SetItemSlot are forgotten.
void SkinEquipmentMixer::ApplySkinSet(const std::string& setId) {
    SetSkinToSet(setId);
    if (IAnimationEngine* engine = Engine()) {
        engine->SetSkin(_mixedSkin);
        engine->ApplySkin();
    }
}

// ---- MultiSlotEquipmentMixer

namespace {
// The parameters are taken by value because the coroutine outlives the caller's statement; a
// reference could dangle once it suspends. The callback gets null when no template was loaded.
Host::Task<void> LoadTemplate(std::string path, std::function<void(Host::GameObject*)> done) {
    Host::Handle<Host::GameObject> loaded = co_await Host::TemplateRegistry::LoadAsync(path);
    done(loaded.get());
}

// Parts attached for one item type, in attachment order.
std::vector<ItemSkeleton> PartsOf(ItemType type) {
    // Boots and gloves cover two parts each. Other types, weapons included, give an empty list, so
    // loops over it do nothing.
    switch (type) {
        case ItemType::Helm: return {ItemSkeleton::Helm};
        case ItemType::Chest: return {ItemSkeleton::Chest};
        case ItemType::Boots: return {ItemSkeleton::BootL, ItemSkeleton::BootR};
        case ItemType::Gloves: return {ItemSkeleton::GloveL, ItemSkeleton::GloveR};
        default: return {};
    }
}
}  // namespace

MultiSlotEquipmentMixer::MultiSlotEquipmentMixer(std::string root, IAssetCache& assetCache,
                                                 const std::vector<EquipmentSetData>& setData)
    : _root(std::move(root)), _assetCache(&assetCache) {
    for (const EquipmentSetData& row : setData) {
        // No separator is added after the root, so it has to bring its own: "Hero/" with id "Set1"
        // gives "Hero/Set1/head" for the helmet.
        const std::string base = _root + row.Id;
        _armorPathLookup[row.Id] = {{ItemSkeleton::Helm, base + HelmetPath},     {ItemSkeleton::Chest, base + ChestPath},
                                    {ItemSkeleton::GloveL, base + GloveLeftPath}, {ItemSkeleton::GloveR, base + GloveRightPath},
                                    {ItemSkeleton::BootL, base + BootLeftPath},   {ItemSkeleton::BootR, base + BootRightPath}};
    }
}

// Destroying _alive expires the weak pointers held by loads still running, which is how their
// callbacks learn that the mixer is gone.
MultiSlotEquipmentMixer::~MultiSlotEquipmentMixer() = default;

std::string MultiSlotEquipmentMixer::GetArmorPath(const std::string& setId, ItemSkeleton itemSkeleton) const {
    const auto set = _armorPathLookup.find(setId);
    if (set != _armorPathLookup.end())
        if (const auto path = set->second.find(itemSkeleton); path != set->second.end()) return path->second;
    // An unknown set and an unknown part both end here. The loaders treat the empty path as
    // nothing to do.
    Host::Log::Error("No part path for set " + setId);
    return {};
}

Host::GameObject* MultiSlotEquipmentMixer::Cached(const std::string& path) {
    if (!_assetCache->HasCache(path)) return nullptr;
    std::shared_ptr<PartTemplateAsset> cached;
    // Null also covers an entry whose template has since been destroyed, because the cache holds
    // just a handle to it.
    return _assetCache->TryGetCache(path, cached) && cached ? cached->root.get() : nullptr;
}

Host::GameObject* MultiSlotEquipmentMixer::TemplateNow(const std::string& path) {
    if (path.empty()) return nullptr;
    if (_assetCache->HasCache(path)) return Cached(path);
    const Host::Handle<Host::GameObject> loaded = Host::TemplateRegistry::Get(path);
    // A failed load is not cached, so a later call tries again.
    if (!loaded) return nullptr;
    _assetCache->CacheAsset(path, std::make_shared<PartTemplateAsset>(PartTemplateAsset{loaded}), /*permanent=*/false);
    return loaded.get();
}

void MultiSlotEquipmentMixer::AttachNow(MultiSlotAnimationEngine& engine, ItemSkeleton part, const std::string& path) {
    if (Host::GameObject* t = TemplateNow(path)) engine.SetGraphicSlot(part, *t);
}

void MultiSlotEquipmentMixer::AttachAsync(MultiSlotAnimationEngine& engine, ItemSkeleton part, const std::string& path) {
    if (path.empty()) return;
    // A cached path is attached before this call returns; otherwise the part appears when the load
    // completes.
    if (_assetCache->HasCache(path)) {
        if (Host::GameObject* t = Cached(path)) engine.SetGraphicSlot(part, *t);
        return;
    }
    // Two separate lifetimes are guarded: the weak pointer covers this mixer, the handle covers
    // the engine. The callback must test the first before it uses any member.
    const std::weak_ptr<Alive> alive = _alive;
    const Host::Handle<MultiSlotAnimationEngine> target(engine);
    LoadTemplate(path, [this, alive, target, part, path](Host::GameObject* loaded) {
        if (alive.expired() || !loaded) return;
        if (!_assetCache->HasCache(path))
            _assetCache->CacheAsset(path, std::make_shared<PartTemplateAsset>(PartTemplateAsset{Host::Handle<Host::GameObject>(*loaded)}),
                                    false);
        // The template has been cached by now even if the engine is gone, so the next figure can
        // use it. Another load of the same path may have cached it first; then that entry stays,
        // and this part is still attached.
        if (MultiSlotAnimationEngine* e = target.get()) e->SetGraphicSlot(part, *loaded);
    }).Forget();
}

void MultiSlotEquipmentMixer::SetArmor(MultiSlotAnimationEngine& engine, const std::string& setId, ItemSkeleton part) {
    AttachNow(engine, part, GetArmorPath(setId, part));
}

void MultiSlotEquipmentMixer::SeArmorAsync(MultiSlotAnimationEngine& engine, const std::string& setId, ItemSkeleton part) {
    AttachAsync(engine, part, GetArmorPath(setId, part));
}

// Fills the cache without attaching anything, so a later attach finds its template ready. Paths
// already cached are skipped.
void MultiSlotEquipmentMixer::LoadAsync(const std::string& path) {
    if (path.empty() || _assetCache->HasCache(path)) return;
    const std::weak_ptr<Alive> alive = _alive;
    LoadTemplate(path, [this, alive, path](Host::GameObject* loaded) {
        if (alive.expired() || !loaded) return;
        if (!_assetCache->HasCache(path))
            _assetCache->CacheAsset(path, std::make_shared<PartTemplateAsset>(PartTemplateAsset{Host::Handle<Host::GameObject>(*loaded)}),
                                    false);
        // Parse the skeleton data now, before the part is needed; the template keeps it.
        if (Sk::SkeletonAnimation* s = loaded->GetComponentInChildren<Sk::SkeletonAnimation>(true);
            s && !s->skeletonData() && !s->skeletonDataKey.empty())
            s->SetSkeletonData(Sk::SkeletonDataCache::Load(s->skeletonDataKey));
    }).Forget();
}

void MultiSlotEquipmentMixer::SetSkeletonDataAsset(MultiSlotAnimationEngine& engine, const std::string& setId,
                                                   ItemType itemType) {
    if (itemType == ItemType::GreatSword) {
        // Both templates come from the cache when the weapon is there; otherwise each loads now.
        Host::GameObject* weapon = TemplateNow(WeaponPath());
        // Weapon and effect are attached independently, so one that is missing doesn't hold back
        // the other. The set id plays no part in either path.
        Host::GameObject* effect = TemplateNow(WeaponEffectPath());
        if (weapon) engine.SetGraphicSlot(ItemSkeleton::Weapon, *weapon);
        if (effect) engine.SetGraphicSlot(ItemSkeleton::WeaponEffect, *effect);
        return;
    }
    for (ItemSkeleton part : PartsOf(itemType)) SetArmor(engine, setId, part);
}

void MultiSlotEquipmentMixer::SetSkeletonDataAssetAsync(MultiSlotAnimationEngine& engine, const std::string& setId,
                                                        ItemType itemType) {
    if (itemType == ItemType::GreatSword) {
        AttachAsync(engine, ItemSkeleton::Weapon, WeaponPath());
        AttachAsync(engine, ItemSkeleton::WeaponEffect, WeaponEffectPath());
        return;
    }
    // Each part loads on its own, so a pair such as the two boots may appear at different moments.
    for (ItemSkeleton part : PartsOf(itemType)) SeArmorAsync(engine, setId, part);
}

void MultiSlotEquipmentMixer::LoadSkeletonDataAsync(const std::string& setId, ItemType itemType) {
    // Weapon types have no entry in PartsOf, so this preloads armour parts and does nothing for a
    // great sword.
    for (ItemSkeleton part : PartsOf(itemType)) LoadAsync(GetArmorPath(setId, part));
}

}  // namespace Framework::Character
