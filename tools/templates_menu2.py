"""The menu scene's home backgrounds for tools/gen_templates.py, one per device class: the lighter
one for phones of the lowest memory class. Each holds the hero's marker as its first child and the
pet's as its second, where the menu stands the figures."""

from collections import OrderedDict


def _background(name, hero_at, pet_at):
    return (name, OrderedDict([
        ("name", name),
        ("children", [
            OrderedDict([("name", "PlayerPosition"), ("position", hero_at)]),
            OrderedDict([("name", "PetPosition"), ("position", pet_at)]),
        ]),
    ]))


TEMPLATES = [("UI", [
    _background("UI_Menu_Background", [-1.5, -1.0, 0.0], [0.5, -1.2, 0.0]),
    _background("UI_Menu_Background_LowEnd", [-1.5, -1.0, 0.0], [0.5, -1.2, 0.0]),
])]
