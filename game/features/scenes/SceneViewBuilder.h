#pragma once
// Builds a battle scene's views in code under its UI root, for the scenes whose views have no
// authored layout: each view on an object of its own with a canvas (so it shows and hides alone),
// its parts as named children. The views the scenes share are built here once.

#include "host/core/GameObject.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace Framework {
class DamageOverlayView;
}
namespace Framework::Combat {
class ComboView;
}
namespace Framework::Controls {
class AutoControlView;
class ControlView;
}  // namespace Framework::Controls

namespace Framework::Stages {

class AdventureLoseView;
class AdventureVictoryView;
class BoosterBuffView;
class BossView;
class CharacterBarView;
class PauseMenuView;
class TimerView;

namespace SceneViewBuilder {

Host::GameObject& Child(Host::Transform& parent, const char* name);
// A view's own object, with the canvas it shows through.
Host::GameObject& ViewObject(Host::Transform& parent, const char* name);
Host::UI::Button* Button(Host::Transform& parent, const char* name);
Host::UI::Text* Label(Host::Transform& parent, const char* name);
Host::UI::Image* Image(Host::Transform& parent, const char* name);

// "PauseMenuView" with its four buttons.
PauseMenuView& PauseMenu(Host::Transform& uiRoot);
// "TimerView" with the pause button and the minute and second texts.
TimerView& Timer(Host::Transform& uiRoot);
// The parts of a fighter's bar (portrait, level, name, health and charge fills, three charge nodes)
// under `at`, for the hero's bar and for any bar derived from it.
void FillCharacterBar(CharacterBarView& bar, Host::Transform& at);
// "CharacterBarView": the local hero's bar.
CharacterBarView& CharacterBar(Host::Transform& uiRoot);
// "ComboView": the combo group and its number.
Combat::ComboView& Combo(Host::Transform& uiRoot);
// "ControlView": the stick (fixed and floating), attack, jump, dash, weapon switch and four skills,
// tappable through its own raycaster.
Controls::ControlView& Control(Host::Transform& uiRoot);
// "BossView": the health bar with its fill and value, and the name.
BossView& Boss(Host::Transform& uiRoot);
// "AutoControlView": the auto-fight toggle, tappable.
Controls::AutoControlView& AutoControl(Host::Transform& uiRoot);
// "BoosterBuffView": the strip's root and the hidden icon its copies are made from.
BoosterBuffView& BoosterBuff(Host::Transform& uiRoot);
// "AdventureVictoryView": the three buttons, the four offers, the time, gold, hero and mastery
// texts, the two experience bars, the stars and mission lines, the hand.
AdventureVictoryView& AdventureVictory(Host::Transform& uiRoot);
// "AdventureLoseView": retry and exit, the retry cost, the tip and the four ways to grow stronger.
AdventureLoseView& AdventureLose(Host::Transform& uiRoot);
// "DamageOverlayView": the hard-hit and soft-hit layers.
DamageOverlayView& DamageOverlay(Host::Transform& uiRoot);
// What every stage of the tutorial kind shows: bar, pad, timer, pause menu, combo, boss bar and
// damage overlay.
void BattleHud(Host::Transform& uiRoot);

}  // namespace SceneViewBuilder
}  // namespace Framework::Stages
