"""The pet screen's view for tools/gen_templates.py (listed in templates_menuscene's LAID_OUT): the
frame with its three tab buttons and the list overlay, the main page (the pet list, the figure, the
selected pet's panel, equip, bonus and shop buttons), the bonus page, the level-up page the feeding
tab shares (the pet before and after, the fed items by category), and the reforge and rarity pages.
The pet cell and the stat row the pages copy sit under Templates. Handle fields name objects by
their path from the root."""

from collections import OrderedDict

from templates_advmap import _button, _component, _node, _text

_SLOT = "Templates/PetSlot"
_ROW = "Templates/StatRow"


def _fields(root, pairs):
    return OrderedDict((field, root + "/" + name) for field, name in pairs)


def _item_icon(path, name):
    return _node(name, [_component("ItemIconView", _icon=path + "/" + name + "/Icon", _shadow=path + "/" + name + "/Shadow")],
                 [_node("Icon", [_component("Image")]), _node("Shadow", [_component("Image")])])


def _info_panel(path, name):
    # The selected pet: its frame and icon, texts, skill, level and experience, affix rows.
    root = path + "/" + name
    fields = _fields(root, [
        ("rarityFrame", "Frame"), ("itemIcon", "Item"), ("nameText", "Name"), ("rarityText", "Rarity"),
        ("baseStatText", "BaseStat"), ("equippedMarker", "Equipped"), ("primaryAffixRoot", "Affixes"),
        ("skillIcon", "Skill/Icon"), ("skillDescription", "Skill/Description"), ("expBar", "Exp"), ("levelText", "Level"),
        ("attackTimeText", "AttackTime")])
    fields["affixRowTemplate"] = _ROW
    return _node(name, [_component("PetInfoPanel", **fields)], [
        _node("Frame", [_component("Image")]), _item_icon(root, "Item"), _text("Name"), _text("Rarity"),
        _node("BaseStat", [_component("RichText")]), _node("Equipped", [_component("Image")], active=False), _node("Affixes"),
        _node("Skill", [], [_node("Icon", [_component("Image")]), _text("Description")]), _node("Exp", [_component("Image")]),
        _text("Level"), _node("AttackTime", [_component("RichText")])])


def _main_page():
    root = "Main"
    fields = _fields(root, [
        ("upgradeEffect", "UpgradeEffect"), ("noPetText", "NoPet"), ("slotRoot", "Pets"), ("petGraphic", "Figure"),
        ("infoPanel", "Right/Info"), ("equipButton", "Right/Equip"), ("playerBonusButton", "Bonus"),
        ("closePlayerBonusButton", "CloseBonus"), ("petShopButton", "Shop"), ("rightPanel", "Right")])
    fields["petSlotTemplate"] = _SLOT
    return _node(root, [_component("Canvas"), _component("PetMainView", **fields)], [
        _node("UpgradeEffect", [_component("Image")], active=False), _text("NoPet"), _node("Pets"), _node("Figure", [_component("SkeletonGraphic")]),
        _node("Right", [], [_info_panel(root + "/Right", "Info"), _button("Equip", [_text("Label")])]),
        _button("Bonus"), _button("CloseBonus"), _button("Shop")], active=False)


def _bonus_page():
    root = "Bonus"
    return _node(root, [_component("Canvas"), _component("PetBonusView", statRowTemplate=_ROW, statRoot=root + "/Stats")],
                 [_node("Stats")], active=False)


_FEED_TABS = ["Weapon", "Armor", "Accessory"]


def _level_up_page():
    root = "LevelUp"
    fields = _fields(root, [
        ("levelUpEffect", "Effect"), ("petInfoPanel", "Pet"), ("previewPanel", "Preview"), ("statRoot", "Stats"),
        ("selectedRoot", "Selected"), ("levelUpButton", "LevelUp"), ("closeButton", "Close"),
        ("selectionCountText", "SelectionCount"), ("maxLevelText", "MaxLevel"), ("costText", "LevelUp/Cost")]
        + [(tab.lower() + "Tab", "Tabs/" + tab) for tab in _FEED_TABS]
        + [(tab.lower() + "TabText", "Tabs/" + tab + "/Label") for tab in _FEED_TABS]
        + [(tab.lower() + "Root", "Items/" + tab) for tab in _FEED_TABS]
        + [("deselectAllButton", "DeselectAll"), ("quickSelectButton", "QuickSelect"), ("buyMoreButton", "BuyMore")])
    fields["statRowTemplate"] = _ROW
    return _node(root, [_component("Canvas"), _component("PetLevelUpView", **fields)], [
        _node("Effect", [_component("Image")], active=False), _info_panel(root, "Pet"), _info_panel(root, "Preview"),
        _node("Stats"), _node("Selected"), _button("LevelUp", [_text("Cost")]), _button("Close"), _text("SelectionCount"),
        _text("MaxLevel"), _node("Tabs", [], [_button(tab, [_text("Label")]) for tab in _FEED_TABS]),
        _node("Items", [], [_node(tab) for tab in _FEED_TABS]),
        _button("DeselectAll"), _button("QuickSelect"), _button("BuyMore")], active=False)


def _reforge_page():
    root = "Reforge"
    return _node(root, [_component("Canvas"), _component("PetReforgeView", **_fields(root, [
        ("reforgeButton", "Reforge"), ("closeButton", "Close"), ("costText", "Reforge/Cost")]))],
        [_button("Reforge", [_text("Cost")]), _button("Close")], active=False)


def _rarity_page():
    root = "UpgradeRarity"
    return _node(root, [_component("Canvas"), _component("PetUpgradeRarityView", **_fields(root, [
        ("upgradeButton", "Upgrade"), ("closeButton", "Close"), ("costText", "Upgrade/Cost"), ("maxRarityText", "MaxRarity")]))],
        [_button("Upgrade", [_text("Cost")]), _button("Close"), _text("MaxRarity")], active=False)


def _templates():
    slot = _node("PetSlot", [_component("Image"), _component("PetSlot", iconView=_SLOT + "/Item", selectImage=_SLOT + "/Select",
                                                              frameImage=_SLOT + "/Frame", equippedMarker=_SLOT + "/Equipped")],
                 [_node("Frame", [_component("Image")]), _item_icon(_SLOT, "Item"), _node("Select", [_component("Image")]),
                  _node("Equipped", [_component("Image")], active=False)])
    row = _node("StatRow", [_component("ItemAffixView", _affixText=_ROW + "/Text")], [_node("Text", [_component("RichText")])])
    return _node("Templates", [], [slot, row], active=False)


PET_SCREEN = ("PetScreen", OrderedDict([
    ("name", "PetScreen"),
    ("components", [_component("Canvas"), _component("GraphicRaycaster"), _component(
        "PetView", levelUpButton="Tabs/LevelUp", reforgeButton="Tabs/Reforge", upgradeRarityButton="Tabs/UpgradeRarity",
        overlay="Overlay")]),
    ("children", [
        _node("Content", [_component("Image")]),
        _node("Tabs", [], [_button(name, [_text("Label")]) for name in ("LevelUp", "Reforge", "UpgradeRarity")]),
        _node("Overlay", [_component("Image")], active=False),
        _main_page(),
        _bonus_page(),
        _level_up_page(),
        _reforge_page(),
        _rarity_page(),
        _templates(),
    ]),
]))
