#pragma once
// Track-0 playback on one skeleton component, shared by every animation engine and by the skill
// tasks and statuses that drive a skeleton directly. A null component answers as "nothing plays".

#include <string>
#include <string_view>
#include <vector>

namespace Host::Skeleton {
class SkeletonAnimation;
}

namespace Framework::Character {

class SkeletonAnimationExtension {
public:
    using Component = Host::Skeleton::SkeletonAnimation;

    static bool IsPlaying(const Component* component, std::string_view name);
    // False when nothing changed: no state, or `name` already plays and restart is off.
    static bool ChangeAnimation(Component* component, std::string_view name, bool loop, bool restart);
    // True when `name` already plays (and restart is off); otherwise starts it and answers false,
    // so the frame that starts an animation never counts as its end. Never restarts a playing one.
    static bool EnsureSetAnimation(Component* component, std::string_view name, bool loop, bool restart);
    static bool IsCurrentAnimationComplete(const Component* component);
    static const std::string& CurrentAnimationName(const Component* component);
    static std::vector<std::string> GetAnimationNamesContainString(const Component* component, std::string_view sub);
    // The first animation name (data order) containing `sub`; null when none does.
    static const std::string* GetAnimationNameContainString(const Component* component, std::string_view sub);
    // Reads the skeleton data again from its file and rebuilds the component from scratch.
    static void Reload(Component* component);
};

}  // namespace Framework::Character
