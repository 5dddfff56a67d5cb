"""The grave allies' built-in content for tools/gen_templates.py: the grave the "GraveResurrection"
event loads ("Gameplay/Grave_NPC") and the ally hero it raises ("Gameplay/Hero_Ally"), which the
adventure scene hands to its ally spawn. TEMPLATES lists (kind, [(name, template)]) as
gen_templates' tables do."""

import copy
from collections import OrderedDict

import templates_stage
from templates_minds import _component as c


def _placement(name, position, scale):
    return OrderedDict([("name", name), ("position", position), ("scale", scale)])


# The grave: a trigger for the heroes' layer, the raise button under a world canvas with its ring
# and the raised hero's name, and the button's two placements (near a hero, and not).
GRAVE = OrderedDict([
    ("name", "Grave_NPC"),
    ("components", [
        c("BoxCollider2D", isTrigger=True, size=[2.0, 2.0], offset=[0.0, 1.0]),
        c("EventState"),
        c("GraveActor", _startingState="EventState", _width=1.0, _height=1.2, interactCanvas="InteractCanvas",
          interactBtn="InteractCanvas/Button", cooldownImg="InteractCanvas/Button/Ring", cooldownTimer=2.0,
          playerName="Name", maxReviveCount=2, zoomTransform="InteractCanvas/Button",
          zoomInTrans="ZoomIn", zoomOutTrans="ZoomOut"),
    ]),
    ("children", [
        OrderedDict([("name", "Stone"), ("components", [c("SpriteRenderer", sprite="props/grave")])]),
        OrderedDict([("name", "Name"), ("position", [0.0, 2.2]), ("components", [c("Text")])]),
        OrderedDict([("name", "InteractCanvas"), ("components", [c("Canvas")]), ("children", [
            OrderedDict([("name", "Button"), ("position", [0.0, 1.2]), ("components", [c("Image"), c("Button")]),
                         ("children", [OrderedDict([("name", "Ring"), ("components", [c("Image", fillAmount=0.0)])])])]),
        ])]),
        _placement("ZoomIn", [0.0, 1.6], [1.3, 1.3, 1.0]),
        _placement("ZoomOut", [0.0, 1.2], [0.8, 0.8, 1.0]),
    ]),
])


def _ally():
    """The battle hero as an AI-driven ally: no "Player" tag on its object or its actor (the grave
    and the chests look for the player by it), the bot's input only, an NPC hero's actor, and the
    name label of the player it stands for."""
    hero = copy.deepcopy(templates_stage._hero())
    hero["name"] = "Hero_Ally"
    del hero["tag"]
    components = []
    for component in hero["components"]:
        if component["type"] in ("PlayerInput",):
            continue
        if component["type"] == "PlayerActor":
            component = copy.deepcopy(component)
            component["type"] = "NpcPlayerActor"
            component["fields"]["_enableAI"] = True
            component["fields"].pop("_tagger", None)
        components.append(component)
    hero["components"] = components
    # The name of the player the ally stands for, above its head.
    hero["children"] = list(hero.get("children", [])) + [
        OrderedDict([("name", "Name"), ("position", [0.0, 2.2]),
                     ("components", [c("Text"), c("NpcName", text="Name", actor="")])]),
    ]
    return hero


TEMPLATES = [("Gameplay", [("Grave_NPC", GRAVE), ("Hero_Ally", _ally())])]
