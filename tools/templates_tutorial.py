"""The tutorial scene's screens for tools/gen_templates.py: the control instructions with their
skip button, the result screen (the try stages share it) and the developer panel that skips the
tutorials. Handle fields name objects by their path from the template's root; the instruction
boxes and the star images are the children of one node each, in order, since a template field
holds no list of handles. TEMPLATES lists (kind, [(name, template)]) as gen_templates' tables do."""

from collections import OrderedDict

from templates_advmap import _component, _node


def _button(name):
    return _node(name, [_component("Image"), _component("Button")], [_node("Label", [_component("Text")])])


def _instruction(name):
    # One box with its pointer and text, hidden until its turn.
    return _node(name, [_component("Image")], [_node("Pointer", [_component("Image")]),
                                                _node("Text", [_component("Text")])], active=False)


# The pad's controls in the order the player meets them.
INSTRUCTIONS = ["Move", "Jump", "Attack", "Skill", "Dash"]

TUTORIAL_STAGE_VIEW = ("TutorialStageView", OrderedDict([
    ("name", "TutorialStageView"),
    ("components", [_component("Canvas"), _component("GraphicRaycaster"), _component("Image"),
                    _component("TutorialStageView", _skipButton="Skip", _instructionTexts="Instructions")]),
    ("children", [_button("Skip"), _node("Instructions", [], [_instruction(name) for name in INSTRUCTIONS])]),
]))

TUTORIAL_RESULT_VIEW = ("TutorialResultView", OrderedDict([
    ("name", "TutorialResultView"),
    ("components", [_component("Canvas"), _component("GraphicRaycaster"),
                    _component("TutorialResultView", _starEffectTemplate="Templates/StarEffect", _continuteBut="Continue",
                               _starImages="Stars", _lootBagContent="Loot", _battleTimeText="BattleTime", _goldText="Gold")]),
    ("children", [
        _button("Continue"),
        _node("Stars", [], [_node("Star%d" % i, [_component("Image"), _component("ResultStarView")], active=False)
                            for i in range(1, 4)]),
        _node("Loot"),
        _node("BattleTime", [_component("Text")]),
        _node("Gold", [_component("Text")]),
        _node("Templates", [], [_node("StarEffect", [_component("Image")])], active=False),
    ]),
]))

TUTORIAL_CHEAT = ("TutorialCheat", OrderedDict([
    ("name", "TutorialCheat"),
    ("components", [_component("Canvas"), _component("TutorialCheat", root="Content", buttonTemplate="Templates/Button")]),
    ("children", [_node("Content"), _node("Templates", [], [_button("Button")], active=False)]),
]))

TEMPLATES = [("ui", [TUTORIAL_STAGE_VIEW, TUTORIAL_RESULT_VIEW, TUTORIAL_CHEAT])]
