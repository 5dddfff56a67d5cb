#pragma once
// What a screen below the hub asks of it without knowing it: the player's stats worked out again
// (equipment, pets and achievements may have changed elsewhere). The hub's scene manager is one.

namespace Framework {

class IPlayerStatRefresh {
public:
    virtual void RefreshPlayerStat() = 0;

protected:
    ~IPlayerStatRefresh() = default;
};

}  // namespace Framework
