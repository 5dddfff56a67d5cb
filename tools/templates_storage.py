"""The storage screen's view for tools/gen_templates.py (listed in templates_menuscene's LAID_OUT): the
tab strip (material, rune, costume), the used/capacity line with its expand button, the material
tab's panel (its cell root, the selected material and its sale) and the rune tab's panel (the
selected rune, its sale and combine, and the combine view). Handle fields name objects by their
path from the root."""

from collections import OrderedDict

from templates_advmap import _button, _component, _node, _text


def _affix(path, name):
    return _node(name, [_component("RuneInfoAffixView", text=path + "/" + name + "/Text")],
                 [_node("Text", [_component("RichText")])])


def _slider(name):
    return _node(name, [_component("Image"), _component("Slider")])


def _material_panel():
    root = "Materials"
    fields = OrderedDict((field, root + "/" + name) for field, name in [
        ("slotRoot", "Cells"), ("icon", "Icon"), ("nameText", "Name"), ("amountText", "Amount"), ("rarityText", "Rarity"),
        ("sellSlider", "SellSlider"), ("sellButton", "Sell"), ("sellPriceText", "Sell/Price"), ("descriptionText", "Description")])
    return _node(root, [_component("Canvas"), _component("MaterialInfoView", **fields)],
                 [_node("Cells"), _node("Icon", [_component("Image")]), _text("Name"), _text("Amount"), _text("Rarity"),
                  _slider("SellSlider"), _button("Sell", [_text("Price")]), _text("Description")], active=False)


def _rune_info(path, name):
    # One rune of the combine view: the rune and the one it turns into.
    root = path + "/" + name
    fields = OrderedDict((field, root + "/" + child) for field, child in [
        ("icon", "Icon"), ("frame", "Frame"), ("nameText", "Name"), ("stackText", "Stack"), ("levelText", "Level"),
        ("weaponAffix", "WeaponAffix"), ("armorAffix", "ArmorAffix"), ("accessoryAffix", "AccessoryAffix")])
    return _node(name, [_component("RuneInfoView", **fields)],
                 [_node("Icon", [_component("Image")]), _node("Frame", [_component("Image")]), _text("Name"), _text("Stack"),
                  _text("Level")] + [_affix(root, a) for a in ("WeaponAffix", "ArmorAffix", "AccessoryAffix")])


def _rune_panel():
    root = "Runes"
    fields = OrderedDict((field, root + "/" + name) for field, name in [
        ("icon", "Icon"), ("frame", "Frame"), ("nameText", "Name"), ("amountText", "Amount"), ("levelText", "Level"),
        ("sellSlider", "SellSlider"), ("combineButton", "Combine"), ("sellButton", "Sell"), ("sellPriceText", "Sell/Price"),
        ("weaponAffix", "WeaponAffix"), ("armorAffix", "ArmorAffix"), ("accessoryAffix", "AccessoryAffix"),
        ("runeRedirectBtn", "RuneShop")])
    return _node(root, [_component("Canvas"), _component("RuneStorageInfoView", **fields)],
                 [_node("Icon", [_component("Image")]), _node("Frame", [_component("Image")]), _text("Name"), _text("Amount"),
                  _text("Level"), _slider("SellSlider"), _button("Combine", [_text("Label")]), _button("Sell", [_text("Price")])]
                 + [_affix(root, a) for a in ("WeaponAffix", "ArmorAffix", "AccessoryAffix")] + [_button("RuneShop")],
                 active=False)


def _combine_view():
    root = "Combine"
    fields = OrderedDict((field, root + "/" + name) for field, name in [
        ("closeButton", "Close"), ("currentRune", "Current"), ("nextRune", "Next/Rune"), ("maxLevelText", "MaxLevel"),
        ("nextRuneCanvas", "Next"), ("combineButton", "Combine"), ("combinePriceText", "Combine/Price"),
        ("combineCurrencyImage", "Combine/Currency"), ("equipButton", "Equip")])
    return _node(root, [_component("Canvas"), _component("RuneDetailsView", **fields)],
                 [_button("Close"), _rune_info(root, "Current"), _node("Next", [], [_rune_info(root + "/Next", "Rune")]),
                  _text("MaxLevel"), _button("Combine", [_text("Price"), _node("Currency", [_component("Image")])]),
                  _button("Equip", [_text("Label")])], active=False)


_TABS = [("materialTab", "Material"), ("runeTab", "Rune"), ("costumeTab", "Costume")]

STORAGE_VIEW = ("StorageView", OrderedDict([
    ("name", "StorageView"),
    ("components", [_component("Canvas"), _component("GraphicRaycaster"), _component(
        "StorageView", materialTab="Tabs/Material", runeTab="Tabs/Rune", costumeTab="Tabs/Costume",
        materialTabText="Tabs/Material/Label", runeTabText="Tabs/Rune/Label", expandButton="Capacity/Expand",
        capacityText="Capacity/Text")]),
    ("children", [
        _node("Content", [_component("Image")]),
        _node("Tabs", [], [_button(name, [_text("Label")]) for _, name in _TABS]),
        _node("Capacity", [], [_text("Text"), _button("Expand")]),
        _material_panel(),
        _rune_panel(),
        _combine_view(),
    ]),
]))
