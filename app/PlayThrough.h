#pragma once
// The main program's milestone run (--play): boots the game on the set data and save folders,
// taps to play, goes through the tutorial on a first run, names the hero in the menu and follows
// the stage-selection walk into 1-1, plays it under the auto-fight AI with an "AutoFight" booster
// it grants itself and leaves the victory screen by World map; back on the main page Escape asks
// to close the game and yes saves and quits. Each step is noted with its frame. Headless and
// repeatable: the same seed and save folder give the same steps at the same frames.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/features/scenes/ScriptedPad.h"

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
// Where the game stands still under the reconnecting overlay (--offline), the run notes the
// overlay's steps and stops once its label has been through them.
PlayRun PlayThrough(std::uint32_t seed, std::int64_t frameBound, const std::function<void(const PlayStep&)>& onStep = {});

// Watches the game's "Reconnecting" overlay (a phone without a network), a frame at a time: notes
// when it comes up, with the game's time standing still under it, and each step of its label.
class ReconnectingOverlayWatch {
public:
    // The line to print for this frame, if the overlay came up, changed its label or went.
    std::optional<std::string> Step();
    // The label has been through each of its steps once: the game waits under it from here on.
    bool Cycled() const { return _steps >= 4; }

private:
    bool _shown = false;
    std::string _label;
    int _steps = 0;
};

namespace Stages {
class TutorialSceneController;
}
namespace Menus {
class MenuScenePresenter;
}

// The tutorial as a first-time player plays it, a frame at a time: taps through the instructions,
// walks right, attacks what is in reach, picks up the weapon lying on the way, presses what the
// in-stage tutorial points at, and presses Continue on the result screen; each step is noted.
class PlayThroughTutorial {
public:
    // Frames between two taps on the instructions, and before pressing what a lesson points at.
    static constexpr std::int64_t kReadFrames = 30;

    // One frame of the entered tutorial; true once Continue was pressed (the menu loads next).
    bool Step(Stages::TutorialSceneController& scene, const std::function<void(const std::string&)>& note);

private:
    Stages::ScriptedPad _pad;
    int _taps = 0;
    std::int64_t _nextTap = -1;
    bool _instructionsSeen = false, _instructionsClosed = false, _battle = false;
    bool _dropSeen = false, _dropGone = false;
    std::int64_t _lessonSeen = -1, _nextSwitch = -1;
    bool _lessonPressed = false, _switchedBack = false;
    int _wave = -1;
    bool _walking = false;
    bool _result = false;
};

// The menu as that player uses it, a frame at a time: names the hero on a first run, goes from
// the adventure button through the world map and the stage detail into 1-1 while it has no
// stars, and otherwise goes back to the main page and closes the game with Escape and yes.
class PlayThroughMenu {
public:
    static constexpr std::int64_t kReadFrames = 30;
    static constexpr const char* kHeroName = "Hero";
    enum class Outcome { Busy, StageLoading, Closed };

    // One frame of the entered menu.
    Outcome Step(GameSceneManager& hub, Menus::MenuScenePresenter& menu, const std::function<void(const std::string&)>& note);

private:
    bool Ready(std::int64_t frame);
    std::int64_t _next = -1;
    bool _entered = false, _named = false, _namedSeen = false, _mapSeen = false, _detailSeen = false,
         _pageSeen = false, _asked = false, _yes = false;
};

}  // namespace Framework
