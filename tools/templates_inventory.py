"""The inventory screen's view for tools/gen_templates.py: the four tabs, the item list with its cell template and
buttons, the hero's info box, the worn-item slots (seven of equipment, five of costumes with their show toggles), the
bag and worn item panels, the rune tab's panel with its combine view (laid out as the storage screen's),
the material panel, the auto-equip comparison, the stat sheet and the costume level-up panel.
Handle fields name objects by their path from the root; the worn weapon slot and the worn panel's
enhance button carry the names the enhance walk frames."""

from collections import OrderedDict

from templates_advmap import _button, _component, _node, _text
from templates_storage import _combine_view, _rune_panel, _slider

# The tab strip in tab order (items, costumes, runes, materials), as the screen numbers its tabs.
TABS = ["Item", "Costume", "Rune", "Material"]
EQUIP_SLOTS = ["Helm", "Chest", "Gloves", "Boots", "Weapon", "Ring", "Amulet"]
COSTUME_SLOTS = ["Helm", "Chest", "Gloves", "Boots", "Weapon"]


def _item_cell(path, name="Cell"):
    # An item icon: its image, frame, enhance level, a mark per socket (the socketed rune's icon on
    # a filled one, spawned from the cell's own socket template) and the marks the lists switch.
    cell = path + "/" + name
    socket = cell + "/Templates/Socket"
    return _node(name, [_component("Image"), _component(
        "InventorySlot", _icon=cell + "/Icon", _frameImage=cell + "/Frame", _enhanceLevelText=cell + "/Level",
        _lockImage=cell + "/Lock", _highLightFrame=cell + "/Highlight", _tierText=cell + "/Tier",
        _socketRoot=cell + "/Sockets", _socketTemplate=socket)],
        [_node("Icon", [_component("Image")]), _node("Frame", [_component("Image")]), _text("Level"), _text("Tier"),
         _node("Sockets"),
         _node("Lock", [_component("Image")], active=False), _node("Highlight", [_component("Image")], active=False),
         _node("Templates", [], [_node("Socket", [_component("Image"),
                                                  _component("SocketAffixView", _socketableIcon=socket + "/Rune")],
                                       [_node("Rune", [_component("Image")])])], active=False)])


def _icon_slot(path, name):
    # A general icon slot around one item cell; the frame behind it is a rune's or a stack's.
    slot = path + "/" + name
    return _node(name, [_component("GeneralItemIconSlot", frame=slot + "/Frame", inventorySlot=slot + "/Cell", rootTrans=slot)],
                 [_node("Frame", [_component("Image")], active=False), _item_cell(slot)])


def _equipable_slot(path, name, costume):
    slot = path + "/" + name
    fields = OrderedDict([("IconSlot", slot + "/Icon"), ("inventorySlot", slot + "/Icon/Cell"), ("iconRoot", slot)])
    children = [_icon_slot(slot, "Icon")]
    if costume:
        fields["activeToggle"] = slot + "/Shown"
        children.append(_node("Shown", [_component("Toggle")]))
    components = [_component("CostumeEquipableSlot" if costume else "EquipableSlot", **fields)]
    if name == "WeaponSlot":
        components.append(_component("Canvas"))  # the enhance walk frames it
    return _node(name, components, children)


def _equip_view():
    fields = OrderedDict([("equipContent", "Equip/Equipment"), ("costumeContent", "Equip/Costumes")])
    for slot in EQUIP_SLOTS:
        fields[slot + "Slot"] = "Equip/Equipment/%sSlot" % slot
    for slot in COSTUME_SLOTS:
        fields[slot + "CostumeSlot"] = "Equip/Costumes/%sCostumeSlot" % slot
    return _node("Equip", [_component("Canvas"), _component("EquipItemView", **fields)], [
        _node("Equipment", [], [_equipable_slot("Equip/Equipment", slot + "Slot", False) for slot in EQUIP_SLOTS]),
        _node("Costumes", [], [_equipable_slot("Equip/Costumes", slot + "CostumeSlot", True) for slot in COSTUME_SLOTS],
              active=False),
    ])


# The buttons of each panel: (field, child name); the bag panel's rune and blacksmith fields carry
# the bag's name, the worn panel's do not.
BAG_BUTTONS = [("equipButton", "EquipButton"), ("inventoryRuneButton", "RuneButton"),
               ("inventoryBlacksmithButton", "BlacksmithButton"), ("unlockMasteryButton", "UnlockMasteryButton")]
WORN_BUTTONS = [("unequipButton", "UnequipButton"), ("equipRuneButton", "RuneButton"), ("blacksmithButton", "BlacksmithButton")]
SHARED_BUTTONS = [("sellButton", "SellButton"), ("costumeReforgeButton", "CostumeReforgeButton"),
                  ("costumeUpgradeButton", "CostumeUpgradeButton"), ("enhanceButton", "EnhanceButton"),
                  ("closeButton", "CloseButton")]
# The worn panel's buttons the tutorials frame, each on a canvas of its own.
TUTORIAL_BUTTONS = ["RuneButton", "BlacksmithButton"]


def _rich(name):
    return _node(name, [_component("RichText")])


# The info panel's texts: (field, child name).
INFO_TEXTS = [("nameText", "Name"), ("rarityText", "Rarity"), ("enhanceLvText", "EnhanceLevel"),
              ("equipCharacterText", "EquipCharacter"), ("baseStatText", "BaseStat"),
              ("levelRequirementText", "LevelRequirement"), ("sellPriceText", "Price")]
# The affix sections in the order the panel lists them: (root field, section canvas field or None, child name).
INFO_SECTIONS = [("specialAffixRoot", "specialCanvas", "Special"), ("baseAffixRoot", None, "Base"),
                 ("primaryAffixRoot", "primaryCanvas", "Primary"), ("secondaryAffixRoot", "secondaryCanvas", "Secondary"),
                 ("socketAffixRoot", "socketCanvas", "Socket"), ("setEffectRoot", "setEffectCanvas", "SetEffect")]


def _info_lines(path):
    # The three line kinds the panel spawns from its pools: an affix, a socket (its rune's icon
    # beside the text) and a set bonus (its piece count and the tick or cross).
    t = path + "/Templates"
    return _node("Templates", [], [
        _node("AffixLine", [_component("ItemAffixView", _affixText=t + "/AffixLine/Text")], [_rich("Text")]),
        _node("SocketLine", [_component("SocketAffixView", _affixText=t + "/SocketLine/Text",
                                        _socketableIcon=t + "/SocketLine/Icon")],
              [_rich("Text"), _node("Icon", [_component("Image")])]),
        _node("SetLine", [_component("CanvasGroup"), _component(
            "SetAffixView", _affixText=t + "/SetLine/Text", _pieceNumberText=t + "/SetLine/Pieces",
            _canvasGroup=t + "/SetLine", _statusImage=t + "/SetLine/Status", _tickSprite="SpriteAt_General/Icon_Tick",
            _crossSprite="SpriteAt_General/Icon_Cross")],
              [_rich("Text"), _text("Pieces"), _node("Status", [_component("Image")])]),
    ], active=False)


def _info_panel(path):
    # The shown item in full: its cell, names and levels, then the scrolled affix, socket and set sections.
    info = path + "/Info"
    scroll = info + "/Affixes"
    fields = OrderedDict([("affixViewTemplate", info + "/Templates/AffixLine"),
                          ("socketViewTemplate", info + "/Templates/SocketLine"),
                          ("setAffixViewTemplate", info + "/Templates/SetLine"),
                          ("itemLvGroup", info + "/ItemLevel"), ("canvas", info), ("iconSlot", info + "/Cell"),
                          ("itemLvText", info + "/ItemLevel/Value")])
    fields.update((field, info + "/" + child) for field, child in INFO_TEXTS)
    fields["affixScrollView"] = scroll
    for root, canvas, child in INFO_SECTIONS:
        fields[root] = "%s/%s/Root" % (scroll, child)
        if canvas:
            fields[canvas] = "%s/%s" % (scroll, child)
    fields["setNameText"] = scroll + "/SetEffect/SetName"
    sections = [_node(child, [], [_node("Root")] + ([_rich("SetName")] if child == "SetEffect" else []))
                for _, _, child in INFO_SECTIONS]
    return _node("Info", [_component("Canvas"), _component("ItemInfoPanel", **fields)],
                 [_item_cell(info), _node("ItemLevel", [], [_rich("Value")])] + [_rich(child) for _, child in INFO_TEXTS] +
                 [_node("Affixes", [_component("ScrollRect")], sections), _info_lines(info)])


def _item_panel(name, view, own_buttons, framed=()):
    detail_buttons = own_buttons + SHARED_BUTTONS
    fields = OrderedDict((field, name + "/" + child) for field, child in detail_buttons)
    fields["itemInfoPanel"] = name + "/Info"
    fields["enhanceTitleText"] = name + "/EnhanceButton/Title"
    fields["enhancePriceText"] = name + "/EnhanceButton/Price"
    fields["costumeReforgeBlock"] = name + "/Reforge"
    fields["reforgePriceText"] = name + "/Reforge/Price"
    fields["reforgeButton"] = name + "/Reforge/ReforgeButton"
    fields["lockToggle"] = name + "/Lock"
    buttons = [_button(child, [_text("Title"), _rich("Price")] if child == "EnhanceButton" else None)
               for _, child in detail_buttons]
    for button in buttons:
        if button["name"] in framed:
            button["components"].append(_component("Canvas"))
    return _node(name, [_component("Canvas"), _component(view, **fields)],
                 [_info_panel(name)] + buttons +
                 [_node("Reforge", [_component("Canvas")], [_rich("Price"), _button("ReforgeButton")], active=False),
                  _node("Lock", [_component("Toggle")])], active=False)


AUTO_EQUIP_ROWS = ["Hp", "Damage", "Armor", "Power"]


def _auto_equip_row(name):
    # One stat before and after: what it is, the value before, an arrow and the value now.
    path = "AutoEquip/Rows/" + name
    return _node(name, [_component("StatUpgradeRow", previousStatText=path + "/Previous", currentStatText=path + "/Current",
                                   descText=path + "/Desc")],
                 [_node("Desc", [_component("Text", text=name)]), _text("Previous"), _node("Arrow", [_component("Image")]),
                  _text("Current")])


def _auto_equip_view():
    fields = OrderedDict([("_closeButton", "AutoEquip/Close"), ("_okButton", "AutoEquip/Ok")] +
                         [(row, "AutoEquip/Rows/" + row) for row in AUTO_EQUIP_ROWS])
    return _node("AutoEquip", [_component("Canvas"), _component("AutoEquipView", **fields)],
                 [_node("Rows", [], [_auto_equip_row(row) for row in AUTO_EQUIP_ROWS]), _button("Close"), _button("Ok")],
                 active=False)


SELL_ALL_TOGGLES = [("weapon", "Weapon"), ("armor", "Armor"), ("accessories", "Accessories"), ("normal", "Normal"),
                    ("magic", "Magic"), ("rare", "Rare"), ("legendary", "Legendary"), ("ancient", "Ancient")]


def _sell_all_view():
    # The filter toggles (the rarities with their labels), the count and total, sell and close.
    fields = OrderedDict((field, "SellAll/" + name) for field, name in SELL_ALL_TOGGLES)
    for field, name in SELL_ALL_TOGGLES[3:]:
        fields[field + "Label"] = "SellAll/%s/Label" % name
    fields.update([("selectedText", "SellAll/Selected"), ("totalPriceText", "SellAll/Total"),
                   ("sellButton", "SellAll/Sell"), ("closeButton", "SellAll/Close")])
    return _node("SellAll", [_component("Canvas"), _component("SellAllView", **fields)],
                 [_node(name, [_component("Toggle")], [_text("Label")] if i >= 3 else None)
                  for i, (_, name) in enumerate(SELL_ALL_TOGGLES)] +
                 [_text("Selected"), _text("Total"), _button("Sell"), _button("Close")], active=False)


def _material_panel():
    # The held material: its icon, texts and the sale of some of it.
    root = "MaterialPanel"
    texts = [("nameText", "Name"), ("amountText", "Amount"), ("rarityText", "Rarity"), ("sellPriceText", "Price"),
             ("descriptionText", "Description")]
    fields = OrderedDict([("slotRoot", root + "/Slot"), ("icon", root + "/Icon")] + [(f, root + "/" + n) for f, n in texts] +
                         [("sellSlider", root + "/SellSlider"), ("sellButton", root + "/Sell")])
    return _node(root, [_component("Canvas"), _component("MaterialInfoView", **fields)],
                 [_node("Slot"), _node("Icon", [_component("Image")])] + [_text(n) for _, n in texts] +
                 [_slider("SellSlider"), _button("Sell")], active=False)


def _rune_socketing():
    # The socketing panel of the item the rune tab opened on: the item's header, then one row per
    # socket (its rune's bonus for this item and the remove button), the rows pooled from the template.
    root = "RuneSocketing"
    row = root + "/Templates/SocketRow"
    return _node(root, [_component("Canvas"), _component(
        "RuneView", iconSlot=root + "/Item", nameText=root + "/Name", rarityText=root + "/Rarity",
        levelRequirementText=root + "/LevelRequirement", baseStatText=root + "/BaseStat",
        socketTemplate=row, socketRoot=root + "/Sockets")], [
        _icon_slot(root, "Item"), _rich("Name"), _rich("Rarity"), _text("LevelRequirement"), _rich("BaseStat"),
        _node("Sockets"),
        _node("Templates", [], [_node("SocketRow", [_component("SocketControlView", _affixText=row + "/Affix",
                                                                _runeIcon=row + "/Icon", _removeButton=row + "/Remove",
                                                                _removeImage=row + "/Remove/Image")],
                                      [_rich("Affix"), _node("Icon", [_component("Image")]),
                                       _button("Remove", [_node("Image", [_component("Image")])])])],
              active=False),
    ], active=False)


PLAYER_INFO_LABELS = [("playerNameText", "Name"), ("playerTitleText", "Title"), ("playerLevelText", "Level")]
# The four numbers count through their own tween on their label.
PLAYER_INFO_NUMBERS = [("damageText", "Damage"), ("armorText", "Armor"), ("criticalChanceText", "CritChance"), ("hpText", "Hp")]


def _player_info_view():
    fields = OrderedDict((field, "PlayerInfo/" + name) for field, name in PLAYER_INFO_LABELS + PLAYER_INFO_NUMBERS)
    fields["playerXpBar"] = "PlayerInfo/Exp"
    numbers = [_node(name, [_component("Text"), _component("TextMeshTween", text="PlayerInfo/" + name)])
               for _, name in PLAYER_INFO_NUMBERS]
    return _node("PlayerInfo", [_component("Canvas"), _component("PlayerInfoView", **fields)],
                 [_text(name) for _, name in PLAYER_INFO_LABELS] + numbers +
                 [_node("Exp", [_component("ProgressBar", _fillImage="PlayerInfo/Exp/Fill", _valueText="PlayerInfo/Exp/Value")],
                        [_node("Fill", [_component("Image")]), _text("Value")])])


def _costume_upgrade_view():
    root = "CostumeUpgrade"
    fields = OrderedDict([
        ("closeButton", root + "/Close"), ("upgradeButton", root + "/Upgrade"), ("deselectAllButton", root + "/DeselectAll"),
        ("buyMoreButton", root + "/BuyMore"), ("selectedText", root + "/Selected"), ("levelText", root + "/Level"),
        ("progressText", root + "/Progress/Text"), ("progressBar", root + "/Progress/Fill"), ("priceText", root + "/Price"),
        ("itemSlot", root + "/Item"), ("nameText", root + "/Name"), ("rarityText", root + "/Rarity"),
        ("setNameText", root + "/SetName"), ("maxLevelText", root + "/MaxLevel"), ("equippedMark", root + "/Equipped"),
        ("upgradeEffect", root + "/Effect"), ("bagRoot", root + "/Bag"), ("selectedRoot", root + "/Picked"),
        ("statRoot", root + "/Stats"), ("cellTemplate", root + "/Templates/Cell"),
        ("statRowTemplate", root + "/Templates/StatRow"),
    ])
    return _node(root, [_component("Canvas"), _component("GraphicRaycaster"), _component("CostumeUpgradeView", **fields)], [
        _button("Close"), _button("Upgrade"), _button("DeselectAll"), _button("BuyMore"),
        _item_cell(root, "Item"), _text("Selected"), _text("Level"), _text("Price"), _text("Name"), _text("Rarity"), _text("SetName"),
        _text("MaxLevel"),
        _node("Progress", [], [_node("Fill", [_component("Image")]), _text("Text")]),
        _node("Equipped", [_component("Image")], active=False), _node("Effect", active=False),
        _node("Bag"), _node("Picked"), _node("Stats"),
        _node("Templates", [], [_item_cell(root + "/Templates"), _text("StatRow")], active=False),
    ], active=False)


def inventory_view(detail_view):
    fields = OrderedDict([("_tabs", "Tabs")])
    for tab in TABS:
        prefix = tab.lower()
        fields.update([(prefix + "TabOn", "Tabs/%s/On" % tab), (prefix + "TabOff", "Tabs/%s/Off" % tab),
                       (prefix + "TabText", "Tabs/%s/Label" % tab)])
    fields.update([
        ("rootIcons", "List"), ("iconSlotTemplate", "Templates/ItemSlot"), ("_highlightEquipSlotEffect", "Highlight"),
        ("_sellAllButton", "Buttons/SellAll"), ("_autoEquipButton", "Buttons/AutoEquip"),
        ("_addMoreSlotButton", "Buttons/AddSlot"), ("_addMoreButton", "Buttons/AddMore"), ("_detailButton", "Buttons/Detail"),
        ("_capacityText", "Capacity"), ("_powerText", "Power"),
        ("InventoryItemCanvas", "List"), ("PlayerInfoCanvas", "PlayerInfo"),
        ("TutorialWeaponSlotCanvas", "Equip/Equipment/WeaponSlot"),
        ("TutorialBlacksmithButtonCanvas", "WornItemPanel/BlacksmithButton"),
        ("TutorialRuneButtonCanvas", "WornItemPanel/RuneButton"),
    ])
    return ("InventoryView", OrderedDict([
        ("name", "InventoryView"),
        ("components", [_component("Canvas"), _component("GraphicRaycaster"), _component("InventoryView", **fields)]),
        ("children", [
            _node("Content", [_component("Image")]),
            _node("Tabs", [_component("TabBar")], [_node(tab, [], [_button("On"), _button("Off"), _text("Label")]) for tab in TABS]),
            _node("Buttons", [], [_button(name) for name in ["SellAll", "AutoEquip", "AddSlot", "AddMore", "Detail"]]),
            _node("List", [_component("Canvas")]), _text("Capacity"), _text("Power"), _node("Highlight", [_component("Image")], active=False),
            _player_info_view(), _equip_view(), _item_panel("BagItemPanel", "InventoryItemDetailView", BAG_BUTTONS),
            _item_panel("WornItemPanel", "EquipItemDetailView", WORN_BUTTONS, TUTORIAL_BUTTONS), _auto_equip_view(), _sell_all_view(), _material_panel(), _rune_socketing(),
            _rune_panel(), _combine_view(),
            _costume_upgrade_view(),
            detail_view,
            _node("Templates", [], [_icon_slot("Templates", "ItemSlot")], active=False),
        ]),
    ]))
