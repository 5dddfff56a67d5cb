#pragma once
// How game code names the engine's assets it hands around: a picture by its asset path (empty for
// none), a skeleton by the shared loaded data (null for none).

#include <memory>
#include <string>

namespace Host::Skeleton {
class SkeletonData;
}

namespace Framework {

using ImageHandle = std::string;
using SkeletonDataHandle = std::shared_ptr<const Host::Skeleton::SkeletonData>;

}  // namespace Framework
