#pragma once
// The hub as the callbacks handed below it keep it: a handle that reads as absent once the hub is
// destroyed (the engine's reset, the end of the game), so a callback that runs late finds no hub
// instead of a freed one. Each use checks; reaching through an absent hub throws `HubGoneError`.
//   services.playerLevel = [hub = HubHandle(hub)] { return hub->PlayerData ? ... : 0; };

#include <stdexcept>

#include "game/hub/GameSceneManager.h"
#include "host/core/Handle.h"

namespace Framework {

class HubGoneError : public std::logic_error {
public:
    HubGoneError() : std::logic_error("a callback reached for the hub after it was destroyed") {}
};

class HubHandle {
public:
    explicit HubHandle(GameSceneManager& hub) : hub_(&hub) {}

    GameSceneManager* get() const { return hub_.get(); }
    explicit operator bool() const { return get() != nullptr; }
    GameSceneManager& operator*() const {
        if (GameSceneManager* hub = get()) return *hub;
        throw HubGoneError();
    }
    GameSceneManager* operator->() const { return &**this; }

private:
    Host::Handle<GameSceneManager> hub_;
};

}  // namespace Framework
