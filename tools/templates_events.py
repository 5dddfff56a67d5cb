"""Built-in templates of the stage events: the monster chest with its portal and effects, and the
weapon-switch drop. Their keys are the paths the events load ("Gameplay/...", "Effect/...").
tools/gen_templates.py merges them into its kinds.
"""

from collections import OrderedDict

from templates_minds import _component

CHEST_SKINS = ["default", "Normal", "Magic", "Rare", "Legendary"]
CHEST_COLOURS = [[1, 1, 1, 1], [1, 1, 1, 1], [0.3, 0.6, 1, 1], [1, 0.85, 0.2, 1], [1, 0.45, 0.1, 1]]


def _effect(name):
    # A marker the pool hands out where the event plays it; its look is the renderer's business.
    return name, OrderedDict([("name", name), ("components", [_component("SpriteRenderer", sprite="effects/" + name)])])


# The chest: its skeleton on the root (so the chest hears its own "open" event), a trigger for
# the hero, the glow and the interaction button under a canvas.
CHEST = OrderedDict([
    ("name", "Chest_Adventure"),
    ("components", [
        _component("SkeletonAnimation", skeletonDataAsset="props/loot-chest"),
        _component("BoxCollider2D", isTrigger=True, size=[1.5, 1.5]),
        _component("EventState"),
        _component("ChestActor", _startingState="EventState", _width=1.5, _height=1.2,
                   skeletonAnimation="", glowEffect="Glow", interactCanvas="InteractCanvas",
                   interactButton="InteractCanvas/Button",
                   ChestSkins=[OrderedDict([("chestColor", c), ("skinName", s)])
                               for s, c in zip(CHEST_SKINS, CHEST_COLOURS)]),
    ]),
    ("children", [
        OrderedDict([("name", "Glow"), ("components", [_component("SpriteRenderer", sprite="effects/chest_glow")])]),
        OrderedDict([("name", "InteractCanvas"), ("active", False), ("components", [_component("Canvas")]),
                     ("children", [OrderedDict([("name", "Button"), ("components", [_component("Button")])])])]),
    ]),
])

PORTAL = OrderedDict([("name", "Portal_Chest"),
                      ("components", [_component("SpriteRenderer", sprite="effects/portal_chest")])])

TEMPLATES = [
    ("Gameplay", [("Chest_Adventure", CHEST), ("Portal_Chest", PORTAL)]),
    ("Effect", [_effect("Effect_Spawn_ChestMonster"), _effect("Effect_Ghost"), _effect("Effect_StarExplosion"),
                _effect("Effect_EliteSpawn")]),
]

# The weapon lying in the map: a trigger the heroes' layer (8) picks up, the weapon's icon on top.
WEAPON_DROP = OrderedDict([
    ("name", "WeaponSwitchDrop"),
    ("components", [_component("BoxCollider2D", isTrigger=True, size=[1, 1]),
                    _component("WeaponSwitchDropObject", itemIcon="Icon", detectLayer=256)]),
    ("children", [OrderedDict([("name", "Icon"), ("components", [_component("SpriteRenderer")])])]),
])
TEMPLATES[0][1].append(("WeaponSwitchDrop", WEAPON_DROP))

# The in-stage tutorial of the switch button, at the root: the scenes load it by this key. The
# hint beside the button is a screen object the scene's canvas gives it.
ROOT_TEMPLATES = [
    ("Tutorial_SwitchWeapon", OrderedDict([("name", "Tutorial_SwitchWeapon"),
                                           ("components", [_component("WeaponSwitchTutorial")])])),
]


def files(dumps):
    """The root templates by their paths below data/templates/, each text made by `dumps`."""
    return OrderedDict(("%s.json" % name, dumps(template)) for name, template in ROOT_TEMPLATES)
