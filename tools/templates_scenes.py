"""Built-in templates every battle scene requests: the three floating damage numbers, the four
loot drops and the hero's weapon switch. Their keys are the asset paths the scenes ask for, so
they sit at the root of data/templates/. tools/gen_templates.py writes them with the rest.
"""

from collections import OrderedDict


def _component(type_name, **fields):
    c = OrderedDict([("type", type_name)])
    if fields:
        c["fields"] = OrderedDict(fields)
    return c


def _damage_text(name, font_size, punch_scale):
    # The number on a child label, which the text pops, lifts and fades.
    return name, OrderedDict([
        ("name", name),
        ("components", [_component("FloatingText", _punchScale=punch_scale,
                                   scaleTextWithHealthDmgHitPortion=False, autoDespawnOnEnd=True)]),
        ("children", [OrderedDict([("name", "Label"),
                                   ("components", [_component("Text", fontSize=font_size)])])]),
    ])


TEMPLATES = [
    _damage_text("Text3D_DamagePlayer", 36, 0.3),
    _damage_text("Text3D_DamageCrit", 48, 0.6),
    _damage_text("Text3D_DamageNormal", 36, 0.3),
] + __import__("templates_pets").DROPS + [
    # The hero's weapon switch: no cooldown of its own, the switch event decides when.
    ("Skill_SwitchWeapon", OrderedDict([
        ("name", "Skill_SwitchWeapon"),
        ("components", [_component("SwitchWeaponState", _cooldown=0)]),
    ])),
]


def files(dumps):
    """The templates by their paths below data/templates/, each text made by `dumps`."""
    return OrderedDict(("%s.json" % name, dumps(template)) for name, template in TEMPLATES)
