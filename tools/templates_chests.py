"""The secret shop's view for tools/gen_templates.py: seven highlighting tab buttons over seven
chest-shop pages, each with a chest of one on the left and a chest of ten on the right. Handle
fields name objects by their path from the template's root. TEMPLATES lists (kind, [(name,
template)]) as gen_templates' tables do."""

from collections import OrderedDict

from templates_advmap import _button, _component, _node, _text

# (SecretShopView field, object name) of every tab, in the row's order.
TABS = [("weaponBtn", "Weapon"), ("armorBtn", "Armor"), ("accessoryBtn", "Accessory"), ("costumeBtn", "Costume"),
        ("runeBtn", "Rune"), ("designScrollBtn", "DesignScroll"), ("essenceBtn", "Essence")]
# (page object name, its view component), one per tab.
PAGES = [("Weapon", "WeaponChestShopView"), ("Armor", "ArmorChestShopView"), ("Accessory", "AccessoryChestShopView"),
         ("Costume", "CostumeChestShopView"), ("Rune", "RuneChestShopView"),
         ("DesignScroll", "DesignScrollChestShopView"), ("Essence", "EssenceChestShopView")]


def _rich(name):
    return _node(name, [_component("RichText")])


def _tab(name):
    path = "Tabs/" + name
    return _node(name, [_component("Image"), _component("SelectableButton", _highlightImage=path + "/Highlight")],
                 [_node("Highlight", [_component("Image")]), _text("Label")])


def _panel(page, side):
    # One chest offer; the free button with its red dot is hidden until the chest is free.
    path = "Pages/%s/%s" % (page, side)
    return _node(side, [_component("ChestItemInfoPreview", titleText=path + "/Title", descText=path + "/Description",
                                   countDownText=path + "/CountDown", priceText=path + "/Buy/Price",
                                   chestIcon=path + "/Icon", freeBtn=path + "/Free", buyBtn=path + "/Buy")],
                 [_rich("Title"), _node("Icon", [_component("Image")]), _rich("Description"), _rich("CountDown"),
                  _node("Free", [_component("Image"), _component("Button")], [_node("Dot", [_component("Image")], active=False)],
                        active=False),
                  _button("Buy", [_rich("Price")])])


def _page(name, view):
    path = "Pages/" + name
    return _node(name, [_component(view, chestLeft=path + "/Left", chestRight=path + "/Right")],
                 [_panel(name, "Left"), _panel(name, "Right")], active=False)


SECRET_SHOP_VIEW = ("SecretShopView", OrderedDict([
    ("name", "SecretShopView"),
    ("components", [_component("Canvas"), _component("GraphicRaycaster"),
                    _component("SecretShopView", **OrderedDict((field, "Tabs/" + name) for field, name in TABS))]),
    ("children", [
        _node("Tabs", [], [_tab(name) for _, name in TABS]),
        _node("Pages", [], [_page(name, view) for name, view in PAGES]),
    ]),
]))

TEMPLATES = [("ui", [SECRET_SHOP_VIEW])]
