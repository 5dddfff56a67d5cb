"""The workshop screen's view for tools/gen_templates.py: the production tab and the four job tabs,
each job tab listing the sub-tabs (the recipes' TagKey) of the built-in crafting recipes, the sub-tab
bar with its button template, the production and recipe canvases. Handle fields name objects by their
path from the root."""

from collections import OrderedDict

from templates_advmap import _button, _component, _node, _text

# (tabId, sub-tab ids) in the tab row's order; the production tab ("Status") has no sub-tabs. Sub-tab
# i of a job lists the recipes of that job whose TagKey is its id (tools/gen_builtin_data.py).
CRAFT_TABS = [
    ("Status", []),
    ("Weapon", ["GreatSword", "Orb", "Fighter"]),
    ("Armor", ["Helm", "Chest"]),
    ("Accessory", ["Ring", "Amulet"]),
    ("Alchemy", ["Alchemy"]),
]


def _tab(name):
    return _node(name, [_component("Image"), _component("Button")],
                 [_text("Label"), _node("Highlight", [_component("Image")]), _node("JobIcon", [_component("Image")])])


CRAFTING_VIEW = ("CraftingView", OrderedDict([
    ("name", "CraftingView"),
    ("components", [_component("Canvas"), _component("GraphicRaycaster"),
                    _component("CraftingView", subTabRow="SubTabs", subTabTemplate="Templates/SubTab",
                               inProductionCanvas="InProduction", recipeListCanvas="Recipes",
                               productionPlusButton="InProduction/Plus", tabRow="Tabs",
                               tabs=[OrderedDict([("tabId", tab), ("subTabs", subs)]) for tab, subs in CRAFT_TABS])]),
    ("children", [
        _node("Content", [_component("Image")]),
        _node("Tabs", [], [_tab(tab) for tab, _ in CRAFT_TABS]),
        _node("SubTabs", [], active=False),
        _node("InProduction", [], [_button("Plus")], active=False),
        _node("Recipes", [], active=False),
        _node("Templates", [], [_button("SubTab", [_text("Label")])], active=False),
    ]),
]))
