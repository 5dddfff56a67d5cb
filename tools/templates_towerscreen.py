"""The menu's tower screen for tools/gen_templates.py (listed in templates_menuscene's LAID_OUT): the
selection view that raises the built-in tower ("Tower/TowerBuilding", its floors tapped on their
physics layer, the current floor marked with "Tower/TowerMark") and the floor detail panel with its
title, status, reward slot and the fight and close buttons. Handle fields name objects by their
path from the root."""

from collections import OrderedDict

from templates_advmap import _button, _component, _node, _text
from templates_tower import FLOOR_CLICK_LAYER


def _reward_slot(path, name):
    # A general icon slot around one item cell.
    slot = path + "/" + name
    cell = slot + "/Cell"
    return _node(name, [_component("GeneralItemIconSlot", inventorySlot=cell, rootTrans=slot)], [
        _node("Cell", [_component("Image"), _component(
            "InventorySlot", _icon=cell + "/Icon", _frameImage=cell + "/Frame", _enhanceLevelText=cell + "/Level",
            _lockImage=cell + "/Lock", _highLightFrame=cell + "/Highlight", _tierText=cell + "/Tier")],
            [_node("Icon", [_component("Image")]), _node("Frame", [_component("Image")]), _text("Level"), _text("Tier"),
             _node("Lock", [_component("Image")], active=False), _node("Highlight", [_component("Image")], active=False)])])


def _floor_detail():
    root = "FloorDetail"
    return _node(root, [_component("Canvas"), _component(
        "FloorDetailView", closeButton=root + "/Close", fightButton=root + "/Fight", titleText=root + "/Title",
        statusText=root + "/Status", RewardSlot=root + "/Reward")],
        [_button("Close"), _button("Fight", [_text("Label")]), _text("Title"), _text("Status"), _reward_slot(root, "Reward")],
        active=False)


TOWER_VIEW = ("TowerView", OrderedDict([
    ("name", "TowerView"),
    ("components", [_component("Canvas"), _component("GraphicRaycaster"), _component(
        "TowerSelectionView", floorClickLayers=1 << FLOOR_CLICK_LAYER, towerTemplateKey="Tower/TowerBuilding",
        markEffectTemplateKey="Tower/TowerMark")]),
    ("children", [_floor_detail()]),
]))
