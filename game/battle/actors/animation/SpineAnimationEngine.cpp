/*
 * Turns an actor's logical animation names into skeleton animations and plays them on track 0.
 * Calls that need the skeleton fetch its component first, which initialises the engine on first
 * use; playback then looks the name up in the current animation set and hands the swapped name to
 * the static playback helper. The sets come from template JSON or, when there are none, from the
 * derived engine, which builds one out of the skeleton's own animations. A counted lock holds back
 * the plain change and ensure calls, while their Force variants pass it.
 */
#include "game/battle/actors/animation/SpineAnimationEngine.h"

#include <nlohmann/json.hpp>

#include "game/battle/actors/animation/SkeletonAnimationExtension.h"
#include "host/core/GameObject.h"
#include "host/core/TypeFields.h"
#include "host/log/Log.h"
#include "host/skeleton/SkeletonAnimation.h"

namespace Framework::Character {

namespace Sk = Host::Skeleton;
using Ext = SkeletonAnimationExtension;

namespace {
const std::string kNoName;
}

// The skeleton handle, the initialised flag, the current set index and the event listeners are
// left at their defaults on purpose. The copy therefore counts as uninitialised, and its first
// Component() call finds the skeleton under its own object instead of driving the source's.
SkeletonAnimationEngineBase::SkeletonAnimationEngineBase(const SkeletonAnimationEngineBase& other)
    : Host::Behaviour(other), _animationSets(other._animationSets), _lock(other._lock) {}

// ---- finding and initialising

Sk::SkeletonAnimation* SkeletonAnimationEngineBase::Component() const {
    if (Sk::SkeletonAnimation* found = _skeletonAnimation.get()) return found;
    // Initialised already without a skeleton: initialise again only once one has appeared, so the
    // current set is not reset on every call.
    if (!_initialized || FindSkeletonComponent()) const_cast<SkeletonAnimationEngineBase*>(this)->Initialize();
    return _skeletonAnimation.get();
}

Sk::SkeletonAnimation* SkeletonAnimationEngineBase::SkeletonAnimation() const { return Component(); }

void SkeletonAnimationEngineBase::Initialize() {
    // Set even when the search below finds nothing. From then on Component() tries a search of its
    // own and comes back here only if that succeeds.
    _initialized = true;
    Sk::SkeletonAnimation* found = FindSkeletonComponent();
    _skeletonAnimation = found ? Host::Handle<Sk::SkeletonAnimation>(*found) : Host::Handle<Sk::SkeletonAnimation>();
    // Has to come before the state is used below, and before a default set is built from the
    // skeleton data.
    if (found && !found->valid()) found->Initialize(false);
    // Heard from the start, so the first hit or cast doesn't subscribe.
    if (found && found->state()) _eventListeners.Listen(*found->state());
    if (_animationSets.empty()) InitializeDefaultSet();
    // Runs for configured sets as well as a default one, because reading the template only fills
    // their lists.
    for (AnimationSet& set : _animationSets) set.InitializeRuntime();
    // Each Initialize returns to the first set, so a set picked earlier with ChangeAnimationSet
    // has to be picked again.
    _currentAnimationSet = _animationSets.empty() ? -1 : 0;
}

AnimationSet* SkeletonAnimationEngineBase::CurrentAnimationSet() const {
    // The list can be changed through MutableAnimationSets after the index was stored, so the
    // index is checked on each call. With two sets, 0 and 1 pass, while -1 and 2 give null.
    if (_currentAnimationSet < 0 || _currentAnimationSet >= static_cast<int>(_animationSets.size())) return nullptr;
    return const_cast<AnimationSet*>(&_animationSets[static_cast<std::size_t>(_currentAnimationSet)]);
}

AnimationSet* SkeletonAnimationEngineBase::GetDefaultAnimationSet() {
    return _animationSets.empty() ? nullptr : &_animationSets.front();
}

// ---- sets and names

std::string_view SkeletonAnimationEngineBase::GetSwapAnimation(std::string_view name) const {
    if (name.empty()) return {};
    const AnimationSet* set = CurrentAnimationSet();
    // Without a current set the result is a view of the caller's own text, so it must not be kept
    // longer than the argument.
    return set ? set->GetSwapAnimation(name) : name;
}

bool SkeletonAnimationEngineBase::HasSwapAnimation(std::string_view name) const {
    const AnimationSet* set = CurrentAnimationSet();
    // Without a current set this is false for every name, even one the skeleton data has, and the
    // playback calls then start nothing.
    return set && set->HasAnimation(name);
}

bool SkeletonAnimationEngineBase::HasAnimation(std::string_view animName) const {
    Component();  // a fresh engine gets its sets first
    return HasSwapAnimation(animName);
}

void SkeletonAnimationEngineBase::ChangeAnimationSet(std::string_view key) {
    // Only the index moves: the running animation plays on, and the new set counts from the next
    // name looked up. An unknown key keeps the current set, and if two sets share a keyword the
    // first one wins.
    for (std::size_t i = 0; i < _animationSets.size(); ++i)
        if (_animationSets[i].Keyword() == key) {
            _currentAnimationSet = static_cast<int>(i);
            return;
        }
}

void SkeletonAnimationEngineBase::ChangeToDefaultAnimationSet() {
    // An emptied list has no default; the current set stays as it was.
    if (!_animationSets.empty()) _currentAnimationSet = 0;
}

// ---- playback

bool SkeletonAnimationEngineBase::IsCurrentAnimationComplete() const { return Ext::IsCurrentAnimationComplete(Component()); }

const std::string& SkeletonAnimationEngineBase::CurrentAnimationName() const { return Ext::CurrentAnimationName(Component()); }

bool SkeletonAnimationEngineBase::IsPlaying(std::string_view animName) const {
    Sk::SkeletonAnimation* c = Component();
    // The entry on the track carries the skeleton's name, so a listed name is swapped before
    // comparing: with "idle" mapped to "B/idle", asking for "idle" is true while "B/idle" plays.
    // An unlisted name is compared as given.
    return Ext::IsPlaying(c, HasSwapAnimation(animName) ? GetSwapAnimation(animName) : animName);
}

void SkeletonAnimationEngineBase::ChangeAnimation(std::string_view animName, bool loop, bool restart) {
    if (_lock) return;
    ForceChangeAnimation(animName, loop, restart);
}

void SkeletonAnimationEngineBase::ForceChangeAnimation(std::string_view animName, bool loop, bool restart) {
    // Fetched before the set is consulted, because the first fetch may initialise the engine and
    // select the set; asked the other way round, a fresh engine would find no swap and play
    // nothing.
    Sk::SkeletonAnimation* c = Component();
    if (!HasSwapAnimation(animName)) return;
    Ext::ChangeAnimation(c, GetSwapAnimation(animName), loop, restart);
}

bool SkeletonAnimationEngineBase::EnsureSetAnimation(std::string_view animName, bool loop, bool restart) {
    // Under the lock the answer is the same as for an animation already playing, so a caller that
    // repeats the call until it is true moves on instead of waiting for the lock to end.
    if (_lock) return true;
    return ForceEnsureSetAnimation(animName, loop, restart);
}

bool SkeletonAnimationEngineBase::ForceEnsureSetAnimation(std::string_view animName, bool loop, bool restart) {
    Sk::SkeletonAnimation* c = Component();
    // A name the current set does not list also answers true, as it could never start and a
    // waiting caller would be stuck.
    if (!HasSwapAnimation(animName)) return true;
    return Ext::EnsureSetAnimation(c, GetSwapAnimation(animName), loop, restart);
}

void SkeletonAnimationEngineBase::InterruptAnimation() {
    if (Sk::SkeletonAnimation* c = Component()) c->ClearState();
}

void SkeletonAnimationEngineBase::ResetPose() {
    if (Sk::SkeletonAnimation* c = Component(); c && c->skeleton()) c->skeleton()->SetToSetupPose();
}

void SkeletonAnimationEngineBase::SetFlipX(bool flip) {
    // Writes exactly 1 or -1, so any other horizontal scale on the skeleton is replaced, not
    // mirrored.
    if (Sk::SkeletonAnimation* c = Component(); c && c->skeleton()) c->skeleton()->scaleX = flip ? -1.f : 1.f;
}

void SkeletonAnimationEngineBase::SetFlipY(bool flip) {
    if (Sk::SkeletonAnimation* c = Component(); c && c->skeleton()) c->skeleton()->scaleY = flip ? -1.f : 1.f;
}

void SkeletonAnimationEngineBase::SetTimeScale(float scale) {
    if (Sk::SkeletonAnimation* c = Component()) c->timeScale = scale;
}

float SkeletonAnimationEngineBase::TimeScale() const {
    const Sk::SkeletonAnimation* c = Component();
    return c ? c->timeScale : 1.f;
}

void SkeletonAnimationEngineBase::SetClearStateOnDisable(bool clear) {
    if (Sk::SkeletonAnimation* c = Component()) c->clearStateOnDisable = clear;
}

bool SkeletonAnimationEngineBase::ClearStateOnDisable() const {
    const Sk::SkeletonAnimation* c = Component();
    return c && c->clearStateOnDisable;
}

float SkeletonAnimationEngineBase::FrameToSeconds(int frameNumber) const {
    return static_cast<float>(frameNumber) / static_cast<float>(FramePerSecond) * TimeScale();
}

float SkeletonAnimationEngineBase::ObjectRelativeScale() const {
    const Sk::SkeletonAnimation* c = Component();
    // Import scale measured against 0.01: data loaded at 0.01 gives 1, at 0.02 gives 2. Without
    // data the answer is a neutral 1.
    return c && c->skeletonData() ? c->skeletonData()->scale() / 0.01f : 1.f;
}

// ---- events and bones

void SkeletonAnimationEngineBase::SubscribeEvent(const AnimationEventCallback& callback) {
    Sk::SkeletonAnimation* c = Component();
    // Without a state the callback is not stored for later, so subscribing has to wait until the
    // skeleton exists.
    if (!c || !c->state()) return;
    _eventListeners.Add(*c->state(), callback);
}

void SkeletonAnimationEngineBase::UnsubcribeEvent(const AnimationEventCallback& callback) {
    // Needs only the listener list, so a callback can be taken off even when the skeleton is gone.
    _eventListeners.Remove(callback);
}

void SkeletonAnimationEngineBase::UpdateLocal(BoneUpdateCallback update) {
    if (Sk::SkeletonAnimation* c = Component()) c->UpdateLocal.Add(std::move(update));
}

Sk::Bone* SkeletonAnimationEngineBase::FindBone(std::string_view name) {
    Sk::SkeletonAnimation* c = Component();
    return c && c->skeleton() ? c->skeleton()->FindBone(name) : nullptr;
}

// ---- data look-ups

float SkeletonAnimationEngineBase::GetAnimationDuration(std::string_view animName) const {
    // Takes the skeleton's own name and does not go through the current set; a caller holding a
    // logical name has to swap it first. An unknown name gives 0, which cannot be told from an
    // animation of no length.
    const Sk::Animation* a = FindAnimation(animName);
    return a ? a->duration() : 0.f;
}

const Sk::Animation* SkeletonAnimationEngineBase::FindAnimation(std::string_view animName) const {
    const Sk::SkeletonAnimation* c = Component();
    return c && c->skeletonData() ? c->skeletonData()->FindAnimation(animName) : nullptr;
}

int SkeletonAnimationEngineBase::FindSlotIndex(std::string_view slotName) const {
    const Sk::SkeletonAnimation* c = Component();
    return c && c->skeletonData() ? c->skeletonData()->FindSlotIndex(slotName) : -1;
}

const Sk::EventData* SkeletonAnimationEngineBase::FindEvent(std::string_view eventName) const {
    const Sk::SkeletonAnimation* c = Component();
    return c && c->skeletonData() ? c->skeletonData()->FindEvent(eventName) : nullptr;
}

std::vector<std::string> SkeletonAnimationEngineBase::GetAnimationNamesContainString(std::string_view sub) const {
    return Ext::GetAnimationNamesContainString(Component(), sub);
}

// ---- skins

void SkeletonAnimationEngineBase::SetSkin(std::shared_ptr<const Sk::Skin> skin) {
    if (Sk::SkeletonAnimation* c = Component(); c && c->skeleton()) c->skeleton()->SetSkin(std::move(skin));
}

void SkeletonAnimationEngineBase::ApplySkin() {
    Sk::SkeletonAnimation* c = Component();
    if (!c || !c->skeleton()) return;
    // Slots go back to the setup pose so that they take their attachments from the new skin;
    // applying the state afterwards puts the current animation's pose back on top. In the reverse
    // order the reset would wipe out the animated slots.
    c->skeleton()->SetSlotsToSetupPose();
    c->state()->Apply(*c->skeleton());
}

bool SkeletonAnimationEngineBase::TryFindSkin(std::string_view skinName, std::shared_ptr<const Sk::Skin>& skin) {
    const Sk::SkeletonAnimation* c = Component();
    // The output is overwritten in every case, so a failed search leaves null there and not the
    // caller's earlier skin.
    skin = c && c->skeletonData() ? c->skeletonData()->FindSkin(skinName) : nullptr;
    return skin != nullptr;
}

// ---- the world skeleton's engine

Sk::SkeletonAnimation* SpineAnimationEngine::FindSkeletonComponent() const {
    // Inactive children are included, so an actor can be set up while its visual is still switched
    // off.
    return gameObject().GetComponentInChildren<Sk::SkeletonAnimation>(/*includeInactive=*/true);
}

void SpineAnimationEngine::InitializeDefaultSet() {
    if (_animationSets.empty()) AddNewAnimationSet("default");
}

void SpineAnimationEngine::AddNewAnimationSet(std::string_view key) {
    if (GetAnimationSet(key)) {
        Host::Log::Warning("Duplicate set " + std::string(key));
        return;
    }
    // Growing the list may move the sets in memory, which ends pointers handed out earlier by
    // CurrentAnimationSet or GetAnimationSet. The current set is held as an index for this reason
    // and stays right.
    AnimationSet& set = _animationSets.emplace_back();
    set.Clear();
    set.SetKeyword(std::string(key));
    // The data under this object, whether or not the engine has found its component yet.
    if (const Sk::SkeletonAnimation* c = FindSkeletonComponent(); c && c->skeletonData())
        for (const Sk::Animation& a : c->skeletonData()->animations()) set.AddSwapAnimation(a.name(), a.name());
    // Done here as well as in Initialize, because a set may be added after the engine has been
    // initialised.
    set.InitializeRuntime();
}

AnimationSet* SpineAnimationEngine::GetAnimationSet(std::string_view key) {
    for (AnimationSet& set : _animationSets)
        if (set.Keyword() == key) return &set;
    return nullptr;
}

// Template configuration: [{"keyword": "default", "swaps": [["idle", "B/idle"], ...]}, ...].
void ReadAnimationSets(std::vector<AnimationSet>& sets, const nlohmann::json& j) {
    // Replaces the whole list. A missing keyword or swaps entry falls back to empty, but each swap
    // needs two strings, as at() throws on a shorter array. In the sample above, "idle" is the
    // logical name and "B/idle" the skeleton's.
    sets.clear();
    for (const auto& s : j) {
        AnimationSet& set = sets.emplace_back(s.value("keyword", std::string()));
        for (const auto& swap : s.value("swaps", nlohmann::json::array()))
            set.MutableSwappableAnimations().emplace_back(swap.at(0).get<std::string>(), swap.at(1).get<std::string>());
    }
}

nlohmann::json WriteAnimationSets(const std::vector<AnimationSet>& sets) {
    nlohmann::json out = nlohmann::json::array();
    for (const AnimationSet& set : sets) {
        // Made an array explicitly, so a set without swaps is written as [] and not as null.
        nlohmann::json swaps = nlohmann::json::array();
        for (const SwappableAnimation& s : set.SwappableAnimations()) swaps.push_back({s.Original, s.NewAnimation});
        out.push_back({{"keyword", set.Keyword()}, {"swaps", swaps}});
    }
    return out;
}

}  // namespace Framework::Character

HOST_REGISTER_TYPE(Framework::Character::SkeletonAnimationEngineBase, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Character::SpineAnimationEngine, Framework::Character::SkeletonAnimationEngineBase)
    .Field(
        "animationSets",
        [](Framework::Character::SpineAnimationEngine& e, const nlohmann::json& j) {
            // Only the lists are filled here; the current index and the sets' runtime data follow
            // with the next Initialize.
            Framework::Character::ReadAnimationSets(e.MutableAnimationSets(), j);
        },
        [](const Framework::Character::SpineAnimationEngine& e) {
            return Framework::Character::WriteAnimationSets(e.AnimationSets());
        });
