"""The tower's built-in content for tools/gen_templates.py: the floor battle's map ("Map_Tower" and
its light twin, one room each) at the root, as the tower scene requests them by name.
TEMPLATES lists (kind, [(name, template)]) as gen_templates' tables do; ROOT lists the maps."""

from collections import OrderedDict

import templates_minds


def _map(name):
    """The tower's one room, 20 wide and 10 high, centred at (10, 5)."""
    return name, OrderedDict([
        ("name", name),
        ("components", [templates_minds._component("MapRooms", roomCount=1, firstRoomCentre=[10.0, 5.0],
                                                   roomSize=[20.0, 10.0])]),
    ])


TEMPLATES = []

ROOT = [_map("Map_Tower"), _map("Map_LowEnd_Tower")]


def files(dumps):
    """The maps by their paths below data/templates/, each text made by `dumps`."""
    return OrderedDict(("%s.json" % name, dumps(template)) for name, template in ROOT)
