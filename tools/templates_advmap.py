"""The adventure's menu screens for tools/gen_templates.py: the stage detail popup and the
select-stage, charge-mastery and weapon-mastery overlays (the main page is in templates_menuscene.py). Handle fields
name objects by their path from the template's root. TEMPLATES lists (kind, [(name, template)])
as gen_templates' tables do. The world map's slot, path and chest lists are laid out by the menu
scene, since a template field holds no list of handles."""

from collections import OrderedDict

from templates_minds import _component


def _node(name, components=None, children=None, active=True):
    n = OrderedDict([("name", name)])
    if not active:
        n["active"] = False
    n["components"] = components or []
    if children:
        n["children"] = children
    return n


def _button(name, children=None):
    return _node(name, [_component("Image"), _component("Button")], children)


def _text(name):
    return _node(name, [_component("Text")])


def _box(name):
    # One instruction box: its pointer and text, hidden until its step.
    return _node(name, [_component("InstructionView")], [_node("Pointer", [_component("Image")]), _text("Text")], active=False)


STAGE_DETAIL = ("StageDetailView", OrderedDict([
    ("name", "StageDetailView"),
    ("components", [_component("Canvas"), _component("GraphicRaycaster"),
                    _component("StageDetailView",
                               fightButtonGroup="Fight", playButton="Fight/Play", autoNextButton="Fight/AutoNext",
                               autoRepeatButton="Fight/AutoRepeat", closeButton="Close", stageNameText="StageName",
                               difficultyText="Difficulty", staminaText="Fight/Stamina", boosterRoot="Boosters",
                               boosterInfoRoot="BoosterInfos", rewardRoot="Rewards", goldDungeonTicketMarker="GoldDungeonTicket",
                               boosterButtonTemplate="Templates/BoosterButton", boosterInfoTemplate="Templates/BoosterInfo",
                               rewardSlotTemplate="Templates/RewardSlot")]),
    ("children", [
        _node("Fight", [], [_button("Play"), _button("AutoNext"), _button("AutoRepeat"), _text("Stamina")]),
        _button("Close"), _text("StageName"), _text("Difficulty"),
        _node("Boosters"), _node("BoosterInfos"), _node("Rewards"),
        _node("GoldDungeonTicket", [_component("Image")], active=False),
        _node("Templates", [], [
            _node("BoosterButton", [_component("Image"), _component("Button"),
                                    _component("BoosterButton", mainButton="Templates/BoosterButton",
                                               addMoreButton="Templates/BoosterButton/AddMore",
                                               iconImage="Templates/BoosterButton/Icon", amountText="Templates/BoosterButton/Amount",
                                               highlightImage="Templates/BoosterButton/Highlight")],
                  [_button("AddMore"), _node("Icon", [_component("Image")]), _text("Amount"),
                   _node("Highlight", [_component("Image")], active=False)]),
            _node("BoosterInfo", [_component("Image")], [_text("Text")]),
            _node("RewardSlot", [_component("Image")], [_node("Icon", [_component("Image")])]),
        ], active=False),
    ]),
]))

SELECT_STAGE_TUTORIAL = ("Tutorial_SelectStageView", OrderedDict([
    ("name", "Tutorial_SelectStageView"),
    ("components", [_component("Canvas"),
                    _component("SelectStageTutorialView", panel="Panel",
                               clickAdventureTut="ClickAdventure", clickStageTut="ClickStage", clickFightTut="ClickFight")]),
    ("children", [_node("Panel", [_component("Canvas"), _component("Image")]),
                  _box("ClickAdventure"), _box("ClickStage"), _box("ClickFight")]),
]))

CHARGE_MASTERY_TUTORIAL = ("Tutorial_ChargeMastery", OrderedDict([
    ("name", "Tutorial_ChargeMastery"),
    ("components", [_component("Canvas"), _component("GraphicRaycaster"),
                    _component("ChargeMasteryTutorialView", panel="Panel", introTut="Intro",
                               bonusInfoTut="BonusInfo", bookTut="Book", changePageTut="ChangePage", endTut="End")]),
    ("children", [_node("Panel", [_component("Canvas"), _component("Image")]),
                  _box("Intro"), _box("BonusInfo"), _box("Book"), _box("ChangePage"), _box("End")]),
]))

def _mastery_box(name):
    # A weapon-mastery instruction box: it moves under the screen part it explains while it shows.
    return _node(name, [_component("WeaponMasteryTutorialBox")],
                 [_node("Pointer", [_component("Image")]), _text("Text")], active=False)


WEAPON_MASTERY_BOXES = ["Intro", "MasteryExp", "SkillInfo", "ActivePassive", "SwapSkill", "End"]

WEAPON_MASTERY_TUTORIAL = ("Tutorial_WeaponMastery", OrderedDict([
    ("name", "Tutorial_WeaponMastery"),
    ("components", [_component("Canvas"), _component("GraphicRaycaster"),
                    _component("WeaponMasteryTutorialView", panelCanvas="Panel", boxes=WEAPON_MASTERY_BOXES)]),
    ("children", [_node("Panel", [_component("Canvas"), _component("Image")])] +
                 [_mastery_box(name) for name in WEAPON_MASTERY_BOXES]),
]))

TEMPLATES = [("ui", [STAGE_DETAIL])]

# The overlays sit at the root: the menu loads them by these asset keys.
ROOT_TEMPLATES = [SELECT_STAGE_TUTORIAL, CHARGE_MASTERY_TUTORIAL, WEAPON_MASTERY_TUTORIAL]


def files(dumps):
    """The root templates by their paths below data/templates/, each text made by `dumps`."""
    return OrderedDict(("%s.json" % name, dumps(template)) for name, template in ROOT_TEMPLATES)
