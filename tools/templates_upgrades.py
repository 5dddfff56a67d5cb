"""The one-time overlays of the item-upgrade screens for tools/gen_templates.py: the inventory's
enhance walk, the blacksmith's rarity-upgrade walk, the crafting walk and the adventure defeat's
pointer to the inventory, each a tutorial controller over its steps in order. A
step names the control it frames; a step that waits for the screen (the tab opened, the upgrade
done) does not advance on a tap. They sit at the root: the screens load them by these keys."""

from collections import OrderedDict

from templates_advmap import _component, _node  # noqa: E402  (the same template helpers)


def _step(name, target, wait, block=True):
    data = _component("TutorialData", TargetObjectName=target, SearchChildTransform=True, blockClick=block,
                      ForceWaitTutorialComplete=wait)
    return _node(name, [data], [_node("Text", [_component("Text")])], active=False)


def _tutorial(name, steps):
    return OrderedDict([
        ("name", name),
        ("components", [_component("TutorialController", Order=["Steps/" + s["name"] for s in steps],
                                   canvas="Overlay", blockImg="Overlay/Block")]),
        ("children", [
            _node("Overlay", [_component("Canvas")], [_node("Block", [_component("Image")])]),
            _node("Steps", [], steps),
        ]),
    ])


# The inventory steps on when the worn weapon is tapped and after a paid enhancement; hiding the
# inventory (the blacksmith opening too) finishes the walk.
INVENTORY_ENHANCE = _tutorial("Tutorial_Inventory_Enhance", [
    _step("Weapon", "WeaponSlot", True),
    _step("Enhance", "EnhanceButton", True),
    _step("Done", "EnhanceButton", False),
])

BLACKSMITH_UPGRADE = _tutorial("Tutorial_BlackSmith_Upgrade", [
    _step("OpenTab", "UpgradeRarity", True),    # the screen steps on when the tab opens
    _step("Upgrade", "Upgrade", True),          # ... and when the item is upgraded
    _step("Done", "Upgrade", False),
])

CRAFTING = _tutorial("Tutorial_Crafting", [
    _step("Recipes", "Recipes", False),
    _step("Craft", "Craft", False),
    _step("Queue", "Status", False),
])

# The defeat screen frames its inventory button for a player who has not enhanced an item yet; the
# other buttons stay free and a tap on the overlay ends it.
LOSE_EXIT_TO_INVENTORY = _tutorial("Tutorial_Lose_ExitToInventory", [
    _step("Inventory", "Inventory", False, block=False),
])

ROOT_TEMPLATES = [
    ("Tutorial_Inventory_Enhance", INVENTORY_ENHANCE),
    ("Tutorial_BlackSmith_Upgrade", BLACKSMITH_UPGRADE),
    ("Tutorial_Crafting", CRAFTING),
    ("Tutorial_Lose_ExitToInventory", LOSE_EXIT_TO_INVENTORY),
]


def files(dumps):
    """The root templates by their paths below data/templates/, each text made by `dumps`."""
    return OrderedDict(("%s.json" % name, dumps(template)) for name, template in ROOT_TEMPLATES)
