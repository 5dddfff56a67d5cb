#pragma once

namespace Framework {

// Marker of the audio service; nothing fills its slot in this game.
class IAudioManager {
public:
    virtual ~IAudioManager() = default;
};

}  // namespace Framework
