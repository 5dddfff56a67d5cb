// Any bytes as a skeleton file: read, or refused with the reader's own error naming the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "host/skeleton/SkeletonData.h"
#include "tools/fuzz/FuzzTarget.h"

using namespace Host::Skeleton;

RPG_FUZZ_TARGET(skeleton) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto skeleton = SkeletonData::Parse(text, "skeletons/fuzz.json");
        // What the reader took is consistent: every bone's parent comes before it.
        for (const auto& bone : skeleton->bones())
            if (bone.parent >= bone.index) std::abort();
    } catch (const SkeletonDataError&) {
    }
    return 0;
}
