/*
 * Plays one animation on several skeletons at once, one per equipment piece, and keeps them drawn
 * in the right order. SetGraphicSlot fills _slots with pooled copies, and the chest copy becomes
 * the master whose data gives the others their slot index. A playback request passes the lock,
 * then the name lookup, then the current set's swap table, and the resulting name goes to each
 * part. Initialize builds the lookup and the swap tables, and queries that go through Master() run
 * it on first use. Tick then writes the stored indices to the renderers as sorting orders.
 */
#include "game/battle/actors/animation/MultiSlotAnimationEngine.h"

#include "framework/pooling/PoolFactory.h"
#include "game/battle/actors/animation/SkeletonAnimationExtension.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/skeleton/SkeletonAnimation.h"

namespace Framework::Character {

namespace Sk = Host::Skeleton;
using Ext = SkeletonAnimationExtension;

namespace {
// Property ids are looked up on the first call and kept in a function-local static, so later
// colour writes skip the lookup by name.
int ColorId() {
    static const int id = Sk::Shader::PropertyToID("_Color");
    return id;
}
int FlashAmountId() {
    static const int id = Sk::Shader::PropertyToID("_FlashAmount");
    return id;
}
int ActiveTintBlackId() {
    static const int id = Sk::Shader::PropertyToID("_TintBlack");
    return id;
}
}  // namespace

// GloveR and WeaponEffect both map to "Front-arm", so a slot index alone can't put the effect in
// front of the glove; Tick gives the effect a fixed order instead.
const char* MultiSlotAnimationEngine::GetSlotName(ItemSkeleton part) {
    switch (part) {
        case ItemSkeleton::Chest: return ChestSlot;
        case ItemSkeleton::GloveL: return GloveLSlot;
        case ItemSkeleton::GloveR: return GloveRSlot;
        case ItemSkeleton::BootL: return BootLSlot;
        case ItemSkeleton::BootR: return BootRSlot;
        case ItemSkeleton::Weapon: return WeaponSlot;
        case ItemSkeleton::WeaponEffect: return WeaponEffectSlot;
        default: return HelmSlot;
    }
}

// ---- parts

MultiSlotAnimationEngine::SkeletonItemSlot::SkeletonItemSlot(ItemSkeleton type, std::string slotName,
                                                             Sk::SkeletonAnimation& skeleton)
    : _type(type), _slotName(std::move(slotName)), _skeletonAnimation(skeleton) {}

// Null once the handle no longer resolves, so callers test the result on every use instead of
// keeping it.
Sk::MeshRenderer* MultiSlotAnimationEngine::SkeletonItemSlot::Renderer() const {
    Sk::SkeletonAnimation* s = _skeletonAnimation.get();
    return s ? &s->meshRenderer() : nullptr;
}

// Only the skeleton is exchanged: type, slot name and the resolved Slot index stay with the entry.
void MultiSlotAnimationEngine::SkeletonItemSlot::UpdateSkeletonAnimation(Sk::SkeletonAnimation& skeleton) {
    _skeletonAnimation = Host::Handle<Sk::SkeletonAnimation>(skeleton);
}

void MultiSlotAnimationEngine::SkeletonItemSlot::UpdateDrawOrder() {
    // An unresolved slot carries its -1 straight into sortingOrder, which places it below a part
    // at index 0.
    if (Sk::MeshRenderer* r = Renderer()) r->sortingOrder = Slot;
}

// ---- sets

void MultiSlotAnimationEngine::AnimationSet::InitializeRuntime() {
    // Cleared first so that running Initialize again doesn't leave names from an earlier list.
    // Entries added with AddSwapAnimation can't be found until this has run.
    _swapDict.clear();
    for (const SwappableAnimation& s : _swapAnimations) _swapDict.emplace(s.Original, s.NewAnimation);
}

// The view points either into _swapDict or at the caller's own characters when there is no entry.
// Use it before the next InitializeRuntime, and don't let it outlive `name`.
std::string_view MultiSlotAnimationEngine::AnimationSet::GetSwapAnimation(std::string_view name) const {
    const auto it = _swapDict.find(name);
    return it == _swapDict.end() ? name : std::string_view(it->second);
}

std::vector<std::string> MultiSlotAnimationEngine::AnimationSet::AnimationNames() const {
    std::vector<std::string> names;
    names.reserve(_swapDict.size());
    // Collects the names to be played, not the logical ones: an entry "run" -> "sword/run"
    // contributes "sword/run".
    for (const auto& [original, swap] : _swapDict) names.push_back(swap);
    return names;
}

// ---- engine

MultiSlotAnimationEngine::MultiSlotAnimationEngine(const MultiSlotAnimationEngine& other)
    : Host::Behaviour(other),
      IAnimationEngine(other),
      _graphicTransform(other._graphicTransform),
      _lockColor(other._lockColor),
      _animationSets(other._animationSets),
      _lock(other._lock) {}

Sk::SkeletonAnimation* MultiSlotAnimationEngine::Master() const {
    // Lazy start from const queries, hence the const_cast. Initialize sets _initialized as its
    // first step, so this branch is taken once at most.
    if (!_initialized) const_cast<MultiSlotAnimationEngine*>(this)->Initialize();
    return _masterSkeletonAnimation.get();
}

Sk::SkeletonAnimation* MultiSlotAnimationEngine::SkeletonAnimation() const { return Master(); }

MultiSlotAnimationEngine::AnimationSet* MultiSlotAnimationEngine::CurrentSet() const {
    // -1 stands for no set. The upper bound matters as well, because MutableAnimationSets lets
    // callers shrink the list after an index was chosen.
    if (_currentAnimationSet < 0 || _currentAnimationSet >= static_cast<int>(_animationSets.size())) return nullptr;
    return const_cast<AnimationSet*>(&_animationSets[static_cast<std::size_t>(_currentAnimationSet)]);
}

// Safe order matters more than it looks: slots are resolved, the master is made valid, then the
// sets are filled and indexed. A repeated call goes back to set 0 and rebuilds the lookup.
void MultiSlotAnimationEngine::Initialize() {
    _initialized = true;
    ApplyMasterSlot();
    _animationLookup.clear();
    _propBlock = Sk::MaterialPropertyBlock();
    // Done before the state() test below, so that a master that wasn't valid yet has had its
    // chance to create a state to listen to.
    if (Sk::SkeletonAnimation* master = _masterSkeletonAnimation.get(); master && !master->valid()) master->Initialize(false);
    // Heard from the start, so the first hit or cast doesn't subscribe.
    if (Sk::SkeletonAnimation* master = _masterSkeletonAnimation.get(); master && master->state())
        _eventListeners.Listen(*master->state());
    // Must come before the loop that indexes the sets, or the default set's names would stay out
    // of its swap table.
    if (_animationSets.empty()) InitializeDefaultSet();
    for (AnimationSet& set : _animationSets) set.InitializeRuntime();
    _currentAnimationSet = _animationSets.empty() ? -1 : 0;
    // The lookup comes from the first set alone, so that set decides which names
    // ForceChangeAnimation and ForceEnsureSetAnimation accept, whichever set is current.
    if (!_animationSets.empty())
        for (std::string& name : _animationSets.front().AnimationNames()) _animationLookup.insert(std::move(name));
}

// Overwrites the first set, or creates it, with one identity entry per animation of the first
// skeleton found below this object. Without a skeleton or its data the set stays empty. Only the
// list is filled here; InitializeRuntime has to index it afterwards.
void MultiSlotAnimationEngine::InitializeDefaultSet() {
    if (_animationSets.empty()) _animationSets.emplace_back();
    AnimationSet& set = _animationSets.front();
    set.Clear();
    set.SetKeyword("default");
    if (const Sk::SkeletonAnimation* part = gameObject().GetComponentInChildren<Sk::SkeletonAnimation>(true);
        part && part->skeletonData())
        for (const Sk::Animation& a : part->skeletonData()->animations()) set.AddSwapAnimation(a.name(), a.name());
}

void MultiSlotAnimationEngine::ApplyMasterSlot() {
    const Sk::SkeletonAnimation* master = _masterSkeletonAnimation.get();
    const Sk::SkeletonData* data = master ? master->skeletonData().get() : nullptr;
    // Without a master or its data each index goes back to -1, so no part keeps an index from an
    // earlier chest.
    for (SkeletonItemSlot& slot : _slots) slot.Slot = data ? data->FindSlotIndex(slot.SlotName()) : -1;
}

// Orders are written again on every tick, so a renderer that came in with a replaced part is
// layered by the next one. The effect gets 100 rather than its slot index, which it shares with
// the right glove.
void MultiSlotAnimationEngine::Tick() {
    for (SkeletonItemSlot& slot : _slots) {
        if (slot.type() == ItemSkeleton::WeaponEffect) {
            if (Sk::MeshRenderer* r = slot.Renderer()) r->sortingOrder = WeaponEffectSortingOrder;
        } else {
            slot.UpdateDrawOrder();
        }
    }
}

// ---- playback

std::string_view MultiSlotAnimationEngine::GetSwapAnimation(std::string_view name) const {
    const AnimationSet* set = CurrentSet();
    return set ? set->GetSwapAnimation(name) : name;
}

// Asks the current set, whereas HasAnimation asks the first. It doesn't trigger Initialize, so
// before that has run the answer is false.
bool MultiSlotAnimationEngine::HasSwapAnimation(std::string_view name) const {
    const AnimationSet* set = CurrentSet();
    return set && set->HasAnimation(name);
}

bool MultiSlotAnimationEngine::HasAnimation(std::string_view animName) const {
    // Called only for its side effect: the first set's table is empty until Initialize has indexed
    // it.
    Master();
    return !_animationSets.empty() && _animationSets.front().HasAnimation(animName);
}

bool MultiSlotAnimationEngine::IsPlaying(std::string_view animName) const {
    return Ext::IsPlaying(Master(), GetSwapAnimation(animName));
}

bool MultiSlotAnimationEngine::IsCurrentAnimationComplete() const { return Ext::IsCurrentAnimationComplete(Master()); }

const std::string& MultiSlotAnimationEngine::CurrentAnimationName() const { return Ext::CurrentAnimationName(Master()); }

void MultiSlotAnimationEngine::ChangeAnimation(std::string_view animName, bool loop, bool restart) {
    // While the lock is held the request is dropped, not queued. ForceChangeAnimation is the way
    // past the lock.
    if (_lock) return;
    ForceChangeAnimation(animName, loop, restart);
}

void MultiSlotAnimationEngine::ForceChangeAnimation(std::string_view animName, bool loop, bool restart) {
    Master();
    // The requested name is tested before swapping. With a current set that maps "run" to
    // "sword/run", "run" itself has to be in the lookup, and the parts are then given "sword/run".
    // An unlisted name leaves them playing what they had.
    if (_animationLookup.find(animName) == _animationLookup.end()) return;
    const std::string_view swap = GetSwapAnimation(animName);
    for (SkeletonItemSlot& slot : _slots) Ext::ChangeAnimation(slot.SkeletonAnimation(), swap, loop, restart);
}

bool MultiSlotAnimationEngine::EnsureSetAnimation(std::string_view animName, bool loop, bool restart) {
    // Reports true although nothing was started, so a caller that repeats the call until it gets
    // true isn't held up by the lock.
    if (_lock) return true;
    return ForceEnsureSetAnimation(animName, loop, restart);
}

bool MultiSlotAnimationEngine::ForceEnsureSetAnimation(std::string_view animName, bool loop, bool restart) {
    Sk::SkeletonAnimation* master = Master();
    // An unlisted name also counts as done, for the same kind of caller: false would make it
    // repeat a request that can't succeed.
    if (_animationLookup.find(animName) == _animationLookup.end()) return true;
    const std::string_view swap = GetSwapAnimation(animName);
    // False ends the call before the other parts are touched. On the call where the master already
    // plays `swap`, the loop below brings the rest along; the chest is in _slots too and is simply
    // asked again.
    if (!Ext::EnsureSetAnimation(master, swap, loop, restart)) return false;
    for (SkeletonItemSlot& slot : _slots) Ext::EnsureSetAnimation(slot.SkeletonAnimation(), swap, loop, restart);
    return true;
}

void MultiSlotAnimationEngine::InterruptAnimation() {
    for (SkeletonItemSlot& slot : _slots)
        if (Sk::SkeletonAnimation* s = slot.SkeletonAnimation()) s->ClearState();
}

// Takes the first set with that keyword; an unknown key keeps the current one. Only later requests
// are affected, since nothing playing is restarted here.
void MultiSlotAnimationEngine::ChangeAnimationSet(std::string_view key) {
    for (std::size_t i = 0; i < _animationSets.size(); ++i)
        if (_animationSets[i].Keyword() == key) {
            _currentAnimationSet = static_cast<int>(i);
            return;
        }
}

void MultiSlotAnimationEngine::ChangeToDefaultAnimationSet() {
    if (!_animationSets.empty()) _currentAnimationSet = 0;
}

void MultiSlotAnimationEngine::ResetPose() {
    if (Sk::SkeletonAnimation* m = Master(); m && m->skeleton()) m->skeleton()->SetToSetupPose();
}

// Assigns exactly -1 or 1, so calling it twice with the same value doesn't flip back, but any
// other scaleX on the skeleton is lost.
void MultiSlotAnimationEngine::SetFlipX(bool flip) {
    for (SkeletonItemSlot& slot : _slots)
        if (Sk::SkeletonAnimation* s = slot.SkeletonAnimation(); s && s->skeleton()) s->skeleton()->scaleX = flip ? -1.f : 1.f;
}

void MultiSlotAnimationEngine::SetFlipY(bool flip) {
    for (SkeletonItemSlot& slot : _slots)
        if (Sk::SkeletonAnimation* s = slot.SkeletonAnimation(); s && s->skeleton()) s->skeleton()->scaleY = flip ? -1.f : 1.f;
}

void MultiSlotAnimationEngine::SetTimeScale(float scale) {
    for (SkeletonItemSlot& slot : _slots)
        if (Sk::SkeletonAnimation* s = slot.SkeletonAnimation()) s->timeScale = scale;
}

float MultiSlotAnimationEngine::TimeScale() const {
    const Sk::SkeletonAnimation* m = Master();
    // With no master the neutral scale 1 is returned, which leaves FrameToSeconds a plain frame
    // conversion.
    return m ? m->timeScale : 1.f;
}

void MultiSlotAnimationEngine::SetClearStateOnDisable(bool clear) {
    for (SkeletonItemSlot& slot : _slots)
        if (Sk::SkeletonAnimation* s = slot.SkeletonAnimation()) s->clearStateOnDisable = clear;
}

bool MultiSlotAnimationEngine::ClearStateOnDisable() const {
    const Sk::SkeletonAnimation* m = Master();
    return m && m->clearStateOnDisable;
}

float MultiSlotAnimationEngine::FrameToSeconds(int frameNumber) const {
    // Both operands are cast to float first, as integer division would turn anything under 60
    // frames into 0. At time scale 1, 30 frames give 30 / 60 = 0.5 seconds.
    return static_cast<float>(frameNumber) / static_cast<float>(FramePerSecond) * TimeScale();
}

// ---- master's data

float MultiSlotAnimationEngine::GetAnimationDuration(std::string_view animName) const {
    // The name is looked up as given, without the current set's swap; pass the result of
    // GetSwapAnimation to measure what a set really plays. An unknown name gives 0.
    const Sk::Animation* a = FindAnimation(animName);
    return a ? a->duration() : 0.f;
}

const Sk::Animation* MultiSlotAnimationEngine::FindAnimation(std::string_view animName) const {
    const Sk::SkeletonAnimation* m = Master();
    return m && m->skeletonData() ? m->skeletonData()->FindAnimation(animName) : nullptr;
}

int MultiSlotAnimationEngine::FindSlotIndex(std::string_view slotName) const {
    const Sk::SkeletonAnimation* m = Master();
    return m && m->skeletonData() ? m->skeletonData()->FindSlotIndex(slotName) : -1;
}

const Sk::EventData* MultiSlotAnimationEngine::FindEvent(std::string_view eventName) const {
    const Sk::SkeletonAnimation* m = Master();
    return m && m->skeletonData() ? m->skeletonData()->FindEvent(eventName) : nullptr;
}

bool MultiSlotAnimationEngine::TryFindSkin(std::string_view skinName, std::shared_ptr<const Sk::Skin>& skin) {
    const Sk::SkeletonAnimation* m = Master();
    // `skin` is assigned in either case, so after a false result it is null and the caller's
    // previous skin is gone from it.
    skin = m && m->skeletonData() ? m->skeletonData()->FindSkin(skinName) : nullptr;
    return skin != nullptr;
}

std::vector<std::string> MultiSlotAnimationEngine::GetAnimationNamesContainString(std::string_view sub) const {
    return Ext::GetAnimationNamesContainString(Master(), sub);
}

void MultiSlotAnimationEngine::SubscribeEvent(const AnimationEventCallback& callback) {
    Sk::SkeletonAnimation* m = Master();
    // Without a master state the callback is not stored for later, so the chest part has to be
    // attached before subscribing.
    if (!m || !m->state()) return;
    _eventListeners.Add(*m->state(), callback);
}

void MultiSlotAnimationEngine::UnsubcribeEvent(const AnimationEventCallback& callback) {
    _eventListeners.Remove(callback);
}

// ---- skins and drawing

void MultiSlotAnimationEngine::SetSkin(std::shared_ptr<const Sk::Skin> skin) {
    for (SkeletonItemSlot& slot : _slots)
        if (Sk::SkeletonAnimation* s = slot.SkeletonAnimation(); s && s->skeleton()) s->skeleton()->SetSkin(skin);
}

void MultiSlotAnimationEngine::ApplySkin() {
    for (SkeletonItemSlot& slot : _slots)
        if (Sk::SkeletonAnimation* s = slot.SkeletonAnimation(); s && s->skeleton()) {
            // Setup pose first, so that the slots take their attachments from the newly set skin;
            // Apply then puts the running animation's changes back on top. In the other order the
            // pose would wipe out the animated frame.
            s->skeleton()->SetSlotsToSetupPose();
            s->state()->Apply(*s->skeleton());
        }
}

float MultiSlotAnimationEngine::SkeletonAlpha() const {
    const Sk::SkeletonAnimation* m = Master();
    return m && m->skeleton() ? m->skeleton()->a : 1.f;
}

void MultiSlotAnimationEngine::SetSkeletonAlpha(float alpha) {
    for (SkeletonItemSlot& slot : _slots)
        if (Sk::SkeletonAnimation* s = slot.SkeletonAnimation(); s && s->skeleton()) s->skeleton()->a = alpha;
}

void MultiSlotAnimationEngine::SetActiveRenderer(bool active) {
    for (SkeletonItemSlot& slot : _slots)
        if (Sk::MeshRenderer* r = slot.Renderer()) r->enabled = active;
}

template <class Set> void MultiSlotAnimationEngine::WriteBlocks(Set&& set) {
    for (SkeletonItemSlot& slot : _slots)
        if (Sk::MeshRenderer* r = slot.Renderer()) {
            // Reads the renderer's current block before changing it, since SetPropertyBlock
            // replaces the whole block. Tint, flash amount and the black tint switch therefore
            // survive each other's writes. The read also refreshes _propBlock, which is shared by
            // all parts.
            r->GetPropertyBlock(_propBlock);
            set(_propBlock);
            r->SetPropertyBlock(_propBlock);
        }
}

void MultiSlotAnimationEngine::SetTintColor(Host::Color color) {
    // The lock covers this tint only; SetActiveTintBlack and SetWhiteFadingAmount write
    // regardless.
    if (_lockColor) return;
    WriteBlocks([color](Sk::MaterialPropertyBlock& b) { b.SetColor(ColorId(), color); });
}

void MultiSlotAnimationEngine::SetActiveTintBlack(bool active) {
    WriteBlocks([active](Sk::MaterialPropertyBlock& b) { b.SetInt(ActiveTintBlackId(), active ? 1 : 0); });
}

void MultiSlotAnimationEngine::SetWhiteFadingAmount(float value) {
    WriteBlocks([value](Sk::MaterialPropertyBlock& b) { b.SetFloat(FlashAmountId(), value); });
}

void MultiSlotAnimationEngine::SetTintColorAlpha(float a) {
    for (SkeletonItemSlot& slot : _slots) {
        Sk::MeshRenderer* r = slot.Renderer();
        // Checked before material() is called, so a renderer without a material is passed over.
        if (!r || !r->sharedMaterial()) continue;
        Sk::Material& own = r->material();
        // Only alpha changes: the material's own red, green and blue are kept, and white stands in
        // when it has no such colour.
        Host::Color c = own.GetColor(ColorId()).value_or(Host::Color::white());
        c.a = a;
        own.SetColor(ColorId(), c);
    }
}

// ---- attaching parts

MultiSlotAnimationEngine::SkeletonItemSlot* MultiSlotAnimationEngine::FindItemSkeletonSlot(ItemSkeleton type) {
    // The pointer leads into _slots, so don't keep it across SetGraphicSlot: adding a new type may
    // move the elements.
    for (SkeletonItemSlot& slot : _slots)
        if (slot.type() == type) return &slot;
    return nullptr;
}

void MultiSlotAnimationEngine::SetGraphicSlot(ItemSkeleton skeleton, Host::GameObject& partTemplate) {
    Host::Transform* parent = _graphicTransform ? _graphicTransform.get() : &transform();
    // Pooled from the first use on, so a replaced part goes back to be reused.
    Tallowpine::Pooling::PoolFactory::WarmPool(partTemplate, 1);
    // Spawned while the old part is still attached, so the pool can't hand back the very copy that
    // is being replaced.
    Host::GameObject& copy = *Tallowpine::Pooling::PoolFactory::Spawn(partTemplate, parent);
    Sk::SkeletonAnimation* part = copy.GetComponentInChildren<Sk::SkeletonAnimation>(true);
    if (!part) {
        Host::Log::Error("Part template " + partTemplate.name() + " has no skeleton");
        // The copy has no use without a skeleton and returns to the pool; the part attached before
        // stays in place.
        Tallowpine::Pooling::PoolFactory::Despawn(&copy);
        return;
    }
    // Has to precede SetAnimation below, which needs a built skeleton.
    if (!part->valid()) part->Initialize(false);
    if (_slots.capacity() == 0) _slots.reserve(7);

    if (SkeletonItemSlot* existing = FindItemSkeletonSlot(skeleton)) {
        // The new part resumes the animation of the one it replaces at the same time; a part that
        // played nothing leaves the new one playing nothing.
        std::string playing;
        float time = 0.f;
        // Name and time are copied out before Despawn, because the track entry belongs to the old
        // part's state.
        if (Sk::SkeletonAnimation* old = existing->SkeletonAnimation()) {
            if (const Sk::TrackEntry* entry = old->state() ? old->state()->GetCurrent(0) : nullptr) {
                playing = entry->animationName();
                time = entry->AnimationTime();
            }
            Tallowpine::Pooling::PoolFactory::Despawn(&old->gameObject());
        }
        existing->UpdateSkeletonAnimation(*part);
        if (!playing.empty())
            if (Sk::TrackEntry* entry = part->SetAnimation(playing, true)) entry->SetTrackTime(time);
    } else {
        _slots.emplace_back(skeleton, GetSlotName(skeleton), *part);
    }
    // A new chest changes the slot data for everyone, so each index is resolved again; any other
    // type needs only its own.
    if (skeleton == ItemSkeleton::Chest) {
        _masterSkeletonAnimation = Host::Handle<Sk::SkeletonAnimation>(*part);
        ApplyMasterSlot();
    } else if (const Sk::SkeletonAnimation* master = _masterSkeletonAnimation.get(); master && master->skeletonData()) {
        // The lookup can't fail here, as the entry was updated or added just above. If no chest is
        // attached yet, a new entry keeps -1 until one arrives.
        FindItemSkeletonSlot(skeleton)->Slot = master->skeletonData()->FindSlotIndex(GetSlotName(skeleton));
    }
}

}  // namespace Framework::Character

HOST_REGISTER_TYPE(Framework::Character::MultiSlotAnimationEngine, Host::Behaviour)
    .Field("graphicTransform", &Framework::Character::MultiSlotAnimationEngine::_graphicTransform)
    .Field("lockColor", &Framework::Character::MultiSlotAnimationEngine::_lockColor);
