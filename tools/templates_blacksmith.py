"""The blacksmith screen's view for tools/gen_templates.py: its four operation buttons (Enhance
first), the enhance tab, the reforge and reroll tabs with the materials each rarity pays, and the
rarity-upgrade tab (its materials are the screen's own table). The first material of a list is the
one named when the player is short. Normal items are not offered either affix operation, so they
have no list. Handle fields name objects by their path from the root."""

from collections import OrderedDict

from templates_advmap import _button, _component, _node, _text

# (rarity, [(material, amount)]) per tab; keeping an affix adds one of every material of the list.
REFORGE_COSTS = [
    ("Magic", [("Chaos", 1)]),
    ("Rare", [("Chaos", 2)]),
    ("Legendary", [("Chaos", 4), ("Blessed", 1)]),
    ("Ancient", [("Chaos", 6), ("Blessed", 2)]),
]
REROLL_COSTS = [
    ("Magic", [("Alteration", 2)]),
    ("Rare", [("Alteration", 4)]),
    ("Legendary", [("Divine", 1), ("Alteration", 6)]),
    ("Ancient", [("Divine", 2), ("Alteration", 8)]),
]

OPERATIONS = [("EnhanceOperationButton", "Enhance"), ("ReforgeOperationButton", "Reforge"),
              ("RerollOperationButton", "Reroll"), ("UpgradeRarityOperationButton", "UpgradeRarity")]


def _costs(table):
    return [OrderedDict([("rarity", rarity), ("costs", [OrderedDict([("type", m), ("amount", a)]) for m, a in costs])])
            for rarity, costs in table]


def _operation_button(name):
    path = "Tabs/" + name
    return _node(name, [_component("Image"), _component("Button"),
                        _component("BlacksmithOperationButton", button=path, selectOverlay=path + "/Select")],
                 [_node("Select", [_component("Image")], active=False)])


def _affix_tab(name, view, table):
    return _node(name, [_component(view, materialCosts=_costs(table), operationButton=name + "/Operate",
                                   costGroup=name + "/Cost", costRoot=name + "/Cost/Slots",
                                   cannotReforgeText=name + "/Cannot")],
                 [_button("Operate"), _node("Cost", [], [_node("Slots", [])]), _text("Cannot")], active=False)


def _view_fields():
    # Every paid operation plays the "Crafting" sound group, as the inventory's enhancement does.
    fields = OrderedDict((field, "Tabs/" + name) for field, name in OPERATIONS)
    fields["craftingSound"] = "Crafting"
    return fields


BLACKSMITH_VIEW = ("BlacksmithView", OrderedDict([
    ("name", "BlacksmithView"),
    ("components", [_component("Canvas"), _component("GraphicRaycaster"), _component("BlacksmithView", **_view_fields())]),
    ("children", [
        _node("Content", [_component("Image")]),
        _node("Tabs", [], [_operation_button(name) for _, name in OPERATIONS]),
        _node("Enhance", [_component("EnhanceView", enhanceButton="Enhance/Enhance", priceGroup="Enhance/Price",
                                     costText="Enhance/Price/Cost", maxLevelText="Enhance/Max",
                                     maxLevelValueText="Enhance/MaxValue")],
              [_button("Enhance"), _node("Price", [], [_text("Cost")]), _text("Max"), _text("MaxValue")], active=False),
        _affix_tab("Reforge", "ReforgeView", REFORGE_COSTS),
        _affix_tab("Reroll", "RerollView", REROLL_COSTS),
        _node("UpgradeRarity", [_component("UpgradeRarityView", upgradeButton="UpgradeRarity/Upgrade",
                                           currentRarityText="UpgradeRarity/FromTo/Current",
                                           nextRarityText="UpgradeRarity/FromTo/Next", fromToGroup="UpgradeRarity/FromTo",
                                           cannotUpgradeText="UpgradeRarity/Cannot", costSlotRoot="UpgradeRarity/Cost/Slots")],
              [_button("Upgrade"), _node("FromTo", [_component("CanvasGroup")], [_text("Current"), _text("Next")]),
               _node("Cost", [], [_node("Slots", [])]), _text("Cannot")], active=False),
    ]),
]))
