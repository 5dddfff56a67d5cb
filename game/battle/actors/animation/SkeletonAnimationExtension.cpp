/*
 * Answers what plays on track 0 of a skeleton component and starts animations there. The calls are
 * static and keep no state of their own; the playback queries read the running entry through one
 * helper, so a missing component, a component without a state and an idle track all read alike.
 * The name searches and the reload work on the skeleton data instead and need no running
 * animation.
 */
#include "game/battle/actors/animation/SkeletonAnimationExtension.h"

#include "host/skeleton/SkeletonAnimation.h"
#include "host/skeleton/SkeletonDataCache.h"

namespace Framework::Character {

using namespace Host::Skeleton;

namespace {
// CurrentAnimationName returns a reference, so the idle case needs a string that outlives the
// call.
const std::string kEmpty;

TrackEntry* Current(const SkeletonAnimation* component) {
    if (!component || !component->state()) return nullptr;
    return component->state()->GetCurrent(0);
}
}  // namespace

bool SkeletonAnimationExtension::IsPlaying(const Component* component, std::string_view name) {
    const TrackEntry* entry = Current(component);
    return entry && entry->animationName() == name;
}

bool SkeletonAnimationExtension::ChangeAnimation(Component* component, std::string_view name, bool loop, bool restart) {
    if (!component || !component->state()) return false;
    if (!restart && IsPlaying(component, name)) return false;
    component->state()->SetAnimation(0, name, loop);
    return true;
}

bool SkeletonAnimationExtension::EnsureSetAnimation(Component* component, std::string_view name, bool loop, bool restart) {
    if (!restart && IsPlaying(component, name)) return true;
    ChangeAnimation(component, name, loop, false);
    return false;
}

bool SkeletonAnimationExtension::IsCurrentAnimationComplete(const Component* component) {
    const TrackEntry* entry = Current(component);
    // No entry counts as complete, so a caller waiting for the end does not hang on an idle or
    // missing skeleton.
    return !entry || entry->IsComplete();
}

const std::string& SkeletonAnimationExtension::CurrentAnimationName(const Component* component) {
    const TrackEntry* entry = Current(component);
    return entry ? entry->animationName() : kEmpty;
}

std::vector<std::string> SkeletonAnimationExtension::GetAnimationNamesContainString(const Component* component,
                                                                                    std::string_view sub) {
    std::vector<std::string> names;
    if (!component || !component->skeletonData()) return names;
    // The match may sit anywhere in the name and minds case: "idle" finds "B/idle" but not "Idle".
    // An empty sub matches every name.
    for (const Animation& a : component->skeletonData()->animations())
        if (a.name().find(sub) != std::string::npos) names.push_back(a.name());
    return names;
}

// The pointer leads into the skeleton data, so it must not be kept beyond that data, for example
// across a Reload.
const std::string* SkeletonAnimationExtension::GetAnimationNameContainString(const Component* component,
                                                                           std::string_view sub) {
    if (!component || !component->skeletonData()) return nullptr;
    for (const Animation& a : component->skeletonData()->animations())
        if (a.name().find(sub) != std::string::npos) return &a.name();
    return nullptr;
}

void SkeletonAnimationExtension::Reload(Component* component) {
    if (!component || !component->skeletonData()) return;
    // The cache key is read from the data itself, so this has to come before ClearSkeletonData.
    SkeletonDataCache::Evict(component->skeletonData()->name());
    // Data loaded by key is read again; data handed in directly is all there is to rebuild from.
    if (!component->skeletonDataKey.empty()) component->ClearSkeletonData();
    component->Initialize(true);
}

}  // namespace Framework::Character
