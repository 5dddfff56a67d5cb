"""The tower's built-in content for tools/gen_templates.py: the menu's tower ("Tower/TowerBuilding"
with its camera, boundaries and camera target), one floor of it ("Tower/TowerFloor", its box on the
floor-click layer) and the current floor's mark ("Tower/TowerMark"); the floor battle's map
("Map_Tower" and its light twin, one room each) at the root, as the tower scene requests them by
name. TEMPLATES lists (kind, [(name, template)]) as gen_templates' tables do; ROOT lists the maps."""

from collections import OrderedDict

import templates_minds


def _map(name):
    """The tower's one room, 20 wide and 10 high, centred at (10, 5)."""
    return name, OrderedDict([
        ("name", name),
        ("components", [templates_minds._component("MapRooms", roomCount=1, firstRoomCentre=[10.0, 5.0],
                                                   roomSize=[20.0, 10.0])]),
    ])


# Taps on the tower look for floors on this physics layer only.
FLOOR_CLICK_LAYER = 5


def _child(name, components, position=None, children=None):
    out = OrderedDict([("name", name)])
    if position is not None:
        out["position"] = position
    out["components"] = components
    if children:
        out["children"] = children
    return out


def _sprite(sprite):
    return templates_minds._component("SpriteRenderer", sprite=sprite)


FLOOR = OrderedDict([
    ("name", "TowerFloor"),
    ("layer", FLOOR_CLICK_LAYER),
    ("components", [
        templates_minds._component("BoxCollider2D", isTrigger=True, size=[3.0, 1.2]),
        templates_minds._component("TowerFloor", floorGraphic="Graphic", highlight="Highlight", lockImage="Lock",
                                   floorNumberText="Number", markEffectRoot="Mark"),
    ]),
    ("children", [
        _child("Graphic", [_sprite("tower/floor")]),
        _child("Highlight", [_sprite("tower/floor_highlight")]),
        _child("Lock", [_sprite("tower/floor_lock")]),
        _child("Number", [templates_minds._component("Text")]),
        _child("Mark", [], position=[0.0, 0.3]),
    ]),
])

TOWER = OrderedDict([
    ("name", "TowerBuilding"),
    ("components", [
        templates_minds._component("TowerBuildController", floorTemplateKey="Tower/TowerFloor", towerRoot="Floors",
                                   towerRoof="Roof", towerBaseRenderer="Base", roofRenderer="Roof",
                                   towerCamera="TowerCamera", cameraBoundaries="TowerCamera"),
    ]),
    ("children", [
        _child("Base", [_sprite("tower/base")]),
        _child("Floors", []),
        _child("Roof", [_sprite("tower/roof")]),
        _child("CameraTarget", []),
        _child("TowerCamera", [templates_minds._component("Camera"),
                               templates_minds._component("CameraNumericBoundaries2D", useTopBoundary=True,
                                                          useBottomBoundary=True)],
               position=[0.0, 0.0, -10.0]),
    ]),
])

MARK = OrderedDict([("name", "TowerMark"), ("components", [_sprite("tower/current_mark")])])

TEMPLATES = [("Tower", [("TowerBuilding", TOWER), ("TowerFloor", FLOOR), ("TowerMark", MARK)])]

ROOT = [_map("Map_Tower"), _map("Map_LowEnd_Tower")]


def files(dumps):
    """The maps by their paths below data/templates/, each text made by `dumps`."""
    return OrderedDict(("%s.json" % name, dumps(template)) for name, template in ROOT)
