#pragma once
// Layer masks of the host's 32 numbered layers: bit n stands for layer n.

#include <cstdint>

#include "host/core/GameObject.h"

namespace Tallowpine::Util {

using LayerMask = std::uint32_t;

// Masks made from a layer number, whatever component asks (the component plays no part).
class ComponentExtension {
public:
    static constexpr LayerMask LayerMaskOnly(int layer) { return LayerMask{1} << Bit(layer); }
    static constexpr LayerMask LayerMaskIgnoreOnly(int layer) { return ~LayerMaskOnly(layer); }
    template <class C>
    static constexpr LayerMask LayerMaskOnly(const C&, int layer) { return LayerMaskOnly(layer); }
    template <class C>
    static constexpr LayerMask LayerMaskIgnoreOnly(const C&, int layer) { return LayerMaskIgnoreOnly(layer); }

private:
    // Shift counts wrap at 32, so layer 33 is layer 1 and -1 is layer 31.
    static constexpr int Bit(int layer) { return layer & 31; }
};

class LayerMaskExtension {
public:
    static constexpr LayerMask AddLayer(LayerMask mask, int layer) { return mask | ComponentExtension::LayerMaskOnly(layer); }
    static constexpr LayerMask RemoveLayer(LayerMask mask, int layer) {
        return mask & ComponentExtension::LayerMaskIgnoreOnly(layer);
    }
    // The bit of the object's layer is set.
    static bool Contains(LayerMask mask, const Host::GameObject& object) {
        return mask == AddLayer(mask, object.layer());
    }
};

}  // namespace Tallowpine::Util
