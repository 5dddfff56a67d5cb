#pragma once
// Whether the player may hand the hero to its bot in battle: the VIP rank grants it, a floor above
// the battle controls that ask.

namespace Framework {

class IAutoPlayRights {
public:
    virtual ~IAutoPlayRights() = default;
    virtual bool CanAutoPlay() const = 0;
};

}  // namespace Framework
