"""Built-in templates of the battle loot and the pets for tools/gen_templates.py: the four kill drops
(a body falling on the loot layer 15, a trigger pick-up collider, the icon, glows and sounds), the
hero's end-of-stage loot magnet, and the battle bodies of the built-in pets at their rows' PrefabPath
("Pets/pet0".."Pets/pet5": follow state, attack skill 0, the pet's magnet, pet layer 17)."""

from collections import OrderedDict

import templates_minds

LOOT_LAYER = 15
PET_LAYER = 17
PETS = ["pet%d" % i for i in range(6)]


def _component(type_name, **fields):
    c = OrderedDict([("type", type_name)])
    if fields:
        c["fields"] = OrderedDict(fields)
    return c


def _node(name, components, children=None, layer=None, position=None):
    n = OrderedDict([("name", name)])
    if layer is not None:
        n["layer"] = layer
    if position:
        n["position"] = position
    n["components"] = components
    if children:
        n["children"] = children
    return n


def _particle(name, size=1.0):
    return _node(name, [_component("ParticleSystem", startSizeMultiplier=size)])


def _drop(name, sprite, drop_type, fields, glows):
    # The solid circle lands on the floor; the pick-up trigger is off until the drop may be taken.
    body = [_component("Rigidbody2D", gravityScale=2, constraints=4 if drop_type != "CurrencyDropObject" else 0),
            _component("CircleCollider2D", radius=0.15)]
    own = OrderedDict([("dropSound", "SFX_Drop"), ("pickupSound", "" if drop_type == "RuneDropObject" else "SFX_Pickup"),
                       ("iconRenderer", "Icon"), ("pickupCollider", "Pickup")])
    own.update(fields)
    children = [_node("Icon", [_component("SpriteRenderer", sprite=sprite)]),
                _node("Pickup", [_component("CircleCollider2D", radius=0.4, isTrigger=True)], layer=LOOT_LAYER)]
    children += glows
    return name, OrderedDict([
        ("name", name),
        ("layer", LOOT_LAYER),
        ("tag", "Drop"),
        ("components", body + [_component(drop_type, **own)]),
        ("children", children),
    ])


DROPS = [
    _drop("Drop_Currency", "drops/currency", "CurrencyDropObject", {}, []),
    _drop("Drop_Item", "drops/item", "ItemDropObject", {"glow": "Glow"}, [_particle("Glow", 4.0), _particle("Sparkle")]),
    _drop("Drop_Rune", "drops/rune", "RuneDropObject", {"particle": "Particle"}, [_particle("Particle")]),
    _drop("Drop_Material", "drops/material", "MaterialDropObject", {"glow": "Glow"}, [_particle("Glow", 7.5)]),
]
# The item drop's sparkle shows from Rare up; a list of handles is written as paths.
DROPS[1][1]["components"][-1]["fields"]["extraParticles"] = ["Sparkle"]


def _pet(name):
    attack = templates_minds._attack(1.5, 1.0, 1.2, 0.5)
    attack["components"][0]["fields"]["_id"] = 0  # the pet's one skill; its cooldown is set per battle
    return name, OrderedDict([
        ("name", name),
        ("layer", PET_LAYER),
        ("tag", "Pet"),
        ("components", [
            _component("SpineAnimationEngine"),
            _component("PathFinder", _speed=4.0, _obstacleMask=templates_minds.OBSTACLE_MASK, _usingUnstuck=False),
            _component("Health"),
            _component("DamageCalculator"),
            _component("StatusEngine"),
            _component("TargetFinder"),
            _component("ClosestTargetQuery"),
            _component("SkillEngine"),
            _component("Rigidbody2D", bodyType="Kinematic", gravityScale=0),
            _component("BoxCollider2D", size=[0.6, 0.6], offset=[0, 0.3], isTrigger=True),
            _component("ActorIdleState"),
            _component("ActorFollowState", _radius=1.5),
            _component("StateMachineInput", _brain="brains/Pet.json"),
            _component("PetActor", _startingState="ActorFollowState", _width=0.6, _height=0.6,
                       _graphicTrans="Graphic", _rigidBody="", _collider=""),
        ]),
        ("children", [
            _node("Graphic", [_component("SkeletonAnimation", skeletonDataAsset="pets/" + name)]),
            attack,
            _node("Magnet", [_component("CircleCollider2D", radius=2.5, isTrigger=True),
                             _component("LootMagnetPet", pet="")], layer=PET_LAYER),
        ]),
    ])


TEMPLATES = [
    # Put under the hero at the end of a stage: pulls every drop it touches to the hero.
    ("Gameplay/LootMagnet", OrderedDict([
        ("name", "LootMagnet"),
        ("components", [_component("Rigidbody2D", bodyType="Kinematic", gravityScale=0),
                        _component("CircleCollider2D", radius=30, isTrigger=True),
                        _component("LootMagnetPlayer", timeToReachPlayer=0.77)]),
    ])),
] + [("Pets/" + name, _pet(name)[1]) for name in PETS]


def files(dumps):
    """The templates by their paths below data/templates/, each text made by `dumps`."""
    return OrderedDict(("%s.json" % name, dumps(template)) for name, template in TEMPLATES)
