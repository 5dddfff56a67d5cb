#pragma once
// The main program's milestone run (--play): boots the game on the set data and save folders,
// taps to play, goes through the tutorial on a first run, opens the world map and, while 1-1 has
// no stars, plays it under the auto-fight AI with an "AutoFight" booster it grants itself and
// leaves the victory screen by World map; each step is noted with its frame. Headless and
// repeatable: the same seed and save folder give the same steps at the same frames.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Framework {

class GameSceneManager;

struct PlayStep {
    std::int64_t frame = 0;
    std::string text;
    bool operator==(const PlayStep&) const = default;
};

struct PlayRun {
    std::vector<PlayStep> steps;
    bool ok = false;
    std::string failure;  // why it stopped, when not ok
};

// Registers the scenes, boots and steps frames of 1/60 s until the run ends or `frameBound` frames
// have passed, with logging on after the boot; `onStep` hears each step as it is noted. The caller
// has pointed the data, save and preference folders and resets the engine afterwards.
PlayRun PlayThrough(std::uint32_t seed, std::int64_t frameBound, const std::function<void(const PlayStep&)>& onStep = {});

// The tutorial scene as it stands: the thin controller has no stage, so its step marks the
// tutorial stage done, as leaving it does, and goes on to the menu. Replaced with the tutorial stage.
void PlayThroughTutorial(GameSceneManager& hub, const std::function<void(const std::string&)>& note);

}  // namespace Framework
