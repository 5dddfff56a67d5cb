/*
 * Assembles the battle views as trees of objects under a given UI root and wires each view
 * component to its parts. A builder makes the view's object through ViewObject, adds the view
 * component, then fills its fields with what Child, Button, Label and Image return. BattleHud
 * chains several builders to lay out a whole battle screen, while the remaining views are built by
 * separate calls. Nothing is remembered between calls, so calling a builder twice under one root
 * makes a second view.
 */
#include "game/features/scenes/SceneViewBuilder.h"

#include "framework/ui/ProgressBar.h"
#include "game/battle/actors/controls/BattleControls.h"
#include "game/battle/actors/controls/PadWidgets.h"
#include "game/battle/actors/stats/ExpBar.h"
#include "game/battle/combat/texts/FloatingText.h"
#include "game/features/effects/DamageOverlay.h"
#include "game/features/scenes/AdventureDefeatScreen.h"
#include "game/features/scenes/AdventureVictoryScreen.h"
#include "game/features/scenes/BattleHud.h"
#include "game/features/scenes/BattleLootScreens.h"
#include "game/features/scenes/PauseDialogs.h"
#include "game/features/scenes/TutorialResultScreen.h"
#include "host/ui/Canvas.h"

namespace Framework::Stages::SceneViewBuilder {

// The name is not checked against its siblings, so several children of one parent may share it, as
// the three "ChargeNode" objects do.
Host::GameObject& Child(Host::Transform& parent, const char* name) {
    return Host::GameObject::CreateWithRect(name, &parent);
}

// Adds the canvas only. Control and AutoControl put a GraphicRaycaster on the returned object
// themselves, beside their view component.
Host::GameObject& ViewObject(Host::Transform& parent, const char* name) {
    auto& object = Host::GameObject::CreateWithRect(name, &parent);
    object.AddComponent<Host::UI::Canvas>();
    return object;
}

// Returns a pointer so the result can be assigned straight to a view's field; it is the address of
// a component just added, never null. The object gets no text or picture here: a caller that wants
// a caption adds a Label under the button, as the victory offers do.
Host::UI::Button* Button(Host::Transform& parent, const char* name) {
    return &Child(parent, name).AddComponent<Host::UI::Button>();
}

Host::UI::Text* Label(Host::Transform& parent, const char* name) {
    return &Child(parent, name).AddComponent<Host::UI::Text>();
}

Host::UI::Image* Image(Host::Transform& parent, const char* name) {
    return &Child(parent, name).AddComponent<Host::UI::Image>();
}

// The four buttons are children of the view's object, so they show and hide with it. Only the
// fields are filled; no click handler is attached here.
PauseMenuView& PauseMenu(Host::Transform& uiRoot) {
    auto& pause = ViewObject(uiRoot, "PauseMenuView");
    auto& menu = pause.AddComponent<PauseMenuView>();
    menu.continueButton = Button(pause.transform(), "Continue");
    menu.homeButton = Button(pause.transform(), "Home");
    menu.replayButton = Button(pause.transform(), "Replay");
    menu.closeButton = Button(pause.transform(), "Close");
    return menu;
}

// Minutes and seconds are two separate texts, so whoever updates the clock writes each one on its
// own.
TimerView& Timer(Host::Transform& uiRoot) {
    auto& hud = ViewObject(uiRoot, "TimerView");
    auto& timer = hud.AddComponent<TimerView>();
    timer._pauseButton = Button(hud.transform(), "Pause");
    timer._timerMinuteText = Label(hud.transform(), "Minutes");
    timer._timerSecondText = Label(hud.transform(), "Seconds");
    return timer;
}

// The bar and the transform are passed apart, so the parts can hang under any object the caller
// picks. Call it once per bar: the single fields would just be overwritten by a second call, but
// the node lists are appended to and would grow from three entries to six.
void FillCharacterBar(CharacterBarView& bar, Host::Transform& at) {
    bar._characterIcon = Image(at, "Icon");
    bar._characterLevelText = Label(at, "Level");
    bar._characterNameText = Label(at, "Name");
    bar._healthBarImg = Image(at, "Health");
    bar._chargeBarImg = Image(at, "Charge");
    bar._healthPercentageText = Label(at, "HealthPercentage");
    auto& nodes = Child(at, "ChargeNodes");
    bar._chargeRoot = &nodes;
    // Each pass appends one entry to both lists, so index i in _chargeNodeRoots and in
    // _chargeNodes means the same node. Keep the two appends together when changing the count.
    for (int i = 0; i < 3; ++i) {
        auto& node = Child(nodes.transform(), "ChargeNode");
        bar._chargeNodeRoots.emplace_back(&node.transform());
        bar._chargeNodes.emplace_back(&node.AddComponent<Host::UI::Image>());
    }
}

CharacterBarView& CharacterBar(Host::Transform& uiRoot) {
    auto& object = ViewObject(uiRoot, "CharacterBarView");
    auto& bar = object.AddComponent<CharacterBarView>();
    FillCharacterBar(bar, object.transform());
    return bar;
}

// The number hangs under "Group" and not directly under the view, so moving or scaling the group
// carries the text along while the object with the canvas stays put.
Combat::ComboView& Combo(Host::Transform& uiRoot) {
    auto& object = ViewObject(uiRoot, "ComboView");
    auto& combo = object.AddComponent<Combat::ComboView>();
    auto& group = Child(object.transform(), "Group");
    combo._groupTransform = &group.transform();
    combo._comboText = Label(group.transform(), "Combo");
    return combo;
}

namespace {

// Every button on the pad except the attack trigger is made here, so jump, dash and weapon switch
// get the same lock, cooldown and empty parts as the skills. A part added here appears on all of
// them.
Controls::SkillButtonView* SceneViewPadButton(Host::Transform& pad, const char* name) {
    auto& button = Child(pad, name).AddComponent<Controls::SkillButtonView>();
    Host::Transform& at = button.transform();
    button._effectTransform = &Child(at, "Effect").transform();
    button._iconImage = Image(at, "Icon");
    button._lockImage = Image(at, "Lock");
    button._cooldownProgressImage = Image(at, "CooldownProgress");
    button._cooldownText = Label(at, "Cooldown");
    button._emptyText = Label(at, "Empty");
    return &button;
}

}  // namespace

Controls::ControlView& Control(Host::Transform& uiRoot) {
    auto& object = ViewObject(uiRoot, "ControlView");
    object.AddComponent<Host::UI::GraphicRaycaster>();
    auto& pad = object.AddComponent<Controls::ControlView>();
    Host::Transform& at = object.transform();
    // The pad is given only the combined stick; the fixed and the floating one are its children
    // and are reached through its two fields.
    auto& stick = Child(at, "Joystick").AddComponent<Controls::HybirdJoystick>();
    stick._staticJoystick = &Child(stick.transform(), "Static").AddComponent<Controls::Joystick>();
    stick._dynamicJoystick = &Child(stick.transform(), "Dynamic").AddComponent<Controls::Joystick>();
    pad._joystick = &stick;
    pad._holdEventTrigger = &Child(at, "Attack").AddComponent<Controls::HoldEventTrigger>();
    pad._jump = SceneViewPadButton(at, "Jump");
    pad._dash = SceneViewPadButton(at, "Dash");
    pad._switchWeapon = SceneViewPadButton(at, "SwitchWeapon");
    const char* skills[] = {"Skill1", "Skill2", "Skill3", "SkillUltimate"};
    // The loop runs over the pad's own slots, while the names come from the array above. That
    // array must hold at least as many names as _skills has slots, so a fifth slot needs a fifth
    // name.
    for (size_t i = 0; i < pad._skills.size(); ++i) pad._skills[i] = SceneViewPadButton(at, skills[i]);
    return pad;
}

BossView& Boss(Host::Transform& uiRoot) {
    auto& object = ViewObject(uiRoot, "BossView");
    auto& boss = object.AddComponent<BossView>();
    // Fill and value are children of the bar, but the boss's name is a child of the view. Hiding
    // the bar alone therefore leaves the name showing, and hiding the view's object takes both.
    auto& bar = Child(object.transform(), "HpBar").AddComponent<Tallowpine::UI::ProgressBarTMP>();
    bar._fillImage = Image(bar.transform(), "Fill");
    bar._valueText = &Child(bar.transform(), "Value").AddComponent<Host::UI::RichText>();
    boss._hpBar = &bar;
    boss._bossName = &Child(object.transform(), "Name").AddComponent<Host::UI::RichText>();
    return boss;
}

Controls::AutoControlView& AutoControl(Host::Transform& uiRoot) {
    auto& object = ViewObject(uiRoot, "AutoControlView");
    object.AddComponent<Host::UI::GraphicRaycaster>();
    object.AddComponent<Host::UI::Image>();  // the toggle's face, which takes the tap
    return object.AddComponent<Controls::AutoControlView>();
}

BoosterBuffView& BoosterBuff(Host::Transform& uiRoot) {
    auto& object = ViewObject(uiRoot, "BoosterBuffView");
    auto& strip = object.AddComponent<BoosterBuffView>();
    strip.root = &Child(object.transform(), "Boosters").transform();
    // The icon is a sibling of the "Boosters" root, not a child of it, so clearing or counting the
    // root's children does not touch the template.
    auto& icon = Child(object.transform(), "BoosterIcon");
    icon.AddComponent<Host::UI::Image>();
    icon.SetActive(false);  // a template: its copies are made active under the root
    strip.iconTemplate = &icon;
    return strip;
}

// Fills every part of the victory screen in one go. The two lambdas below take the view's fields
// by reference and write into them, and they hang their parts under `at`, the view's own
// transform.
AdventureVictoryView& AdventureVictory(Host::Transform& uiRoot) {
    auto& object = ViewObject(uiRoot, "AdventureVictoryView");
    auto& victory = object.AddComponent<AdventureVictoryView>();
    Host::Transform& at = object.transform();
    victory._replayBut = Button(at, "Replay");
    victory._exitBut = Button(at, "Exit");
    victory._nextStageBut = Button(at, "NextStage");
    victory._battleTimeText = Label(at, "BattleTime");
    victory._goldText = Label(at, "Gold");
    victory._playerNameText = Label(at, "PlayerName");
    victory._masteryNameText = Label(at, "MasteryName");
    victory._playerLevelText = Label(at, "PlayerLevel");
    victory._masteryLevelText = Label(at, "MasteryLevel");
    auto& hand = Child(at, "PointingHand");
    hand.SetActive(false);  // shown only when the next stage is pointed at
    victory._pointingHand = &hand;
    // The rewarded-ad offers, each with its label but the free item.
    const auto offer = [&](const char* name, Host::Handle<Host::UI::Button>& button,
                           Host::Handle<Host::UI::Text>* label) {
        button = Button(at, name);
        // The button was stored on the line above, so its caption goes under it: "XGold" ends up
        // with a child "Label" held by _xGoldText. A null pointer means the offer has no caption,
        // and then no object is made for it.
        if (label) *label = Label(button->transform(), "Label");
    };
    offer("XPlayerExp", victory._xPlayerExpBut, &victory._xPlayerExpText);
    offer("XMasteryExp", victory._xMasterExpBut, &victory._xMasterExpText);
    offer("XGold", victory._xGoldBut, &victory._xGoldText);
    offer("FreeItem", victory._freeItemBut, nullptr);
    const auto expBar = [&](const char* name, Host::Handle<ExpBar>& bar,
                            Host::Handle<Host::GameObject>& levelUp) {
        // Inside this lambda `object` is the bar's own child and hides the outer `object`, the
        // view. The fill and the level-up text therefore land under the bar.
        auto& object = Child(at, name);
        auto& filled = object.AddComponent<ExpBar>();
        filled._fillImage = Image(object.transform(), "Fill");
        bar = &filled;
        auto& text = Child(object.transform(), "LevelUp");
        text.AddComponent<Host::UI::Text>();
        text.SetActive(false);  // shown when the bar passes a level
        // The handle is to the whole object and not to its text, because the object's active flag
        // is what shows and hides it.
        levelUp = &text;
    };
    expBar("PlayerExpBar", victory._playerExpBar, victory._playerLevelUp);
    expBar("MasteryExpBar", victory._masteryExpBar, victory._masteryLevelUp);
    auto& stars = Child(at, "Stars");
    auto& missions = Child(at, "Missions");
    // Only the two parents are stored in the view. The single stars and mission lines get no field
    // of their own and are children of these transforms.
    victory._starImages = &stars.transform();
    victory._missionLines = &missions.transform();
    // One star and one mission line are made per pass, so the third star and the third line come
    // from the same pass. The line's own "Star" image is separate from the big star under "Stars".
    for (int i = 0; i < 3; ++i) {
        auto& star = Child(stars.transform(), "Star");
        star.AddComponent<Host::UI::Image>();
        star.AddComponent<ResultStarView>();
        auto& line = Child(missions.transform(), "Mission");
        auto& mission = line.AddComponent<ResultMissionView>();
        mission._starImage = Image(line.transform(), "Star");
        mission._missionText = Label(line.transform(), "Text");
        mission._effectTransform = &Child(line.transform(), "Effect").transform();
    }
    return victory;
}

// Only creates and connects the parts: the retry cost and the tip get no text here, and no button
// gets a handler.
AdventureLoseView& AdventureLose(Host::Transform& uiRoot) {
    auto& object = ViewObject(uiRoot, "AdventureLoseView");
    auto& lose = object.AddComponent<AdventureLoseView>();
    Host::Transform& at = object.transform();
    lose._retryButton = Button(at, "Retry");
    lose._exitButton = Button(at, "Exit");
    lose._retryCostText = Label(at, "RetryCost");
    lose._tipText = Label(at, "Tip");
    lose._inventoryButton = Button(at, "Inventory");
    lose._skillMasteryButton = Button(at, "SkillMastery");
    lose._chestShopButton = Button(at, "ChestShop");
    lose._bundleShopButton = Button(at, "BundleShop");
    return lose;
}

DamageOverlayView& DamageOverlay(Host::Transform& uiRoot) { return DamageOverlayView::Create(uiRoot); }

// The returned references are dropped, so a caller that needs one of these views must look it up
// under the root or call the single builders instead. The auto-fight toggle, the booster strip and
// the adventure result screens are not included.
void BattleHud(Host::Transform& uiRoot) {
    CharacterBar(uiRoot);
    Control(uiRoot);
    Timer(uiRoot);
    PauseMenu(uiRoot);
    Combo(uiRoot);
    Boss(uiRoot);
    DamageOverlay(uiRoot);
}

}  // namespace Framework::Stages::SceneViewBuilder
