"""The menu scene's built-in content for tools/gen_templates.py: the hero and pet figures that
stand on the home background. TEMPLATES lists (kind, [(name, template)]) as gen_templates' tables
do. The hero figure starts on the Warrior's skeleton (the menu dresses it for the current hero and
weapon) and carries one position profile per hero."""

from collections import OrderedDict

from templates_minds import _component

# Hero ids as CharacterType counts them (Warrior 1, Witch 2, Fighter 4), each at its spot.
HERO_PROFILES = [
    OrderedDict([("Character", 1), ("LocalPos", [0.0, 0.0, 0.0])]),
    OrderedDict([("Character", 2), ("LocalPos", [0.1, 0.0, 0.0])]),
    OrderedDict([("Character", 4), ("LocalPos", [-0.1, 0.0, 0.0])]),
]


def _graphic(skeleton):
    return OrderedDict([("name", "Graphic"), ("components", [_component("SkeletonAnimation", skeletonDataAsset=skeleton)])])


PLAYER_FIGURE = ("MenuPlayerFigure", OrderedDict([
    ("name", "MenuPlayerFigure"),
    ("components", [
        _component("PlayerAnimationEngine", graphicTransform="Graphic"),
        _component("MenuActorReposition", Profiles=HERO_PROFILES),
        _component("Actor", _graphicTrans="Graphic"),
    ]),
    ("children", [_graphic("hero/GreatSword")]),
]))

PET_FIGURE = ("MenuPetFigure", OrderedDict([
    ("name", "MenuPetFigure"),
    ("components", [
        _component("SpineGraphicEngine"),
        _component("SpineAnimationEngine"),
        _component("Actor", _graphicTrans="Graphic"),
    ]),
    ("children", [_graphic("pets/pet0")]),
]))

TEMPLATES = [("ui", [PLAYER_FIGURE, PET_FIGURE])]
