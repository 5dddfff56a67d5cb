"""The hero's level-up notice for tools/gen_templates.py ("UI/UI_PlayerLevelUp"), which the adventure
victory screen spawns over itself: the level, the "YouReachLevel" line, health, damage and stamina
before and now, and the charge skills the level unlocked, laid out from a hidden icon template.
Handle fields name objects by their path from the template's root.
TEMPLATES lists (kind, [(name, template)]) as gen_templates' tables do."""

from collections import OrderedDict

from templates_advmap import _component, _node, _text


def _stat_row(name, desc):
    path = "Stats/" + name
    return _node(name, [_component("StatUpgradeRow", previousStatText=path + "/Previous", currentStatText=path + "/Current",
                                   descText=path + "/Desc")],
                 [_node("Desc", [_component("Text", text=desc)]), _text("Previous"), _node("Arrow", [_component("Image")]),
                  _text("Current")])


LEVEL_UP = ("UI_PlayerLevelUp", OrderedDict([
    ("name", "UI_PlayerLevelUp"),
    ("components", [_component("Canvas"), _component("GraphicRaycaster"),
                    _component("CharacterLevelUpView", levelText="Level", levelUpText="ReachLevel", hp="Stats/Hp",
                               damage="Stats/Damage", stamina="Stats/Stamina", chargeSkillCanvas="ChargeSkills",
                               chargeSkillRoot="ChargeSkills/List", skillIconTemplate="ChargeSkills/IconTemplate")]),
    ("children", [
        _node("Backdrop", [_component("Image")]),
        _text("Level"),
        _text("ReachLevel"),
        _node("Stats", [], [_stat_row("Hp", "Hp"), _stat_row("Damage", "Damage"), _stat_row("Stamina", "Stamina")]),
        _node("ChargeSkills", [], [
            _node("List", []),
            _node("IconTemplate", [_component("SimpleSkillIcon", _iconImage="ChargeSkills/IconTemplate/Icon",
                                              _skillNameText="ChargeSkills/IconTemplate/Name")],
                  [_node("Icon", [_component("Image")]), _text("Name")], active=False),
        ]),
    ]),
]))

TEMPLATES = [("UI", [LEVEL_UP])]
